# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The one way the shell scripts start a display server of their own. Sourced, not run:
#   . scripts/lib/display_servers.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH]   # Xvfb; sets and exports DISPLAY, sets XVFB_PID
#   openbox_start                     # the openbox window manager on it, once it manages
#                                     # the screen; sets OPENBOX_PID; xvfb_stop ends it too
#   xvfb_stop                         # gives DISPLAY back; safe when nothing was started
#   weston_start [WIDTH HEIGHT]       # weston's headless backend; sets and exports
#                                     # XDG_RUNTIME_DIR and WAYLAND_DISPLAY, sets WESTON_PID
#   weston_stop                       # gives both variables back; safe when nothing was started
# Xvfb picks a free display itself (-displayfd) and writes its number once it takes
# clients; weston's socket and runtime folder are private to the caller: two scripts
# started at once never share a server.

XVFB_PID=""
OPENBOX_PID=""
XVFB_DIR=""
XVFB_OUTER_DISPLAY=""
WESTON_PID=""
WESTON_DIR=""
WESTON_OUTER_RUNTIME=""
WESTON_OUTER_DISPLAY=""

# server_wait_ready TEST PATH PID NAME LOG: waits up to ten seconds for `[ TEST PATH ]`
# (-s a non-empty file, -S a socket) while PID runs; else shows NAME's LOG and fails.
server_wait_ready() {
    server_i=0
    until test "$1" "$2"; do
        server_i=$((server_i + 1))
        if [ "$server_i" -gt 100 ] || ! kill -0 "$3" 2>/dev/null; then
            echo "$4 did not start:" >&2
            cat "$5" >&2
            return 1
        fi
        sleep 0.1
    done
}

# server_stop PID: ends PID and waits for it; nothing when PID is empty.
server_stop() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# shellcheck disable=SC2120 # the screen is optional
xvfb_start() {
    XVFB_OUTER_DISPLAY=${DISPLAY-}
    XVFB_DIR=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp \
        3>"$XVFB_DIR/display" 2>"$XVFB_DIR/log" &
    XVFB_PID=$!
    server_wait_ready -s "$XVFB_DIR/display" "$XVFB_PID" Xvfb "$XVFB_DIR/log" || {
        xvfb_stop
        return 1
    }
    DISPLAY=":$(cat "$XVFB_DIR/display")"
    export DISPLAY
}

openbox_start() {
    openbox --sm-disable --startup "sh -c 'echo ready > $XVFB_DIR/openbox.ready'" 2>"$XVFB_DIR/openbox.log" &
    OPENBOX_PID=$!
    server_wait_ready -s "$XVFB_DIR/openbox.ready" "$OPENBOX_PID" openbox "$XVFB_DIR/openbox.log"
}

xvfb_stop() {
    server_stop "$OPENBOX_PID"
    OPENBOX_PID=""
    server_stop "$XVFB_PID"
    XVFB_PID=""
    if [ -n "$XVFB_DIR" ]; then
        rm -rf "$XVFB_DIR"
        XVFB_DIR=""
        # The display the caller had before, if any.
        if [ -n "$XVFB_OUTER_DISPLAY" ]; then DISPLAY=$XVFB_OUTER_DISPLAY; else unset DISPLAY; fi
    fi
}

weston_start() {
    WESTON_OUTER_RUNTIME=${XDG_RUNTIME_DIR-}
    WESTON_OUTER_DISPLAY=${WAYLAND_DISPLAY-}
    WESTON_DIR=$(mktemp -d)
    mkdir -m 0700 "$WESTON_DIR/runtime"
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime weston --backend=headless-backend.so --no-config --idle-time=0 \
        --socket=weston-test --width="${1:-1280}" --height="${2:-1024}" >"$WESTON_DIR/log" 2>&1 &
    WESTON_PID=$!
    server_wait_ready -S "$WESTON_DIR/runtime/weston-test" "$WESTON_PID" weston "$WESTON_DIR/log" || {
        weston_stop
        return 1
    }
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime
    WAYLAND_DISPLAY=weston-test
    export XDG_RUNTIME_DIR WAYLAND_DISPLAY
}

weston_stop() {
    server_stop "$WESTON_PID"
    WESTON_PID=""
    if [ -n "$WESTON_DIR" ]; then
        rm -rf "$WESTON_DIR"
        WESTON_DIR=""
        # The variables the caller had before, if any.
        if [ -n "$WESTON_OUTER_RUNTIME" ]; then XDG_RUNTIME_DIR=$WESTON_OUTER_RUNTIME; else unset XDG_RUNTIME_DIR; fi
        if [ -n "$WESTON_OUTER_DISPLAY" ]; then WAYLAND_DISPLAY=$WESTON_OUTER_DISPLAY; else unset WAYLAND_DISPLAY; fi
    fi
}
