#!/usr/bin/env bash
# The main job on a fresh machine: install the dependencies, build, and lay out an
# installation with one data database on the embedded engine (SQLite).
# The installation goes to $SORVANI_PREFIX (default: ./install beside this checkout).
set -euo pipefail
cd "$(dirname "$0")/.."
PREFIX="${SORVANI_PREFIX:-$PWD/install}"
bash scripts/deps.sh
bash scripts/build.sh
BUILD_DIR="${SORVANI_BUILD_DIR:-build}"
cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null
# The installation's own configuration, which bin/tov reads when SORVANI_SETTINGS_DIR is not
# set: one configuration "Standard" unless the installation has one already. The layout below
# adds the installation's folder (InstallDir) to the same file.
SETTINGS_FILE="$PREFIX/settings/system/Orbenta Solutions/Sorvani.ini"
if ! grep -qs "^CurrentConfig=" "$SETTINGS_FILE"; then
  mkdir -p "$(dirname "$SETTINGS_FILE")"
  cat > "$SETTINGS_FILE" <<'INI'
[General]
CurrentConfig=Standard

[Standard]
Database=Standard
Language=en-us
User=Admin
INI
  echo "Configuration Standard written to $SETTINGS_FILE"
fi
if [ -x "$PREFIX/bin/sorvani-createdb" ]; then
  "$PREFIX/bin/sorvani-createdb" install "$PREFIX"
else
  mkdir -p "$PREFIX"/{appl,data,help,logs}
  echo "Installation laid out in $PREFIX"
fi
