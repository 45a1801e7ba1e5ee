# What the web benchmarks share: an installation laid out as a new one is, tovweb started over
# it, and a log-on through the form. Sourced; BUILD and TMP are the caller's, and
# TOVWEB_WRAPPER (words) runs tovweb under another program (valgrind); CORES_SERVER and the
# array PIDS (the processes to end) are the caller's too.
# What a script's trap on EXIT does: ends the processes of PIDS, drops the server databases of
# the array PG_DATABASES (the caller's) and removes TMP.
end_bench() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; done
  for db in "${PG_DATABASES[@]}"; do dropdb -h "$SORVANI_PG_HOST" -p "$SORVANI_PG_PORT" -U "$SORVANI_PG_USER" "$db" 2>/dev/null || true; done
  rm -rf "$TMP"
}

# An installation and its configuration, laid out as a new one is: install PREFIX SETTINGS [VALUES]
install() {
  local prefix="$1" settings="$2" extra="${3:-}"
  mkdir -p "$settings/system/Orbenta Solutions"
  printf '[General]\nCurrentConfig=Standard\n\n[Standard]\nDatabase=Standard\nLanguage=en-us\nUser=Admin\nAltSystemDir=%s\n%b' \
    "$prefix" "$extra" >"$settings/system/Orbenta Solutions/Sorvani.ini"
  SORVANI_SETTINGS_DIR="$settings" "$BUILD/bin/sorvani-createdb" install "$prefix" >/dev/null
}

# tovweb over an installation: start_tovweb SETTINGS LOG; sets URL and TOVWEB_PID.
start_tovweb() {
  SORVANI_SETTINGS_DIR="$1" taskset -c "$CORES_SERVER" ${TOVWEB_WRAPPER:-} "$BUILD/bin/tovweb" --port 0 --threads "${TOVWEB_THREADS:-8}" >"$2" 2>&1 &
  TOVWEB_PID=$!
  PIDS+=("$TOVWEB_PID")
  for _ in $(seq 1 "${TOVWEB_START_TENTHS:-100}"); do
    grep -q "listening on" "$2" && break
    sleep 0.1
  done
  URL="$(grep -o 'http://127.0.0.1:[0-9]*/' "$2" | head -1)"
  [ -n "$URL" ] || { cat "$2" >&2; exit 1; }
}

# A log-on through the form: logon URL USER DATABASE; prints "TOVSID=..." of the session.
logon() {
  local jar
  jar="$(mktemp "$TMP/jar.XXXXXX")"
  local token
  token="$(curl -s -c "$jar" "${1}default.asp?WCI=Offline&WCE=0&WP=LP" | grep -o 'name="JXToken" value="[^"]*"' | head -1 | sed 's/.*value="//; s/"$//')"
  curl -s -b "$jar" -c "$jar" -o /dev/null --data-urlencode "JXToken=$token" --data-urlencode "Username=$2" \
    --data-urlencode "PassWord=$2" --data-urlencode "Database=$3" "${1}default.asp?WCI=Offline&WCE=Logon&WP=NL"
  awk '$6 ~ /TOVSID$/ { print $6 "=" $7 }' "$jar" | tail -1
  rm -f "$jar"
}

