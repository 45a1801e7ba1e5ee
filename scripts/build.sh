#!/usr/bin/env bash
# Configures and builds everything (libraries, programs, tests, benchmarks) in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${SORVANI_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
