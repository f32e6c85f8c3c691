#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Start-up where no window system can be opened: one line on stderr, nothing on
# stdout, status 1 (no abort). Qt's own -platform and -style options still work.
# Usage: no_display_test.sh path/to/radixel

set -u
radixel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_one_line NAME WANTED COMMAND...: runs COMMAND without a display and
# checks status 1, an empty stdout and one stderr line that contains WANTED.
expect_one_line() {
    name=$1 wanted=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err"
    status=$?
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$wanted" "$work/err"; then
        echo "FAIL $name: status $status, $lines stderr lines, wanted one containing '$wanted':"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(cat "$work/err")"
    fi
}

expect_one_line "default platform, no display" "DISPLAY is not set" \
    env -u QT_QPA_PLATFORM "$radixel"
expect_one_line "empty QT_QPA_PLATFORM, no display" "DISPLAY is not set" \
    env QT_QPA_PLATFORM= "$radixel"
expect_one_line "xcb, no DISPLAY" "DISPLAY is not set (set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland)" \
    env QT_QPA_PLATFORM=xcb "$radixel"
expect_one_line "xcb, DISPLAY names no server" '":93571" named by DISPLAY' \
    env QT_QPA_PLATFORM=xcb DISPLAY=:93571 "$radixel"
expect_one_line "unknown platform plugin" 'platform plugin "nonesuch"' \
    env QT_QPA_PLATFORM=nonesuch "$radixel"
expect_one_line "-platform takes precedence over QT_QPA_PLATFORM" 'platform plugin "nonesuch"' \
    env QT_QPA_PLATFORM=offscreen "$radixel" -platform nonesuch

# -platform offscreen needs no display: the title window comes up and waits.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$radixel" -platform offscreen -style Fusion \
    >/dev/null 2>"$work/err"
status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL -platform offscreen -style Fusion: ended with status $status before the timeout:"
    cat "$work/err"
    failures=$((failures + 1))
else
    echo "ok   -platform offscreen -style Fusion: still running after 3 s"
fi

exit "$failures"
