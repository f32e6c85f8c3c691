#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# startup_bench under a window manager: an Xvfb of its own with openbox, mutter
# or kwin_x11 on it (scripts/lib/display_servers.sh), and the benchmark's launches
# on that display, so that the title window's first complete frame counts the
# frame the window manager adds.
# Usage: startup_under_wm.sh openbox|mutter|kwin STARTUP_BENCH [RUNS [PROGRAM]]
set -eu

[ $# -ge 2 ] || { echo "usage: $0 openbox|mutter|kwin STARTUP_BENCH [RUNS [PROGRAM]]" >&2; exit 2; }
wm=$1
bench=$2
shift 2
# shellcheck source=scripts/lib/display_servers.sh
. "$(dirname "$0")/../scripts/lib/display_servers.sh"
trap 'bus_stop; xvfb_stop' EXIT
trap 'exit 130' INT TERM

# As startup_bench's own server: 1280x1024 at 96 DPI.
xvfb_start 1280x1024x24
# A session bus, as every desktop session has: without one, each Qt program's
# accessibility bridge spends its start-up trying to launch one (dbus-launch,
# forked and looked for along PATH), which neither a user nor the floor pays.
bus_start "$XVFB_DIR"
wm_start "$wm"
echo "== startup_bench under $wm on Xvfb $DISPLAY"
STARTUP_BENCH_DISPLAY=$DISPLAY STARTUP_BENCH_SERVER=$XVFB_PID "$bench" "$@"
