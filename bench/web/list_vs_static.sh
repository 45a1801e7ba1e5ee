#!/usr/bin/env bash
# The document folder list as users load it, against the static floor. A fixture installation
# with a folder of 50 valid documents (and one of 500) and readers who may see them; tovweb
# (--threads 8) and nginx serving the same page as a file (four workers, its own configuration
# in a temporary folder), both pinned to cores 0-3, and wrk on cores 4-5. Three rounds alternate
# the runs; the best requests per second of each are compared. Prints each round and:
#   ratio list_static R               eight sessions (one per wrk connection) over nginx; goal R <= 2
#   ratio list_static_one_session R   eight connections sharing one session, for the record
#   ratio list_static_pg R            eight sessions with the data and the sessions on PostgreSQL; goal <= 3
#   (each round's cpu_us_pg and server_us_pg: the CPU per request of that tovweb and of the
#   PostgreSQL server's processes that serve its connections)
#   growth list_500 G                 tovweb's CPU per request for 500 documents over that for 50; goal <= 10
#   p99_ms M                          99th percentile latency with 64 sessions on the 50-row list; goal <= 50
#   rss_per_session_kb K              resident memory per logged-on session with 1,000 open; goal <= 200
# PostgreSQL is taken from SORVANI_PG_HOST/PORT/USER (source the server's environment first);
# without it the PostgreSQL figure is left out. With --perf FILE the script records a perf
# profile of tovweb under the eight sessions' load into FILE and ends (bench/web/README.md);
# --perf-pg FILE does the same for the tovweb whose data and sessions are on PostgreSQL
# (PERF_FREQ samples a second, default 97).
# Usage: bench/web/list_vs_static.sh BUILD [--perf FILE | --perf-pg FILE]
set -euo pipefail
BUILD="$(cd "${1:?usage: list_vs_static.sh BUILD [--perf FILE | --perf-pg FILE]}" && pwd)"
PERF_FILE=""
PERF_PG=""
if [ "${2:-}" = "--perf" ]; then PERF_FILE="$(realpath -m "${3:?--perf needs a file}")"; fi
if [ "${2:-}" = "--perf-pg" ]; then PERF_PG="$(realpath -m "${3:?--perf-pg needs a file}")"; fi
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in wrk nginx curl taskset; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || { echo "list_vs_static: $tool is missing (scripts/deps.sh)" >&2; exit 1; }
done
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"
# Other cores for a run beside another on the same machine: BENCH_SERVER_CORES, BENCH_LOAD_CORES.
CORES_SERVER="${BENCH_SERVER_CORES:-0-3}"
CORES_LOAD="${BENCH_LOAD_CORES:-4-5}"
DURATION="${BENCH_DURATION:-5s}"
SESSIONS=1000

TMP="$(mktemp -d /tmp/sorvani-bench-web.XXXXXX)"
PIDS=()
PG_DATABASES=()
export SORVANI_RESOURCES="$SOURCE/resources"

source "$SOURCE/bench/web/common.sh"
trap end_bench EXIT

# The wrk script that gives each thread (one connection each) its own cookie: cookies FILE COOKIE...
cookies() {
  local file="$1"
  shift
  {
    printf 'local cookies = {'
    for c in "$@"; do printf '"%s",' "$c"; done
    printf '}\nlocal n = 0\nfunction setup(thread)\n  n = n + 1\n  thread:set("cookie", cookies[(n - 1) %% #cookies + 1])\nend\n'
    printf 'function request()\n  return wrk.format(nil, nil, { Cookie = cookie })\nend\n'
  } >"$file"
}

