# shellcheck shell=sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT
#
# Sourced by the lost display tests:
#   wait_end PID   # waits for PID, a child of the caller, to end, killing it after
#                  # ten seconds; sets STATUS to its exit status
# It polls instead of starting a guard process, which would hold ctest's output
# pipe open for the whole of its sleep.
wait_end() {
    wait_end_tries=0
    while kill -0 "$1" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$1/stat")" != Z ]; do
        wait_end_tries=$((wait_end_tries + 1))
        [ "$wait_end_tries" -le 200 ] || kill -KILL "$1"
        sleep 0.05
    done
    wait "$1"
    # shellcheck disable=SC2034 # read by the caller
    STATUS=$?
}
