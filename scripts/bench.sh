#!/bin/sh
# Runs the benchmarks of the optimized build; results go to build/default/bench/*.json too.
set -eu
cd "$(dirname "$0")/.."
dir=build/default/bench
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
for b in core_bench keypress_bench startup_bench; do
    [ -x "$dir/$b" ] || continue
    echo "== $b"
    "$dir/$b" --benchmark_out="$dir/$b.json" --benchmark_out_format=json "$@"
done
