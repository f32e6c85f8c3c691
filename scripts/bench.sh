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
for b in core_bench keypress_bench rtf_bench; do
    echo "== $b"
    "$dir/$b" --benchmark_out="$dir/$b.json" --benchmark_out_format=json "$@"
done
echo "== startup_bench"
"$dir/startup_bench" 20
