# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# The one way the shell scripts start a display server of their own. Sourced, not run:
#   . scripts/lib/display_servers.sh
#   xvfb_start [WIDTHxHEIGHTxDEPTH]   # Xvfb; sets and exports DISPLAY, sets XVFB_PID
#   openbox_start                     # the openbox window manager on it, once it manages
#                                     # the screen; sets OPENBOX_PID; xvfb_stop ends it too
#   wm_start openbox|mutter|kwin      # that window manager on it (mutter and kwin_x11 on a
#                                     # session bus of their own, kwin 6 with kglobalacceld),
#                                     # once it manages the screen; xvfb_stop ends it too
#   mutter_wayland_start [W H]        # mutter's nested Wayland compositor in a window on
#                                     # the Xvfb; sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY;
#                                     # weston_stop ends it
#   kwin_wayland_start [W H]          # KDE's kwin_wayland nested in a window on the Xvfb;
#                                     # sets XDG_RUNTIME_DIR and WAYLAND_DISPLAY;
#                                     # weston_stop ends it
#   mutter_xwayland_start [W H]       # the same with mutter's Xwayland; also sets
#                                     # XWAYLAND_DISPLAY and XWAYLAND_AUTH
#   xvfb_stop                         # gives DISPLAY back; safe when nothing was started
#   ibus_start ENGINE                 # ibus on the display, with that engine; sets
#                                     # QT_IM_MODULE=ibus, IBUS_ADDRESS_FILE and IBUS_PID
#   ibus_stop                         # ends it; safe when nothing was started
#   weston_start [WIDTH HEIGHT]       # weston's headless backend; sets and exports
#                                     # XDG_RUNTIME_DIR and WAYLAND_DISPLAY, sets WESTON_PID
#   weston_stop                       # gives both variables back; safe when nothing was started
# Xvfb picks a free display itself (-displayfd) and writes its number once it takes
# clients; weston's socket and runtime folder are private to the caller: two scripts
# started at once never share a server.

XVFB_PID=""
OPENBOX_PID=""
WM_PID=""
KGLOBALACCELD_PID=""
BUS_PID=""
BUS_OUTER_ADDRESS=""
XVFB_DIR=""
XVFB_OUTER_DISPLAY=""
WESTON_PID=""
WESTON_DIR=""
WESTON_OUTER_RUNTIME=""
WESTON_OUTER_DISPLAY=""
IBUS_PID=""
IBUS_DIR=""

# server_wait PID NAME LOG COMMAND...: waits up to ten seconds for COMMAND to succeed
# while PID runs; else shows NAME's LOG and fails.
server_wait() {
    server_pid=$1 server_name=$2 server_log=$3
    shift 3
    server_i=0
    until "$@"; do
        server_i=$((server_i + 1))
        if [ "$server_i" -gt 100 ] || ! kill -0 "$server_pid" 2>/dev/null; then
            echo "$server_name did not start:" >&2
            cat "$server_log" >&2
            return 1
        fi
        sleep 0.1
    done
}

# server_wait_ready TEST PATH PID NAME LOG: server_wait for `[ TEST PATH ]` (-s a
# non-empty file, -S a socket).
server_wait_ready() {
    server_wait "$3" "$4" "$5" test "$1" "$2"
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
    # -noreset: the server keeps its state when its last client leaves, as a desktop's does.
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset \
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

# bus_start DIR: a session bus of its own for what runs next (mutter and kwin need one);
# sets DBUS_SESSION_BUS_ADDRESS and BUS_PID.
bus_start() {
    [ -z "$BUS_PID" ] || return 0
    BUS_OUTER_ADDRESS=${DBUS_SESSION_BUS_ADDRESS-}
    dbus-daemon --session --nofork --print-address=3 3>"$1/bus" 2>"$1/bus.log" &
    BUS_PID=$!
    server_wait_ready -s "$1/bus" "$BUS_PID" dbus-daemon "$1/bus.log" || return 1
    DBUS_SESSION_BUS_ADDRESS=$(cat "$1/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# bus_stop: ends the bus of bus_start and gives the caller's address back.
bus_stop() {
    [ -n "$BUS_PID" ] || return 0
    server_stop "$BUS_PID"
    BUS_PID=""
    if [ -n "$BUS_OUTER_ADDRESS" ]; then
        DBUS_SESSION_BUS_ADDRESS=$BUS_OUTER_ADDRESS
    else
        unset DBUS_SESSION_BUS_ADDRESS
    fi
}

# wm_managing: whether a window manager has announced itself on the screen.
wm_managing() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

wm_start() {
    case $1 in
        openbox)
            openbox_start && wm_wait_keys openbox
            return
            ;;
        mutter | kwin) ;;
        *)
            echo "wm_start: no window manager $1" >&2
            return 2
            ;;
    esac
    bus_start "$XVFB_DIR" || return 1
    if [ "$1" = mutter ]; then
        mutter --x11 --replace --sm-disable >"$XVFB_DIR/wm.log" 2>&1 &
    else
        kglobalacceld_start || return 1
        # Without compositing, as on a machine with no GPU; Breeze draws the frames.
        KWIN_COMPOSE=N kwin_x11 --replace >"$XVFB_DIR/wm.log" 2>&1 &
    fi
    WM_PID=$!
    server_wait "$WM_PID" "$1" "$XVFB_DIR/wm.log" wm_managing || return 1
    wm_wait_keys "$1"
}

