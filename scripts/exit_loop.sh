#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Ends the program RUNS times on one Wayland compositor, COMPOSITOR: weston's
# headless backend (the default) or mutter's nested one on an Xvfb, each of the three
# ways in turn (the Exit command, closing the converter window, closing the title
# window), through the program's RADIXEL_TEST_END hook. Every run must end by
# itself with status 0 and nothing on stderr, within LIMIT_MS of its start, which
# bounds the time from the last window's going to the end of the process.
# Usage: exit_loop.sh RADIXEL [RUNS] [LIMIT_MS] [PARALLEL] [weston|mutter]
set -eu
radixel=$1 runs=${2:-100} limit_ms=${3:-1000} parallel=${4:-4} compositor=${5:-weston}
if [ "$runs" -le 0 ] || [ "$parallel" -le 0 ]; then
    echo "exit_loop: no runs" >&2
    exit 2
fi
case $compositor in
    weston | mutter) ;;
    *)
        echo "exit_loop: no compositor $compositor" >&2
        exit 2
        ;;
esac
# shellcheck source=scripts/lib/display_servers.sh
. "$(dirname "$0")/lib/display_servers.sh"
work=$(mktemp -d)
trap 'weston_stop; xvfb_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
if [ "$compositor" = weston ]; then
    weston_start 1280 1024
else
    xvfb_start
    mutter_wayland_start 1280 1024
fi

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# run_one I: the I-th run, its way chosen by I; writes "WAY STATUS MILLISECONDS".
run_one() {
    case $(($1 % 3)) in
        0) way='exit' ;;
        1) way=close-converter ;;
        2) way=close-title ;;
    esac
    start=$(now_ms)
    status=0
    # A hung run is stopped well after the limit, so that its time shows.
    QT_QPA_PLATFORM=wayland RADIXEL_TEST_END=$way timeout -s KILL 5 "$radixel" 2>"$work/err.$1" || status=$?
    echo "$way $status $(($(now_ms) - start))" >"$work/run.$1"
}

# Runs go PARALLEL at a time on the one compositor: Qt's Wayland teardown hangs
# most often when other clients keep the compositor busy. Each of PARALLEL workers
# takes every PARALLEL-th run, so that a hung run holds up only its own worker.
workers=""
worker=0
while [ "$worker" -lt "$parallel" ]; do
    (
        i=$worker
        while [ "$i" -lt "$runs" ]; do
            run_one "$i"
            i=$((i + parallel))
        done
    ) &
    workers="$workers $!"
    worker=$((worker + 1))
done
for pid in $workers; do wait "$pid"; done

failures=0 slowest=0 total=0
i=0
while [ "$i" -lt "$runs" ]; do
    read -r way status took <"$work/run.$i"
    total=$((total + took))
    [ "$took" -le "$slowest" ] || slowest=$took
    if [ "$status" -ne 0 ] || [ "$took" -gt "$limit_ms" ] || [ -s "$work/err.$i" ]; then
        echo "FAIL run $((i + 1)) ($way): status $status after $took ms" >&2
        cat "$work/err.$i" >&2
        failures=$((failures + 1))
    fi
    i=$((i + 1))
done
echo "exit_loop: $((runs - failures)) of $runs runs ended within $limit_ms ms on $compositor," \
    "$parallel at a time (mean $((total / runs)) ms, slowest $slowest ms, start to end)"
[ "$failures" -eq 0 ]
