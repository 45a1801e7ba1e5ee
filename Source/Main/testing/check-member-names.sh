#!/usr/bin/env bash
# Fails when a program names a component member by literal text where it calls it late-bound:
# the members are named by the constants of client/common/members, which the build writes from
# the components' meta-objects, so that a member no component offers does not compile.
# Arguments: the programs' source folders (the desktop's, the web viewer's, the tools').
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 SOURCE_FOLDER..." >&2; exit 2; }
literal='(QStringLiteral\(|QLatin1String\()?u?"'
# The member argument is a literal, or a choice between literals (cond ? u"A" : u"B", where the
# condition may hold one call).
choice='([^,;{}()?]*(\([^()]*\))?[^,;{}()?]*\? *)?'
named="com::(call|get|put|has)\([^,;]+, ${choice}${literal}|\.(call|get|put)\(${choice}${literal}"
status=0
for src in "$@"; do
  found=$(grep -rnE --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=testing "$named" "$src" || true)
  if [ -n "$found" ]; then
    echo "Members named by literal text in $src (use the constants of client/common/members):"
    echo "$found"
    status=1
  fi
done
exit $status
