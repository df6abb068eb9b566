#!/bin/sh
# Writes the seed corpus of every fuzz target: files of the sample program
# folders (written by samplegen at build time), seeds written by the
# programs' own writers (fuzz_seed_writer) and small hand-made seeds.
#   make-corpus.sh SAMPLES_DIR CORPUS_DIR SEED_WRITER
set -eu
samples=$1
corpus=$2
seed_writer=$3

rm -rf "$corpus"
for t in cp932 fixed_text number_text command_line key_value system_names removal_settings \
         window_position data_config remark_history outline price_record price_file copydata_frame \
         word_list display_settings quillet_handoff; do
    mkdir -p "$corpus/$t"
done

# One byte in front of a file: the target's own selector (a width, a family,
# a record size) followed by the file.
prefixed() { # BYTE_OCTAL FILE OUT
    { printf "\\$1"; cat "$2"; } > "$3"
}
sjis() { printf '%s' "$1" | iconv -f UTF-8 -t CP932; }
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE; }

piping=$samples/piping
spiral=$samples/spiral

# Price files of both sizes, and single materials of them.
cp "$piping/fdata1/ftanka1.FDB" "$corpus/price_file/piping-ftanka1"
cp "$spiral/dx_data/spilal1.dxa" "$corpus/price_file/spiral-spilal1"
{ printf '\000'; dd if="$piping/fdata1/ftanka1.FDB" bs=512 count=15 status=none; } > "$corpus/price_record/piping-material0"
{ printf '\000'; dd if="$piping/fdata1/ftanka2.FDB" bs=512 skip=15 count=15 status=none; } > "$corpus/price_record/piping-material1"
{ printf '\001'; dd if="$spiral/dx_data/spilal1.dxa" bs=512 count=30 status=none; } > "$corpus/price_record/spiral-material0"

# The configuration and outline files.
prefixed 000 "$piping/kolvat_f.conf" "$corpus/data_config/piping"
prefixed 002 "$spiral/kolvat_ds.conf" "$corpus/data_config/spiral"
cp "$piping/kolvat_f.conf" "$corpus/key_value/piping"
cp "$spiral/kolvat_ds.conf" "$corpus/key_value/spiral"
cp "$spiral/new.item" "$corpus/outline/spiral"
prefixed 120 "$piping/kolvat_f.conf" "$corpus/cp932/piping-conf"
prefixed 012 "$spiral/new.item" "$corpus/cp932/spiral-outline"

# Hand-made seeds of the formats the samples do not hold.
{
    i=1
    for name in 系統A 系統B 給水 排水 空調; do sjis "[KEITO_NAME$i]=$name"; printf '\r\n'; i=$((i + 1)); done
} > "$corpus/system_names/five"
{ sjis "[REMOVAL]=0.3"; printf '\r\n[RECYCLE]=0.4\r\n[KETA]=2\r\n[CUTLEVEL]=3\r\n'; } > "$corpus/removal_settings/plan"
{ printf '\001\000\000\000\002\000\000\000\040\003\000\000\130\002\000\000'
  printf '[ftkolvat_f]\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\n[other]\r\nkey=value\r\n'; } > "$corpus/window_position/ini"
{ sjis "配管支持"; printf '\r\n'; sjis "ｽﾘｰﾌﾞ含む"; printf '\r\nremark\n'; } > "$corpus/remark_history/three"
for v in 1250 -3.5 0.125 +2 .5 922337203685477.5807 -922337203685477.5808 1.00005 0.00015; do
    printf '%s' "$v" > "$corpus/fixed_text/$(printf '%s' "$v" | tr -c '0-9' '_')"
done
utf16 "１，２００" > "$corpus/number_text/fullwidth"
utf16 "  12,345.5 " > "$corpus/number_text/grouped"
{ printf '\002'; printf '1;3;0;'; } > "$corpus/command_line/selection"
{ printf '\004'; sjis "0;3;2;4;系統A;" | iconv -f CP932 -t UTF-8; } > "$corpus/command_line/launch"
{ printf '\007CDAT\020\000\000\000TFQUANTIX.4711.1\001\000\000\000\005\000\000\000hello'; } > "$corpus/copydata_frame/frame"
{ printf '\003CDAT\000\000\000\000\000\000\000\000\000\000\000\000'; } > "$corpus/copydata_frame/empty"
{ printf '\050'; sjis "弁類1-1 ｽﾊﾟｲﾗﾙﾀﾞｸﾄ"; } > "$corpus/cp932/mixed"

# The display settings defaults of the samples (family + 4 * screen: 1280 x
# 1024, 1024 x 768, 1280 x 768), and a file of values to mend.
prefixed 004 "$piping/kolvat_f_sxga.dat" "$corpus/display_settings/piping-sxga"
prefixed 011 "$samples/duct/kolvat_kigu_xga.dat" "$corpus/display_settings/duct-xga"
prefixed 016 "$spiral/kolvat_spilal_uvga.dat" "$corpus/display_settings/spiral-uvga"
{ printf '\020[TITLE_USE]=FALSE\r\n[TOP_USE]=TRUE \r\n[TREEVIEW_WIDTH]=abc\r\n[StrColGrid1]=0\r\n'
  printf '[StrColGrid2_Colwidths[7]]=5000\r\n[StrColGrid3_Colwidths[0]]= 42\n[StrColGrid1_Colwidths[9]]=-3\r\n'; } \
    > "$corpus/display_settings/to-mend"

# Word lists (family + 4 * list): more than forty lines, and a line that is
# no code page 932 text.
{ printf '\001'; i=1; while [ $i -le 42 ]; do sjis "部材$i"; printf '\r\n'; i=$((i + 1)); done; } > "$corpus/word_list/forty-two"
{ printf '\016'; sjis "東洋バルブ"; printf '\r\n\201\r\n\r\nKITZ\n'; } > "$corpus/word_list/bad-line"

# The print hand-off: a header written from building and page texts.
{ printf 'H\001'; utf16 "公共建築工事　第一期工事　機械設備工事設計図書P-12"; } > "$corpus/quillet_handoff/header-texts"

# Seeds of the programs' own writers.
ASAN_OPTIONS=detect_leaks=0 "$seed_writer" "$samples" "$corpus"
