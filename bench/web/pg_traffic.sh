#!/usr/bin/env bash
# What a request sends to PostgreSQL. An installation whose data and sessions are on the server
# (source the file that exports SORVANI_PG_HOST, SORVANI_PG_PORT and SORVANI_PG_USER first),
# eight readers logged on, each session's pages shown a few times; then strace records tovweb's
# system calls on its sockets while N requests of a page come, one after another, and the script
# prints the sends, receives and waits on the server's sockets per request, the statements the
# server was asked to parse (Parse messages and simple queries) per request, and what was sent
# (the protocol's messages, counted). The folder list by default; with --walk each page of the
# multi-process walk (bench/web/processes.sh) in turn: the start page, the list, a document's
# detail page and its file. Needs strace and curl.
# Usage: bench/web/pg_traffic.sh BUILD [N] [--walk]
set -euo pipefail
BUILD="$(cd "${1:?usage: pg_traffic.sh BUILD [N] [--walk]}" && pwd)"
N="${2:-40}"
WALK=""
[ "${3:-}" = "--walk" ] && WALK=1
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
[ -n "${SORVANI_PG_HOST:-}" ] || { echo "pg_traffic: source the PostgreSQL server's environment first" >&2; exit 1; }
for tool in strace curl createdb; do
  command -v "$tool" >/dev/null 2>&1 || { echo "pg_traffic: $tool is missing" >&2; exit 1; }
done
CORES_SERVER="${BENCH_SERVER_CORES:-0-3}"
TMP="$(mktemp -d /tmp/sorvani-pg-traffic.XXXXXX)"
PIDS=()
PG_DATABASES=()
export SORVANI_RESOURCES="$SOURCE/resources"
source "$SOURCE/bench/web/common.sh"
trap end_bench EXIT

PG_DATA="sorvani_pg_traffic_$$"
PG_STORE="sorvani_pg_traffic_store_$$"
for db in "$PG_DATA" "$PG_STORE"; do
  createdb -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" "$db"
  PG_DATABASES+=("$db")
done
pg_cs() { printf 'Provider=PostgreSQL;Host=%s;Port=%s;Database=%s;User ID=%s;Password=%s' \
  "$SORVANI_PG_HOST" "$SORVANI_PG_PORT" "$1" "$SORVANI_PG_USER" "${SORVANI_PG_PASSWORD:-}"; }
install "$TMP/sorvani" "$TMP/settings" "SQLServer=1\nSQLServerName=$SORVANI_PG_HOST:$SORVANI_PG_PORT\nSQLServerUserName=$SORVANI_PG_USER\nSQLServerUserPassword=${SORVANI_PG_PASSWORD:-}\nWebSessionStore=\"$(pg_cs "$PG_STORE")\"\n"
SORVANI_SETTINGS_DIR="$TMP/settings" "$BUILD/bin/sorvani-createdb" create data "$(pg_cs "$PG_DATA")" >/dev/null
FOLDER="$("$BUILD/bin/web_list_fixture" "$TMP/sorvani" 50 --readers 8 --data "$(pg_cs "$PG_DATA")")"
TOVWEB_THREADS=2 start_tovweb "$TMP/settings" "$TMP/tovweb.out"
COOKIES=()
for i in $(seq 1 8); do COOKIES+=("$(logon "$URL" "reader$i" "$PG_DATA")"); done
LIST="${URL}default.asp?WCI=Online&WCE=${FOLDER}&WP=DL"
PAGES=("list $LIST")
if [ -n "$WALK" ]; then
  DOC="$(curl -s -H "Cookie: ${COOKIES[0]}" "$LIST" | grep -o 'WCE=[0-9]*&amp;WP=DD' | head -1 | sed 's/WCE=//; s/&amp;WP=DD//')"
  [ -n "$DOC" ] || { echo "pg_traffic: the list page did not come" >&2; exit 1; }
  mkdir -p "$TMP/sorvani/data/$PG_DATA/documents"
  head -c 20000 /dev/urandom >"$TMP/sorvani/data/$PG_DATA/documents/procedure-1.pdf"
  psql -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" -q -d "$PG_DATA" \
    -c "UPDATE TOVDocument SET DocumentFile = 'procedure-1.pdf' WHERE SeqNumber = $DOC" >/dev/null
  PAGES=("start ${URL}default.asp?WCI=Online&WCE=0&WP=NL" "list $LIST" "detail ${URL}default.asp?WCI=Online&WCE=$DOC&WP=DD"
         "file ${URL}data/$PG_DATA/documents/procedure-1.pdf?DOC=$DOC")
fi
for page in "${PAGES[@]}"; do
  for c in "${COOKIES[@]}"; do for _ in 1 2 3; do curl -s -o /dev/null -H "Cookie: $c" "${page#* }"; done; done
done
[ "$(curl -s -o /dev/null -w '%{http_code}' -H "Cookie: ${COOKIES[0]}" "${PAGES[-1]#* }")" = 200 ] ||
  { echo "pg_traffic: ${PAGES[-1]%% *} did not come" >&2; exit 1; }

on_server=":${SORVANI_PG_PORT}\\]"
sent() { grep -E "^[0-9]+ +(sendto|write|sendmsg)\\([0-9]+<TCP:\\[[^]]*$on_server" "$TMP/strace.out" |
  sed -E 's/^[0-9]+ +[a-z]+\([0-9]+<TCP:\[[^]]*\]>, //; s/", [0-9]+, .*$/"/'; }
per() { grep -E "^[0-9]+ +($1)\\(([^0-9]*)?[0-9]+<TCP:\\[[^]]*$on_server" "$TMP/strace.out" | wc -l | awk -v n="$N" '{ printf "%.2f", $1 / n }'; }
# The statements the server parses: a Parse message or a simple query ("P" or "Q" and the
# first bytes of its length, which are nought for a statement shorter than 64 KiB).
parsed() { sent | grep -oE '(P|Q)\\0\\0' | wc -l | awk -v n="$N" '{ printf "%.2f", $1 / n }'; }
echo "requests $N of each page"
for page in "${PAGES[@]}"; do
  name="${page%% *}"
  strace -f -qq -yy -s 4000 -e trace=network,poll,ppoll,read,write -p "$TOVWEB_PID" -o "$TMP/strace.out" &
  STRACE=$!
  sleep 1
  for r in $(seq 1 "$N"); do curl -s -o "$TMP/last.out" -H "Cookie: ${COOKIES[$(( r % 8 ))]}" "${page#* }"; done
  sleep 0.5
  kill -INT "$STRACE"
  wait "$STRACE" 2>/dev/null || true
  if [ "$name" = list ]; then grep -q "Procedure" "$TMP/last.out" || { echo "pg_traffic: the list did not come" >&2; exit 1; }; fi
  echo "$name per request: sends $(per 'sendto|write|sendmsg') receives $(per 'recvfrom|read|recvmsg') waits $(per 'poll|ppoll') parsed $(parsed)"
  echo "$name sent (count, first bytes of each message):"
  sent | cut -c1-200 | sort | uniq -c | sort -rn | head -"${TOP:-12}"
done
