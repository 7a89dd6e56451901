#!/bin/bash
# Runs every benchmark once on one generated venue against a private server
# and prints one table of their figures, the peer's beside ours where there
# is one (mariadb-dump for the dump).
#   bench/run.sh [BUILD]
# BUILD defaults to build/; the server lives in .ovix-db/bench and is stopped
# at the end. Each benchmark's own output goes to BUILD/bench/run.log.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
DBDIR=$ROOT/.ovix-db/bench
VENUE=ovix_bench_venue
# bench_freeze comes last: it gives every guest of the venue a pass.
BENCHES=(bench_startup bench_cash bench_dump bench_quickentry bench_venue bench_offline bench_freeze)

# Progress, the build and the server go to stderr; stdout is the table.
if [ ! -f "$BUILD/build.ninja" ]; then
    "$ROOT/scripts/build.sh" "$BUILD" >&2
else
    cmake --build "$BUILD" --target bench_venue_generate "${BENCHES[@]}" >&2
fi

sql() {
    mariadb --no-defaults -h "$OVIX_TEST_DB_HOST" -P "$OVIX_TEST_DB_PORT" -u "$OVIX_TEST_DB_USER" -e "$1"
}
FIGURES=$(mktemp)
finish() {
    rm -f "$FIGURES"
    if [ -f "$DBDIR/env" ]; then
        sql "DROP DATABASE IF EXISTS $VENUE;" || true
        "$ROOT/scripts/db-stop.sh" "$DBDIR"
    fi
}
trap finish EXIT
"$ROOT/scripts/db-start.sh" "$DBDIR" >&2
# shellcheck source=/dev/null
. "$DBDIR/env"
export MYSQL_PWD=$OVIX_TEST_DB_PASSWORD
export QT_QPA_PLATFORM=offscreen

LOG=$BUILD/bench/run.log
: >"$LOG"
# Runs one benchmark, its output into the log, its figures into the table.
run() {
    local name=$1
    shift
    echo "running $name ..." >&2
    echo "== $name" >>"$LOG"
    if ! "$BUILD/bench/$name" "$@" 2>&1 | tee -a "$LOG" | awk -F'\t' -v bench="$name" \
        '$1 == "FIGURE" { print $2 " (" bench ")\t" $3 "\t" $4 "\t" $5 }' >>"$FIGURES"; then
        echo "$name failed; see $LOG" >&2
        exit 1
    fi
}

# One venue for all: generated once, dropped at the end.
sql "DROP DATABASE IF EXISTS $VENUE;"
run bench_venue_generate "$VENUE"
export OVIX_BENCH_VENUE=$VENUE
for bench in "${BENCHES[@]}"; do
    run "$bench"
done

echo "| What | Ours | Peer | Unit |"
echo "|---|---:|---:|---|"
awk -F'\t' '{ print "| " $1 " | " $2 " | " $3 " | " $4 " |" }' "$FIGURES"
echo "Each benchmark's own output: $LOG" >&2
