#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Start-up where no window system can be opened: one line on stderr, nothing on
# stdout, status 1 (no abort). Qt's own -platform and -style options still work.
# The command line is read before any display is needed: help and version on
# stdout with status 0 (1 when stdout cannot take them), a usage error in one
# line with status 2.
# Usage: no_display_test.sh path/to/radixel VERSION

set -u
radixel=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect_one_line NAME WANTED COMMAND...: runs COMMAND without a display and
# checks status 1, an empty stdout and one stderr line that contains WANTED.
expect_one_line() {
    name=$1 wanted=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$work/out" 2>"$work/err"
    status=$?
    lines=$(wc -l <"$work/err")
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$wanted" "$work/err"; then
        echo "FAIL $name: status $status, $lines stderr lines, wanted one containing '$wanted':"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $name: $(cat "$work/err")"
    fi
}

expect_one_line "default platform, no display" "DISPLAY is not set" \
    env -u QT_QPA_PLATFORM "$radixel"
expect_one_line "empty QT_QPA_PLATFORM, no display" "DISPLAY is not set" \
    env QT_QPA_PLATFORM= "$radixel"
expect_one_line "xcb, no DISPLAY" "DISPLAY is not set (set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland)" \
    env QT_QPA_PLATFORM=xcb "$radixel"
expect_one_line "xcb, DISPLAY names no server" '":93571" named by DISPLAY' \
    env QT_QPA_PLATFORM=xcb DISPLAY=:93571 "$radixel"
expect_one_line "xcb, -display names no server" '":93572" named by -display' \
    env QT_QPA_PLATFORM=xcb DISPLAY=:93571 "$radixel" -display :93572
expect_one_line "unknown platform plugin" 'platform plugin "nonesuch"' \
    env QT_QPA_PLATFORM=nonesuch "$radixel"
expect_one_line "-platform takes precedence over QT_QPA_PLATFORM" 'platform plugin "nonesuch"' \
    env QT_QPA_PLATFORM=offscreen "$radixel" -platform nonesuch

# expect_line NAME LINE COMMAND...: runs COMMAND without a display and checks
# status 1, an empty stdout and stderr the one line LINE, within five seconds.
expect_line() {
    name=$1 wanted=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY timeout -k 1 5 "$@" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "$wanted" ]; then
        printf "FAIL %s: status %s, wanted status 1 and the one line '%s':\n" "$name" "$status" "$wanted"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    else
        printf 'ok   %s: %s\n' "$name" "$(cat "$work/err")"
    fi
}

# Locales whose character encoding is not UTF-8: the program's line alone, with
# nothing of Qt's before it.
for locale in C POSIX; do
    expect_line "no display, LC_ALL=$locale" \
        'radixel: cannot open a display: DISPLAY is not set (set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland)' \
        env -u QT_QPA_PLATFORM LC_ALL=$locale "$radixel"
    expect_line "no display, LANG=$locale" \
        'radixel: cannot open a display: DISPLAY is not set (set DISPLAY for X11 or WAYLAND_DISPLAY for Wayland)' \
        env -u QT_QPA_PLATFORM -u LC_ALL -u LC_CTYPE LANG=$locale "$radixel"
done

# Settings that leave Qt no screen or no window.
expect_line "-platform linuxfb, no frame buffer" 'radixel: cannot start: the Qt platform plugin "linuxfb" found no screen' \
    env -u QT_QPA_PLATFORM "$radixel" -platform linuxfb:fb=/nonexistent/fb0
expect_line "QT_QPA_PLATFORM=linuxfb, no frame buffer" \
    'radixel: cannot start: the Qt platform plugin "linuxfb" found no screen' \
    env QT_QPA_PLATFORM=linuxfb:fb=/nonexistent/fb0 "$radixel"
expect_line "vkkhrdisplay" 'radixel: cannot start: the Qt platform plugin "vkkhrdisplay" shows only Vulkan windows' \
    env QT_QPA_PLATFORM=vkkhrdisplay "$radixel"
for factor in 0 -1 nan inf 16.5 1e9; do
    expect_line "QT_SCALE_FACTOR=$factor" \
        "radixel: cannot start: QT_SCALE_FACTOR is \"$factor\", not a number above 0 and at most 16" \
        env QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$factor "$radixel"
