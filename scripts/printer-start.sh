#!/bin/bash
# Starts a private CUPS scheduler with one PDF printer for the tests.
#   scripts/printer-start.sh DIR
# DIR holds the scheduler's configuration, spool, logs, its local socket and
# "env", shell exports (CUPS_SERVER, OVIX_TEST_PRINTER) that the tests read.
# The scheduler listens on its own socket only: a CUPS service of the
# machine, its queues and its configuration are never touched. Pages printed
# on the queue arrive as PDF files in ~/PDF of the printing user.
set -euo pipefail

DIR=${1:?usage: printer-start.sh DIR}
QUEUE=${OVIX_TEST_PRINTER_NAME:-OvixTestPdf}
mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)
SOCK="$DIR/cups.sock"
PIDFILE="$DIR/cupsd.pid"

if [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    echo "printer-start: already running (pid $(cat "$PIDFILE"))"
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    # The PDF backend runs only under a scheduler started as root.
    echo "printer-start: needs root (the PDF backend runs only as root)" >&2
    exit 1
fi

mkdir -p "$DIR/spool/tmp" "$DIR/cache" "$DIR/state" "$DIR/ppd"
chmod 0755 "$DIR" "$DIR/spool" "$DIR/cache" "$DIR/state" "$DIR/ppd"
chmod 1777 "$DIR/spool/tmp"
cat >"$DIR/cups-files.conf" <<CONF
ServerRoot $DIR
RequestRoot $DIR/spool
TempDir $DIR/spool/tmp
CacheDir $DIR/cache
StateDir $DIR/state
ErrorLog $DIR/error_log
AccessLog $DIR/access_log
PageLog $DIR/page_log
SystemGroup root
CONF
cat >"$DIR/cupsd.conf" <<CONF
LogLevel warn
Listen $SOCK
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

cupsd -f -c "$DIR/cupsd.conf" -s "$DIR/cups-files.conf" >"$DIR/cupsd.out" 2>&1 &
echo $! >"$PIDFILE"

export CUPS_SERVER="$SOCK"
# lpstat -r exits 0 either way; only its text tells.
answers() { [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]; }
for _ in $(seq 1 100); do
    answers && break
    sleep 0.1
done
if ! answers; then
    echo "printer-start: the scheduler did not answer; see $DIR/error_log" >&2
    tail -20 "$DIR/error_log" "$DIR/cupsd.out" >&2 || true
    exit 1
fi
# Text kept searchable in the PDFs: the cairo renderer keeps the fonts' text.
lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd -o pdftops-renderer-default=pdftocairo

cat >"$DIR/env" <<ENV
export CUPS_SERVER='$SOCK'
export OVIX_TEST_PRINTER='$QUEUE'
ENV
echo "printer-start: queue $QUEUE on $SOCK (pid $(cat "$PIDFILE"))"
