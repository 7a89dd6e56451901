#!/bin/bash
# Sets up everything on a fresh Debian 12 machine and starts the front desk on
# a local demo database (private server in .ovix-db/demo, configuration in
# .ovix-demo). The server keeps running afterwards; stop it with
#   scripts/db-stop.sh .ovix-db/demo
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${OVIX_BUILD_DIR:-$ROOT/build}
DBDIR=$ROOT/.ovix-db/demo
DEMO_DB=ovix_demo

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" "$BUILD"

# A fixed port keeps the stored connection entry valid between runs.
OVIX_DB_PORT=${OVIX_DEMO_PORT:-33306} "$ROOT/scripts/db-start.sh" "$DBDIR"
# shellcheck disable=SC1091
. "$DBDIR/env"

client() {
    mariadb --no-defaults --default-character-set=utf8mb4 -h "$OVIX_TEST_DB_HOST" \
        -P "$OVIX_TEST_DB_PORT" -u "$OVIX_TEST_DB_USER" -p"$OVIX_TEST_DB_PASSWORD" "$@"
}
if ! client -e "USE $DEMO_DB" 2>/dev/null; then
    "$ROOT/scripts/create-database.sh" "$DEMO_DB" "$BUILD/bin/SQL"
    if [ -f "$ROOT/scripts/demo-data.sql" ]; then
        client "$DEMO_DB" <"$ROOT/scripts/demo-data.sql"
    fi
fi

export OVIX_DATA_DIR=$ROOT/.ovix-demo
mkdir -p "$OVIX_DATA_DIR"
"$BUILD/bin/ovix-demo-config" "$OVIX_DATA_DIR/Ovix.ini" \
    "$DEMO_DB;$OVIX_TEST_DB_HOST;$OVIX_TEST_DB_PORT;$OVIX_TEST_DB_USER;$OVIX_TEST_DB_PASSWORD;Demó uszoda"

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "demo: no display found; running on a virtual X server (xvfb-run)" >&2
    exec xvfb-run -a "$BUILD/bin/Ovix"
fi
exec "$BUILD/bin/Ovix"
