#!/usr/bin/env bash
# Fails when an #include reaches up the layers: each folder is one library
# and uses only the folders below it (README.md, Layout), so that a lower
# layer builds, links and is tested without the ones above it.
#   scripts/check-layers.sh        exit status 0, or 1 naming each include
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

status=0
checked=0
for i in "${!layers[@]}"; do
  folder=${layers[$i]}
  [ -d "$folder" ] || continue
  # Every quoted include of the folder's code: FILE:LINE:INCLUDED
  while IFS=: read -r file line included; do
    checked=$((checked + 1))
    target=$(rank_of "$included")
    [ -n "$target" ] || continue
    if [ "$target" -lt "$i" ]; then
      echo "$file:$line: $folder includes $included, a layer above it" >&2
      status=1
    fi
  done < <(grep -rnoE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$folder" |
           sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"$/\1:\2:\3/')
done
if [ $status -eq 0 ]; then
  echo "check-layers: $checked includes, none reaches up (${layers[*]})"
fi
exit $status
