#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Checks what a screen reader gets from Radixel over AT-SPI: starts Xvfb and a D-Bus
# session bus of its own (the accessibility bus and registry start on demand), runs
# tests/ui/atspi_check.py against the built program, and stops everything again.
# Usage: atspi_check.sh RADIXEL_BINARY [--write]
set -eu

[ $# -ge 1 ] || { echo "usage: $0 RADIXEL_BINARY [--write]" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift

. "$here/scripts/lib/project.sh"
project_definitions "$here"

work=$(mktemp -d)
. "$here/scripts/lib/display_servers.sh"
trap 'xvfb_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
xvfb_start

# Debian's own Python: pyatspi lives in its dist-packages.
XDG_RUNTIME_DIR="$work" \
    dbus-run-session -- /usr/bin/python3 "$here/tests/ui/atspi_check.py" "$binary" \
    "$here/tests/ui/atspi_tree.txt" RADIXEL_VERSION="$RADIXEL_VERSION" RADIXEL_AUTHOR="$RADIXEL_AUTHOR" "$@" \
    2>"$work/session.log" || {
    status=$?
    grep -v "^dbus-daemon" "$work/session.log" >&2 || true
    exit "$status"
}
