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

work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
i=0
while [ ! -s "$work/display" ]; do
    i=$((i + 1))
    [ "$i" -le 100 ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done

# Debian's own Python: pyatspi lives in its dist-packages.
DISPLAY=":$(cat "$work/display")" XDG_RUNTIME_DIR="$work" \
    dbus-run-session -- /usr/bin/python3 "$here/tests/ui/atspi_check.py" "$binary" \
    "$here/tests/ui/atspi_tree.txt" "$@" 2>"$work/session.log" || {
    status=$?
    grep -v "^dbus-daemon" "$work/session.log" >&2 || true
    exit "$status"
}
