#!/bin/sh
# Installs the suite into a temporary prefix and starts the installed price
# manager (offscreen) as a new user would:
#   1. with a fresh HOME the user's folder is made and filled from the
#      installed samples, and the window opens on the sample price file;
#   2. a second start keeps what the user saved there;
#   3. each edition family has its folder; XDG_DATA_HOME moves them;
#   4. a network edition started with KOLVAT_PROGRAM_DIR works in that
#      shared folder and makes no user folder.
# The editor writes what it opened to $KOLVAT_STARTUP_REPORT and closes.
#   installed_editor_test.sh BUILD_DIR
set -eu
BUILD=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
PREFIX=$T/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" > "$T/install.log" || { cat "$T/install.log"; fail "install"; }

# One start of an installed program; the rest of the arguments are
# environment assignments. Prints nothing; the report is in $T/report.
start() {
    program=$1; shift
    rm -f "$T/report"
    env -u KOLVAT_PROGRAM_DIR -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen KOLVAT_STARTUP_REPORT="$T/report" "$@" \
        timeout 60 "$PREFIX/bin/$program" > "$T/run.log" 2>&1 || { cat "$T/run.log"; fail "$program did not end cleanly"; }
    [ -f "$T/report" ] || { cat "$T/run.log"; fail "$program wrote no start-up report"; }
}
field() { sed -n "s/^$1=//p" "$T/report"; }
expect() { [ "$2" = "$3" ] || fail "$1: expected '$3', got '$2'"; }

# The name of material 0 of a price file as the installed tool lists it
# (the line " 0  name" of `kolvat show FILE --utf8`).
first_material() {
    "$PREFIX/bin/kolvat" show "$1" --utf8 | sed -n 's/^ *0  *//p' | head -n 1
}

# 1. First start of the piping edition.
HOME1=$T/home1
mkdir -p "$HOME1"
start kolvatf HOME="$HOME1"
USER1=$HOME1/.local/share/kolvat/piping
expect "folder" "$(field folder)" "$USER1"
expect "file" "$(field file)" "$USER1/fdata1/ftanka1.FDB"
expect "material" "$(field material)" "0"
SAMPLE=$PREFIX/share/kolvat/samples/piping/fdata1/ftanka1.FDB
NAME=$(first_material "$SAMPLE")
[ -n "$NAME" ] || fail "the installed sample has no material 0 name"
expect "name" "$(field name)" "$NAME"
cmp -s "$SAMPLE" "$USER1/fdata1/ftanka1.FDB" || fail "the user's price file is not the sample's"
[ -f "$USER1/kolvat_f.conf" ] || fail "the configuration was not copied"
[ -f "$USER1/kolvatf.ini" ] || fail "the window position was not written to the user's folder"

# 2. The user's saved work: the first price file replaced by a blank one,
# the second deleted. A second start keeps both as they are.
rm "$USER1/fdata1/ftanka1.FDB" "$USER1/fdata1/ftanka2.FDB"
"$PREFIX/bin/kolvat" new "$USER1/fdata1/ftanka1.FDB" > /dev/null
cp "$USER1/fdata1/ftanka1.FDB" "$T/saved.FDB"
start kolvatf HOME="$HOME1"
expect "folder on second start" "$(field folder)" "$USER1"
expect "name on second start" "$(field name)" ""
cmp -s "$T/saved.FDB" "$USER1/fdata1/ftanka1.FDB" || fail "the user's saved price file was changed"
[ ! -e "$USER1/fdata1/ftanka2.FDB" ] || fail "a file the user deleted came back"

# 3. XDG_DATA_HOME, spiral-duct family.
HOME2=$T/home2
mkdir -p "$HOME2"
start kolvat_spilal HOME="$HOME2" XDG_DATA_HOME="$T/xdg"
expect "spiral folder" "$(field folder)" "$T/xdg/kolvat/spiral"
expect "spiral file" "$(field file)" "$T/xdg/kolvat/spiral/dx_data/spilal1.dxa"
[ -f "$T/xdg/kolvat/spiral/new.item" ] || fail "the spiral outline was not copied"
[ ! -e "$HOME2/.local/share/kolvat" ] || fail "a folder was made in HOME although XDG_DATA_HOME was set"

# The duct-fixture family has its own folder and sample.
start kolvat_kigu HOME="$HOME1"
expect "duct folder" "$(field folder)" "$HOME1/.local/share/kolvat/duct"
expect "duct file" "$(field file)" "$HOME1/.local/share/kolvat/duct/dx_data/kigu1.dxa"
expect "duct name" "$(field name)" "$(first_material "$PREFIX/share/kolvat/samples/duct/dx_data/kigu1.dxa")"
[ -f "$USER1/fdata1/ftanka1.FDB" ] || fail "the piping folder was touched by the duct edition"

# 4. Network edition on a shared folder.
mkdir -p "$T/shared"
cp -r "$PREFIX/share/kolvat/samples/piping/." "$T/shared/"
HOME3=$T/home3
mkdir -p "$HOME3"
start net_kolvatf HOME="$HOME3" KOLVAT_PROGRAM_DIR="$T/shared"
expect "network folder" "$(field folder)" "$T/shared"
expect "network file" "$(field file)" "$T/shared/fdata1/ftanka1.FDB"
[ -f "$T/shared/net_kolvatf.ini" ] || fail "the network edition did not write to the shared folder"
[ ! -e "$HOME3/.local/share/kolvat" ] || fail "the network edition made a user folder"
echo "installed editor: all checks passed"
