#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Runs a check on a private X server and D-Bus session bus (the accessibility bus
# and its registry start on demand there): Xvfb from scripts/lib/display_servers.sh,
# with openbox for --window-manager. What the bus's services print stays out of the
# output unless the check fails; the check's own output is shown when it ends.
# Exits 77, which ctest counts as skipped, where a server or tool is missing.
# Usage: atspi_session.sh [--window-manager] COMMAND [ARGUMENT...]
set -eu

here=$(cd "$(dirname "$0")/../.." && pwd)
manager=""
if [ "${1-}" = "--window-manager" ]; then
    manager=openbox
    shift
fi
[ $# -ge 1 ] || { echo "usage: $0 [--window-manager] COMMAND [ARGUMENT...]" >&2; exit 2; }
for tool in Xvfb dbus-run-session xdotool $manager "$1"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

. "$here/scripts/lib/display_servers.sh"
work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
trap 'exit 130' INT TERM
xvfb_start
if [ -n "$manager" ]; then openbox_start; fi

# Into files: a service of the bus that outlives it must not hold ctest's pipe open.
status=0
XDG_RUNTIME_DIR="$work" dbus-run-session -- "$@" >"$work/out" 2>"$work/session.log" || status=$?
cat "$work/out"
if [ "$status" -ne 0 ] && [ "$status" -ne 77 ]; then
    grep -v "^dbus-daemon" "$work/session.log" >&2 || true
fi
exit "$status"
