#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages that Radixel needs, in four sets:
#   build  building and running the program (make run)
#   test   the suite (make test, make exhaustive): build's and its own
#   deb    building the Debian package and checking it (make deb): build's and its own
#   ci     everything else .ci/run checks (the default): all of the above and its own
# Does nothing when every package of the set is already there.
# A need met by one of several packages is written "a|b(<<version)", as debian/control
# writes alternatives: the first one that is installed meets it, else the first one
# this release's archive holds at a version that fits. So a package that a release
# renamed or split is named once, by the alternatives, never by the release.
# Usage: deps.sh [build|test|deb|ci] [--list|--plan]
#   --list  prints the set's needs and installs nothing
#   --plan  prints each missing need and the package apt would be asked for, from the
#           package lists as they are, and installs nothing
set -eu

BUILD="" TEST="" DEB="" CI=""
for_build() { BUILD="$BUILD $*"; }
for_test() { TEST="$TEST $*"; }
for_deb() { DEB="$DEB $*"; }
for_ci() { CI="$CI $*"; }

# The needs debian/control names in FIELD, one word each: alternatives joined by "|",
# each with its version relation if it has one ("libqt6svg6(<<6.7.2-5~)"), without
# architectures, profiles or substitutions (${shlibs:Depends}), and without
# debhelper-compat, which only the package build needs.
control_packages() {
    awk -v field="$1" '
        /^[^ \t]/ { on = index($0, field ":") == 1; if (on) sub("^" field ":", "") }
        on && !/^#/ { print }' "$(dirname "$0")/../debian/control" |
        tr ',' '\n' | sed -e 's/\[[^]]*\]//g' -e 's/<[^>]*>//g' -e 's/[[:space:]]//g' |
        grep -v -e '^$' -e '^\$' -e '^debhelper-compat'
}

# One line per need, so that each package says why it is here.
# shellcheck disable=SC2046 # one word per package
for_build $(control_packages Build-Depends)   # the build: debian/control's Build-Depends, the one list
for_build make g++                            # build-essential's, which Build-Depends leaves implied
# shellcheck disable=SC2046
for_build $(control_packages Depends) $(control_packages Recommends) # the installed program's run-time
for_build fonts-dejavu-core                   # the windows' fallback font
for_build dpkg-dev                            # dpkg-buildflags: the release's hardening flags, as its packages get them

for_test libgtest-dev                        # the core and RTF tests
for_test libbenchmark-dev                    # the benchmarks, built with the suite
for_test pkgconf libxcb1-dev libxcb-damage0-dev libxcb-xtest0-dev # startup_bench watches frames
for_test xvfb xdotool                        # the installed program's title window, on an X server
for_test desktop-file-utils appstream man-db # the install check's validators
for_test dpkg-dev                            # dpkg-parsechangelog: debian/changelog against the project (debian_facts)
for_test weston                              # the installed program on Wayland (install check), the layout test
for_test qt6-base-private-dev                 # the input-context test: a test input method through Qt's platform interface
for_test openbox dbus at-spi2-core           # the update filter's test: widgets tell their changes only to Qt's accessibility bridge

for_deb debhelper build-essential lintian     # the Debian package and its check
for_deb dpkg-dev                              # dpkg-buildpackage
for_deb python3                               # scripts/build_flags.py: the package's flags against the tested build's

