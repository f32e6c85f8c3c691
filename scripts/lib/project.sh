# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The version and the author, as the top-level CMakeLists.txt defines them once, for
# the checks that expect them in what the program says. Sourced, not run:
#   . scripts/lib/project.sh
#   project_definitions SOURCE_ROOT   # sets RADIXEL_VERSION and RADIXEL_AUTHOR, or fails

project_definitions() {
    RADIXEL_VERSION=$(sed -n 's/^project(Radixel VERSION \([^ )]*\).*/\1/p' "$1/CMakeLists.txt")
    RADIXEL_AUTHOR=$(sed -n 's/^set(RADIXEL_AUTHOR "\(.*\)")$/\1/p' "$1/CMakeLists.txt")
    if [ -z "$RADIXEL_VERSION" ] || [ -z "$RADIXEL_AUTHOR" ]; then
        echo "no version or author in $1/CMakeLists.txt" >&2
        return 1
    fi
}
