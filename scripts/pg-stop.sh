#!/usr/bin/env bash
# Stops the test server that scripts/pg-start.sh started, and removes its directory.
set -uo pipefail
DIR="${1:?usage: pg-stop.sh DIR}"
PGBIN=/usr/lib/postgresql/15/bin
if [ "$(id -u)" -eq 0 ]; then
  runuser -u postgres -- "$PGBIN/pg_ctl" -D "$DIR/data" -m fast stop >/dev/null 2>&1
else
  "$PGBIN/pg_ctl" -D "$DIR/data" -m fast stop >/dev/null 2>&1
fi
rm -rf "$DIR"
