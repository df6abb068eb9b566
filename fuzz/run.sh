#!/bin/sh
# Builds the fuzz targets (clang++, libFuzzer, ASan and UBSan, warnings as
# errors) in their own build folder and runs each of them, one after the
# other, for a budget in seconds. New inputs are kept in
# BUILD/fuzz-work/<target>; a finding stops the run and is written to
# BUILD/fuzz-findings. A folder configured before keeps its own settings.
#   fuzz/run.sh BUILD SECONDS [JOBS] [TARGET ...]
set -eu
cd "$(dirname "$0")/.."
build=$1
seconds=$2
jobs=${3:-2}
shift 3 2>/dev/null || shift $#

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DKOLVAT_FUZZ=ON -DKOLVAT_WERROR=ON
fi
cmake --build "$build" -j "$jobs" --target fuzz_all

targets=$*
if [ -z "$targets" ]; then
    targets=$(cat "$build/fuzz-targets.txt")
fi

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p "$build/fuzz-findings"
summary=$build/fuzz-summary.txt
: > "$summary"
for t in $targets; do
    work=$build/fuzz-work/$t
    mkdir -p "$work"
    # Price files are 153,600 or 307,200 bytes, a material 15 or 30 records;
    # the code page target works on texts of the size of fields and lines.
    max_len=4096
    case $t in
        price_file) max_len=310000 ;;
        price_record) max_len=15361 ;;
        cp932) max_len=1024 ;;
    esac
    log=$build/fuzz-findings/$t.log
    echo "== fuzz_$t for ${seconds}s"
    if ! nice -n 10 "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=30 \
            -print_final_stats=1 -artifact_prefix="$build/fuzz-findings/$t-" \
            "$work" "$build/fuzz-corpus/$t" > "$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz_$t: FINDING (input in $build/fuzz-findings, log $log)"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$t: $runs executions in ${seconds}s, no finding" | tee -a "$summary"
done
