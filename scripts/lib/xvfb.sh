# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The one way the shell scripts start an X server of their own. Sourced, not run:
#   . scripts/lib/xvfb.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH]   # sets and exports DISPLAY, sets XVFB_PID
#   ...
#   xvfb_stop                         # gives DISPLAY back; safe when nothing was started
#   openbox_start                     # the openbox window manager on it, once it manages
#                                     # the screen; sets OPENBOX_PID; xvfb_stop ends it too
# Xvfb picks a free display itself (-displayfd) and writes its number once it takes
# clients, so that two scripts started at once never share a server.

XVFB_PID=""
OPENBOX_PID=""
XVFB_DIR=""
XVFB_OUTER_DISPLAY=""

# xvfb_wait_ready FILE PID NAME LOG: waits up to ten seconds for FILE to fill while
# PID runs; else shows NAME's LOG and fails.
xvfb_wait_ready() {
    xvfb_i=0
    until [ -s "$1" ]; do
        xvfb_i=$((xvfb_i + 1))
        if [ "$xvfb_i" -gt 100 ] || ! kill -0 "$2" 2>/dev/null; then
            echo "$3 did not start:" >&2
            cat "$4" >&2
            return 1
        fi
        sleep 0.1
    done
}

# shellcheck disable=SC2120 # the screen is optional
xvfb_start() {
    XVFB_OUTER_DISPLAY=${DISPLAY-}
    XVFB_DIR=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp \
        3>"$XVFB_DIR/display" 2>"$XVFB_DIR/log" &
    XVFB_PID=$!
    xvfb_wait_ready "$XVFB_DIR/display" "$XVFB_PID" Xvfb "$XVFB_DIR/log" || {
        xvfb_stop
        return 1
    }
    DISPLAY=":$(cat "$XVFB_DIR/display")"
    export DISPLAY
}

openbox_start() {
    openbox --sm-disable --startup "sh -c 'echo ready > $XVFB_DIR/openbox.ready'" 2>"$XVFB_DIR/openbox.log" &
    OPENBOX_PID=$!
    xvfb_wait_ready "$XVFB_DIR/openbox.ready" "$OPENBOX_PID" openbox "$XVFB_DIR/openbox.log"
}

xvfb_stop() {
    if [ -n "$OPENBOX_PID" ]; then
        kill "$OPENBOX_PID" 2>/dev/null || true
        wait "$OPENBOX_PID" 2>/dev/null || true
        OPENBOX_PID=""
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    if [ -n "$XVFB_DIR" ]; then
        rm -rf "$XVFB_DIR"
        XVFB_DIR=""
        # The display the caller had before, if any.
        if [ -n "$XVFB_OUTER_DISPLAY" ]; then DISPLAY=$XVFB_OUTER_DISPLAY; else unset DISPLAY; fi
    fi
}
