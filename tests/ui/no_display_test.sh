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
[ "$(env -u DISPLAY "$radixel" --version)" = "Radixel $version" ] ||
    { echo "FAIL --version prints more than 'Radixel $version'"; failures=$((failures + 1)); }

# -platform offscreen needs no display: the title window comes up and waits.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$radixel" -platform offscreen -style Fusion \
    >/dev/null 2>"$work/err"
status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL -platform offscreen -style Fusion: ended with status $status before the timeout:"
    cat "$work/err"
    failures=$((failures + 1))
else
    echo "ok   -platform offscreen -style Fusion: still running after 3 s"
fi

exit "$failures"
