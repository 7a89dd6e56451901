#!/bin/bash
# Starts a private 3-node MariaDB Galera cluster on 127.0.0.1 for the tests.
#   scripts/cluster-start.sh DIR
# DIR/node1..node3 each hold a data folder, socket, pid file, error log and
# the node's option file; DIR/env holds the shell exports (OVIX_TEST_CLUSTER_*)
# that the cluster test reads. Node 1 starts the cluster, nodes 2 and 3 join
# it and take their copy from it (state transfer by mariabackup and socat).
# The machine's own MariaDB service and its ports are never touched.
set -euo pipefail

DIR=${1:?usage: cluster-start.sh DIR}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
USER_NAME=ovix
USER_PASS=ovix-test-pw
SST_USER=ovix_sst
SST_PASS=ovix-sst-pw
ME=$(id -un)
NODES="1 2 3"
PROVIDER=/usr/lib/galera/libgalera_smm.so

running() { [ -f "$DIR/node$1/mysqld.pid" ] && kill -0 "$(cat "$DIR/node$1/mysqld.pid")" 2>/dev/null; }
declare -A STARTED
if running 1 && running 2 && running 3 && [ -f "$DIR/env" ]; then
    echo "cluster-start: already running"
    exit 0
fi
if running 1 || running 2 || running 3; then
    echo "cluster-start: a part of the cluster in $DIR is running; stop it with cluster-stop.sh" >&2
    exit 1
fi
if [ ! -f "$PROVIDER" ]; then
    echo "cluster-start: $PROVIDER is missing (package galera-4)" >&2
    exit 1
fi

# Four free loopback ports a node: SQL, group communication, incremental and
# full state transfer. A block away from 3306 and from the single test server.
# shellcheck source=scripts/ports.sh
. "$(dirname "$0")/ports.sh"
block_free() {
    for p in $(seq "$1" $(($1 + 11))); do
        if port_in_use "$p"; then return 1; fi
    done
}
BASE=$((EPHEMERAL_LOW - 1600 + (RANDOM % 100) * 12))
while ! block_free "$BASE"; do BASE=$((BASE + 12)); done
sql_port() { echo $((BASE + ($1 - 1) * 4)); }
gcomm_port() { echo $((BASE + ($1 - 1) * 4 + 1)); }
ist_port() { echo $((BASE + ($1 - 1) * 4 + 2)); }
sst_port() { echo $((BASE + ($1 - 1) * 4 + 3)); }
MEMBERS="127.0.0.1:$(gcomm_port 1),127.0.0.1:$(gcomm_port 2),127.0.0.1:$(gcomm_port 3)"
CLUSTER_NAME="ovix_test_$$"

write_options() {
    local n=$1 node="$DIR/node$1"
    cat >"$node/my.cnf" <<CNF
[mysqld]
datadir=$node/data
socket=$node/mysqld.sock
port=$(sql_port "$n")
bind-address=127.0.0.1
pid-file=$node/mysqld.pid
log-error=$node/error.log
user=$ME
skip-name-resolve
innodb-buffer-pool-size=128M
innodb-flush-log-at-trx-commit=2
max-connections=200
log-bin-trust-function-creators=1
# What the replication needs of every node.
binlog-format=ROW
default-storage-engine=InnoDB
innodb-autoinc-lock-mode=2
wsrep-on=ON
wsrep-provider=$PROVIDER
wsrep-cluster-name=$CLUSTER_NAME
wsrep-cluster-address=gcomm://$MEMBERS
wsrep-node-name=node$n
wsrep-node-address=127.0.0.1:$(gcomm_port "$n")
wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$(gcomm_port "$n");ist.recv_addr=127.0.0.1:$(ist_port "$n");gcache.size=64M"
wsrep-sst-method=mariabackup
wsrep-sst-auth=$SST_USER:$SST_PASS
wsrep-sst-receive-address=127.0.0.1:$(sst_port "$n")
CNF
}

# Waits until the node answers and is a synced member of the cluster.
wait_synced() {
    local n=$1 state=""
    for _ in $(seq 1 1200); do
        if ! kill -0 "${STARTED[$n]}" 2>/dev/null; then break; fi
        state=$(mariadb --no-defaults --socket="$DIR/node$n/mysqld.sock" -uroot -N -B \
            -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2 || true)
        if [ "$state" = Synced ]; then return 0; fi
        sleep 0.1
    done
    echo "cluster-start: node $n did not join (state '${state}'); see $DIR/node$n/error.log" >&2
    tail -20 "$DIR/node$n/error.log" >&2 || true
    return 1
}

start_node() {
    local n=$1
    shift
    mariadbd --defaults-file="$DIR/node$n/my.cnf" "$@" >/dev/null 2>&1 &
    STARTED[$n]=$!
}

for n in $NODES; do
    mkdir -p "$DIR/node$n/data"
    rm -f "$DIR/node$n/mysqld.pid"
    write_options "$n"
done

# The first node starts the cluster on a data folder of its own; a folder
# left by an earlier run is started afresh, since nothing in it is kept.
rm -rf "$DIR/node1/data"
mkdir -p "$DIR/node1/data"
mariadb-install-db --no-defaults --datadir="$DIR/node1/data" --user="$ME" \
    --skip-test-db --auth-root-authentication-method=socket >"$DIR/node1/install.log" 2>&1
start_node 1 --wsrep-new-cluster
wait_synced 1

mariadb --no-defaults --socket="$DIR/node1/mysqld.sock" -uroot <<SQL
CREATE USER IF NOT EXISTS '$USER_NAME'@'127.0.0.1' IDENTIFIED BY '$USER_PASS';
CREATE USER IF NOT EXISTS '$USER_NAME'@'localhost' IDENTIFIED BY '$USER_PASS';
GRANT ALL PRIVILEGES ON *.* TO '$USER_NAME'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$USER_NAME'@'localhost' WITH GRANT OPTION;
CREATE USER IF NOT EXISTS '$SST_USER'@'localhost' IDENTIFIED BY '$SST_PASS';
GRANT RELOAD, PROCESS, LOCK TABLES, BINLOG MONITOR ON *.* TO '$SST_USER'@'localhost';
FLUSH PRIVILEGES;
SQL

# The joiners receive the whole data folder from a donor, one at a time.
for n in 2 3; do
    rm -rf "$DIR/node$n/data"
    mkdir -p "$DIR/node$n/data"
    start_node "$n"
    wait_synced "$n"
done

SIZE=$(mariadb --no-defaults --socket="$DIR/node1/mysqld.sock" -uroot -N -B \
    -e "SHOW STATUS LIKE 'wsrep_cluster_size'" | cut -f2)
if [ "$SIZE" != 3 ]; then
    echo "cluster-start: the cluster has $SIZE nodes instead of 3" >&2
    exit 1
fi

cat >"$DIR/env" <<ENV
export OVIX_TEST_CLUSTER_HOST=127.0.0.1
export OVIX_TEST_CLUSTER_PORTS="$(sql_port 1) $(sql_port 2) $(sql_port 3)"
export OVIX_TEST_CLUSTER_USER=$USER_NAME
export OVIX_TEST_CLUSTER_PASSWORD=$USER_PASS
ENV
echo "cluster-start: 3 nodes on 127.0.0.1:$(sql_port 1),$(sql_port 2),$(sql_port 3)"
