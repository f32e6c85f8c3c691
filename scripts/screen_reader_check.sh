#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# What a blind user hears: drives the real program with xdotool under the Orca
# screen reader and compares what Orca says with a table of expected phrases per
# step. Starts its own Xvfb, openbox, D-Bus session (the AT-SPI bus starts on
# demand), speech-dispatcher on libao's null driver, so that nothing waits for a
# sound server, and Orca with its debug log; HOME and the XDG folders are private.
# Usage: screen_reader_check.sh RADIXEL_BINARY [STEPS_FILE] [--log FILE]
#   STEPS_FILE  defaults to tests/ui/screen_reader_steps.txt
#   --log FILE  keeps Orca's whole debug log there
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)

# The part that runs inside the private D-Bus session.
if [ "${1-}" = "--in-session" ]; then
    shift
    binary=$1 steps=$2 work=$3
    log="$work/orca.log"
    children=""
    # Orca may hang on the way out of a session whose programs are gone: two seconds,
    # then it is killed.
    # shellcheck disable=SC2317 # run by the EXIT trap
    stop_children() {
        for pid in $children; do
            kill "$pid" 2>/dev/null || true
            i=0
            while kill -0 "$pid" 2>/dev/null && [ "$i" -lt 20 ]; do
                i=$((i + 1))
                sleep 0.1
            done
            kill -9 "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        done
    }
    trap stop_children EXIT
    trap 'exit 130' INT TERM

    speech-dispatcher --run-single --timeout 0 --socket-path "$work/speechd.sock" \
        --log-dir "$work" >"$work/speechd.out" 2>&1 &
    children="$!"
    export SPEECHD_ADDRESS="unix_socket:$work/speechd.sock"
    i=0
    until [ -S "$work/speechd.sock" ]; do
        i=$((i + 1))
        [ "$i" -le 100 ] || { echo "speech-dispatcher did not start" >&2; cat "$work/speechd.out" >&2; exit 1; }
        sleep 0.1
    done

    /usr/bin/python3 "$here/scripts/orca_line_buffered.py" --debug-file "$log" >"$work/orca.out" 2>&1 &
    children="$! $children"
    program=""

    # What Orca said since line $1 of its log, one quoted utterance a line, without
    # the voice that follows it: a record that Orca wrote over several lines goes on
    # in lines indented by 18 blanks.
    heard_since() {
        tail -n "+$(($1 + 1))" "$log" | awk '
            function flush() {
                if (speech == "") return
                sub(/ ?\{[^{}]*\}$/, "", speech)
                print speech
                speech = ""
            }
            /^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]+ - / {
                flush()
                if (index($0, " - SPEECH OUTPUT: ") == 16) speech = substr($0, 34)
                next
            }
            speech != "" && /^                  / { speech = speech " " substr($0, 19) }
            END { flush() }'
    }

    # Waits until Orca's log has the fixed phrase $1, up to $2 tenths of a second.
    wait_for_log() {
        i=0
        until grep -qF -- "$1" "$log" 2>/dev/null; do
            i=$((i + 1))
            [ "$i" -le "$2" ] || return 1
            sleep 0.1
        done
    }

    if ! wait_for_log "SPEECH OUTPUT: 'Screen reader on.'" 300; then
        echo "Orca did not start" >&2
        cat "$work/orca.out" >&2
        exit 1
    fi

    # The phrases of file $1 that Orca said in the step ($2 = yes) or did not ($2 = no).
    phrases_heard() {
        while IFS= read -r phrase; do
            if grep -qF -- "$phrase" "$work/heard"; then found=yes; else found=no; fi
            if [ "$found" = "$2" ]; then printf '%s\n' "$phrase"; fi
        done <"$1"
    }

    failures=0
    step=""
    expected="$work/expected"
    unwanted="$work/unwanted"
    : >"$expected"
    : >"$unwanted"
    mark=0

    # Ends the current step: waits for every expected phrase (up to ten seconds),
    # then until Orca has been silent for a second, and compares.
    finish_step() {
        [ -n "$step" ] || return 0
        i=0
        while :; do
            heard_since "$mark" >"$work/heard"
            missing=$(phrases_heard "$expected" no)
            if [ -z "$missing" ] || [ "$i" -ge 100 ]; then break; fi
            i=$((i + 1))
            sleep 0.1
        done
        count=$(wc -l <"$work/heard")
        quiet=0
        while [ "$quiet" -lt 10 ]; do
            sleep 0.1
            heard_since "$mark" >"$work/heard"
            now=$(wc -l <"$work/heard")
            if [ "$now" -eq "$count" ]; then quiet=$((quiet + 1)); else quiet=0 count=$now; fi
        done
        missing=$(phrases_heard "$expected" no)
        present=$(phrases_heard "$unwanted" yes)
        echo "== $step"
        sed 's/^/   heard: /' "$work/heard"
        if [ -n "$missing" ] || [ -n "$present" ]; then
            failures=$((failures + 1))
            [ -z "$missing" ] || printf '%s\n' "$missing" | sed 's/^/   MISSING: /'
            [ -z "$present" ] || printf '%s\n' "$present" | sed 's/^/   UNWANTED: /'
        fi
        : >"$expected"
        : >"$unwanted"
        step=""
    }

    while IFS= read -r line; do
        case $line in
        "" | "#"*) continue ;;
        esac
        verb=${line%% *}
        rest=${line#"$verb"}
        rest=${rest# }
        case $verb in
        step)
            finish_step
            step=$rest
            mark=$(wc -l <"$log")
            ;;
        start)
            QT_QPA_PLATFORM=xcb "$binary" >"$work/program.out" 2>&1 &
            program=$!
            children="$program $children"
            ;;
        click)
            # click X Y WINDOW TITLE: a left click at X, Y in the window of that title
            x=${rest%% *} rest=${rest#* }
            y=${rest%% *} title=${rest#* }
            wid=$(timeout 10 xdotool search --sync --onlyvisible --limit 1 --name "^$title\$") || {
                echo "no window named $title" >&2
                exit 1
            }
            xdotool mousemove --window "$wid" "$x" "$y" click 1
            ;;
        key)
            # shellcheck disable=SC2086
            xdotool key --delay 150 $rest
            ;;
        type) xdotool type --delay 150 "$rest" ;;
        hear) printf '%s\n' "$rest" >>"$expected" ;;
        never) printf '%s\n' "$rest" >>"$unwanted" ;;
        *)
            echo "unknown line in $steps: $line" >&2
            exit 2
            ;;
        esac
    done <"$steps"
    finish_step

    if [ -n "$program" ]; then
        i=0
        while kill -0 "$program" 2>/dev/null; do
            i=$((i + 1))
            if [ "$i" -gt 100 ]; then
                echo "== the program did not end after the last step"
                failures=$((failures + 1))
                break
            fi
            sleep 0.1
        done
    fi
    echo "$failures" >"$work/verdict"
    exit 0
