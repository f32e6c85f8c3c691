#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Runs a widget test on two real display servers, each started here and always
# stopped again: Xvfb with the openbox window manager, and weston's headless
# Wayland backend, where Qt draws the window decorations itself.
# Usage: platform_tests.sh TEST_BINARY [TEST_ARGUMENTS...]
set -eu

[ $# -ge 1 ] || { echo "usage: $0 TEST_BINARY [TEST_ARGUMENTS...]" >&2; exit 2; }
test_binary=$1
shift
. "$(dirname "$0")/lib/xvfb.sh"

work=$(mktemp -d)
server_pids=""
test_pid=""
stop_servers() {
    for pid in $test_pid $server_pids; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    test_pid=""
    server_pids=""
    xvfb_stop
}
trap 'stop_servers; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM

# The test runs in the background, so that a signal reaches the traps at once.
wait_for_test() {
    test_pid=$1
    wait "$test_pid" || status=1
    test_pid=""
}

# wait_for TEST PATH NAME LOG: waits up to ten seconds for `[ TEST PATH ]` to hold
# (-s a non-empty file, -S a socket); else shows NAME's LOG and fails.
wait_for() {
    i=0
    until [ "$1" "$2" ]; do
        i=$((i + 1))
        if [ "$i" -gt 100 ]; then
            echo "$3 did not start" >&2
            cat "$4" >&2
            return 1
        fi
        sleep 0.1
    done
}

status=0

# X: Xvfb, and openbox, which runs its start-up command once it manages the screen.
xvfb_start
openbox_start
display=$DISPLAY
echo "== $test_binary on Xvfb $display with openbox"
DISPLAY=$display QT_QPA_PLATFORM=xcb "$test_binary" "$@" &
wait_for_test $!
stop_servers

# Wayland: weston's headless backend on a private socket in a private runtime folder.
runtime="$work/runtime"
mkdir -m 0700 "$runtime"
socket="radixel-test-$$"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --no-config --idle-time=0 \
    --socket="$socket" --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
server_pids="$!"
wait_for -S "$runtime/$socket" weston "$work/weston.log"
echo "== $test_binary on weston (headless) $socket"
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$test_binary" "$@" &
wait_for_test $!
stop_servers

exit $status