# wrk against a URL: load CONNECTIONS SCRIPT URL [ARGS]; prints wrk's report.
load() {
  local c="$1" script="$2" url="$3"
  shift 3
  taskset -c "$CORES_LOAD" wrk -t"$c" -c"$c" -d"$DURATION" ${script:+-s "$script"} "$@" "$url"
}
rps() { awk '/Requests\/sec/ { print $2 }'; }
requests() { awk '/requests in/ { print $1 }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (b > a) ? b : a }'; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ { print $2 }' "/proc/$1/status"; }

# ---- SQLite: the installation, the two folders, eight readers.
PREFIX="$TMP/sorvani"
SETTINGS="$TMP/settings"
install "$PREFIX" "$SETTINGS"
FOLDER="$("$BUILD/bin/web_list_fixture" "$PREFIX" 50 --readers 8)"
FOLDER500="$("$BUILD/bin/web_list_fixture" "$PREFIX" 500 --folder "All procedures")"
start_tovweb "$SETTINGS" "$TMP/tovweb.out"
SQLITE_PID="$TOVWEB_PID"
SQLITE_URL="$URL"
SESSION_COOKIES=()
for i in $(seq 1 8); do SESSION_COOKIES+=("$(logon "$SQLITE_URL" "reader$i" Standard)"); done
cookies "$TMP/eight.lua" "${SESSION_COOKIES[@]}"
cookies "$TMP/one.lua" "${SESSION_COOKIES[0]}"
LIST="${SQLITE_URL}default.asp?WCI=Online&WCE=${FOLDER}&WP=DL"
LIST500="${SQLITE_URL}default.asp?WCI=Online&WCE=${FOLDER500}&WP=DL"
mkdir -p "$TMP/www"
curl -s -H "Cookie: ${SESSION_COOKIES[0]}" -o "$TMP/www/list.html" "$LIST"
ROWS="$(grep -o 'class="Odd"\|class="even"' "$TMP/www/list.html" | wc -l)"
grep -q "Procedure" "$TMP/www/list.html" && [ "$ROWS" -gt 0 ] || { echo "list_vs_static: the list page did not come" >&2; exit 1; }
echo "page $(wc -c <"$TMP/www/list.html") bytes, $ROWS rows"

# Records tovweb under the eight sessions' load: profile PID SCRIPT URL FILE.
profile() {
  taskset -c "$CORES_LOAD" wrk -t8 -c8 -d15s -s "$2" "$3" >"$TMP/wrk-perf.out" &
  local wrk=$!
  sleep 2
  # DWARF unwinding also walks the system libraries, which keep no frame pointers.
  perf record --call-graph dwarf,16384 -F "${PERF_FREQ:-97}" -p "$1" -o "$4" -- sleep 8 >/dev/null 2>&1
  wait "$wrk"
  rps <"$TMP/wrk-perf.out" | sed 's/^/requests per second under perf: /'
  echo "profile in $4: perf report -i $4 --no-children"
}
if [ -n "$PERF_FILE" ]; then
  profile "$SQLITE_PID" "$TMP/eight.lua" "$LIST" "$PERF_FILE"
  exit 0
fi

# ---- PostgreSQL: the data database and the session store on the server.
PG=""
if [ -n "${SORVANI_PG_HOST:-}" ] && command -v createdb >/dev/null 2>&1; then
  PG_DATA="sorvani_bench_web_$$"
  PG_STORE="sorvani_bench_web_store_$$"
  if createdb -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" "$PG_DATA" &&
    createdb -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" "$PG_STORE"; then
    PG_DATABASES+=("$PG_DATA" "$PG_STORE")
    pg_cs() { printf 'Provider=PostgreSQL;Host=%s;Port=%s;Database=%s;User ID=%s;Password=%s' \
      "$SORVANI_PG_HOST" "$SORVANI_PG_PORT" "$1" "$SORVANI_PG_USER" "${SORVANI_PG_PASSWORD:-}"; }
    PG_PREFIX="$TMP/sorvani-pg"
    PG_SETTINGS="$TMP/settings-pg"
    install "$PG_PREFIX" "$PG_SETTINGS" "SQLServer=1\nSQLServerName=$SORVANI_PG_HOST:$SORVANI_PG_PORT\nSQLServerUserName=$SORVANI_PG_USER\nSQLServerUserPassword=${SORVANI_PG_PASSWORD:-}\nWebSessionStore=\"$(pg_cs "$PG_STORE")\"\n"
    SORVANI_SETTINGS_DIR="$PG_SETTINGS" "$BUILD/bin/sorvani-createdb" create data "$(pg_cs "$PG_DATA")" >/dev/null
    PG_FOLDER="$("$BUILD/bin/web_list_fixture" "$PG_PREFIX" 50 --readers 8 --data "$(pg_cs "$PG_DATA")")"
    start_tovweb "$PG_SETTINGS" "$TMP/tovweb-pg.out"
    PG_PID="$TOVWEB_PID"
    PG_URL="$URL"
    PG_COOKIES=()
    for i in $(seq 1 8); do PG_COOKIES+=("$(logon "$PG_URL" "reader$i" "$PG_DATA")"); done
    cookies "$TMP/eight-pg.lua" "${PG_COOKIES[@]}"
    PG_LIST="${PG_URL}default.asp?WCI=Online&WCE=${PG_FOLDER}&WP=DL"
    curl -s -H "Cookie: ${PG_COOKIES[0]}" -o "$TMP/list-pg.html" "$PG_LIST"
    grep -q "Procedure" "$TMP/list-pg.html" && PG=1 || echo "list_vs_static: the PostgreSQL list did not come" >&2
  fi
fi
if [ -n "$PERF_PG" ]; then
  [ -n "$PG" ] || { echo "list_vs_static: --perf-pg needs the PostgreSQL server" >&2; exit 1; }
  profile "$TOVWEB_PID" "$TMP/eight-pg.lua" "$PG_LIST" "$PERF_PG"
  exit 0
fi

# ---- nginx serving the saved page, with a configuration of its own (its workers, run by
# root, take another user, who must be able to read the page).
chmod 755 "$TMP" "$TMP/www"
chmod 644 "$TMP/www/list.html"
NGINX_PORT="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
mkdir -p "$TMP/nginx/logs"
cat >"$TMP/nginx/nginx.conf" <<CONF
worker_processes 4;
pid $TMP/nginx/nginx.pid;
error_log $TMP/nginx/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 100000;
  types { text/html html; }
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $TMP/www;
  }
}
CONF
taskset -c "$CORES_SERVER" "$NGINX" -p "$TMP/nginx" -c "$TMP/nginx/nginx.conf" -g 'daemon off;' &
PIDS+=($!)
sleep 0.5
STATIC="http://127.0.0.1:$NGINX_PORT/list.html"
curl -sf -o /dev/null "$STATIC" || { echo "list_vs_static: nginx did not start" >&2; exit 1; }

