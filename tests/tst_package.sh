#!/bin/bash
# The Debian packages as a venue gets them: made from this build by CPack,
# unpacked into a scratch root, checked by lintian and appstreamcli, and the
# unpacked front desk started offscreen against the test server, on a
# database built from the unpacked scripts.
#   tst_package.sh BUILD SOURCE
set -euo pipefail
BUILD=$1
ROOT=$2
VERSION=23.0.0.67

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

if [ -z "${OVIX_TEST_DB_PORT:-}" ]; then
    [ "${CI:-}" = true ] && fail "no test server (scripts/db-start.sh DIR; . DIR/env)"
    echo "SKIP: no test server"
    exit 77
fi
for tool in cpack dpkg-deb lintian appstreamcli mariadb; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh)"
done

SCRATCH=$(mktemp -d)
DB=ovix_package_$$
client() {
    mariadb --no-defaults -h "$OVIX_TEST_DB_HOST" -P "$OVIX_TEST_DB_PORT" \
        -u "$OVIX_TEST_DB_USER" -p"$OVIX_TEST_DB_PASSWORD" "$@"
}
trap 'client -e "DROP DATABASE IF EXISTS $DB" || true; rm -rf "$SCRATCH"' EXIT

cpack --config "$BUILD/CPackConfig.cmake" -B "$SCRATCH/packages" >"$SCRATCH/cpack.log" 2>&1 ||
    { cat "$SCRATCH/cpack.log"; fail "cpack"; }
ARCH=$(dpkg --print-architecture)
DEBS=("$SCRATCH/packages/ovix_${VERSION}_$ARCH.deb" "$SCRATCH/packages/ovix-upd_${VERSION}_$ARCH.deb")
INSTALLED=$SCRATCH/root
for deb in "${DEBS[@]}"; do
    [ -f "$deb" ] || fail "no package $(basename "$deb"): $(ls "$SCRATCH/packages")"
    echo "== $(basename "$deb")"
    dpkg-deb --field "$deb" Package Version Section Depends Recommends Suggests
    dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$'
    dpkg -x "$deb" "$INSTALLED"
done

# What each program needs at its place, and the desktop integration.
for f in usr/bin/Ovix usr/share/applications/example.vemora.Ovix.desktop \
    usr/share/metainfo/example.vemora.Ovix.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/example.vemora.Ovix.png \
    usr/share/icons/hicolor/scalable/apps/example.vemora.Ovix.svg \
    usr/share/man/man1/Ovix.1.gz usr/share/man/hu/man1/Ovix.1.gz usr/share/doc/ovix/copyright \
    usr/bin/Ovix_Upd usr/share/ovix/SQL/Ovix.sql usr/share/ovix/SQL/Ovix_proc.sql \
    usr/share/ovix/Help/program_telepitese.htm \
    usr/share/applications/example.vemora.OvixUpd.desktop \
    usr/share/metainfo/example.vemora.OvixUpd.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/example.vemora.OvixUpd.png \
    usr/share/man/man1/Ovix_Upd.1.gz usr/share/doc/ovix-upd/copyright; do
    [ -s "$INSTALLED/$f" ] || fail "$f is not in the packages"
done

echo "== lintian"
status=0
lintian --fail-on error --display-info "${DEBS[@]}" >"$SCRATCH/lintian.log" 2>&1 || status=$?
cat "$SCRATCH/lintian.log"
[ "$status" = 0 ] || fail "lintian found errors"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$INSTALLED"/usr/share/metainfo/*.metainfo.xml || fail "metainfo"

echo "== the unpacked programs"
export QT_QPA_PLATFORM=offscreen
for program in Ovix Ovix_Upd; do
    out=$("$INSTALLED/usr/bin/$program" --version)
    echo "$out"
    [ "$out" = "$program $VERSION" ] || fail "$program --version"
done
"$ROOT/scripts/create-database.sh" "$DB" "$INSTALLED/usr/share/ovix/SQL" >/dev/null
export OVIX_DATA_DIR=$SCRATCH/data
mkdir -p "$OVIX_DATA_DIR"
"$BUILD/bin/ovix-demo-config" "$OVIX_DATA_DIR/Ovix.ini" \
    "$DB;$OVIX_TEST_DB_HOST;$OVIX_TEST_DB_PORT;$OVIX_TEST_DB_USER;$OVIX_TEST_DB_PASSWORD;Csomagteszt"
# One named entry that connects is taken without the chooser, and a new
# database asks for no login: the window shows and the program ends itself.
status=0
timeout 120 "$INSTALLED/usr/bin/Ovix" --check-start || status=$?
[ "$status" = 0 ] || fail "the unpacked front desk did not reach its main window (exit status $status)"
grep -q '^\[Screen\]' "$OVIX_DATA_DIR/Ovix.ini" || fail "the front desk's end did not store its settings"
# A database of another version stops the start, said on the error output.
client "$DB" -e "INSERT INTO verzio (verzio) VALUES ('23.0.0.68')"
status=0
timeout 120 "$INSTALLED/usr/bin/Ovix" --check-start 2>"$SCRATCH/refused.txt" || status=$?
[ "$status" = 1 ] || fail "a database of another version gave exit status $status"
grep -q 'Eltérő verziók' "$SCRATCH/refused.txt" || fail "no version message: $(cat "$SCRATCH/refused.txt")"
echo "PASS"
