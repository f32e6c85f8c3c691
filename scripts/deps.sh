#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages that Radixel needs, in three sets, each adding to the one
# before it:
#   build  building and running the program (make run)
#   test   the suite (make test, make exhaustive)
#   ci     everything else .ci/run checks (the default)
# Does nothing when every package of the set is already there.
# Usage: deps.sh [build|test|ci] [--list]   (--list prints the set and installs nothing)
set -eu

BUILD="" TEST="" CI=""
for_build() { BUILD="$BUILD $*"; }
for_test() { TEST="$TEST $*"; }
for_ci() { CI="$CI $*"; }

# One line per need, so that each package says why it is here.
for_build make cmake g++                      # the build
for_build qt6-base-dev qt6-svg-dev            # Qt Widgets and Svg
for_build qt6-qpa-plugins                     # the xcb platform plugin the program runs on
for_build fonts-liberation2 fonts-dejavu-core # the windows' fonts and their fallback
for_build pkgconf libxcb1-dev                 # the window manager's frame, asked for before a window is mapped

for_test libgtest-dev                        # the core and RTF tests
for_test libbenchmark-dev                    # the benchmarks, built with the suite
for_test pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev # startup_bench watches frames
for_test xvfb xdotool                        # the installed program's title window, on an X server
for_test desktop-file-utils appstream man-db # the install check's validators
for_test dpkg-dev                            # dpkg-parsechangelog: the package version in the install check
for_test librsvg2-bin                        # rsvg-convert: the installed PNG icons (install check, package)

for_ci clang-14 libclang-rt-14-dev            # the fuzz targets (libFuzzer)
for_ci llvm-14                                # llvm-profdata-14 and llvm-cov-14: coverage
for_ci debhelper build-essential lintian      # the Debian package and its check
for_ci reuse git                              # licence of every file; git ls-files
for_ci openbox weston qt6-wayland             # the layout test on two real display servers
for_ci mutter kwin-x11 kwin-style-breeze       # the desktop tests under GNOME's and KDE's window managers, with KDE's frames
for_ci x11-utils                              # xprop and xmessage: a window manager's state, and a probe for its keys
for_ci xwayland                               # mutter's Xwayland, where X11 programs of a GNOME Wayland session run
for_ci python3-pyatspi dbus at-spi2-core      # what a screen reader gets, over AT-SPI
for_ci orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng # what Orca says, with openbox
for_ci libao4                                 # libao's null driver: speech that waits for no sound server
for_ci debootstrap                            # the fresh-machine check
for_ci imagemagick                            # screenshots of a run (import)

set_name=ci list=""
for arg in "$@"; do
    case $arg in
        build | test | ci) set_name=$arg ;;
        --list) list=1 ;;
        *) echo "usage: $0 [build|test|ci] [--list]" >&2; exit 2 ;;
    esac
done
case $set_name in
    build) PACKAGES=$BUILD ;;
    test) PACKAGES="$BUILD $TEST" ;;
    ci) PACKAGES="$BUILD $TEST $CI" ;;
esac
# shellcheck disable=SC2086 # one word per package
PACKAGES=$(printf '%s\n' $PACKAGES | sort -u | tr '\n' ' ')

if [ -n "$list" ]; then
    echo "$PACKAGES"
    exit 0
fi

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
