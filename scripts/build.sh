#!/usr/bin/env bash
# Configures and builds everything (libraries, programs, tests, benchmarks, fuzz targets) in
# ./build, or only the targets named. With SORVANI_SANITIZE=1 the build goes to ./build-asan,
# every object under AddressSanitizer and UndefinedBehaviorSanitizer (undefined behaviour ends
# the program, as a memory fault does). With SORVANI_PROFILE=1 it goes to ./build-prof, with
# frame pointers kept for perf (bench/web/README.md). SORVANI_BUILD_DIR names another folder;
# JOBS caps the parallel jobs.
#
#   scripts/build.sh [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
config=()
if [ "${SORVANI_SANITIZE:-0}" = 1 ]; then
  BUILD_DIR="${SORVANI_BUILD_DIR:-build-asan}"
  san="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  # -O1 and line tables only: the reports keep their stack traces, and the build stays short.
  light="-O1 -g1 -DNDEBUG"
  config=("-DCMAKE_CXX_FLAGS=$san" "-DCMAKE_C_FLAGS=$san"
          "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$light" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$light"
          "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
          "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined")
elif [ "${SORVANI_PROFILE:-0}" = 1 ]; then
  BUILD_DIR="${SORVANI_BUILD_DIR:-build-prof}"
  config=("-DSORVANI_FRAME_POINTERS=ON")
else
  BUILD_DIR="${SORVANI_BUILD_DIR:-build}"
fi
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" "${config[@]}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "${JOBS:-$(nproc)}" "${targets[@]}"
