#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Runs a QtTest binary on one real display server, started here and always
# stopped again:
#   openbox, mutter, kwin   Xvfb with that window manager (mutter and kwin_x11 as
#                           GNOME's and KDE's X11 sessions run them)
#   weston                  weston's headless Wayland backend, where Qt draws the
#                           window decorations itself; it has no seat, so no keys
#   mutter-wayland          mutter's nested Wayland compositor on an Xvfb: a
#                           Wayland session with a seat, keys come through the Xvfb
#   kwin-wayland            kwin_wayland nested on an Xvfb: KDE's Wayland session,
#                           keys come through the Xvfb
#   mutter-xwayland         the same compositor's Xwayland, where X11 programs of a
#                           GNOME Wayland session run
# Fails when the test fails, and when it ran no test function at all (every one
# skipped), so that a server where nothing can be checked never passes. Exits 77,
# which ctest counts as skipped, where the release's mutter has no such mode.
# PLATFORM_IBUS_ENGINE=NAME runs ibus with that engine for the test.
# QT_SCALE_FACTOR passes through to the test; PLATFORM_SCREEN=WIDTHxHEIGHT sets the
# screen's size in pixels (1280x1024 unless given).
# Usage: platform_tests.sh SERVER TEST_BINARY [TEST_ARGUMENTS...]
set -eu

[ $# -ge 2 ] || { echo "usage: $0 openbox|mutter|kwin|weston|mutter-wayland|kwin-wayland|mutter-xwayland TEST_BINARY [TEST_ARGUMENTS...]" >&2; exit 2; }
server=$1
test_binary=$2
shift 2
# shellcheck source=scripts/lib/display_servers.sh
. "$(dirname "$0")/lib/display_servers.sh"

test_pid=""
results=$(mktemp)
# shellcheck disable=SC2317 # run by the traps
stop_servers() {
    server_stop "$test_pid"
    test_pid=""
    ibus_stop
    weston_stop
    xvfb_stop
    rm -f "$results"
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

# mutter_has OPTION: this mutter runs in the mode of that option. GNOME 49 and later
# run on Wayland only, as the display server itself: their mutter has no X11 window
# manager (--x11) and no nested compositor (--nested).
mutter_has() {
    mutter --help 2>/dev/null | grep -q -- "^ *$1 "
}
case $server in
    mutter) mode=--x11 ;;
    mutter-wayland | mutter-xwayland) mode=--nested ;;
    *) mode="" ;;
esac
if [ -n "$mode" ] && command -v mutter >/dev/null && ! mutter_has "$mode"; then
    echo "skipped: $(mutter --version 2>/dev/null | head -n 1) has no $mode mode, which $server needs"
    exit 77
fi

screen=${PLATFORM_SCREEN:-1280x1024}
width=${screen%x*}
height=${screen#*x}

case $server in
    openbox | mutter | kwin)
        xvfb_start "${screen}x24"
        wm_start "$server"
        platform=xcb
        where="Xvfb $DISPLAY with $server"
        ;;
    weston)
        weston_start "$width" "$height"
        platform=wayland
        where="weston (headless) $WAYLAND_DISPLAY"
        ;;
    mutter-wayland)
        xvfb_start "${screen}x24"
        mutter_wayland_start "$width" "$height"
        platform=wayland
        where="mutter (nested Wayland) $WAYLAND_DISPLAY on Xvfb $DISPLAY"
        ;;
    kwin-wayland)
        xvfb_start "${screen}x24"
        kwin_wayland_start "$width" "$height"
        platform=wayland
        where="kwin_wayland (nested) $WAYLAND_DISPLAY on Xvfb $DISPLAY"
        ;;
    mutter-xwayland)
        xvfb_start "${screen}x24"
        mutter_xwayland_start "$width" "$height"
        # The keys still go in through the Xvfb, to mutter, as a desktop's keyboard does.
        FOCUS_TEST_KEYS_DISPLAY=$DISPLAY
        export FOCUS_TEST_KEYS_DISPLAY
        where="Xwayland $XWAYLAND_DISPLAY of mutter (nested Wayland) on Xvfb $DISPLAY"
        DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTH
        export DISPLAY XAUTHORITY
        unset WAYLAND_DISPLAY
        platform=xcb
        ;;
    *)
        echo "$0: no display server $server" >&2
        exit 2
        ;;
esac

if [ -n "${PLATFORM_IBUS_ENGINE-}" ]; then
    ibus_start "$PLATFORM_IBUS_ENGINE"
    where="$where, with ibus and $PLATFORM_IBUS_ENGINE"
fi

echo "== $test_binary on $where, $screen at scale ${QT_SCALE_FACTOR:-1}"
status=0
# In the background, so that a signal reaches the traps at once.
QT_QPA_PLATFORM=$platform "$test_binary" -o "$results,txt" -o -,txt "$@" &
test_pid=$!
wait "$test_pid" || status=1
test_pid=""

# The test functions that ran: a PASS or FAIL line of their own, not the set-up and clean-up.
ran=$(grep -E '^(PASS   |FAIL!  ): ' "$results" | grep -cvE '::(initTestCase|cleanupTestCase)\(\)' || true)
if [ "$ran" -eq 0 ]; then
    echo "$0: no test function ran on $where" >&2
    status=1
fi
exit $status
