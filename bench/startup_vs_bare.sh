#!/bin/sh
# Start-up of the price editor to its first shown window against a bare Qt
# window with one table, in one run: the median of RUNS process runs of each
# (offscreen). Fails when the editor takes more than FLOOR times the bare one.
#   bench/startup_vs_bare.sh BUILD_DIR [FLOOR] [RUNS]
set -eu
BUILD=${1:-build}
FLOOR=${2:-1.5}
RUNS=${3:-15}
PROBE="$BUILD/bench/startup_probe"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$BUILD/samples/piping" "$WORK/piping"
export QT_QPA_PLATFORM=offscreen

median_ms() {
    i=0
    while [ $i -lt "$RUNS" ]; do
        t0=$(date +%s%N)
        "$PROBE" "$@" > /dev/null 2>&1
        t1=$(date +%s%N)
        echo $(( (t1 - t0) / 1000 ))
        i=$((i + 1))
    done | sort -n | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1000 }'
}

# One warm-up run each, so that both start from a warm page cache.
"$PROBE" bare > /dev/null 2>&1
"$PROBE" editor "$WORK/piping" > /dev/null 2>&1
bare=$(median_ms bare)
editor=$(median_ms editor "$WORK/piping")
awk -v bare="$bare" -v editor="$editor" -v floor="$FLOOR" 'BEGIN {
    printf "bare window, median:  %s ms\n", bare
    printf "price editor, median: %s ms\n", editor
    printf "ratio editor/bare:    %.2f (floor %s)\n", editor / bare, floor
    if (editor / bare > floor) { print "FAIL: the editor starts more than " floor " times slower"; exit 1 }
    print "ok"
}'
