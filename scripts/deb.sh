#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Builds the Debian package from a copy of the source tree in build/deb/src, so that
# the package and the build's leftovers land in build/deb/ (the whole log in
# build/deb/build.log), checks that the package's compile and link lines are the
# tested build's (build/default, `make build`, or the folder given), then runs
# lintian on it.
# Usage: deb.sh [TESTED_BUILD_DIR]
set -eu
tested=$(cd "${1:-$(dirname "$0")/../build/default}" 2>/dev/null && pwd) ||
    { echo "deb.sh: no tested build in ${1:-build/default}: make build" >&2; exit 1; }
cd "$(dirname "$0")/.."
out=build/deb
rm -rf "$out"
mkdir -p "$out/src"

# The files git knows or would add (tracked and not ignored), as they are on disk now.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
        tar --null -T - -cf - | tar -xf - -C "$out/src"
else
    tar --exclude=./build -cf - . | tar -xf - -C "$out/src"
fi

[ -f "$tested/compile_commands.json" ] || { echo "deb.sh: no tested build in $tested: make build" >&2; exit 1; }

# Every command of the build in the log, with its flags.
(cd "$out/src" && DH_VERBOSE=1 dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 || {
    tail -40 "$out/build.log" >&2
    echo "deb.sh: the package build failed; the whole log is $out/build.log" >&2
    exit 1
}
python3 scripts/build_flags.py "$tested" "$(ls -d "$out"/src/obj-*)"

changes=$(ls "$out"/radixel_*.changes)
lintian --pedantic --fail-on error,warning "$changes"
ls -l "$out"/*.deb
