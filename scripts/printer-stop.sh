#!/bin/bash
# Stops the private CUPS scheduler of scripts/printer-start.sh DIR by its pid.
set -euo pipefail
DIR=${1:?usage: printer-stop.sh DIR}
PIDFILE="$DIR/cupsd.pid"
[ -f "$PIDFILE" ] || exit 0
PID=$(cat "$PIDFILE")
if kill -0 "$PID" 2>/dev/null; then
    kill -TERM "$PID"
    for _ in $(seq 1 50); do
        kill -0 "$PID" 2>/dev/null || break
        sleep 0.1
    done
fi
rm -f "$PIDFILE"
