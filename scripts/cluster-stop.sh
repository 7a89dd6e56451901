#!/bin/bash
# Stops the cluster that cluster-start.sh started in DIR, node by node, each
# by its pid; the last node stops the cluster.
set -euo pipefail
DIR=${1:?usage: cluster-stop.sh DIR}
for n in 3 2 1; do
    PIDFILE="$DIR/node$n/mysqld.pid"
    [ -f "$PIDFILE" ] || continue
    PID=$(cat "$PIDFILE")
    if kill -TERM "$PID" 2>/dev/null; then
        for _ in $(seq 1 600); do
            kill -0 "$PID" 2>/dev/null || break
            sleep 0.1
        done
    fi
done
rm -f "$DIR/env"
