#!/usr/bin/env bash
# The instructions one request of the folder list runs (50 valid documents, one logged-on
# reader), counted by callgrind: repeatable on a busy machine, where the wall-clock figures are
# not. tovweb runs under valgrind; after a few requests the counts are zeroed, N requests are
# sent, and the total over N is printed:
#   instructions per request I
# With OUT the profile is kept there (OUT.1), for callgrind_annotate --inclusive=yes OUT.1.
# Usage: bench/web/instructions.sh BUILD [N] [OUT]
set -euo pipefail
BUILD="$(cd "${1:?usage: instructions.sh BUILD [N] [OUT]}" && pwd)"
N="${2:-20}"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
command -v valgrind >/dev/null 2>&1 || { echo "instructions: valgrind is missing" >&2; exit 1; }
TMP="$(mktemp -d /tmp/sorvani-bench-instructions.XXXXXX)"
OUT="${3:-$TMP/callgrind.out}"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  rm -rf "$TMP"
}
trap cleanup EXIT
export SORVANI_RESOURCES="$SOURCE/resources"
CORES_SERVER="0-$(( $(nproc) - 1 ))"
source "$SOURCE/bench/web/common.sh"

install "$TMP/sorvani" "$TMP/settings"
FOLDER="$("$BUILD/bin/web_list_fixture" "$TMP/sorvani" 50 --readers 8)"
rm -f "$OUT" "$OUT".*
# Two threads, each of which has served a few requests before the count (its first opens its
# connections and reads the schema).
TOVWEB_WRAPPER="valgrind --tool=callgrind --callgrind-out-file=$OUT" TOVWEB_START_TENTHS=1200 TOVWEB_THREADS=2 \
  start_tovweb "$TMP/settings" "$TMP/tovweb.out"
COOKIE="$(logon "$URL" reader1 Standard)"
LIST="${URL}default.asp?WCI=Online&WCE=${FOLDER}&WP=DL"
for _ in 1 2 3 4 5 6; do curl -s -o "$TMP/list.html" -H "Cookie: $COOKIE" "$LIST"; done
grep -q "Procedure" "$TMP/list.html" || { echo "instructions: the list page did not come" >&2; exit 1; }
callgrind_control -z "$TOVWEB_PID" >/dev/null
for _ in $(seq 1 "$N"); do curl -s -o /dev/null -H "Cookie: $COOKIE" "$LIST"; done
callgrind_control -d "$TOVWEB_PID" >/dev/null
for _ in $(seq 1 100); do [ -s "$OUT.1" ] && break; sleep 0.1; done
awk -v n="$N" '/^totals:/ { printf "instructions per request %d\n", $2 / n; exit }' "$OUT.1"
