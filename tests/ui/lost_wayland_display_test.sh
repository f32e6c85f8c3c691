#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# The Wayland compositor goes away under the running program: it ends with status
# 1 and one line of its own on stderr, naming the socket it used (a private one,
# not the default "wayland-0"), and nothing on stdout. RUNS runs, PARALLEL at a
# time, each on a weston of its own; Qt reports the broken connection from its
# event thread and from the main thread, so that many runs look for a second line.
# Usage: lost_wayland_display_test.sh path/to/radixel SOURCE_DIR [RUNS] [PARALLEL]
set -u
radixel=$1 source=$2 runs=${3:-2} parallel=${4:-2}
. "$source/scripts/lib/display_servers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# lose_compositor I: the I-th run; writes its verdict to $work/verdict.I.
lose_compositor() {
    verdict=$work/verdict.$1 out=$work/out.$1 err=$work/err.$1
    weston_start 1024 768 || { echo "FAIL run $1: weston did not start" >"$verdict"; return; }
    socket=$WAYLAND_DISPLAY
    # Stopped if it has not ended ten seconds after its start (status 124, or 137 if
    # it outlives the stop by a second).
    QT_QPA_PLATFORM=wayland timeout -k 1 10 "$radixel" >"$out" 2>"$err" &
    guard=$!
    # The title window has a buffer to draw its first frame in: Qt's shared memory,
    # in the map of the program, the guard's one child.
    tries=0
    pid=""
    until [ -n "$pid" ] && grep -q 'memfd:wayland-shm' "/proc/$pid/maps" 2>/dev/null; do
        [ -n "$pid" ] || read -r pid <"/proc/$guard/task/$guard/children" 2>/dev/null || true
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ] || ! kill -0 "$guard" 2>/dev/null; then break; fi
        sleep 0.05
    done
    shown=shown
    [ "$tries" -le 200 ] || shown="not shown"
    kill -KILL "$WESTON_PID"
    status=0
    wait "$guard" || status=$?
    weston_stop
    wanted="radixel: lost the connection to the Wayland compositor \"$socket\""
    if [ "$shown" = shown ] && [ "$status" -eq 1 ] && [ ! -s "$out" ] && [ "$(cat "$err")" = "$wanted" ]; then
        echo "ok   run $1: $wanted" >"$verdict"
    else
        {
            echo "FAIL run $1: window $shown, status $status (wanted 1 and '$wanted'), stdout and stderr:"
            cat "$out" "$err"
        } >"$verdict"
    fi
}

i=0
while [ "$i" -lt "$runs" ]; do
    batch="" started=0
    while [ "$i" -lt "$runs" ] && [ "$started" -lt "$parallel" ]; do
        (lose_compositor "$i") &
        batch="$batch $!"
        i=$((i + 1)) started=$((started + 1))
    done
    for job in $batch; do wait "$job"; done
done

failures=0
i=0
while [ "$i" -lt "$runs" ]; do
    if [ -f "$work/verdict.$i" ]; then cat "$work/verdict.$i"; else echo "FAIL run $i: no verdict"; fi
    grep -q '^ok' "$work/verdict.$i" 2>/dev/null || failures=$((failures + 1))
    i=$((i + 1))
done
echo "lost_wayland_display: $((runs - failures)) of $runs runs ended with the one line"
[ "$runs" -gt 0 ] && [ "$failures" -eq 0 ]