fi

[ $# -ge 1 ] || { echo "usage: $0 RADIXEL_BINARY [STEPS_FILE] [--log FILE]" >&2; exit 2; }
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
steps_file="$here/tests/ui/screen_reader_steps.txt"
keep_log=""
while [ $# -gt 0 ]; do
    case $1 in
    --log) keep_log=$2; shift 2 ;;
    *) steps_file=$1; shift ;;
    esac
done
. "$here/scripts/lib/project.sh"
. "$here/scripts/lib/display_servers.sh"
project_definitions "$here"

work=$(mktemp -d)
cleanup() {
    xvfb_stop
    if [ -n "$keep_log" ] && [ -f "$work/orca.log" ]; then cp "$work/orca.log" "$keep_log"; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The steps with the build's version and author in their places.
sed -e "s/@RADIXEL_VERSION@/$RADIXEL_VERSION/g" -e "s/@RADIXEL_AUTHOR@/$RADIXEL_AUTHOR/g" "$steps_file" >"$work/steps"

# A private home: Orca's and speech-dispatcher's settings, libao's driver.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
echo "default_driver=null" >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "/etc/speech-dispatcher/modules/espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
EOF

xvfb_start
openbox_start

# The session writes its verdict once the last step is compared; should the session
# then not end within ten seconds (a screen reader or bus that lingers), it is ended.
dbus-run-session -- sh "$0" --in-session "$binary" "$work/steps" "$work" 2>"$work/session.log" &
session=$!
i=0
while kill -0 "$session" 2>/dev/null && [ "$i" -lt 100 ]; do
    if [ -s "$work/verdict" ]; then i=$((i + 1)); fi
    sleep 0.1
done
if kill -0 "$session" 2>/dev/null; then
    echo "the D-Bus session did not end: ended here" >&2
    kill "$session" 2>/dev/null || true
fi
status=0
wait "$session" || status=$?
if [ ! -s "$work/verdict" ]; then
    grep -v "^dbus-daemon" "$work/session.log" >&2 || true
    exit $((status == 0 ? 1 : status))
fi
failures=$(cat "$work/verdict")
if [ "$failures" -gt 0 ]; then
    echo "screen_reader_check: $failures differences from $steps_file"
    exit 1
fi
echo "screen_reader_check: every step as expected"