# kglobalacceld_start: KDE 6's daemon of global shortcuts, which kwin 6 takes its keys
# from and which a Plasma session, not the bus, starts; on the bus of bus_start, once
# it has its name there. Nothing where the release has no such daemon: kwin 5's comes
# from the bus itself.
kglobalacceld_start() {
    for kglobalacceld in /usr/lib/*/libexec/kglobalacceld /usr/libexec/kglobalacceld; do
        [ -x "$kglobalacceld" ] || continue
        QT_QPA_PLATFORM=xcb "$kglobalacceld" >"$XVFB_DIR/kglobalacceld.log" 2>&1 &
        KGLOBALACCELD_PID=$!
        server_wait "$KGLOBALACCELD_PID" kglobalacceld "$XVFB_DIR/kglobalacceld.log" kglobalacceld_named
        return
    done
}

kglobalacceld_named() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetNameOwner string:org.kde.kglobalaccel >/dev/null 2>&1
}

# wm_wait_keys NAME: a window manager takes its key bindings some time after it
# announces itself (kwin's come from kglobalaccel over the bus); waits until
# Alt+F4 closes a probe window, up to ten seconds.
wm_wait_keys() {
    xmessage -name radixel-probe -center probe >/dev/null 2>&1 &
    wm_probe=$!
    server_i=0
    while kill -0 "$wm_probe" 2>/dev/null; do
        server_i=$((server_i + 1))
        if [ "$server_i" -gt 50 ]; then
            server_stop "$wm_probe"
            echo "$1 took no Alt+F4 within ten seconds:" >&2
            cat "$XVFB_DIR/wm.log" >&2
            return 1
        fi
        # Only once the probe has the keyboard, so the key never reaches another window.
        if [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = radixel-probe ]; then
            xdotool key alt+F4
        fi
        sleep 0.2
    done
    wait "$wm_probe" 2>/dev/null || true
}

xvfb_stop() {
    server_stop "$OPENBOX_PID"
    OPENBOX_PID=""
    server_stop "$WM_PID"
    WM_PID=""
    server_stop "$KGLOBALACCELD_PID"
    KGLOBALACCELD_PID=""
    bus_stop
    server_stop "$XVFB_PID"
    XVFB_PID=""
    if [ -n "$XVFB_DIR" ]; then
        rm -rf "$XVFB_DIR"
        XVFB_DIR=""
        # The display the caller had before, if any.
        if [ -n "$XVFB_OUTER_DISPLAY" ]; then DISPLAY=$XVFB_OUTER_DISPLAY; else unset DISPLAY; fi
    fi
}

# ibus_start ENGINE: ibus-daemon on the display and session bus of the caller (one of
# its own where there is none), its settings, cache and socket in a private folder,
# once ENGINE is selected; programs started after it use it through Qt's ibus plugin.
ibus_start() {
    IBUS_DIR=$(mktemp -d)
    bus_start "$IBUS_DIR" || return 1
    XDG_CONFIG_HOME=$IBUS_DIR/config XDG_CACHE_HOME=$IBUS_DIR/cache \
        ibus-daemon --panel=disable --config=default >"$IBUS_DIR/log" 2>&1 &
    IBUS_PID=$!
    if ! server_wait "$IBUS_PID" ibus-daemon "$IBUS_DIR/log" ibus_lists "$1" \
        || ! server_wait "$IBUS_PID" ibus-daemon "$IBUS_DIR/log" ibus_engine_is "$1"; then
        ibus_stop
        return 1
    fi
    # The one address file, named after the machine and the display.
    for IBUS_ADDRESS_FILE in "$IBUS_DIR"/config/ibus/bus/*; do :; done
    QT_IM_MODULE=ibus
    export IBUS_ADDRESS_FILE QT_IM_MODULE
}

# ibus_lists ENGINE: whether the daemon has read its engines, ENGINE among them.
ibus_lists() {
    XDG_CONFIG_HOME=$IBUS_DIR/config ibus list-engine 2>/dev/null | grep -q "^  $1 - "
}

# ibus_engine_is ENGINE: selects ENGINE, once the daemon takes it; the selection's own
# status says nothing (ibus 1.5.27 fails it as it succeeds), what the daemon then names does.
ibus_engine_is() {
    XDG_CONFIG_HOME=$IBUS_DIR/config ibus engine "$1" >/dev/null 2>&1 || true
    [ "$(XDG_CONFIG_HOME=$IBUS_DIR/config ibus engine 2>/dev/null)" = "$1" ]
}

# ibus_helpers: the processes the daemon started (its engines, settings and extensions).
ibus_helpers() {
    for ibus_stat in /proc/[0-9]*/stat; do
        # shellcheck disable=SC2034 # the fields before the parent
        read -r ibus_pid ibus_name ibus_state ibus_parent ibus_rest <"$ibus_stat" 2>/dev/null || continue
        [ "$ibus_parent" != "$IBUS_PID" ] || echo "$ibus_pid"
    done
}

