# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The project's facts (version, release date, author, application ID) as
# cmake/RadixelFacts.cmake defines them once, for the checks that expect them in what
# the program says. CMake evaluates the file itself, so nothing here parses it.
# Sourced, not run:
#   . scripts/lib/project.sh
#   project_definitions SOURCE_ROOT   # sets RADIXEL_VERSION, RADIXEL_RELEASE_DATE,
#                                     # RADIXEL_AUTHOR and RADIXEL_APP_ID, or fails

project_definitions() {
    project_facts=$(cmake -P "$1/cmake/RadixelFacts.cmake") || {
        echo "cmake could not read $1/cmake/RadixelFacts.cmake" >&2
        return 1
    }
    eval "$project_facts"
    if [ -z "${RADIXEL_VERSION-}" ] || [ -z "${RADIXEL_AUTHOR-}" ]; then
        echo "no version or author in $1/cmake/RadixelFacts.cmake" >&2
        return 1
    fi
}
