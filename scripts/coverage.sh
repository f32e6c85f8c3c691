#!/bin/sh
# SPDX-FileCopyrightText: The Radixel developers
# SPDX-License-Identifier: MIT

# Coverage of the fuzz corpora: builds the fuzz targets with clang's
# source-based coverage in build/coverage, runs each once over its seeds and
# over any corpus a fuzz run left in build/fuzz/runs (or in $FUZZ_RUNS), and
# reports per file.
# Fails when one of the branches below, the readers' limits, is never reached.
# Report: build/coverage/summary.txt; line by line: build/coverage/html/index.html
set -eu
cd "$(dirname "$0")/.."
out=build/coverage
targets="core_fuzz rtf_fuzz"
runs="${FUZZ_RUNS:-build/fuzz/runs}"

cmake --preset coverage >/dev/null
# shellcheck disable=SC2086
cmake --build --preset coverage -j "$(nproc)" --target $targets >/dev/null

rm -rf "$out/profiles"
mkdir -p "$out/profiles"
objects=""
for target in $targets; do
    # Gathered by the build from fuzz/seeds/ and the product's own files.
    inputs="$out/fuzz/seeds/$target"
    corpus="$runs/$target-corpus"
    [ -d "$corpus" ] && [ -n "$(ls -A "$corpus")" ] && inputs="$inputs $corpus"
    bin="$out/fuzz/$target"
    # llvm-cov takes the first binary as an argument, the others after -object.
    objects="${objects:+$objects -object=}$bin"
    # -runs=0: each input once, no fuzzing.
    # shellcheck disable=SC2086
    LLVM_PROFILE_FILE="$out/profiles/$target-%p.profraw" "$bin" -runs=0 $inputs >"$out/$target.log" 2>&1 || {
        tail -n 20 "$out/$target.log"
        echo "$target failed over its inputs, see $out/$target.log"
        exit 1
    }
    echo "$target: $(grep -o 'INITED.*' "$out/$target.log" | head -n 1) over $inputs"
done
llvm-profdata merge -sparse "$out"/profiles/*.profraw -o "$out/fuzz.profdata"

# The project's own sources only: not the fuzz drivers, not the system's headers.
ignore='(^/usr/|/fuzz/|/tests/)'
# shellcheck disable=SC2086
llvm-cov report $objects -instr-profile="$out/fuzz.profdata" -ignore-filename-regex="$ignore" \
    | tee "$out/summary.txt"
# shellcheck disable=SC2086
llvm-cov show $objects -instr-profile="$out/fuzz.profdata" -ignore-filename-regex="$ignore" \
    -format=html -output-dir="$out/html"

# reached FILE OFFSET TEXT WHAT: the line OFFSET lines below the one line of
# FILE that holds TEXT must have run at least once.
missed=0
reached() {
    file=$1 offset=$2 text=$3 what=$4
    matches=$(grep -c -F -- "$text" "$file" || true)
    if [ "$matches" -ne 1 ]; then
        echo "coverage check: \"$text\" is on $matches lines of $file, not one; update scripts/coverage.sh"
        exit 1
    fi
    line=$(($(grep -n -F -- "$text" "$file" | cut -d: -f1) + offset))
    # shellcheck disable=SC2086
    count=$(llvm-cov show $objects -instr-profile="$out/fuzz.profdata" "$PWD/$file" \
        | awk -F'|' -v n="$line" '$1 + 0 == n { gsub(/ /, "", $2); print $2; exit }')
    if [ -z "$count" ] || [ "$count" = "0" ]; then
        echo "NOT REACHED  $file:$line  $what"
        missed=1
    else
        echo "reached $count times  $file:$line  $what"
    fi
}
echo
reached rtf/rtf_reader.cpp 0 "++m_overflow;" "RTF nesting cap: a group opened past 1024 open groups"
reached rtf/rtf_reader.cpp 2 "a table's group could not be told apart" \
    "RTF font or colour table opened past the nesting cap"
reached core/number_text.cpp 0 "++droppedWholeDigits;" \
    "number text: a whole digit past 800 significant digits"
reached core/number_text.cpp 1 "if (d.dropped) {" "number text: a digit other than 0 past 800 significant digits"
exit "$missed"