# ibus_running PID: whether PID still runs; one that has ended but that no parent has
# reaped (a container's first process may reap none) has ended too.
ibus_running() {
    # shellcheck disable=SC2034 # the fields before the state
    read -r ibus_pid ibus_name ibus_state ibus_rest <"/proc/$1/stat" 2>/dev/null && [ "$ibus_state" != Z ]
}

ibus_stop() {
    [ -n "$IBUS_DIR" ] || return 0
    ibus_started=$(ibus_helpers)
    XDG_CONFIG_HOME=$IBUS_DIR/config ibus exit >/dev/null 2>&1 || true
    server_stop "$IBUS_PID"
    IBUS_PID=""
    # The engine writes its cache into the folder as it ends: the folder goes after it.
    for ibus_helper in $ibus_started; do
        kill "$ibus_helper" 2>/dev/null || true
        server_i=0
        while ibus_running "$ibus_helper" && [ "$server_i" -lt 100 ]; do
            server_i=$((server_i + 1))
            sleep 0.1
        done
        kill -9 "$ibus_helper" 2>/dev/null || true
    done
    rm -rf "$IBUS_DIR"
    IBUS_DIR=""
    unset IBUS_ADDRESS_FILE QT_IM_MODULE
}

# compositor_start NAME SOCKET COMMAND...: the Wayland compositor that COMMAND starts,
# once it listens on SOCKET in a runtime folder of its own; weston_stop ends it.
compositor_start() {
    compositor_name=$1 compositor_socket=$2
    shift 2
    WESTON_OUTER_RUNTIME=${XDG_RUNTIME_DIR-}
    WESTON_OUTER_DISPLAY=${WAYLAND_DISPLAY-}
    WESTON_DIR=$(mktemp -d)
    mkdir -m 0700 "$WESTON_DIR/runtime"
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime "$@" >"$WESTON_DIR/log" 2>&1 &
    WESTON_PID=$!
    server_wait_ready -S "$WESTON_DIR/runtime/$compositor_socket" "$WESTON_PID" "$compositor_name" \
        "$WESTON_DIR/log" || {
        weston_stop
        return 1
    }
    XDG_RUNTIME_DIR=$WESTON_DIR/runtime
    WAYLAND_DISPLAY=$compositor_socket
    export XDG_RUNTIME_DIR WAYLAND_DISPLAY
}

