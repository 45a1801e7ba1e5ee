#!/usr/bin/env bash
# Fails when a file of the desktop includes a header of a layer that its own layer does not link
# (one above it, or one beside it): the layers' libraries link only downwards, and their headers
# are reached the same way. The layers and what each links come from the CMake file's one list
# of the layers (tov_layer), which the test desktop_layers passes on.
# The web viewer (given with --web) stands on the client components: it includes no header of
# the server tier and holds no SQL statement of its own.
# Arguments: the desktop's source folder (Source/Main), optionally --web and the web viewer's
# folder, then one "FOLDER:REACHED" per layer from the bottom up, REACHED being the folders,
# separated by ",", of the layer itself and of every layer it links.
set -euo pipefail
usage() { echo "usage: $0 SOURCE_MAIN [--web SOURCE_WEB] FOLDER:REACHED..." >&2; exit 2; }
[ $# -ge 2 ] || usage
main="$1"
shift
web=""
if [ "$1" = "--web" ]; then
  [ $# -ge 3 ] || usage
  web="$(cd "$2" && pwd)"
  shift 2
fi
cd "$main"
folders=()
declare -A reached
for rule in "$@"; do
  folders+=("${rule%%:*}")
  reached[${rule%%:*}]=",${rule#*:},"
done
# The layer folder that holds the path, if any.
layerOf() {
  local folder
  for folder in "${folders[@]}"; do
    case "$1" in "$folder"/*) echo "$folder"; return ;; esac
  done
}
status=0
while IFS= read -r file; do
  own=$(layerOf "$file")
  [ -n "$own" ] || continue
  while IFS=: read -r line target; do
    layer=$(layerOf "$target")
    [ -n "$layer" ] || continue
    if [[ "${reached[$own]}" != *",$layer,"* ]]; then
      echo "$file:$line: the layer $own includes $target of the layer $layer, which it does not link"
      status=1
    fi
  done < <(grep -nE '^#include "Source/Main/' "$file" | sed -E 's|^([0-9]+):#include "Source/Main/([^"]+)".*|\1:\2|')
done < <(find "${folders[@]}" -path '*/tests' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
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
