#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The X server goes away under the running program: it ends with status 1 and one
# line of its own on stderr, naming the display, and nothing on stdout.
# Usage: lost_display_test.sh path/to/radixel SOURCE_DIR
set -u
radixel=$1 source=$2
. "$source/scripts/lib/display_servers.sh"
work=$(mktemp -d)
mkdir -m 0700 "$work/runtime"
pid=""
trap 'if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; fi; xvfb_stop; rm -rf "$work"' EXIT
failures=0

# lose_display NAME HOW: starts the program on a new Xvfb, named by DISPLAY or,
# with HOW "option", by -display alone; with the title window up, or the converter
# window after a click on the title, kills the server and checks how the program ended.
# With HOW "closed-stderr" the program starts without stderr and without
# XDG_RUNTIME_DIR, which Qt warns about: no message may go into the X connection,
# and the lost display still ends it with status 1, its line unseen. A program that
# does not end within ten seconds of its start is stopped (status 124, or 137 if it
# outlives the stop by a second).
lose_display() {
    name=$1 how=$2
    xvfb_start 1024x768x24 || exit 1
    display=$DISPLAY
    if [ "$how" = option ]; then
        env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb timeout -k 1 10 "$radixel" -display "$display" \
            >"$work/out" 2>"$work/err" &
    elif [ "$how" = closed-stderr ]; then
        : >"$work/err"
        env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb timeout -k 1 10 "$radixel" >"$work/out" 2>&- &
    else
        XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb timeout -k 1 10 "$radixel" >"$work/out" 2>"$work/err" &
    fi
    pid=$!
    title=$(timeout 10 xdotool search --sync --onlyvisible --name '^Trade Mark$' | head -n 1)
    if [ "$how" = option ]; then
        xdotool mousemove --window "$title" 100 100 click 1
        timeout 10 xdotool search --sync --onlyvisible --name '^Radixel $' >/dev/null
    fi
    kill -KILL "$XVFB_PID"
    xvfb_stop
    status=0
    wait "$pid" || status=$?
    pid=""
    wanted="radixel: lost the connection to the display \"$display\""
    [ "$how" != closed-stderr ] || wanted=""
    if [ -n "$title" ] && [ "$status" -eq 1 ] && [ ! -s "$work/out" ] && [ "$(cat "$work/err")" = "$wanted" ]; then
        echo "ok   $name: status 1, '$wanted'"
    else
        echo "FAIL $name: title window ${title:-not shown}, status $status (wanted 1 and '$wanted'), stdout and stderr:"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    fi
}

lose_display "title window, DISPLAY" variable
lose_display "converter window, -display" option
lose_display "title window, stderr closed" closed-stderr
exit "$failures"
