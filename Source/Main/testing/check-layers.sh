#!/usr/bin/env bash
# Fails when a file of the desktop includes a header of a layer above its own (or of another
# layer at its own height): the layers' libraries link only downwards, and their headers are
# reached the same way. The order, from the bottom up, is the one of the CMake file.
# The web viewer (the second argument, Source/Web) stands on the client components: it includes
# no header of the server tier and holds no SQL statement of its own.
# Arguments: the desktop's source folder (Source/Main) and, optionally, the web viewer's.
set -euo pipefail
[ $# -eq 1 ] || [ $# -eq 2 ] || { echo "usage: $0 SOURCE_MAIN [SOURCE_WEB]" >&2; exit 2; }
web="${2:+$(cd "$2" && pwd)}"
cd "$1"
# folder:height; folders at one height do not include each other.
layers="core:0 grid:1 commandbar:1 dialogs:2 editors/commands:3 editors/html:4 editors/rtf:4 objectwindow:5 folders:5 lists:6 editors/designer:7 mainwindow:8 program:9"
height() {
  local path=$1 entry
  for entry in $layers; do
    case "$path" in "${entry%%:*}"/*) echo "${entry%%:*} ${entry##*:}"; return ;; esac
  done
}
status=0
while IFS= read -r file; do
  read -r own ownHeight <<<"$(height "$file")" || continue
  [ -n "${own:-}" ] || continue
  while IFS=: read -r line target; do
    read -r layer targetHeight <<<"$(height "$target")" || continue
    [ -n "${layer:-}" ] || continue
    if [ "$targetHeight" -gt "$ownHeight" ] || { [ "$targetHeight" -eq "$ownHeight" ] && [ "$layer" != "$own" ]; }; then
      echo "$file:$line: the layer $own includes $target of the layer $layer"
      status=1
    fi
  done < <(grep -nE '^#include "Source/Main/' "$file" | sed -E 's|^([0-9]+):#include "Source/Main/([^"]+)".*|\1:\2|')
  unset own ownHeight layer targetHeight
done < <(find core grid commandbar dialogs editors/commands editors/html editors/rtf objectwindow folders lists editors/designer mainwindow program \
           -path '*/tests' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
# The bottom layer has no windows: the style's standard pictures are its one use of widgets.
if grep -nE '#include <Q(Widget|Dialog|MainWindow|MessageBox|TreeWidget|ComboBox|Label|LineEdit|PushButton|Menu|ToolBar)>' \
     core/*.cpp core/*.h; then
  echo "core includes window classes"
  status=1
fi
# The program's state is written only by its owner (program/) and the set-up of core/.
if grep -rlE '#include "Source/Main/core/setupaccess.h"' --include='*.cpp' --include='*.h' . | grep -vxE './core/(tov|gproc).cpp'; then
  echo "the set-up's right to write the program's state is used outside core/tov.cpp and core/gproc.cpp"
  status=1
fi
if [ -n "$web" ]; then
  webFiles() { find "$web" -path "$web/tests" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print; }
  if webFiles | xargs grep -nE '^#include "server/'; then
    echo "the web viewer includes a header of the server tier"
    status=1
  fi
  if webFiles | xargs grep -nE '"(SELECT|INSERT INTO|UPDATE|DELETE FROM|CREATE|DROP|ALTER) [A-Za-z*]'; then
    echo "the web viewer holds SQL statements of its own"
    status=1
  fi
fi
exit $status
