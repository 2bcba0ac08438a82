#!/usr/bin/env bash
# The whole-process pairs of bench/README.md, over the 100,000-part synthetic catalogue (or the
# default size times TARQ_BENCH_SCALE): `tarq list` (which loads it) against a process that
# parses the same header text with pugixml, and `tarq check` against a process that reads the
# file and scans it once with memmem, and `tarq check --jobs 1` against `tarq check` on one
# thread per core (that ratio is the speed-up of the threads). Runs each pair in turn RUNS times
# and prints both medians and their ratio; the machine is shared, so only the ratios count.
# Then the peak resident memory of `tarq check` above that of checking the small sample
# catalogue (the program's base), over the file's size, at one thread, eight and one per core.
# Usage: bench/run_processes.sh [BUILD_DIR] (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${RUNS:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/catalogue/tarq_write_load_catalogue" "$work/catalogue.x87" "$work/header.xml"

# Nanoseconds one run of the command takes, its output dropped.
nanoseconds_of() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs the two commands of a pair in turn RUNS times; prints their medians and ratio under
# `title`.
compare() {
    local title=$1 first=$2 second=$3
    : >"$work/first.ns"
    : >"$work/second.ns"
    for ((k = 0; k < runs; ++k)); do
        nanoseconds_of $first >>"$work/first.ns"
        nanoseconds_of $second >>"$work/second.ns"
    done
    awk -v a="$(median <"$work/first.ns")" -v b="$(median <"$work/second.ns")" -v n="$runs" \
        -v t="$title" 'BEGIN {
        printf "%s, %d runs each, medians:\n", t, n
        printf "  %.1f ms vs %.1f ms, ratio %.2f\n", a / 1e6, b / 1e6, a / b
    }'
}

catalogue=$work/catalogue.x87
compare "tarq list (load) vs pugixml parse of the header" "$build/cli/tarq list $catalogue" \
    "$build/bench/catalogue/tarq_reference_process pugixml $work/header.xml"
compare "tarq check vs a memmem pass over the file" "$build/cli/tarq check $catalogue" \
    "$build/bench/catalogue/tarq_reference_process memmem $catalogue"
compare "tarq check --jobs 1 vs tarq check on one thread per core (the speed-up)" \
    "$build/cli/tarq check --jobs 1 $catalogue" "$build/cli/tarq check $catalogue"

# Peak resident kilobytes of a command (its exit status ignored: the sample has faults to
# report).
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
size=$(stat -c %s "$catalogue")
for jobs in 1 8 "$(nproc)"; do
    base=$(peak_kb "$build/cli/tarq" check --jobs "$jobs" "$build/HTARQ.x87" || true)
    check=$(peak_kb "$build/cli/tarq" check --jobs "$jobs" "$catalogue")
    awk -v b="$base" -v c="$check" -v s="$size" -v j="$jobs" 'BEGIN {
        printf "tarq check --jobs %d peak RSS: %.1f MB, base %.1f MB, file %.1f MB, " \
            "(peak - base) / file %.2f\n", j, c / 1024, b / 1024, s / 1048576, (c - b) * 1024 / s
    }'
done
