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
# shellcheck source=scripts/lib/display_servers.sh
. "$(dirname "$0")/lib/display_servers.sh"

test_pid=""
stop_servers() {
    server_stop "$test_pid"
    test_pid=""
    xvfb_stop
    weston_stop
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

# The test runs in the background, so that a signal reaches the traps at once.
wait_for_test() {
    test_pid=$1
    wait "$test_pid" || status=1
    test_pid=""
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
weston_start 1280 1024
echo "== $test_binary on weston (headless) $WAYLAND_DISPLAY"
QT_QPA_PLATFORM=wayland "$test_binary" "$@" &
wait_for_test $!
stop_servers

exit $status
