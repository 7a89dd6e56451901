#!/bin/bash
# Prints every report and desk document of a small test venue on a private
# PDF queue and keeps the first page of each, as the queue printed it, as a
# small PNG in docs/reports (shown by docs/reports.md). Needs a build
# (scripts/build.sh) and root for the print scheduler.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${OVIX_BUILD_DIR:-$ROOT/build}
DBDIR=$ROOT/.ovix-db/pictures
PRINTERDIR=$ROOT/.ovix-db/pictures-printer
OUT=$ROOT/docs/reports

trap '"$ROOT/scripts/printer-stop.sh" "$PRINTERDIR"; "$ROOT/scripts/db-stop.sh" "$DBDIR"' EXIT
"$ROOT/scripts/db-start.sh" "$DBDIR"
"$ROOT/scripts/printer-start.sh" "$PRINTERDIR"
# shellcheck disable=SC1091
. "$DBDIR/env"
# shellcheck disable=SC1091
. "$PRINTERDIR/env"
mkdir -p "$OUT"
OVIX_REPORT_PICTURES=$OUT CI=true QT_QPA_PLATFORM=offscreen \
    "$BUILD/tests/tst_printedpaper" documentsNameWhatTheyShow receiptTotalAddsUp
echo "report-pictures: $(ls "$OUT"/*.png | wc -l) pictures in $OUT"
