#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Runs the benchmarks of the optimized build. Google Benchmark options given
# here go to core_bench, keypress_bench and rtf_bench; their results also go to
# build/default/bench/*.json.
set -eu
cd "$(dirname "$0")/.."
dir=build/default/bench
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# Each on one core (BENCH_CPU, the last one unless given), so that the cases and
# baselines they interleave share it; they repeat and interleave by themselves.
cpu="${BENCH_CPU:-$(($(nproc) - 1))}"
for b in core_bench keypress_bench rtf_bench; do
    echo "== $b (cpu $cpu)"
    taskset -c "$cpu" "$dir/$b" --benchmark_out="$dir/$b.json" --benchmark_out_format=json "$@"
done
echo "== startup_bench"
# Launches build/default/ui/radixel and its baselines 30 times each on an Xvfb of its own.
"$dir/startup_bench" 30
