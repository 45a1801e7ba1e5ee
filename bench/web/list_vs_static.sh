#!/usr/bin/env bash
# The document folder list against the static floor: a fixture installation with a folder of 50
# valid documents, tovweb (--threads 8) and nginx serving the same page as a file (four
# workers, its own configuration in a temporary folder), both pinned to cores 0-3, and wrk
# (-t2 -c8 -d5s, keep-alive) on cores 4-5 against each, three alternating rounds. Prints each
# round, the best requests per second of each, and "ratio list_static R" with R = nginx's over
# tovweb's; the goal is R at most 2. Usage: bench/web/list_vs_static.sh BUILD
set -euo pipefail
BUILD="$(cd "${1:?usage: list_vs_static.sh BUILD}" && pwd)"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in wrk nginx curl taskset; do
  command -v "$tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$tool" ] || { echo "list_vs_static: $tool is missing (scripts/deps.sh)" >&2; exit 1; }
done
NGINX="$(command -v nginx || echo /usr/sbin/nginx)"
CORES_SERVER="0-3"
CORES_LOAD="4-5"

TMP="$(mktemp -d /tmp/sorvani-bench-web.XXXXXX)"
TOVWEB_PID=""
NGINX_PID=""
cleanup() {
  [ -n "$TOVWEB_PID" ] && kill "$TOVWEB_PID" 2>/dev/null && wait "$TOVWEB_PID" 2>/dev/null || true
  [ -n "$NGINX_PID" ] && kill "$NGINX_PID" 2>/dev/null && wait "$NGINX_PID" 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

# The installation and its configuration, laid out as a new one is.
PREFIX="$TMP/sorvani"
export SORVANI_SETTINGS_DIR="$TMP/settings"
export SORVANI_RESOURCES="$SOURCE/resources"
mkdir -p "$SORVANI_SETTINGS_DIR/system/Orbenta Solutions"
printf '[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=Standard\nLanguage=en-us\nUser=Admin\nAltSystemDir=%s\n' \
  "$PREFIX" >"$SORVANI_SETTINGS_DIR/system/Orbenta Solutions/Sorvani.ini"
"$BUILD/bin/sorvani-createdb" install "$PREFIX" >/dev/null
FOLDER="$("$BUILD/bin/web_list_fixture" "$PREFIX" 50)"

# tovweb on a free port, and a session logged on as Admin.
taskset -c "$CORES_SERVER" "$BUILD/bin/tovweb" --port 0 --threads 8 >"$TMP/tovweb.out" 2>&1 &
TOVWEB_PID=$!
for _ in $(seq 1 100); do
  grep -q "listening on" "$TMP/tovweb.out" && break
  sleep 0.1
done
TOVWEB_URL="$(grep -o 'http://127.0.0.1:[0-9]*/' "$TMP/tovweb.out" | head -1)"
[ -n "$TOVWEB_URL" ] || { cat "$TMP/tovweb.out" >&2; exit 1; }
JAR="$TMP/cookies"
TOKEN="$(curl -s -c "$JAR" "${TOVWEB_URL}default.asp?WCI=Offline&WCE=0&WP=LP" | grep -o 'name="JXToken" value="[^"]*"' | head -1 | sed 's/.*value="//; s/"$//')"
curl -s -b "$JAR" -c "$JAR" -o /dev/null --data-urlencode "JXToken=$TOKEN" --data-urlencode "Username=Admin" \
  --data-urlencode "PassWord=Admin" --data-urlencode "Database=Standard" \
  "${TOVWEB_URL}default.asp?WCI=Offline&WCE=Logon&WP=NL"
COOKIE="$(awk '$6 ~ /TOVSID$/ { print $6 "=" $7 }' "$JAR" | tail -1)"
LIST="${TOVWEB_URL}default.asp?WCI=Online&WCE=${FOLDER}&WP=DL"
mkdir -p "$TMP/www"
curl -s -H "Cookie: $COOKIE" -o "$TMP/www/list.html" "$LIST"
ROWS="$(grep -o 'class="Odd"\|class="even"' "$TMP/www/list.html" | wc -l)"
grep -q "Procedure" "$TMP/www/list.html" && [ "$ROWS" -gt 0 ] || { echo "list_vs_static: the list page did not come" >&2; exit 1; }
echo "page $(wc -c <"$TMP/www/list.html") bytes"

# nginx serving the saved page, with a configuration of its own (its workers, run by root,
# take another user, who must be able to read the page).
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
NGINX_PID=$!
sleep 0.5
curl -sf -o /dev/null "http://127.0.0.1:$NGINX_PORT/list.html" || { echo "list_vs_static: nginx did not start" >&2; exit 1; }

rps() { awk '/Requests\/sec/ { print $2 }'; }
best_list=0
best_static=0
for round in 1 2 3; do
  l="$(taskset -c "$CORES_LOAD" wrk -t2 -c8 -d5s -H "Cookie: $COOKIE" "$LIST" | rps)"
  s="$(taskset -c "$CORES_LOAD" wrk -t2 -c8 -d5s "http://127.0.0.1:$NGINX_PORT/list.html" | rps)"
  echo "round $round list $l static $s"
  best_list="$(awk -v a="$best_list" -v b="$l" 'BEGIN { print (b > a) ? b : a }')"
  best_static="$(awk -v a="$best_static" -v b="$s" 'BEGIN { print (b > a) ? b : a }')"
done
echo "best list $best_list static $best_static"
awk -v l="$best_list" -v s="$best_static" 'BEGIN { printf "ratio list_static %.2f\n", (l > 0) ? s / l : 0 }'
