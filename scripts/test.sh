#!/usr/bin/env bash
# Builds and runs every test. PostgreSQL tests use the server named by SORVANI_PG_HOST and
# SORVANI_PG_PORT (.ci/run starts one); without it they are skipped, or fail when CI=true.
#
#   scripts/test.sh [--sanitize]
#
# --sanitize builds in ./build-asan under AddressSanitizer and UndefinedBehaviorSanitizer
# (scripts/build.sh) and runs the tests there: a memory fault or undefined behaviour fails its
# test (scripts/sanitizers/options.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  --sanitize) export SORVANI_SANITIZE=1 ;;
  "") ;;
  *) sed -n '2,10p' "$0"; exit 2 ;;
esac
bash scripts/build.sh
if [ "${SORVANI_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="${SORVANI_BUILD_DIR:-build-asan}"
  source scripts/sanitizers/options.sh
else
  BUILD_DIR="${SORVANI_BUILD_DIR:-build}"
fi
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(( $(nproc) > 8 ? 8 : $(nproc) ))"