weston_start() {
    compositor_start weston weston-test weston --backend=headless-backend.so --no-config --idle-time=0 \
        --socket=weston-test --width="${1:-1280}" --height="${2:-1024}"
}

# mutter_wayland_start [WIDTH HEIGHT]: on the Xvfb of xvfb_start, which it needs, with a bus.
mutter_wayland_start() {
    bus_start "$XVFB_DIR" || return 1
    compositor_start mutter mutter-test env MUTTER_DEBUG_DUMMY_MODE_SPECS="${1:-1280}x${2:-1024}" \
        mutter --nested --wayland --no-x11 --wayland-display=mutter-test
}

# kwin_wayland_start [WIDTH HEIGHT]: on the Xvfb of xvfb_start, which it needs and
# takes its keys from, with a bus; drawn with QPainter, as on a machine with no GPU.
# Debian's kwin_wayland carries a file capability (cap_sys_resource), and where the
# caller may not gain it (a container's bounding set) exec fails: a copy without it,
# in the Xvfb's private folder, runs everywhere and does the same.
kwin_wayland_start() {
    bus_start "$XVFB_DIR" || return 1
    cp "$(command -v kwin_wayland)" "$XVFB_DIR/kwin_wayland" || return 1
    compositor_start kwin_wayland kwin-test env KWIN_COMPOSE=Q "$XVFB_DIR/kwin_wayland" \
        --x11-display "$DISPLAY" --socket kwin-test --no-lockscreen --no-global-shortcuts \
        --no-kactivities --width "${1:-1280}" --height "${2:-1024}"
}

# mutter_xwayland_start [WIDTH HEIGHT]: mutter_wayland_start with mutter's own Xwayland
# as well, once mutter manages it; sets XWAYLAND_DISPLAY and XWAYLAND_AUTH (its cookie).
mutter_xwayland_start() {
    bus_start "$XVFB_DIR" || return 1
    compositor_start mutter mutter-test env MUTTER_DEBUG_DUMMY_MODE_SPECS="${1:-1280}x${2:-1024}" \
        mutter --nested --wayland --wayland-display=mutter-test || return 1
    if ! server_wait "$WESTON_PID" Xwayland "$WESTON_DIR/log" xwayland_found \
        || ! server_wait "$WESTON_PID" "mutter on Xwayland" "$WESTON_DIR/log" xwayland_managed; then
        weston_stop
        return 1
    fi
}

xwayland_managed() {
    DISPLAY=$XWAYLAND_DISPLAY XAUTHORITY=$XWAYLAND_AUTH wm_managing
}

# xwayland_found: whether the compositor has started its Xwayland, whose display and
# cookie are on its command line.
xwayland_found() {
    for xwayland_stat in /proc/[0-9]*/stat; do
        # shellcheck disable=SC2034 # the fields before the parent
        read -r xwayland_pid xwayland_name xwayland_state xwayland_parent xwayland_rest <"$xwayland_stat" 2>/dev/null || continue
        if [ "$xwayland_parent" != "$WESTON_PID" ] || [ "$xwayland_name" != "(Xwayland)" ]; then
            continue
        fi
        # shellcheck disable=SC2046 # one word per argument
        set -- $(tr '\0' ' ' <"/proc/$xwayland_pid/cmdline")
        XWAYLAND_DISPLAY=$2
        while [ $# -gt 1 ]; do
            [ "$1" != -auth ] || XWAYLAND_AUTH=$2
            shift
        done
        return 0
    done
    return 1
}

weston_stop() {
    server_stop "$WESTON_PID"
    WESTON_PID=""
    bus_stop
    if [ -n "$WESTON_DIR" ]; then
        rm -rf "$WESTON_DIR"
        WESTON_DIR=""
        # The variables the caller had before, if any.
        if [ -n "$WESTON_OUTER_RUNTIME" ]; then XDG_RUNTIME_DIR=$WESTON_OUTER_RUNTIME; else unset XDG_RUNTIME_DIR; fi
        if [ -n "$WESTON_OUTER_DISPLAY" ]; then WAYLAND_DISPLAY=$WESTON_OUTER_DISPLAY; else unset WAYLAND_DISPLAY; fi
    fi
}
