#!/bin/bash
# Starts a private MariaDB server for the tests and the demo.
#   scripts/db-start.sh DIR
# DIR holds the data folder, socket, pid file, error log and "env", a file of
# shell exports (OVIX_TEST_DB_*) that the tests and the demo read.
# The machine's own MariaDB service and port 3306 are never touched.
# OVIX_DB_BUFFER_POOL sets the server's buffer pool (default 256M); the
# benchmarks' million-guest venue wants its busy tables in memory.
set -euo pipefail

DIR=${1:?usage: db-start.sh DIR}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
DATA="$DIR/data"
SOCK="$DIR/mysqld.sock"
PIDFILE="$DIR/mysqld.pid"
USER_NAME=ovix
USER_PASS=ovix-test-pw
ME=$(id -un)

if [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    echo "db-start: already running (pid $(cat "$PIDFILE"))"
    exit 0
fi

if [ ! -d "$DATA/mysql" ]; then
    mkdir -p "$DATA"
    mariadb-install-db --no-defaults --datadir="$DATA" --user="$ME" \
        --skip-test-db --auth-root-authentication-method=socket >"$DIR/install.log" 2>&1
fi

# A throw-away CA, a server certificate for "localhost" and a client
# certificate it signed, and a second CA that signed neither (the tests'
# wrong CA), kept under DIR/tls. The server offers TLS; only the accounts
# created REQUIRE SSL or X509 ask for it.
TLS="$DIR/tls"
if [ ! -f "$TLS/server.pem" ]; then
    mkdir -p "$TLS"
    (
        cd "$TLS"
        umask 077
        key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }
        ca() {
            key "$1.key"
            openssl req -x509 -new -key "$1.key" -days 3650 -subj "/CN=$2" -out "$1.pem" 2>/dev/null
        }
        signed() {
            key "$1.key"
            openssl req -new -key "$1.key" -subj "/CN=$2" -out "$1.csr" 2>/dev/null
            openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 3650 \
                -extfile <(printf '%s\n' "$3") -out "$1.pem" 2>/dev/null
            rm -f "$1.csr"
        }
        ca ca "Ovix test CA"
        ca other-ca "Ovix other CA"
        signed server localhost "subjectAltName=DNS:localhost"
        signed client ovix-desk "extendedKeyUsage=clientAuth"
        chmod 644 ./*.pem
    )
fi

# A free port on the loopback address, away from 3306. Two servers started
# at once may pick the same port; the one that loses the bind tries another.
# shellcheck source=scripts/ports.sh
. "$(dirname "$0")/ports.sh"
FIXED_PORT=${OVIX_DB_PORT:-}
pick_port() {
    PORT=$((EPHEMERAL_LOW - 12000 + RANDOM % 10000))
    while port_in_use "$PORT"; do PORT=$((PORT + 1)); done
}

# Its own folder for temporary tables: /tmp is shared with other servers
# and programs, which may take or remove files of the same name.
mkdir -p "$DIR/tmp"
start_server() {
    mariadbd --no-defaults --datadir="$DATA" --tmpdir="$DIR/tmp" --socket="$SOCK" --port="$PORT" \
        --bind-address=127.0.0.1 --pid-file="$PIDFILE" --log-error="$DIR/error.log" \
        --user="$ME" --skip-name-resolve --innodb-buffer-pool-size="${OVIX_DB_BUFFER_POOL:-256M}" \
        --innodb-flush-log-at-trx-commit=2 --max-connections=200 \
        --ssl-ca="$TLS/ca.pem" --ssl-cert="$TLS/server.pem" --ssl-key="$TLS/server.key" >/dev/null 2>&1 &
    local server=$!
    for _ in $(seq 1 300); do
        if mariadb-admin --no-defaults --socket="$SOCK" -uroot ping >/dev/null 2>&1; then
            return 0
        fi
        # An exited server stays a zombie until this script ends.
        if [ "$(cut -d' ' -f3 "/proc/$server/stat" 2>/dev/null || echo Z)" = Z ]; then return 1; fi
        sleep 0.1
    done
    return 1
}

STARTED=
for attempt in 1 2 3 4 5; do
    if [ -n "$FIXED_PORT" ]; then PORT=$FIXED_PORT; else pick_port; fi
    LOG_START=$(stat -c %s "$DIR/error.log" 2>/dev/null || echo 0)
    if start_server; then
        STARTED=1
        break
    fi
    if [ -n "$FIXED_PORT" ] || ! tail -c +"$((LOG_START + 1))" "$DIR/error.log" | grep -q "Address already in use"; then
        break
    fi
    echo "db-start: port $PORT was taken meanwhile; trying another (attempt $attempt)" >&2
done
if [ -z "$STARTED" ]; then
    echo "db-start: the server did not answer; see $DIR/error.log" >&2
    tail -20 "$DIR/error.log" >&2 || true
    exit 1
fi

mariadb --no-defaults --socket="$SOCK" -uroot <<SQL
CREATE USER IF NOT EXISTS '$USER_NAME'@'127.0.0.1' IDENTIFIED BY '$USER_PASS';
CREATE USER IF NOT EXISTS '$USER_NAME'@'localhost' IDENTIFIED BY '$USER_PASS';
GRANT ALL PRIVILEGES ON *.* TO '$USER_NAME'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$USER_NAME'@'localhost' WITH GRANT OPTION;
SET GLOBAL log_bin_trust_function_creators = 1;
FLUSH PRIVILEGES;
SQL

cat >"$DIR/env" <<ENV
export OVIX_TEST_DB_HOST=127.0.0.1
export OVIX_TEST_DB_PORT=$PORT
export OVIX_TEST_DB_USER=$USER_NAME
export OVIX_TEST_DB_PASSWORD=$USER_PASS
export OVIX_TEST_DB_SOCKET=$SOCK
export OVIX_TEST_DB_TLS_DIR=$TLS
ENV
echo "db-start: running on 127.0.0.1:$PORT (pid $(cat "$PIDFILE"))"