done
for factors in 0 inf '2;100' 'DP-1=2;HDMI-1=nan'; do
    value=${factors##*[;=]}
    expect_line "QT_SCREEN_SCALE_FACTORS=$factors" \
        "radixel: cannot start: QT_SCREEN_SCALE_FACTORS holds \"$value\", not a number above 0 and at most 16" \
        env QT_QPA_PLATFORM=offscreen QT_SCREEN_SCALE_FACTORS="$factors" "$radixel"
done
# What libwayland says of the connection it cannot make is in the program's line.
long=$(printf '%0120d' 0)
expect_line "WAYLAND_DISPLAY longer than a socket path" \
    "radixel: cannot open the display \"$long\" named by WAYLAND_DISPLAY: socket path \"$work/$long\" plus null terminator exceeds 108 bytes" \
    env QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$long" "$radixel"
expect_line "empty XDG_RUNTIME_DIR on Wayland" \
    'radixel: cannot open the display "wayland-93573" named by WAYLAND_DISPLAY: XDG_RUNTIME_DIR is invalid or not set in the environment' \
    env QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR= WAYLAND_DISPLAY=wayland-93573 "$radixel"
# Style sheets that Qt would read without end, or wait for.
mkfifo "$work/fifo.qss"
truncate -s 1048577 "$work/large.qss"
for sheet in /dev/zero "$work/fifo.qss" "$work"; do
    expect_line "-stylesheet $sheet" \
        "radixel: cannot start: the style sheet \"$sheet\" named by -stylesheet is not a regular file" \
        env QT_QPA_PLATFORM=offscreen "$radixel" -stylesheet "$sheet"
done
expect_line "--stylesheet=/dev/zero" \
    'radixel: cannot start: the style sheet "/dev/zero" named by -stylesheet is not a regular file' \
    env QT_QPA_PLATFORM=offscreen "$radixel" --stylesheet=/dev/zero
expect_line "-stylesheet larger than 1 MiB" \
    "radixel: cannot start: the style sheet \"$work/large.qss\" named by -stylesheet is larger than 1048576 bytes" \
    env QT_QPA_PLATFORM=offscreen "$radixel" -stylesheet "$work/large.qss"
# Names from the environment and the command line stay in one line.
newline='a
b'
expect_line "QT_QPA_PLATFORM with a newline" \
    'radixel: cannot start: the Qt platform plugin "a\nb" is missing or cannot be loaded' \
    env QT_QPA_PLATFORM="$newline" "$radixel"
expect_line "DISPLAY with a newline" 'radixel: cannot open the display "a\nb" named by DISPLAY' \
    env QT_QPA_PLATFORM=xcb DISPLAY="$newline" "$radixel"
expect_line "-display with a newline" 'radixel: cannot open the display "a\nb" named by -display' \
    env QT_QPA_PLATFORM=xcb "$radixel" -display "$newline"
expect_line "WAYLAND_DISPLAY with a newline" 'radixel: cannot open the display "a\nb" named by WAYLAND_DISPLAY' \
    env QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY="$newline" "$radixel"

# expect_answer NAME STATUS STDOUT_WANTED STDERR_WANTED ARGS...: runs the program
# with ARGS and no display; checks the status, that stdout contains STDOUT_WANTED
# (empty: stdout is empty) and that stderr is empty or the one line STDERR_WANTED.
expect_answer() {
    name=$1 wanted_status=$2 wanted_out=$3 wanted_err=$4
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 5 "$radixel" "$@" >"$work/out" 2>"$work/err"
    status=$?
    ok=1
    [ "$status" -eq "$wanted_status" ] || ok=0
    if [ -z "$wanted_out" ]; then [ ! -s "$work/out" ] || ok=0; else grep -qF -- "$wanted_out" "$work/out" || ok=0; fi
    if [ -z "$wanted_err" ]; then [ ! -s "$work/err" ] || ok=0
    else [ "$(cat "$work/err")" = "$wanted_err" ] || ok=0; fi
    if [ $ok -eq 1 ]; then
        echo "ok   $name: status $status"
    else
        echo "FAIL $name: status $status (wanted $wanted_status), stdout and stderr:"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    fi
}

expect_answer "--help" 0 "  -v, --version  Displays version information." "" --help
expect_answer "-h, after Qt's -platform and -style" 0 "Usage: $radixel [options]" "" -platform xcb -style Fusion -h
expect_answer "--version" 0 "Radixel $version" "" --version
expect_answer "-v, after Qt's --display" 0 "Radixel $version" "" --display :93571 -v
expect_answer "an argument" 2 "" "radixel: Unexpected argument 'foo'." foo
expect_answer "an unknown long option" 2 "" "radixel: Unknown option 'frobnicate'." --frobnicate
expect_answer "an unknown short option" 2 "" "radixel: Unknown option 'x'." -x
expect_answer "an unknown single-dash word, as one word" 2 "" "radixel: Unknown option 'foo'." -foo
expect_answer "-v after Qt's flags and xcb's -visual" 0 "Radixel $version" "" -reverse -nograb -dograb -visual 0x21 -v
expect_answer "an unknown option after a known one" 2 "" "radixel: Unknown option 'nonesuch'." --version --nonesuch
expect_answer "a Qt option's value is not an argument" 2 "" "radixel: Unexpected argument 'extra'." \
    -platform offscreen -stylesheet=none.qss extra
expect_answer "after --, an option is an argument" 2 "" "radixel: Unexpected argument '-v'." -- -v
expect_answer "an argument with a newline" 2 "" "radixel: Unexpected argument 'a\\nb'." "$newline"
escape=$(printf '\033')
expect_answer "an unknown option with a terminal escape" 2 "" "radixel: Unknown option 'x\\x1b[31m'." "--x$escape[31m"
# expect_unwritten NAME ERROR REDIRECTION ARG: the answer to ARG cannot go to
# stdout (on /dev/full, or closed): status 1 and one line on stderr saying why.
expect_unwritten() {
    name=$1 error=$2 redirection=$3 arg=$4
    case $redirection in
        full) env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$radixel" "$arg" >/dev/full 2>"$work/err" ;;
        closed) env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C "$radixel" "$arg" >&- 2>"$work/err" ;;
    esac
    status=$?
    wanted="radixel: cannot write to standard output: $error"
    if [ "$status" -eq 1 ] && [ "$(cat "$work/err")" = "$wanted" ]; then
        echo "ok   $name: status 1, $wanted"
    else
        echo "FAIL $name: status $status (wanted 1 and '$wanted'), stderr:"
        cat "$work/err"
        failures=$((failures + 1))
    fi
}

