#!/bin/sh
# Starts a program of the suite in a sample program folder.
#   scripts/run.sh BUILD [kolvatf|hostsim|EDITION-NAME] [ARGS...]
#
# The folder is a copy of the sample folder the build makes (build/samples),
# kept in BUILD/run/piping (BUILD/run/duct, BUILD/run/spiral for the duct-fixture
# and spiral-duct editions)
# so that what the programs write next to themselves -- scratch file, window
# position, configuration, saved prices -- stays out of the source tree and
# survives the next run. The programs are linked into that folder under their
# own names, as an installed set-up keeps them side by side: the price manager
# picks its edition from the name it is started under, and the fitting dialog
# finds the price manager beside itself.
set -eu
BUILD=${1:-build}
PROGRAM=${2:-kolvatf}
[ $# -ge 2 ] && shift 2 || shift $#
ROOT=$(cd "$(dirname "$0")/.." && pwd)
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac

case "$PROGRAM" in
    kolvat_kigu|net_kolvat_kigu) SAMPLE=duct ;;
    kolvat_spilal|net_kolvat_spilal) SAMPLE=spiral ;;
    *) SAMPLE=piping ;;
esac
RUNDIR="$BUILD/run/$SAMPLE"
if [ ! -d "$RUNDIR" ]; then
    mkdir -p "$BUILD/run"
    cp -r "$BUILD/samples/$SAMPLE" "$RUNDIR"
fi

link() { [ -x "$1" ] && ln -sf "$1" "$RUNDIR/$2" || true; }
for edition in kolvatf net_kolvatf kolvat_kigu net_kolvat_kigu kolvat_spilal net_kolvat_spilal; do
    link "$BUILD/editor/kolvatf" "$edition"
done
link "$BUILD/fitdialog/fitdialog" fitdialog
link "$BUILD/tools/hostsim/hostsim" hostsim
link "$BUILD/tools/kolvat/kolvat" kolvat
link "$BUILD/tools/quillet/quillet" quillet

export KOLVAT_PROGRAM_DIR="$RUNDIR"
export KOLVAT_BUS_DIR="${KOLVAT_BUS_DIR:-$BUILD/run/bus}"

if [ "$#" -eq 0 ]; then
    case "$PROGRAM" in
        hostsim) ;;
        *) set -- "1;1;0;" ;;
    esac
fi

if [ ! -x "$RUNDIR/$PROGRAM" ]; then
    echo "$PROGRAM has not been built." >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: starting $PROGRAM under Xvfb (xvfb-run)."
    exec xvfb-run -a "$RUNDIR/$PROGRAM" "$@"
fi
exec "$RUNDIR/$PROGRAM" "$@"
