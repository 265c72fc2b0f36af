#!/usr/bin/env bash
# Fails when a folder reaches up the layers: each folder is one library and
# uses only the folders below it (README.md, Layout), so that a lower layer
# builds, links and is tested without the ones above it. Looked at: every
# #include, quoted or in angle brackets, wherever it leads (the top is on
# the include path, so "../conversion/X.h" and <core/conversion/X.h> reach
# the same file as "core/conversion/X.h"), and every library a folder's
# CMake files name, which a link to a layer above would.
#   scripts/check-layers.sh        exit status 0, or 1 naming each reach
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

# Top first. The wx host sits between the framework and the window system:
# it shows our windows and must never reach the framework above it.
layers=(app docking core/conversion core/telemetry core/instrument zip fsutil
        platform/afx platform/wxhost platform/ui platform/sys)

# The rank of the layer a path lies in (0 is the top), or nothing.
rank_of() {
  local i
  for i in "${!layers[@]}"; do
    case "$1" in "${layers[$i]}"/*) echo "$i"; return ;; esac
  done
}

# The file an include names, from the top, into $resolved: a quoted one is
# looked for beside the including file first, as the compiler does; both
# forms are then looked for from the top, the include path.
resolve_include() {  # including file, opening delimiter, included path
  local path=$3
  if [ "$2" = '"' ] && [ -e "${1%/*}/$path" ]; then path=${1%/*}/$path; fi
  case "/$path" in */./* | */../*) path=$(realpath -m --relative-to="$top" "$top/$path") ;; esac
  resolved=$path
}

# The CMake files of a folder's own library (a layer's subfolders that are
# layers of their own are looked at as such).
cmake_files() {
  find "$1" \( -name CMakeLists.txt -o -name '*.cmake' \) -type f
}

# Which layer defines each library: library name -> rank.
declare -A library_rank
for i in "${!layers[@]}"; do
  [ -d "${layers[$i]}" ] || continue
  while read -r library; do
    library_rank[$library]=$i
  done < <(cmake_files "${layers[$i]}" | xargs -r sed 's/#.*//' |
           grep -oE '(briven_folder_library|add_library)\([[:space:]]*[A-Za-z0-9_]+' | sed -E 's/.*\([[:space:]]*//')
done

status=0
checked=0
linked=0
for i in "${!layers[@]}"; do
  folder=${layers[$i]}
  [ -d "$folder" ] || continue
  # Every include of the folder's code: FILE:LINE:DELIMITER:INCLUDED
  while IFS=: read -r file line delimiter included; do
    checked=$((checked + 1))
    resolve_include "$file" "$delimiter" "$included"
    target=$(rank_of "$resolved")
    [ -n "$target" ] || continue
    if [ "$target" -lt "$i" ]; then
      shown=$included
      [ "$resolved" = "$included" ] || shown="$included ($resolved)"
      echo "$file:$line: $folder includes $shown, a layer above it" >&2
      status=1
    fi
  done < <(grep -rnoE --include='*.h' --include='*.cpp' \
             '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' "$folder" |
           sed -E 's/^([^:]+):([0-9]+):[^"<]*(["<])([^">]+)[">]$/\1:\2:\3:\4/')
  # Every library named in the folder's CMake files, comments left out.
  while IFS=: read -r file line library; do
    target=${library_rank[$library]:-}
    [ -n "$target" ] || continue
    linked=$((linked + 1))
    if [ "$target" -lt "$i" ]; then
      echo "$file:$line: $folder links $library, the library of ${layers[$target]}, a layer above it" >&2
      status=1
    fi
  done < <(cmake_files "$folder" | while read -r cmake; do
             sed 's/#.*//' "$cmake" | grep -noE '\bbriven_[a-z_]+\b' | sed "s|^|$cmake:|"
           done)
done
if [ $status -eq 0 ]; then
  echo "check-layers: $checked includes and $linked library names, none reaches up (${layers[*]})"
fi
exit $status
