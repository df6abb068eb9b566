#!/bin/sh
# Times `kolvat recalc` over 1,000 standard price files against copying the
# same files with cp (both written through to the disk), in one run, and fails when the recalculation costs more
# than FLOOR times the copy (default 3).
#   bench/recalc_vs_copy.sh BUILD_DIR [FLOOR]
set -eu
BUILD=${1:-build}
FLOOR=${2:-3}
KOLVAT="$BUILD/tools/kolvat/kolvat"
SAMPLE="$BUILD/samples/piping/fdata1/ftanka1.FDB"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/src"
i=1
while [ $i -le 1000 ]; do
    cp "$SAMPLE" "$WORK/src/f$i.FDB"
    i=$((i + 1))
done

now() { date +%s.%N; }

# Warm the page cache the same way for both. recalc replaces every file
# durably (one file-system flush before the renames), so the copy is timed
# with its flush too; each starts with nothing left to flush.
cat "$WORK"/src/*.FDB > /dev/null
sync

t0=$(now)
cp -r "$WORK/src" "$WORK/copy"
sync
t1=$(now)
sync
t1=$(now)
"$KOLVAT" recalc "$WORK"/src/*.FDB > /dev/null
t2=$(now)

awk -v t0="$t0" -v t1="$t1" -v t2="$t2" -v floor="$FLOOR" 'BEGIN {
    copy = t1 - t0; recalc = t2 - t1; ratio = recalc / copy
    printf "copy of 1000 files:   %.3f s\n", copy
    printf "recalc of 1000 files: %.3f s\n", recalc
    printf "ratio recalc/copy:    %.2f (floor %s)\n", ratio, floor
    exit !(ratio > floor)
}' && over=1 || over=0
if [ "$over" -eq 1 ]; then
    echo "FAIL: recalc costs more than $FLOOR times the copy"
    exit 1
fi
echo "ok"
