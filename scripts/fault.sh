#!/bin/sh
# `make fault`: faults injected into the real programs, outside CI.
#
# 1. kill -9 of `kolvat recalc` at random moments over many price files:
#    afterwards every file holds either its old or its new bytes, and once
#    the next recalc has run no temporary file is left beside them.
# 2. A connection storm against a window on the copy-data bus: after it, and
#    while stalled connections are still open, every send is answered.
#
#   scripts/fault.sh BUILD [TRIALS] [FILES]
set -eu
cd "$(dirname "$0")/.."
build=$1
trials=${2:-40}
files=${3:-24}

kolvat=$build/tools/kolvat/kolvat
peer=$build/tests/platform/bus_test_peer
storm=$build/tests/fault/bus_storm
sample=$build/samples/piping/fdata1/ftanka1.FDB
for f in "$kolvat" "$peer" "$storm" "$sample"; do
    [ -e "$f" ] || { echo "fault: $f missing (build first)"; exit 2; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/kolvat-fault.XXXXXX")
peer_pid=
cleanup() {
    [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# ---- 1. kill -9 during kolvat recalc -------------------------------------
# The old files: the sample with the computed prices of every record cleared
# (offsets 0x198..0x1FF), so that a recalc really changes every file.
old=$work/old.FDB
cp "$sample" "$old"
i=0
while [ $i -lt 300 ]; do
    dd if=/dev/zero of="$old" bs=1 seek=$((i * 512 + 408)) count=104 conv=notrunc status=none
    i=$((i + 1))
done
new=$work/new.FDB
cp "$old" "$new"
"$kolvat" recalc "$new" >/dev/null
if cmp -s "$old" "$new"; then
    echo "fault: recalc changes nothing in the test file; cannot tell old from new"
    exit 1
fi

data=$work/data
# How long one full run over the files takes here: the kills fall anywhere
# from its start to a little beyond its end.
mkdir -p "$data"
n=1
while [ $n -le "$files" ]; do
    cp "$old" "$data/ftanka$n.FDB"
    n=$((n + 1))
done
start=$(date +%s%N)
"$kolvat" recalc "$data"/*.FDB >/dev/null
run_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))

torn=0
left_after_kill=0
left_after_rerun=0
interrupted=0
t=1
while [ $t -le "$trials" ]; do
    rm -rf "$data"
    mkdir -p "$data"
    n=1
    while [ $n -le "$files" ]; do
        cp "$old" "$data/ftanka$n.FDB"
        n=$((n + 1))
    done
    delay=$(awk -v seed="$$$t" -v ms="$run_ms" 'BEGIN { srand(seed); printf "%.3f", rand() * ms * 1.2 / 1000 }')
    "$kolvat" recalc "$data"/*.FDB >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    if kill -9 "$pid" 2>/dev/null; then
        interrupted=$((interrupted + 1))
    fi
    wait "$pid" 2>/dev/null || true
    for f in "$data"/*.FDB; do
        if ! cmp -s "$f" "$old" && ! cmp -s "$f" "$new"; then
            echo "fault: trial $t (kill at ${delay}s): $f is neither old nor new"
            torn=$((torn + 1))
        fi
    done
    extra=$(ls -A "$data" | grep -cv '^ftanka[0-9]*\.FDB$' || true)
    left_after_kill=$((left_after_kill + extra))
    # The next run finishes the work and leaves nothing behind.
    "$kolvat" recalc "$data"/*.FDB >/dev/null
    for f in "$data"/*.FDB; do
        cmp -s "$f" "$new" || { echo "fault: trial $t: $f not recalculated by the next run"; torn=$((torn + 1)); }
    done
    extra=$(ls -A "$data" | grep -cv '^ftanka[0-9]*\.FDB$' || true)
    if [ "$extra" -gt 0 ]; then
        echo "fault: trial $t: $extra temporary files left beside the price files after the next run"
        left_after_rerun=$((left_after_rerun + extra))
    fi
    t=$((t + 1))
done
echo "recalc kill -9: $trials trials over $files files each (a full run takes ${run_ms} ms;" \
     "$interrupted killed while running):" \
     "$torn torn files, $left_after_kill temporaries right after the kills," \
     "$left_after_rerun left after the next run"

# ---- 2. connection storm on the bus ---------------------------------------
export KOLVAT_BUS_DIR="$work/bus"
mkdir -p "$KOLVAT_BUS_DIR"
chmod 700 "$KOLVAT_BUS_DIR"
fifo=$work/peer.out
"$peer" STORMTEST > "$fifo" 2>&1 &
peer_pid=$!
tries=0
until grep -q '^READY' "$fifo" 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "fault: bus window did not start"; cat "$fifo"; exit 1; }
    sleep 0.1
done
storm_ok=0
"$storm" STORMTEST 20 200 || storm_ok=1
if ! kill -0 "$peer_pid" 2>/dev/null; then
    echo "fault: the bus window died in the storm"
    storm_ok=1
fi

[ $torn -eq 0 ] && [ $left_after_rerun -eq 0 ] && [ $storm_ok -eq 0 ]
