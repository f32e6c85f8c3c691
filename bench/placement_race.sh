#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Where the title window's frame ends up, over many starts of the real program,
# each on a fresh Xvfb with a window manager: a race between the program's
# placement and the window manager's framing shows as starts whose frame is
# off its design place or size.
# Usage: placement_race.sh PROGRAM [STARTS [openbox|mutter|kwin]]
#   EXPECT="X,Y WxH"   the frame in device pixels that every start should give
#   QT_SCALE_FACTOR    passed on to the program
# Prints one line per start, then how often each frame came up.
set -eu

[ $# -ge 1 ] || { echo "usage: $0 PROGRAM [STARTS [openbox|mutter|kwin]]" >&2; exit 2; }
program=$1
starts=${2:-50}
wm=${3:-openbox}
# shellcheck source=scripts/lib/display_servers.sh
. "$(dirname "$0")/../scripts/lib/display_servers.sh"

program_pid=""
# shellcheck disable=SC2317 # run by the traps
stop_all() {
    server_stop "$program_pid"
    program_pid=""
    xvfb_stop
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# frame_of WINDOW: "X,Y WxH" of the window's frame, its client grown by _NET_FRAME_EXTENTS.
frame_of() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}' >"$XVFB_DIR/client"
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
    # shellcheck disable=SC2046,SC2086 # four numbers each
    set -- $(cat "$XVFB_DIR/client") ${extents:-0 0 0 0}
    echo "$(($1 - $5)),$(($2 - $7)) $(($3 + $5 + $6))x$(($4 + $7 + $8))"
}

results=$(mktemp)
i=0
while [ "$i" -lt "$starts" ]; do
    i=$((i + 1))
    xvfb_start
    wm_start "$wm"
    "$program" >/dev/null 2>&1 &
    program_pid=$!
    window=""
    tries=0
    until window=$(xdotool search --onlyvisible --name '^Trade Mark$' 2>/dev/null | head -n 1) && [ -n "$window" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 200 ] || { echo "start $i: no title window" >&2; exit 1; }
        sleep 0.05
    done
    # Settled: the same frame five reads in a row, 50 ms apart.
    last="" stable=0
    while [ "$stable" -lt 5 ]; do
        sleep 0.05
        now=$(frame_of "$window")
        if [ "$now" = "$last" ]; then stable=$((stable + 1)); else stable=0; fi
        last=$now
    done
    echo "start $i: frame $last"
    echo "$last" >>"$results"
    stop_all
done

echo "== frames over $starts starts ($wm, scale ${QT_SCALE_FACTOR:-1}):"
sort "$results" | uniq -c | sort -rn
if [ -n "${EXPECT:-}" ]; then
    off=$(grep -cvx "$EXPECT" "$results" || true)
    echo "== off $EXPECT: $off of $starts"
fi
rm -f "$results"
