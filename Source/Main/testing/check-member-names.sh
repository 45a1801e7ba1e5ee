#!/usr/bin/env bash
# Fails when the desktop names a component member by literal text where it calls it late-bound:
# the members are named by the constants of client/common/members, which a test holds against
# the components. Argument: the desktop's source folder.
set -euo pipefail
src="${1:?the desktop source folder}"
literal='(QStringLiteral\(|QLatin1String\()?u?"'
found=$(grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=testing \
  "com::(call|get|put|has)\([^,;]+, ${literal}|\.(call|get|put)\(${literal}" "$src" || true)
if [ -n "$found" ]; then
  echo "Members named by literal text (use the member headers' constants):"
  echo "$found"
  exit 1
fi
