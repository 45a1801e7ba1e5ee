#!/usr/bin/env bash
# Fails when a file of the desktop includes a header of a layer that its own layer does not link
# (one above it, or one beside it): the layers' libraries link only downwards, and their headers
# are reached the same way. The layers and what each links come from the CMake file's one list
# of the layers (tov_layer), which the test desktop_layers passes on.
# Arguments: the desktop's source folder (Source/Main), then one "FOLDER:REACHED" per layer from
# the bottom up, REACHED being the folders, separated by ",", of the layer itself and of every
# layer it links.
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 SOURCE_MAIN FOLDER:REACHED..." >&2; exit 2; }
cd "$1"
shift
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
exit $status