for_ci clang libclang-rt-dev                  # the fuzz targets (libFuzzer), with the release's own clang
for_ci llvm                                   # llvm-profdata and llvm-cov: coverage
for_ci reuse git                              # licence of every file; git ls-files
for_ci openbox                                # the layout test on a window manager
for_ci mutter kwin-x11 kwin-style-breeze       # the desktop tests under GNOME's and KDE's window managers, with KDE's frames
for_ci 'kglobalacceld|kwin-x11'               # kwin 6's shortcuts, from a daemon of their own; kwin 5 needs none apart
for_ci x11-utils                              # xprop and xmessage: a window manager's state, and a probe for its keys
for_ci xwayland                               # mutter's Xwayland, where X11 programs of a GNOME Wayland session run
for_ci python3-pyatspi dbus at-spi2-core      # what a screen reader gets, over AT-SPI
for_ci orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng # what Orca says, with openbox
for_ci libao4                                 # libao's null driver: speech that waits for no sound server
for_ci debootstrap                            # the fresh-machine check
for_ci imagemagick                            # screenshots of a run (import)
for_ci adwaita-qt6 qt6ct qt6-gtk-platformtheme # the theme test under the styles and desktop themes users run
for_ci kwin-wayland                           # the entry fields under KDE's Wayland compositor, nested on an Xvfb
for_ci ibus ibus-libpinyin                    # a composition cancelled with ibus and its pinyin engine, on openbox

set_name=ci list="" plan=""
for arg in "$@"; do
    case $arg in
        build | test | deb | ci) set_name=$arg ;;
        --list) list=1 ;;
        --plan) plan=1 ;;
        *) echo "usage: $0 [build|test|deb|ci] [--list|--plan]" >&2; exit 2 ;;
    esac
done
case $set_name in
    build) NEEDS=$BUILD ;;
    test) NEEDS="$BUILD $TEST" ;;
    deb) NEEDS="$BUILD $DEB" ;;
    ci) NEEDS="$BUILD $TEST $DEB $CI" ;;
esac
# shellcheck disable=SC2086 # one word per need
NEEDS=$(printf '%s\n' $NEEDS | sort -u | tr '\n' ' ')

if [ -n "$list" ]; then
    echo "$NEEDS"
    exit 0
fi

# fits VERSION RELATION: VERSION stands in RELATION, "(<<6.7.2-5~)" or "" for any.
fits() {
    [ -z "$2" ] && return 0
    relation=${2#(}
    relation=${relation%)}
    operator=$(printf '%s' "$relation" | sed 's/[^<>=].*//')
    case $operator in
        '<<') operator=lt ;; '<=') operator=le ;; '=') operator=eq ;; '>=') operator=ge ;; '>>') operator=gt ;;
        *) echo "deps.sh: cannot read the version relation $2" >&2; exit 2 ;;
    esac
    dpkg --compare-versions "$1" "$operator" "${relation#"${relation%%[!<>=]*}"}"
}

# installed NEED: one of NEED's alternatives is installed at a version that fits.
installed() {
    for alternative in $(printf '%s' "$1" | tr '|' ' '); do
        name=${alternative%%(*}
        # One line per architecture the package is installed for.
        version=$(dpkg-query -W -f='${Status} ${Version}\n' "$name" 2>/dev/null |
            sed -n 's/^install ok installed //p' | head -n 1)
        [ -n "$version" ] && fits "$version" "${alternative#"$name"}" && return 0
    done
    return 1
}

# chosen NEED: the package apt is to install for NEED, its first alternative that the
# archive offers at a version that fits; the first one when none does, so that apt
# names what is missing.
chosen() {
    for alternative in $(printf '%s' "$1" | tr '|' ' '); do
        name=${alternative%%(*}
        candidate=$(apt-cache policy "$name" 2>/dev/null | sed -n 's/^ *Candidate: //p')
        if [ -n "$candidate" ] && [ "$candidate" != "(none)" ] && fits "$candidate" "${alternative#"$name"}"; then
            echo "$name"
            return
        fi
    done
    first=${1%%|*}
    echo "${first%%(*}"
}

missing=""
for need in $NEEDS; do
    installed "$need" || missing="$missing $need"
done
[ -z "$missing" ] && exit 0

if [ -n "$plan" ]; then
    for need in $missing; do
        echo "$need -> $(chosen "$need")"
    done
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
$SUDO apt-get update -qq
packages=""
for need in $missing; do
    packages="$packages $(chosen "$need")"
done
echo "Installing:$packages"
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $packages
