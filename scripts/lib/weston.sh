# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The one way the shell scripts start a Wayland compositor of their own. Sourced, not run:
#   . scripts/lib/weston.sh
#   weston_start [WIDTH HEIGHT]   # weston's headless backend; sets and exports
#                                 # XDG_RUNTIME_DIR and WAYLAND_DISPLAY, sets WESTON_PID
#   ...
#   weston_stop                   # gives both variables back; safe when nothing was started
# The socket and the runtime folder are private to the caller, so that two scripts
# started at once never share a compositor.

WESTON_PID=""
WESTON_DIR=""
WESTON_OUTER_RUNTIME=""
WESTON_OUTER_DISPLAY=""

weston_start() {
    WESTON_OUTER_RUNTIME=${XDG_RUNTIME_DIR-}
    WESTON_OUTER_DISPLAY=${WAYLAND_DISPLAY-}
    WESTON_DIR=$(mktemp -d)
    mkdir -m 0700 "$WESTON_DIR/runtime"
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime weston --backend=headless-backend.so --no-config --idle-time=0 \
        --socket=weston-test --width="${1:-1280}" --height="${2:-1024}" >"$WESTON_DIR/log" 2>&1 &
    WESTON_PID=$!
    weston_i=0
    until [ -S "$WESTON_DIR/runtime/weston-test" ]; do
        weston_i=$((weston_i + 1))
        if [ "$weston_i" -gt 100 ] || ! kill -0 "$WESTON_PID" 2>/dev/null; then
            echo "weston did not start:" >&2
            cat "$WESTON_DIR/log" >&2
            weston_stop
            return 1
        fi
        sleep 0.1
    done
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime
    WAYLAND_DISPLAY=weston-test
    export XDG_RUNTIME_DIR WAYLAND_DISPLAY
}

weston_stop() {
    if [ -n "$WESTON_PID" ]; then
        kill "$WESTON_PID" 2>/dev/null || true
        wait "$WESTON_PID" 2>/dev/null || true
        WESTON_PID=""
    fi
    if [ -n "$WESTON_DIR" ]; then
        rm -rf "$WESTON_DIR"
        WESTON_DIR=""
        # The variables the caller had before, if any.
        if [ -n "$WESTON_OUTER_RUNTIME" ]; then XDG_RUNTIME_DIR=$WESTON_OUTER_RUNTIME; else unset XDG_RUNTIME_DIR; fi
        if [ -n "$WESTON_OUTER_DISPLAY" ]; then WAYLAND_DISPLAY=$WESTON_OUTER_DISPLAY; else unset WAYLAND_DISPLAY; fi
    fi
}
