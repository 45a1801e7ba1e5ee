#!/usr/bin/env bash
# Several tovweb processes behind nginx on PostgreSQL (the data and the sessions there): sixteen
# logged-on readers walk the start page, a folder of 50 documents, a document's detail page and
# its file (bench/web/walk.lua) through nginx in front of 1, 2 and 4 processes, and against
# nginx serving the same four answers as files, the floor. Each process runs --threads 4 on a
# core of its own (4, 5, 6, 7; BENCH_PROCESS_CORES cores each from core 4 on), nginx on 0-1, wrk
# on 2-3, so that a process more brings the cores a second machine would; PostgreSQL's server is
# not pinned. Prints per run:
#   processes N warm-up walk rps R p50_ms A p95_ms B errors E   (BENCH_WARMUP, default 2s)
#   processes N walk rps R p50_ms A p95_ms B errors E
#   processes N cpu tovweb_cores C tovweb_us_per_request U server_cores C server_us_per_request U proxy_cores C
#     (the CPU of the processes, of PostgreSQL's server when SORVANI_PG_DIR names it, of nginx)
#   static walk rps R p50_ms A p95_ms B errors E
#   scaling processes_4_over_1 S
# BENCH_READERS sets the number of readers (one wrk connection and thread each, default 16).
# PostgreSQL is taken from SORVANI_PG_HOST/PORT/USER (source the server's environment first).
# With --perf FILE the script runs 4 processes only (PERF_PROCESSES others) and records a perf
# profile of all of them under the walk into FILE (with PERF_EVENTS, perf's -e, for instance the
# scheduler's switches to see where they wait; PERF_FREQ samples a second, default 97), and
# ends (bench/web/README.md).
# Usage: bench/web/processes.sh BUILD [--perf FILE]
set -euo pipefail
BUILD="$(cd "${1:?usage: processes.sh BUILD [--perf FILE]}" && pwd)"
PERF_FILE=""
if [ "${2:-}" = "--perf" ]; then PERF_FILE="$(realpath -m "${3:?--perf needs a file}")"; fi
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in wrk nginx curl taskset createdb; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || { echo "processes: $tool is missing (scripts/deps.sh)" >&2; exit 1; }
done
[ -n "${SORVANI_PG_HOST:-}" ] || { echo "processes: SORVANI_PG_HOST is not set (source the server's environment)" >&2; exit 1; }
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"
CORES_PROXY="0-1"
CORES_LOAD="2-3"
# The cores of process I (1-4): BENCH_PROCESS_CORES each (default 1), from core 4 on.
PROCESS_CORES="${BENCH_PROCESS_CORES:-1}"
cores_of() { echo "$((4 + PROCESS_CORES * ($1 - 1)))-$((3 + PROCESS_CORES * $1))"; }
READERS="${BENCH_READERS:-16}"
DURATION="${BENCH_DURATION:-5s}"
WARMUP="${BENCH_WARMUP:-2s}"
PGARGS=(-h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER")

TMP="$(mktemp -d /tmp/sorvani-bench-processes.XXXXXX)"
PIDS=()
PG_DATA="sorvani_bench_proc_$$"
PG_STORE="sorvani_bench_proc_store_$$"
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  dropdb "${PGARGS[@]}" "$PG_DATA" 2>/dev/null || true
  dropdb "${PGARGS[@]}" "$PG_STORE" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT
export SORVANI_RESOURCES="$SOURCE/resources"
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pg_cs() { printf 'Provider=PostgreSQL;Host=%s;Port=%s;Database=%s;User ID=%s;Password=%s' \
  "$SORVANI_PG_HOST" "$SORVANI_PG_PORT" "$1" "$SORVANI_PG_USER" "${SORVANI_PG_PASSWORD:-}"; }

# ---- the installation: data and sessions on PostgreSQL, nginx the trusted proxy.
createdb "${PGARGS[@]}" "$PG_DATA"
createdb "${PGARGS[@]}" "$PG_STORE"
PREFIX="$TMP/sorvani"
SETTINGS="$TMP/settings"
mkdir -p "$SETTINGS/system/Orbenta Solutions"
printf '[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=Standard\nLanguage=en-us\nUser=Admin\nAltSystemDir=%s\nSQLServer=1\nSQLServerName=%s:%s\nSQLServerUserName=%s\nSQLServerUserPassword=%s\nWebSessionStore="%s"\nWebTrustedProxies=127.0.0.1\n' \
  "$PREFIX" "$SORVANI_PG_HOST" "$SORVANI_PG_PORT" "$SORVANI_PG_USER" "${SORVANI_PG_PASSWORD:-}" "$(pg_cs "$PG_STORE")" \
  >"$SETTINGS/system/Orbenta Solutions/Sorvani.ini"
SORVANI_SETTINGS_DIR="$SETTINGS" "$BUILD/bin/sorvani-createdb" install "$PREFIX" >/dev/null
SORVANI_SETTINGS_DIR="$SETTINGS" "$BUILD/bin/sorvani-createdb" create data "$(pg_cs "$PG_DATA")" >/dev/null
FOLDER="$("$BUILD/bin/web_list_fixture" "$PREFIX" 50 --readers "$READERS" --data "$(pg_cs "$PG_DATA")")"
DOCUMENTS="$PREFIX/data/$PG_DATA/documents"
mkdir -p "$DOCUMENTS"
head -c 20000 /dev/urandom >"$DOCUMENTS/procedure-1.pdf"

# ---- tovweb processes and nginx in front of them: start N; sets URL (nginx's).
start() {
  local n="$1" upstream="" port
  for i in $(seq 1 "$n"); do
    port="$(free_port)"
    SORVANI_SETTINGS_DIR="$SETTINGS" taskset -c "$(cores_of "$i")" "$BUILD/bin/tovweb" --port "$port" --threads 4 \
      >"$TMP/tovweb-$n-$i.out" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 1 100); do grep -q "listening on" "$TMP/tovweb-$n-$i.out" && break; sleep 0.1; done
    grep -q "listening on" "$TMP/tovweb-$n-$i.out" || { cat "$TMP/tovweb-$n-$i.out" >&2; exit 1; }
    upstream+="    server 127.0.0.1:$port;"$'\n'
  done
  proxy "$upstream" ""
}
# nginx with its own configuration: proxy UPSTREAM-SERVERS ROOT (ROOT: serve files instead).
proxy() {
  local port
  port="$(free_port)"
  mkdir -p "$TMP/nginx-$port/logs"
  local site upstream=""
  [ -n "$1" ] && upstream="upstream sorvani { $1 keepalive 32; }"
  if [ -n "$2" ]; then
    site="root $2; default_type text/html;"
  else
    site="location / { proxy_pass http://sorvani; proxy_http_version 1.1; proxy_set_header Connection \"\"; proxy_set_header Host \$host; proxy_set_header X-Forwarded-For \$remote_addr; proxy_set_header X-Forwarded-Proto http; }"
  fi
  cat >"$TMP/nginx-$port/nginx.conf" <<CONF
worker_processes 2;
pid $TMP/nginx-$port/nginx.pid;
error_log $TMP/nginx-$port/logs/error.log;
events { worker_connections 1024; }
http {
  access_log off;
  keepalive_requests 100000;
  $upstream
  server { listen 127.0.0.1:$port; $site }
}
CONF
  taskset -c "$CORES_PROXY" "$NGINX" -p "$TMP/nginx-$port" -c "$TMP/nginx-$port/nginx.conf" -g 'daemon off;' &
  PIDS+=($!)
  NGINX_PID=$!
  URL="http://127.0.0.1:$port/"
  for _ in $(seq 1 50); do curl -s -o /dev/null "$URL" && break; sleep 0.1; done
}
stop() { for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done; PIDS=(); }

