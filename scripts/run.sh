#!/bin/sh
# Starts the price manager on a copy of the sample program folder, so that the
# files it writes next to itself (scratch file, window position, settings) stay
# out of the source tree. A second run keeps the copy and what was saved in it.
set -eu
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SAMPLE="$ROOT/$BUILD/samples/piping"
RUNDIR="$ROOT/$BUILD/run/piping"

if [ ! -d "$RUNDIR" ]; then
    mkdir -p "$ROOT/$BUILD/run"
    cp -r "$SAMPLE" "$RUNDIR"
fi

EDITOR="$ROOT/$BUILD/editor/kolvatf"
if [ -x "$EDITOR" ]; then
    export KOLVAT_PROGRAM_DIR="$RUNDIR"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display found: starting the price manager under Xvfb (xvfb-run)."
        exec xvfb-run -a "$EDITOR" "1;1;0;"
    fi
    exec "$EDITOR" "1;1;0;"
fi

# Without the editor window, show the first material of the sample with the
# command-line tool.
exec "$ROOT/$BUILD/tools/kolvat/kolvat" show "$RUNDIR/fdata1/ftanka1.FDB" --material 0 --utf8
