#!/usr/bin/env bash
# The whole-process pairs of bench/README.md: `tarq list` (which loads the 100,000-part
# synthetic catalogue) against a process that parses the same header text with pugixml. Runs
# each in turn RUNS times and prints both medians and their ratio; the machine is shared, so
# only the ratio counts. Usage: bench/run_processes.sh [BUILD_DIR] (default build/release).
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

: >"$work/list.ns"
: >"$work/pugixml.ns"
for ((k = 0; k < runs; ++k)); do
    nanoseconds_of "$build/cli/tarq" list "$work/catalogue.x87" >>"$work/list.ns"
    nanoseconds_of "$build/bench/catalogue/tarq_pugixml_parse_file" "$work/header.xml" \
        >>"$work/pugixml.ns"
done
list=$(median <"$work/list.ns")
pugixml=$(median <"$work/pugixml.ns")
awk -v l="$list" -v p="$pugixml" -v n="$runs" 'BEGIN {
    printf "tarq list (load) vs pugixml parse of the header, %d runs each, medians:\n", n
    printf "  tarq list %.1f ms, pugixml %.1f ms, ratio %.2f\n", l / 1e6, p / 1e6, l / p
}'
