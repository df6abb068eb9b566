#!/bin/sh
# All benchmarks: the Google Benchmark programs, then the comparisons against
# a floor. Exits non-zero when a floor is missed.
set -eu
BUILD=${1:-build}
DIR=$(cd "$(dirname "$0")" && pwd)
status=0
"$BUILD/bench/core_bench"
QT_QPA_PLATFORM=offscreen "$BUILD/bench/editor_bench"
sh "$DIR/recalc_vs_copy.sh" "$BUILD" || status=1
sh "$DIR/startup_vs_bare.sh" "$BUILD" || status=1
sh "$DIR/revision_vs_recalc.sh" "$BUILD" || status=1
exit $status
