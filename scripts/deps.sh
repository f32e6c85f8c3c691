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

# The packages debian/control names in FIELD: the first of alternatives, without
# versions, architectures, profiles or substitutions (${shlibs:Depends}), and without
# debhelper-compat, which only the package build needs.
control_packages() {
    awk -v field="$1" '
        /^[^ \t]/ { on = index($0, field ":") == 1; if (on) sub("^" field ":", "") }
        on { print }' "$(dirname "$0")/../debian/control" |
        tr ',' '\n' | sed -e 's/|.*//' -e 's/[[(<].*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' |
        grep -v -e '^$' -e '^\$' -e '^debhelper-compat$'
}

# One line per need, so that each package says why it is here.
# shellcheck disable=SC2046 # one word per package
for_build $(control_packages Build-Depends)   # the build: debian/control's Build-Depends, the one list
for_build make g++                            # build-essential's, which Build-Depends leaves implied
# shellcheck disable=SC2046
for_build $(control_packages Depends) $(control_packages Recommends) # the installed program's run-time
for_build fonts-dejavu-core                   # the windows' fallback font

for_test libgtest-dev                        # the core and RTF tests
for_test libbenchmark-dev                    # the benchmarks, built with the suite
for_test pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev # startup_bench watches frames
for_test xvfb xdotool                        # the installed program's title window, on an X server
for_test desktop-file-utils appstream man-db # the install check's validators
for_test dpkg-dev                            # dpkg-parsechangelog: debian/changelog against the project (debian_facts)
for_test weston                              # the installed program on Wayland (install check), the layout test

for_ci clang-14 libclang-rt-14-dev            # the fuzz targets (libFuzzer)
for_ci llvm-14                                # llvm-profdata-14 and llvm-cov-14: coverage
for_ci debhelper build-essential lintian      # the Debian package and its check
for_ci reuse git                              # licence of every file; git ls-files
for_ci openbox                                # the layout test on a window manager
for_ci mutter kwin-x11 kwin-style-breeze       # the desktop tests under GNOME's and KDE's window managers, with KDE's frames
for_ci x11-utils                              # xprop and xmessage: a window manager's state, and a probe for its keys
for_ci xwayland                               # mutter's Xwayland, where X11 programs of a GNOME Wayland session run
for_ci python3-pyatspi dbus at-spi2-core      # what a screen reader gets, over AT-SPI
for_ci orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng # what Orca says, with openbox
for_ci libao4                                 # libao's null driver: speech that waits for no sound server
for_ci debootstrap                            # the fresh-machine check
for_ci imagemagick                            # screenshots of a run (import)
for_ci adwaita-qt6 qt6ct qt6-gtk-platformtheme # the theme test under the styles and desktop themes users run
for_ci qt6-base-private-dev                   # the input-context test: a test input method through Qt's platform interface
for_ci kwin-wayland                           # the entry fields under KDE's Wayland compositor, nested on an Xvfb
for_ci ibus ibus-libpinyin                    # a composition cancelled with ibus and its pinyin engine, on openbox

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
