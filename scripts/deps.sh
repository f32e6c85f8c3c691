#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages that building, running and testing Radixel need.
# Does nothing when every package is already there.
set -eu

PACKAGES="cmake make g++ qt6-base-dev qt6-qpa-plugins libgtest-dev libbenchmark-dev clang-14 \
libclang-rt-14-dev xvfb xdotool imagemagick fonts-dejavu-core fonts-liberation2 \
libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev pkgconf \
librsvg2-bin desktop-file-utils appstream man-db reuse debhelper dpkg-dev lintian git \
openbox weston qt6-wayland \
qt6-svg-dev python3-pyatspi dbus at-spi2-core"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
