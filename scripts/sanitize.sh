#!/bin/sh
# `make sanitize`: the whole tree built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own, and the whole
# CTest suite run under both. Any finding (memory error, undefined
# behaviour, leak in our code) fails the test that hit it. The build treats
# warnings as errors (a folder configured before keeps its own setting).
#   scripts/sanitize.sh BUILD [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=$1
jobs=${2:-2}

# abort_on_error: a finding ends the process with a failure that CTest sees.
# Leaks are checked; scripts/lsan.supp lists the few allocations that Qt's
# platform plugins and fontconfig keep for the life of the process.
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS="suppressions=$(pwd)/scripts/lsan.supp:print_suppressions=0"

if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOLVAT_SANITIZE=ON \
        -DKOLVAT_WERROR=ON
fi
cmake --build "$build" -j "$jobs"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
