#!/usr/bin/env bash
# Starts a private PostgreSQL 15 server for the tests on a free loopback port, in a temporary
# directory owned by the postgres user. Prints "export" lines for the tests; stop it with
# scripts/pg-stop.sh DIR.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
DIR="$(mktemp -d /tmp/sorvani-pg.XXXXXX)"
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
if [ "$(id -u)" -eq 0 ]; then chown postgres "$DIR"; fi
as_pg "$PGBIN/initdb" -D "$DIR/data" -A trust -U postgres -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1 \
  || { cat "$DIR/initdb.log" >&2; exit 1; }
for attempt in 1 2 3 4 5 6 7 8; do
  PORT=$(( 50000 + RANDOM % 10000 ))
  if as_pg "$PGBIN/pg_ctl" -D "$DIR/data" -w -t 60 -l "$DIR/server.log" \
      -o "-p $PORT -c listen_addresses=127.0.0.1 -c unix_socket_directories=$DIR -c max_connections=400 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
      start >/dev/null; then
    echo "export SORVANI_PG_HOST=127.0.0.1 SORVANI_PG_PORT=$PORT SORVANI_PG_USER=postgres SORVANI_PG_DIR=$DIR"
    exit 0
  fi
done
cat "$DIR/server.log" >&2
exit 1
