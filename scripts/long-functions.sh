#!/usr/bin/env bash
# Lists the functions of the product code that are LIMIT lines long or longer (100 unless given),
# longest first, with their count at the end: the lines from a function's name to its closing
# brace, as Universal Ctags finds them. Lambdas are part of the function they stand in, and
# tests (every tests/ folder) are left out.
#
#   scripts/long-functions.sh [LIMIT] [PATH...]     (PATH: Source tools by default)
set -euo pipefail
cd "$(dirname "$0")/.."
limit=100
if [[ "${1:-}" =~ ^[0-9]+$ ]]; then limit=$1; shift; fi
paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(Source tools)
command -v ctags >/dev/null || { echo "long-functions: Universal Ctags (ctags) is needed" >&2; exit 2; }
ctags -x --languages=C++ --kinds-c++=f --exclude=tests \
      --_xformat='%{end} %{line} %{input} %{scope} %N' -R "${paths[@]}" 2>/dev/null |
  awk -v limit="$limit" '
    $1 ~ /^[0-9]+$/ && $5 !~ /^__anon/ {
      n = $1 - $2 + 1
      if (n >= limit) printf "%4d  %s:%s  %s%s\n", n, $3, $2, ($4 == "-" ? "" : $4 "::"), $5
    }' |
  sort -rn | awk '{ print } END { printf "%d functions of %s lines or more\n", NR, '"$limit"' }'
