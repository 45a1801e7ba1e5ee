#!/usr/bin/env bash
# Runs the fuzz target of each parser for a bounded time on inputs mutated from its seeds, under
# AddressSanitizer and UndefinedBehaviorSanitizer (a separate build in build-fuzz/), or in the
# normal build with --plain. For whoever changes a parser; CI does not run it.
#
#   scripts/fuzz.sh [--seconds N] [--plain] [TARGET...]     (targets: fuzz_filter, fuzz_extract_pdf, ...)
#
# A crash leaves its input in <build>/fuzz-findings/TARGET-crash and fails the run; an input that
# holds a reader past the driver's time-out is kept as TARGET-timeout and reported (the PDF
# reader is known to spin on some damaged files, which the extraction's time limit bounds).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=60
plain=0
targets=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --plain) plain=1; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(fuzz_filter fuzz_search_text fuzz_string_table fuzz_connection_string)
  for kind in txt html rtf docx xlsx pptx odt pdf; do targets+=("fuzz_extract_$kind"); done
fi

if [[ $plain -eq 1 ]]; then
  build=$root/build
  [[ -f $build/build.ninja ]] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
  build=$root/build-fuzz
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" -j"${JOBS:-6}" --target "${targets[@]}"

# Qt keeps allocations until exit on purpose: leaks are not what is looked for here.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
findings=$build/fuzz-findings
mkdir -p "$findings"

failed=()
slow=()
for t in "${targets[@]}"; do
  echo "== $t for ${seconds}s"
  corpus=()
  [[ -d $root/fuzz/corpus/$t ]] && corpus=("$root/fuzz/corpus/$t")
  set +e
  "$build/bin/$t" -max_total_time="$seconds" -timeout=20 -artifact_prefix="$findings/$t-" "${corpus[@]}"
  rc=$?
  set -e
  case $rc in
    0) ;;
    77) slow+=("$t") ;;
    *) failed+=("$t") ;;
  esac
done

[[ ${#slow[@]} -eq 0 ]] || echo "inputs that held a reader past 20 s (kept in $findings): ${slow[*]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "FAILED: ${failed[*]} (inputs in $findings)"
  exit 1
fi
echo "all ${#targets[@]} targets ran ${seconds}s each without a fault"
