#!/usr/bin/env bash
# Builds and runs every test. PostgreSQL tests use the server named by SORVANI_PG_HOST and
# SORVANI_PG_PORT (.ci/run starts one); without it they are skipped, or fail when CI=true.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${SORVANI_BUILD_DIR:-build}"
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(( $(nproc) > 8 ? 8 : $(nproc) ))"