# The CPU ticks of the PostgreSQL server's processes that serve the PostgreSQL tovweb's
# connections (the server runs on this machine; 0 when its processes cannot be read).
server_ticks() {
  local pids
  pids="$(psql -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" -d "$PG_DATA" -Atc \
    "SELECT pid FROM pg_stat_activity WHERE datname IN ('$PG_DATA', '$PG_STORE') AND pid <> pg_backend_pid()" 2>/dev/null || true)"
  local sum=0 t
  for pid in $pids; do
    t="$(cpu_ticks "$pid" 2>/dev/null || true)"
    sum=$(( sum + ${t:-0} ))
  done
  echo "$sum"
}

# ---- the rounds
best_list=0 best_one=0 best_pg=0 best_static=0
cpu50=0 cpu500=0
for round in 1 2 3; do
  before="$(cpu_ticks "$SQLITE_PID")"
  out="$(load 8 "$TMP/eight.lua" "$LIST")"
  l="$(rps <<<"$out")"
  n="$(requests <<<"$out")"
  c50="$(awk -v t="$(( $(cpu_ticks "$SQLITE_PID") - before ))" -v n="$n" 'BEGIN { print (n > 0) ? t * 10000 / n : 0 }')"
  o="$(load 8 "$TMP/one.lua" "$LIST" | rps)"
  before="$(cpu_ticks "$SQLITE_PID")"
  out="$(load 8 "$TMP/eight.lua" "$LIST500")"
  n="$(requests <<<"$out")"
  c500="$(awk -v t="$(( $(cpu_ticks "$SQLITE_PID") - before ))" -v n="$n" 'BEGIN { print (n > 0) ? t * 10000 / n : 0 }')"
  p="-" cpg="-" spg="-"
  if [ -n "$PG" ]; then
    before="$(cpu_ticks "$PG_PID")"
    server_before="$(server_ticks)"
    out="$(load 8 "$TMP/eight-pg.lua" "$PG_LIST")"
    p="$(rps <<<"$out")"
    n="$(requests <<<"$out")"
    cpg="$(awk -v t="$(( $(cpu_ticks "$PG_PID") - before ))" -v n="$n" 'BEGIN { print (n > 0) ? t * 10000 / n : 0 }')"
    spg="$(awk -v t="$(( $(server_ticks) - server_before ))" -v n="$n" 'BEGIN { print (n > 0) ? t * 10000 / n : 0 }')"
    best_pg="$(best "$best_pg" "$p")"
  fi
  s="$(load 8 "" "$STATIC" | rps)"
  echo "round $round list $l one_session $o pg $p static $s cpu_us_50 $c50 cpu_us_500 $c500 cpu_us_pg $cpg server_us_pg $spg"
  best_list="$(best "$best_list" "$l")"
  best_one="$(best "$best_one" "$o")"
  best_static="$(best "$best_static" "$s")"
  # The lowest CPU per request of the rounds (the least disturbed by the rest of the machine).
  cpu50="$(awk -v a="$cpu50" -v b="$c50" 'BEGIN { print (a == 0 || b < a) ? b : a }')"
  cpu500="$(awk -v a="$cpu500" -v b="$c500" 'BEGIN { print (a == 0 || b < a) ? b : a }')"
