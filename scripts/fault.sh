#!/bin/sh
# `make fault`: faults injected into the real programs, outside CI.
#
# 1. kill -9 of `kolvat recalc` at random moments over many price files:
#    afterwards every file holds either its old or its new bytes, and once
#    the next recalc has run no temporary file is left beside them.
# 2. kill -9 of the price editor's save (tests/fault/save_trial: the editor's
#    document opening, changing and saving many price files in turn, and the
#    display settings written after each): afterwards every file holds either
#    its old or its new bytes, and once the next run has saved them all no
#    temporary file is left beside them.
# 3. A connection storm against a window on the copy-data bus: after it, and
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
save=$build/tests/fault/save_trial
sample=$build/samples/piping/fdata1/ftanka1.FDB
sample_settings=$build/samples/piping/kolvat_f_sxga.dat
for f in "$kolvat" "$peer" "$storm" "$save" "$sample" "$sample_settings"; do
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
# A fresh $data holding the old price file as ftanka1.FDB ... ftankaN.FDB.
fill_price_folder() {
    rm -rf "$data"
    mkdir -p "$data"
    n=1
    while [ $n -le "$files" ]; do
        cp "$old" "$data/ftanka$n.FDB"
        n=$((n + 1))
    done
}
# kill_at_random SEED MS COMMAND...: starts the command, kills it with
# kill -9 after a random time from 0 to 1.2 x MS milliseconds and waits for
# it. Sets delay (seconds) and killed (1 when it was still running).
kill_at_random() {
    delay=$(awk -v seed="$1" -v ms="$2" 'BEGIN { srand(seed); printf "%.3f", rand() * ms * 1.2 / 1000 }')
    shift 2
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$delay"
    killed=0
    if kill -9 "$pid" 2>/dev/null; then
        killed=1
    fi
    wait "$pid" 2>/dev/null || true
}

# How long one full run over the files takes here: the kills fall anywhere
# from its start to a little beyond its end.
fill_price_folder
start=$(date +%s%N)
"$kolvat" recalc "$data"/*.FDB >/dev/null
run_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))

torn=0
left_after_kill=0
left_after_rerun=0
interrupted=0
t=1
while [ $t -le "$trials" ]; do
    fill_price_folder
    kill_at_random "$$$t" "$run_ms" "$kolvat" recalc "$data"/*.FDB
    interrupted=$((interrupted + killed))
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

# ---- 2. kill -9 during the editor's save ----------------------------------
# The old files are those of the recalc trial and a display settings file of
# the samples; the new ones what one save of each gives. Every run saves each
# file twice, so that a kill also falls on a save over a file already new.
passes=2
settings_name=kolvat_f.disp
fill_save_folder() {
    fill_price_folder
    cp "$sample_settings" "$data/$settings_name"
}
# Names in the folder that are neither a price file nor the settings file.
others() {
    ls -A "$data" | grep -v -e '^ftanka[0-9]*\.FDB$' -e "^$settings_name\$" || true
}
save_new=$work/save-new
mkdir -p "$save_new"
cp "$old" "$save_new/ftanka1.FDB"
cp "$sample_settings" "$save_new/$settings_name"
"$save" 1 "$save_new/$settings_name" "$save_new/ftanka1.FDB" >/dev/null
if cmp -s "$old" "$save_new/ftanka1.FDB" || cmp -s "$sample_settings" "$save_new/$settings_name"; then
    echo "fault: the save changes nothing in the test files; cannot tell old from new"
    exit 1
fi

fill_save_folder
start=$(date +%s%N)
"$save" "$passes" "$data/$settings_name" "$data"/*.FDB >/dev/null
save_ms=$(( ($(date +%s%N) - start) / 1000000 + 1 ))

save_torn=0
save_left_after_kill=0
save_left_after_rerun=0
save_interrupted=0
left_names=
t=1
while [ $t -le "$trials" ]; do
    fill_save_folder
    kill_at_random "$(($$$t + 7))" "$save_ms" "$save" "$passes" "$data/$settings_name" "$data"/*.FDB
    save_interrupted=$((save_interrupted + killed))
    for f in "$data"/*.FDB; do
        if ! cmp -s "$f" "$old" && ! cmp -s "$f" "$save_new/ftanka1.FDB"; then
            echo "fault: save trial $t (kill at ${delay}s): $f is neither old nor new"
            save_torn=$((save_torn + 1))
        fi
    done
    f=$data/$settings_name
    if ! cmp -s "$f" "$sample_settings" && ! cmp -s "$f" "$save_new/$settings_name"; then
        echo "fault: save trial $t (kill at ${delay}s): $f is neither old nor new"
        save_torn=$((save_torn + 1))
    fi
    extra=$(others | grep -c . || true)
    if [ "$extra" -gt 0 ]; then
        save_left_after_kill=$((save_left_after_kill + extra))
        # What a left temporary holds: a whole new file, or less.
        for name in $(others); do
            case $name in
                ftanka*) whole=$save_new/ftanka1.FDB ;;
                *) whole=$save_new/$settings_name ;;
            esac
            if cmp -s "$data/$name" "$whole"; then
                left_names="$left_names $name (whole new bytes)"
            else
                left_names="$left_names $name (partial)"
            fi
        done
    fi
    # The next run saves every file and leaves nothing behind.
    "$save" 1 "$data/$settings_name" "$data"/*.FDB >/dev/null
    for f in "$data"/*.FDB; do
        cmp -s "$f" "$save_new/ftanka1.FDB" || { echo "fault: save trial $t: $f not saved by the next run"; save_torn=$((save_torn + 1)); }
    done
    extra=$(others | grep -c . || true)
    if [ "$extra" -gt 0 ]; then
        echo "fault: save trial $t: $extra temporary files left beside the saved files after the next run:" $(others)
        save_left_after_rerun=$((save_left_after_rerun + extra))
    fi
    t=$((t + 1))
done
echo "save kill -9: $trials trials over $files files each (a full run takes ${save_ms} ms;" \
     "$save_interrupted killed while running):" \
     "$save_torn torn files, $save_left_after_kill temporaries right after the kills," \
     "$save_left_after_rerun left after the next run"
[ -z "$left_names" ] || echo "save kill -9: temporaries seen right after the kills:$left_names"

# ---- 3. connection storm on the bus ---------------------------------------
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

[ $torn -eq 0 ] && [ $left_after_rerun -eq 0 ] && [ $save_torn -eq 0 ] && [ $save_left_after_rerun -eq 0 ] \
    && [ $storm_ok -eq 0 ]
