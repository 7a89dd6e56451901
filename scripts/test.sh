#!/bin/bash
# Sets up everything on a fresh Debian 12 machine and runs every test against
# a private MariaDB server that lives only for this run.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${OVIX_BUILD_DIR:-$ROOT/build}
DBDIR=${OVIX_TEST_DB_DIR:-$ROOT/.ovix-db/test}
PRINTERDIR=${OVIX_TEST_PRINTER_DIR:-$ROOT/.ovix-db/printer}
CLUSTERDIR=${OVIX_TEST_CLUSTER_DIR:-$ROOT/.ovix-db/cluster}

"$ROOT/scripts/check-layers.sh"
"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" "$BUILD"

"$ROOT/scripts/printer-stop.sh" "$PRINTERDIR"
"$ROOT/scripts/cluster-stop.sh" "$CLUSTERDIR"
rm -rf "$DBDIR" "$PRINTERDIR" "$CLUSTERDIR"
trap '"$ROOT/scripts/printer-stop.sh" "$PRINTERDIR"; "$ROOT/scripts/cluster-stop.sh" "$CLUSTERDIR"; "$ROOT/scripts/db-stop.sh" "$DBDIR"' EXIT
"$ROOT/scripts/db-start.sh" "$DBDIR"
# shellcheck disable=SC1091
. "$DBDIR/env"
# Three nodes of a Galera cluster for tst_cluster.
"$ROOT/scripts/cluster-start.sh" "$CLUSTERDIR"
# shellcheck disable=SC1091
. "$CLUSTERDIR/env"
# A PDF printer of the run's own; without it the printing tests fail.
if "$ROOT/scripts/printer-start.sh" "$PRINTERDIR"; then
    # shellcheck disable=SC1091
    . "$PRINTERDIR/env"
else
    echo "test: no test printer could be started" >&2
fi

export CI=${CI:-true}
export QT_QPA_PLATFORM=offscreen
cd "$BUILD"
ctest --output-on-failure -j2 "$@"
