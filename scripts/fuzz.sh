#!/usr/bin/env bash
# Runs the fuzz target of each parser for a bounded time on inputs mutated from its seeds (and
# fuzz/corpus/TARGET when there is one), under AddressSanitizer and UndefinedBehaviorSanitizer
# (the sanitizer build in build-asan/, scripts/build.sh), or in the normal build with --plain.
# CI runs every target for 20 s.
#
#   scripts/fuzz.sh [--seconds N] [--plain] [TARGET...]     (targets: fuzz_filter, fuzz_extract_pdf, ...)
#
# A crash or a sanitizer report leaves its input in <build>/fuzz-findings/TARGET-crash, and an
# input that holds a reader past the driver's time-out (20 s; the extraction itself stops a
# file after 10 s) is kept as TARGET-timeout; either fails the run.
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
  targets=(fuzz_filter fuzz_search_text fuzz_string_table fuzz_connection_string fuzz_html_sanitize fuzz_query)
  for kind in txt html rtf docx xlsx pptx odt pdf; do targets+=("fuzz_extract_$kind"); done
fi

if [[ $plain -eq 1 ]]; then
  build=$root/${SORVANI_BUILD_DIR:-build}
  SORVANI_SANITIZE=0 bash "$root/scripts/build.sh" "${targets[@]}"
else
  build=$root/${SORVANI_BUILD_DIR:-build-asan}
  SORVANI_SANITIZE=1 bash "$root/scripts/build.sh" "${targets[@]}"
  source "$root/scripts/sanitizers/options.sh"
fi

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

[[ ${#slow[@]} -eq 0 ]] || echo "SLOW: inputs that held a reader past 20 s: ${slow[*]} (inputs in $findings)"
[[ ${#failed[@]} -eq 0 ]] || echo "FAILED: ${failed[*]} (inputs in $findings)"
[[ ${#failed[@]} -eq 0 && ${#slow[@]} -eq 0 ]] || exit 1
echo "all ${#targets[@]} targets ran ${seconds}s each without a fault"