for arg in --help --version; do
    expect_unwritten "$arg, stdout full" "No space left on device" full "$arg"
    expect_unwritten "$arg, stdout closed" "Bad file descriptor" closed "$arg"
done
# The help in the C locale is the help in a UTF-8 one, and nothing else.
env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=C.UTF-8 "$radixel" --help >"$work/help"
for locale in C POSIX; do
    env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL=$locale "$radixel" --help >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" "$work/help"; then
        echo "ok   --help, LC_ALL=$locale: the same help, nothing on stderr"
    else
        echo "FAIL --help, LC_ALL=$locale: status $status, stdout and stderr:"
        cat "$work/out" "$work/err"
        failures=$((failures + 1))
    fi
done
[ "$(env -u DISPLAY "$radixel" --version)" = "Radixel $version" ] ||
    { echo "FAIL --version prints more than 'Radixel $version'"; failures=$((failures + 1)); }

# Settings the program starts with: the title window comes up and waits. Each run
# in the background, so that they wait their three seconds together.
printf 'QWidget { color: black; }\n' >"$work/small.qss"
# start_and_wait NAME COMMAND...: runs COMMAND for three seconds in the background.
started=0
start_and_wait() {
    started=$((started + 1))
    printf '%s\n' "$1" >"$work/running$started.name"
    shift
    (env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$@" >/dev/null 2>"$work/running$started.err"
     echo $? >"$work/running$started.status") &
}
start_and_wait "-platform offscreen -style Fusion" "$radixel" -platform offscreen -style Fusion
start_and_wait "QT_SCALE_FACTOR=16" env QT_SCALE_FACTOR=16 "$radixel" -platform offscreen
start_and_wait "QT_SCALE_FACTOR=1.5" env QT_SCALE_FACTOR=1.5 "$radixel" -platform offscreen
# Qt ignores a scale factor that is no number, and so does the program.
start_and_wait "QT_SCALE_FACTOR=abc" env QT_SCALE_FACTOR=abc "$radixel" -platform offscreen
start_and_wait "QT_SCREEN_SCALE_FACTORS=2;1.5" env "QT_SCREEN_SCALE_FACTORS=2;1.5" "$radixel" -platform offscreen
start_and_wait "QT_SCREEN_SCALE_FACTORS=DP-1=2;x" env "QT_SCREEN_SCALE_FACTORS=DP-1=2;x" "$radixel" -platform offscreen
start_and_wait "-stylesheet, a small file" "$radixel" -platform offscreen -stylesheet "$work/small.qss"
wait
run=1
while [ "$run" -le "$started" ]; do
    name=$(cat "$work/running$run.name")
    status=$(cat "$work/running$run.status")
    if [ "$status" -ne 124 ]; then
        echo "FAIL $name: ended with status $status before the timeout:"
        cat "$work/running$run.err"
        failures=$((failures + 1))
    else
        echo "ok   $name: still running after 3 s"
    fi
    run=$((run + 1))
done

exit "$failures"
