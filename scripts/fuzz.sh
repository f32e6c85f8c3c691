#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Runs every fuzz target for a bounded time; any finding fails the run.
# Usage: scripts/fuzz.sh [seconds per target]
set -eu
cd "$(dirname "$0")/.."
seconds="${1:-60}"
[ -n "$seconds" ] || seconds=60
out=build/fuzz/runs
mkdir -p "$out"
for target in core_fuzz rtf_fuzz; do
    corpus="$out/$target-corpus"
    mkdir -p "$corpus"
    # Gathered by the build from fuzz/seeds/ and the product's own files.
    seeds="build/fuzz/fuzz/seeds/$target"
    [ -d "$seeds" ] || seeds=""
    echo "== $target for ${seconds}s"
    # shellcheck disable=SC2086
    ./build/fuzz/fuzz/$target -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$out/$target-" \
        "$corpus" $seeds 2>"$out/$target.log" || {
        tail -n 60 "$out/$target.log"
        echo "$target: finding, see $out/$target.log"
        exit 1
    }
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$out/$target.log" || true
done
