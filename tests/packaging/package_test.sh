#!/bin/sh
# Builds the Debian package from the build folder into a temporary folder and
# checks it: every program, edition link, desktop entry, icon, sample folder,
# the manual page and the copyright notice are in it; the dependencies were
# computed (Qt libraries found by dpkg-shlibdeps) and the plugin dependency
# named; lintian finds no error.
#   package_test.sh BUILD_DIR
set -eu
BUILD=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$T" > "$T/cpack.log" 2>&1 || { cat "$T/cpack.log"; fail "cpack"; }
DEB=$(ls "$T"/kolvat_*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || { cat "$T/cpack.log"; fail "no kolvat_*.deb was made"; }

dpkg-deb -c "$DEB" > "$T/listing"
awk '{ print $6 }' "$T/listing" | sed 's|^\./|/|' > "$T/contents"
missing=""
for path in \
    /usr/bin/kolvatf /usr/bin/net_kolvatf /usr/bin/kolvat_kigu /usr/bin/net_kolvat_kigu \
    /usr/bin/kolvat_spilal /usr/bin/net_kolvat_spilal /usr/bin/fitdialog /usr/bin/kolvat /usr/bin/hostsim \
    /usr/share/applications/kolvatf.desktop /usr/share/applications/kolvat_kigu.desktop \
    /usr/share/applications/kolvat_spilal.desktop \
    /usr/share/icons/hicolor/scalable/apps/kolvatf.svg /usr/share/icons/hicolor/scalable/apps/kolvat_kigu.svg \
    /usr/share/icons/hicolor/scalable/apps/kolvat_spilal.svg \
    /usr/share/kolvat/samples/piping/kolvat_f.conf /usr/share/kolvat/samples/piping/fdata1/ftanka1.FDB \
    /usr/share/kolvat/samples/duct/kolvat_dk.conf /usr/share/kolvat/samples/duct/dx_data/kigu1.dxa \
    /usr/share/kolvat/samples/spiral/kolvat_ds.conf /usr/share/kolvat/samples/spiral/new.item \
    /usr/share/man/man1/kolvat.1.gz /usr/share/doc/kolvat/copyright /usr/share/doc/kolvat/changelog.gz
do
    grep -qx "$path" "$T/contents" || missing="$missing $path"
done
[ -z "$missing" ] || { cat "$T/contents"; fail "missing from the package:$missing"; }

# The edition names are links to the one program.
for name in net_kolvatf kolvat_kigu net_kolvat_kigu kolvat_spilal net_kolvat_spilal; do
    grep -q "/usr/bin/$name -> kolvatf\$" "$T/listing" || fail "/usr/bin/$name is not a link to kolvatf"
done

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for dep in libqt6widgets6 libqt6network6 libc6 qt6-qpa-plugins; do
    echo "$DEPENDS" | grep -q "$dep" || fail "Depends lacks $dep: $DEPENDS"
done

# The manual page is the tool's help: every command has its section.
dpkg-deb -x "$DEB" "$T/root"
for command in new show recalc export check; do
    gzip -dc "$T/root/usr/share/man/man1/kolvat.1.gz" | grep -qx ".SS $command" || fail "man page lacks $command"
done

lintian --fail-on error --tag-display-limit 0 "$DEB" > "$T/lintian.log" 2>&1 || { cat "$T/lintian.log"; fail "lintian"; }
grep '^E:' "$T/lintian.log" && fail "lintian reports errors"
echo "package: $(basename "$DEB"), $(wc -l < "$T/contents") entries; lintian:"
cat "$T/lintian.log"
