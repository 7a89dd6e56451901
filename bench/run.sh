#!/bin/bash
# Runs every benchmark once on generated venues of each size against a
# private server and prints one table of their figures, a column per size,
# the peer's figure beside ours where there is one (mariadb-dump for the
# dumps).
#   bench/run.sh [--sizes N[,N...]] [BUILD]
# --sizes: the venues' guest counts (default 10000,100000; a venue of N guests
# has 10 N movements). 1000000 takes some 10 minutes more for its generation
# and runs, and wants the server's larger buffer pool that this script gives
# it. BUILD defaults to build/; the server lives in .ovix-db/bench and is
# stopped at the end. Each benchmark's own output goes to BUILD/bench/run.log.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SIZES=10000,100000
if [ "${1:-}" = "--sizes" ]; then
    SIZES=${2:?usage: run.sh [--sizes N[,N...]] [BUILD]}
    shift 2
fi
BUILD=${1:-$ROOT/build}
DBDIR=$ROOT/.ovix-db/bench
# bench_freeze comes last: it gives every guest of the venue a pass.
BENCHES=(bench_startup bench_cash bench_dump bench_quickentry bench_venue bench_offline bench_freeze)
IFS=, read -r -a SIZE_LIST <<<"$SIZES"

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
VENUE=
finish() {
    rm -f "$FIGURES"
    if [ -f "$DBDIR/env" ]; then
        [ -z "$VENUE" ] || sql "DROP DATABASE IF EXISTS $VENUE;" || true
        "$ROOT/scripts/db-stop.sh" "$DBDIR"
    fi
}
trap finish EXIT
# The largest venue's busy tables fit in memory.
OVIX_DB_BUFFER_POOL=${OVIX_DB_BUFFER_POOL:-2G} "$ROOT/scripts/db-start.sh" "$DBDIR" >&2
# shellcheck source=/dev/null
. "$DBDIR/env"
export MYSQL_PWD=$OVIX_TEST_DB_PASSWORD
export QT_QPA_PLATFORM=offscreen

LOG=$BUILD/bench/run.log
: >"$LOG"
# Runs one benchmark, its output into the log, its figures into the table
# file as size, what, ours, peer, unit.
run() {
    local size=$1 name=$2
    shift 2
    echo "running $name on $size guests ..." >&2
    echo "== $name, $size guests" >>"$LOG"
    if ! "$BUILD/bench/$name" "$@" 2>&1 | tee -a "$LOG" | awk -F'\t' -v bench="$name" -v size="$size" \
        '$1 == "FIGURE" { print size "\t" $2 " (" bench ")\t" $3 "\t" $4 "\t" $5 }' >>"$FIGURES"; then
        echo "$name failed; see $LOG" >&2
        exit 1
    fi
}

# One venue per size for all benchmarks: generated, measured, dropped.
for size in "${SIZE_LIST[@]}"; do
    VENUE=ovix_bench_venue_$size
    sql "DROP DATABASE IF EXISTS $VENUE;"
    run "$size" bench_venue_generate "$VENUE" "$size"
    export OVIX_BENCH_VENUE=$VENUE
    for bench in "${BENCHES[@]}"; do
        run "$size" "$bench"
    done
    sql "DROP DATABASE IF EXISTS $VENUE;"
    VENUE=
done

# One row per figure, the sizes side by side; "ours (peer)".
awk -F'\t' -v sizes="$SIZES" '
    function spaced(n,   s) { s = ""; while (length(n) > 3) { s = " " substr(n, length(n) - 2) s; n = substr(n, 1, length(n) - 3) } return n s }
    BEGIN { n = split(sizes, size, ",") }
    {
        what = $2
        if (!(what in unit)) { order[++rows] = what; unit[what] = $5 }
        cell[what, $1] = $4 == "-" ? $3 : $3 " (" $4 ")"
    }
    END {
        head = "| What | Unit |"; rule = "|---|---|"
        for (i = 1; i <= n; i++) { head = head " " spaced(size[i]) " guests |"; rule = rule "---:|" }
        print head; print rule
        for (r = 1; r <= rows; r++) {
            line = "| " order[r] " | " unit[order[r]] " |"
            for (i = 1; i <= n; i++) line = line " " ((order[r], size[i]) in cell ? cell[order[r], size[i]] : "-") " |"
            print line
        }
        print ""
        print "Figures in brackets: the peer (mariadb-dump) on the same data."
    }' "$FIGURES"
echo "Each benchmark's own output: $LOG" >&2