done
echo "best list $best_list one_session $best_one pg $best_pg static $best_static (requests/s)"
echo "cpu per request: 50 rows $cpu50 us, 500 rows $cpu500 us"

# ---- latency with 64 sessions: eight per reader.
LATENCY_COOKIES=()
for i in $(seq 1 8); do
  for _ in $(seq 1 8); do LATENCY_COOKIES+=("$(logon "$SQLITE_URL" "reader$i" Standard)"); done
done
cookies "$TMP/sixtyfour.lua" "${LATENCY_COOKIES[@]}"
P99="$(load 64 "$TMP/sixtyfour.lua" "$LIST" --latency | awk '$1 == "99%" { v = $2; if (v ~ /us$/) { sub(/us$/, "", v); v /= 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v) } else if (v ~ /s$/) { sub(/s$/, "", v); v *= 1000 } print v }')"

# ---- resident memory per logged-on session: 1,000 sessions, each of which has shown the list,
# in a process of their own that has served one session before.
kill "$SQLITE_PID" && wait "$SQLITE_PID" 2>/dev/null || true
start_tovweb "$SETTINGS" "$TMP/tovweb-rss.out"
SQLITE_PID="$TOVWEB_PID"
SQLITE_URL="$URL"
LIST="${SQLITE_URL}default.asp?WCI=Online&WCE=${FOLDER}&WP=DL"
curl -s -o /dev/null -H "Cookie: $(logon "$SQLITE_URL" reader1 Standard)" "$LIST"
rss_before="$(rss_kb "$SQLITE_PID")"
open_sessions() {
  for i in $(seq "$1" 4 "$SESSIONS"); do
    c="$(logon "$SQLITE_URL" "reader$(( i % 8 + 1 ))" Standard)"
    curl -s -o /dev/null -H "Cookie: $c" "$LIST"
  done
}
LANES=()
for lane in 1 2 3 4; do
  open_sessions "$lane" &
  LANES+=($!)
done
wait "${LANES[@]}"
rss_after="$(rss_kb "$SQLITE_PID")"

echo "load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
awk -v l="$best_list" -v s="$best_static" 'BEGIN { printf "ratio list_static %.2f\n", (l > 0) ? s / l : 0 }'
awk -v l="$best_one" -v s="$best_static" 'BEGIN { printf "ratio list_static_one_session %.2f\n", (l > 0) ? s / l : 0 }'
[ -n "$PG" ] && awk -v l="$best_pg" -v s="$best_static" 'BEGIN { printf "ratio list_static_pg %.2f\n", (l > 0) ? s / l : 0 }'
awk -v a="$cpu500" -v b="$cpu50" 'BEGIN { printf "growth list_500 %.2f\n", (b > 0) ? a / b : 0 }'
echo "p99_ms $P99"
awk -v a="$rss_after" -v b="$rss_before" -v n="$SESSIONS" 'BEGIN { printf "rss_per_session_kb %.0f\n", (a - b) / n }'
