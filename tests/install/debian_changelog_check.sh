#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# debian/changelog carries the version and the release date in its own format; its
# newest entry must name the ones cmake/RadixelFacts.cmake defines.
# Usage: debian_changelog_check.sh CHANGELOG VERSION RELEASE_DATE
set -eu
changelog=$1 version=$2 date=$3

package_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
# The day as the entry writes it (its own time zone), in ISO form.
package_date=$(dpkg-parsechangelog -l "$changelog" -S Date |
    awk '{ printf "%s-%02d-%02d\n", $4, index("JanFebMarAprMayJunJulAugSepOctNovDec", $3) / 3 + 1, $2 }')
status=0
if [ "$package_version" != "$version" ]; then
    echo "debian/changelog is at version $package_version, the project at $version" >&2
    status=1
fi
if [ "$package_date" != "$date" ]; then
    echo "debian/changelog's newest entry is of $package_date, the project's release of $date" >&2
    status=1
fi
[ $status -eq 0 ] && echo "debian/changelog: version $package_version of $package_date, as the project's"
exit $status
