#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# debian/ carries some of the project's facts again, in its own formats: the newest
# changelog entry names the version and the release date of cmake/RadixelFacts.cmake,
# and debian/control's Build-Depends ask for the CMake and Qt versions the build asks for.
# Usage: debian_facts_check.sh DEBIAN_DIR VERSION RELEASE_DATE CMAKE_MINIMUM QT_MINIMUM
set -eu
debian=$1 version=$2 date=$3 cmake_minimum=$4 qt_minimum=$5

status=0
# same WHAT FOUND EXPECTED
same() {
    if [ "$2" = "$3" ]; then
        echo "debian: $1 $2"
    else
        echo "debian: $1 is ${2:-missing}, the build's is $3" >&2
        status=1
    fi
}

same "changelog's version" "$(dpkg-parsechangelog -l "$debian/changelog" -S Version)" "$version"
# The day as the entry writes it (in its own time zone), in ISO form.
same "changelog's newest date" "$(dpkg-parsechangelog -l "$debian/changelog" -S Date |
    awk '{ printf "%s-%02d-%02d\n", $4, index("JanFebMarAprMayJunJulAugSepOctNovDec", $3) / 3 + 1, $2 }')" "$date"
# minimum PACKAGE: the version debian/control's Build-Depends ask PACKAGE for at least.
minimum() { sed -n "s/.*[ ,]$1 (>= \([^)]*\)).*/\1/p" "$debian/control" | head -n 1; }
same "Build-Depends' cmake" "$(minimum cmake)" "$cmake_minimum"
same "Build-Depends' qt6-base-dev" "$(minimum qt6-base-dev)" "$qt_minimum"
same "Build-Depends' qt6-svg-dev" "$(minimum qt6-svg-dev)" "$qt_minimum"
exit $status
