#!/bin/sh
# Times `kolvat import` of a 5,000-line price list into a standard price file
# and `kolvat diff` of two standard files against `kolvat recalc` of the same
# file, in one run (each command run REPEAT times, interleaved, the times
# summed), and fails when either costs more than FACTOR times the recalc
# (default 3).
#   bench/revision_vs_recalc.sh BUILD_DIR [FACTOR] [REPEAT]
set -eu
BUILD=${1:-build}
FACTOR=${2:-3}
REPEAT=${3:-20}
KOLVAT="$BUILD/tools/kolvat/kolvat"
SAMPLE="$BUILD/samples/piping/fdata1/ftanka1.FDB"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The price list: every size of the sample's materials with a new list price,
# then lines of products the file does not hold, 5,000 lines in all.
LIST="$WORK/list.csv"
printf '品名,サイズ,定価\r\n' > "$LIST"
m=0
while [ $m -le 19 ]; do
    "$KOLVAT" export "$SAMPLE" --material $m --kind 1 --utf8 |
        awk -F, -v m=$m '$1 != "" && $5 != "" { printf "%s,%s,%d\r\n", $1, $5, 1000 + 37 * NR + m }' >> "$LIST"
    m=$((m + 1))
done
lines=$(($(wc -l < "$LIST") - 1))
awk -v from="$lines" 'BEGIN { for (i = from + 1; i <= 5000; i++) printf "部材%d,%dA,%d\r\n", i, i, 500 + i }' >> "$LIST"
matched=$lines

cp "$SAMPLE" "$WORK/old.FDB"
cp "$SAMPLE" "$WORK/new.FDB"
"$KOLVAT" import "$WORK/new.FDB" "$LIST" > /dev/null

now() { date +%s.%N; }
import_total=0; diff_total=0; recalc_total=0
i=1
while [ $i -le "$REPEAT" ]; do
    cp "$SAMPLE" "$WORK/work.FDB"
    t0=$(now); "$KOLVAT" import "$WORK/work.FDB" "$LIST" > /dev/null
    t1=$(now); "$KOLVAT" recalc "$WORK/work.FDB" > /dev/null
    t2=$(now); "$KOLVAT" diff "$WORK/old.FDB" "$WORK/new.FDB" > /dev/null || [ $? -eq 1 ]
    t3=$(now)
    import_total=$(awk -v s="$import_total" -v a="$t0" -v b="$t1" 'BEGIN { printf "%.6f", s + b - a }')
    recalc_total=$(awk -v s="$recalc_total" -v a="$t1" -v b="$t2" 'BEGIN { printf "%.6f", s + b - a }')
    diff_total=$(awk -v s="$diff_total" -v a="$t2" -v b="$t3" 'BEGIN { printf "%.6f", s + b - a }')
    i=$((i + 1))
done

awk -v imp="$import_total" -v dif="$diff_total" -v rec="$recalc_total" -v n="$REPEAT" -v f="$FACTOR" \
    -v matched="$matched" 'BEGIN {
    printf "price list: 5000 lines, %d of them match the file\n", matched
    printf "recalc of a standard file:       %.2f ms per run\n", 1000 * rec / n
    printf "import of the 5,000-line list:   %.2f ms per run (%.2f x recalc)\n", 1000 * imp / n, imp / rec
    printf "diff of two standard files:      %.2f ms per run (%.2f x recalc)\n", 1000 * dif / n, dif / rec
    printf "factor allowed: %s\n", f
    exit !(imp / rec > f || dif / rec > f)
}' && over=1 || over=0
if [ "$over" -eq 1 ]; then
    echo "FAIL: import or diff costs more than $FACTOR times the recalc"
    exit 1
fi
echo "ok"