logon() {
  local jar token
  jar="$(mktemp "$TMP/jar.XXXXXX")"
  token="$(curl -s -c "$jar" "${1}default.asp?WCI=Offline&WCE=0&WP=LP" | grep -o 'name="JXToken" value="[^"]*"' | head -1 | sed 's/.*value="//; s/"$//')"
  curl -s -b "$jar" -c "$jar" -o /dev/null --data-urlencode "JXToken=$token" --data-urlencode "Username=$2" \
    --data-urlencode "PassWord=$2" --data-urlencode "Database=$PG_DATA" "${1}default.asp?WCI=Offline&WCE=Logon&WP=NL"
  awk '$6 ~ /TOVSID$/ { print $6 "=" $7 }' "$jar" | tail -1
  rm -f "$jar"
}

walk() {
  WALK_COOKIES="$1" WALK_PATHS="$2" taskset -c "$CORES_LOAD" wrk -t"$READERS" -c"$READERS" -d"$DURATION" -s "$SOURCE/bench/web/walk.lua" "$3" |
    grep '^walk'
}

# The CPU time (clock ticks) the given processes have used.
# A process that has ended counts nothing.
cpu_ticks() {
  local p
  for p in "$@"; do cat "/proc/$p/stat" 2>/dev/null || true; done | awk '{ sum += $14 + $15 } END { print sum + 0 }'
}
# The PostgreSQL server's processes (of SORVANI_PG_DIR's server, when it is given); their CPU
# is that of the walk's statements, the server serving no one else.
server_backends() {
  local pid
  [ -n "${SORVANI_PG_DIR:-}" ] && [ -r "$SORVANI_PG_DIR/data/postmaster.pid" ] || return 0
  pid="$(head -1 "$SORVANI_PG_DIR/data/postmaster.pid")"
  pgrep -P "$pid" || true
}
declare -A RPS
COUNTS="1 2 4"
[ -n "$PERF_FILE" ] && COUNTS="${PERF_PROCESSES:-4}"
for n in $COUNTS; do
  start "$n"
  TOVWEBS=("${PIDS[@]:0:$n}")
  COOKIES=""
  for i in $(seq 1 "$READERS"); do COOKIES+="$(logon "$URL" "reader$i") "; done
  FIRST="${COOKIES%% *}"
  LIST="/default.asp?WCI=Online&WCE=$FOLDER&WP=DL"
  if [ -z "${DOC:-}" ]; then
    DOC="$(curl -s -H "Cookie: $FIRST" "${URL}${LIST#/}" | grep -o 'WCE=[0-9]*&amp;WP=DD' | head -1 | sed 's/WCE=//; s/&amp;WP=DD//')"
    [ -n "$DOC" ] || { echo "processes: the list page did not come" >&2; exit 1; }
    # The first document of the list is the one whose file is there.
    psql "${PGARGS[@]}" -q -d "$PG_DATA" -c "UPDATE TOVDocument SET DocumentFile = 'procedure-1.pdf' WHERE SeqNumber = $DOC" >/dev/null
  fi
  PATHS="/default.asp?WCI=Online&WCE=0&WP=NL $LIST /default.asp?WCI=Online&WCE=$DOC&WP=DD /data/$PG_DATA/documents/procedure-1.pdf?DOC=$DOC"
  [ "$(curl -s -o /dev/null -w '%{http_code}' -H "Cookie: $FIRST" "${URL}data/$PG_DATA/documents/procedure-1.pdf?DOC=$DOC")" = 200 ] ||
    { echo "processes: the document's file did not come" >&2; exit 1; }
  if [ "$n" = 1 ]; then
    # The floor: the same four answers as files.
    mkdir -p "$TMP/www/data/$PG_DATA/documents"
    chmod -R a+rX "$TMP"
    i=0
    for p in $PATHS; do
      i=$((i + 1))
      curl -s -H "Cookie: $FIRST" -o "$TMP/www/page$i" "${URL}${p#/}"
    done
    STATIC_PATHS="/page1 /page2 /page3 /page4"
  fi
  if [ -n "$PERF_FILE" ]; then
    DURATION=15s
    walk "$COOKIES" "$PATHS" "$URL" >"$TMP/walk-perf.out" &
    WALK=$!
    sleep 2
    # DWARF unwinding also walks the system libraries, which keep no frame pointers.
    perf record ${PERF_EVENTS:+-e "$PERF_EVENTS"} --call-graph dwarf,16384 -F "${PERF_FREQ:-97}" \
      -p "$(IFS=,; echo "${TOVWEBS[*]}")" -o "$PERF_FILE" -- sleep 8 >/dev/null 2>&1
    wait "$WALK"
    echo "under perf: $(cat "$TMP/walk-perf.out")"
    echo "profile in $PERF_FILE: perf report -i $PERF_FILE --no-children"
    stop
    exit 0
  fi
  # Each process's first answers to each session build what it keeps (the catalogue, the
  # templates, the user's menus and modules): some 20-400 ms each, all at once at a run's start.
  # wrk corrects its latencies for the requests such a wait held back, so a dozen of them make
  # the whole p95; the warm-up walk takes them first, and its figures are printed apart.
  echo "processes $n warm-up $(DURATION="$WARMUP" walk "$COOKIES" "$PATHS" "$URL")"
  before="$(cpu_ticks "${TOVWEBS[@]}")"
  mapfile -t BACKENDS < <(server_backends)
  pg_before="$(cpu_ticks "${BACKENDS[@]}")"
  mapfile -t WORKERS < <(pgrep -P "$NGINX_PID" || true)
  proxy_before="$(cpu_ticks "${WORKERS[@]}")"
  line="$(walk "$COOKIES" "$PATHS" "$URL")"
  after="$(cpu_ticks "${TOVWEBS[@]}")"
  pg_after="$(cpu_ticks "${BACKENDS[@]}")"
  proxy_after="$(cpu_ticks "${WORKERS[@]}")"
  echo "processes $n $line"
  rps="$(awk '{ print $3 }' <<<"$line")"
  RPS[$n]="$rps"
  awk -v t="$((after - before))" -v s="$((pg_after - pg_before))" -v x="$((proxy_after - proxy_before))" -v hz="$(getconf CLK_TCK)" -v d="${DURATION%s}" \
    -v r="$rps" -v n="$n" 'BEGIN { printf "processes %d cpu tovweb_cores %.2f tovweb_us_per_request %.0f server_cores %.2f server_us_per_request %.0f proxy_cores %.2f\n",
      n, t / hz / d, t / hz / (r * d) * 1e6, s / hz / d, s / hz / (r * d) * 1e6, x / hz / d }'
  stop
done
chmod -R a+rX "$TMP"
proxy "" "$TMP/www"
echo "static $(walk "x" "$STATIC_PATHS" "$URL")"
awk -v a="${RPS[1]}" -v b="${RPS[4]}" 'BEGIN { printf "scaling processes_4_over_1 %.2f\n", b / a }'
echo "load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
