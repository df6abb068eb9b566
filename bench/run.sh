#!/bin/sh
# All benchmarks: the Google Benchmark programs, then the floor comparisons.
set -eu
BUILD=${1:-build}
DIR=$(cd "$(dirname "$0")" && pwd)
"$BUILD/bench/core_bench"
sh "$DIR/recalc_vs_copy.sh" "$BUILD"
