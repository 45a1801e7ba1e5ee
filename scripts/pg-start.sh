#!/usr/bin/env bash
# Starts a private PostgreSQL 15 server for the tests on a free loopback port, in a temporary
# directory owned by the postgres user. Prints "export" lines for the tests; stop it with
# scripts/pg-stop.sh DIR.
#
#   scripts/pg-start.sh             trust: every log-on is let in (SORVANI_PG_*)
#   scripts/pg-start.sh --password  a second kind of server, for the tests of log-ins and
#                                   passwords: every log-on is checked (SCRAM-SHA-256), the
#                                   administrator postgres has a password of its own, kept in an
#                                   owner-only file, and every statement goes to the server's log
#                                   (SORVANI_PGAUTH_HOST, _PORT, _USER, _PASSWORD_FILE, _LOG, _DIR)
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
MODE="${1:-}"
case "$MODE" in
  ""|--password) ;;
  *) sed -n '2,13p' "$0" >&2; exit 2 ;;
esac
DIR="$(mktemp -d /tmp/sorvani-pg.XXXXXX)"
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
if [ "$(id -u)" -eq 0 ]; then chown postgres "$DIR"; fi
auth=(-A trust)
options=""
if [ "$MODE" = --password ]; then
  ( umask 077; head -c 18 /dev/urandom | base64 | tr -d '/+=\n' > "$DIR/admin.password" )
  if [ "$(id -u)" -eq 0 ]; then chown postgres "$DIR/admin.password"; fi
  auth=(-A scram-sha-256 --pwfile="$DIR/admin.password")
  options=" -c password_encryption=scram-sha-256 -c log_statement=all"
fi
as_pg "$PGBIN/initdb" -D "$DIR/data" "${auth[@]}" -U postgres -E UTF8 --locale=C.UTF-8 >"$DIR/initdb.log" 2>&1 \
  || { cat "$DIR/initdb.log" >&2; exit 1; }
for attempt in 1 2 3 4 5 6 7 8; do
  PORT=$(( 50000 + RANDOM % 10000 ))
  if as_pg "$PGBIN/pg_ctl" -D "$DIR/data" -w -t 60 -l "$DIR/server.log" \
      -o "-p $PORT -c listen_addresses=127.0.0.1 -c unix_socket_directories=$DIR -c max_connections=400 -c fsync=off -c synchronous_commit=off -c full_page_writes=off$options" \
      start >/dev/null; then
    if [ "$MODE" = --password ]; then
      echo "export SORVANI_PGAUTH_HOST=127.0.0.1 SORVANI_PGAUTH_PORT=$PORT SORVANI_PGAUTH_USER=postgres SORVANI_PGAUTH_PASSWORD_FILE=$DIR/admin.password SORVANI_PGAUTH_LOG=$DIR/server.log SORVANI_PGAUTH_DIR=$DIR"
    else
      echo "export SORVANI_PG_HOST=127.0.0.1 SORVANI_PG_PORT=$PORT SORVANI_PG_USER=postgres SORVANI_PG_DIR=$DIR"
    fi
    exit 0
  fi
done
cat "$DIR/server.log" >&2
exit 1
