#!/usr/bin/env bash
# Fails when a library's includes or its CMake declarations leave the floors below. A folder may
# include only itself and folders on lower floors, and its CMakeLists.txt declares exactly the
# folders it includes: those its headers include as public dependencies, the rest as private ones.
# The build then refuses any include of an undeclared folder (see lk_library in CMakeLists.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

# Lowest floor first; the folders of one floor never include each other.
floors=(
  "engine paint"
  "platform"
  "data"
  "effects"
  "table rewards ads backend social"
  "shell"
  "scenes"
  "app"
)

declare -A floorOf
for i in "${!floors[@]}"; do
  for folder in ${floors[$i]}; do floorOf[$folder]=$i; done
done

failures=0
fail() {
  echo "check-layers: $*" >&2
  failures=$((failures + 1))
}

# The top-level folders a set of files include, one a line, leaving out the folder itself.
included() {
  local folder=$1
  shift
  [ $# -eq 0 ] && return 0
  { grep -hoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "$@" || true; } |
    sed -E 's/.*"([^"/]+)\//\1/' | sort -u | { grep -vx "$folder" || true; } | while read -r name; do
    if [ -d "$name" ]; then echo "$name"; fi
  done
}

# The folders named in the library and link calls of a folder's CMakeLists.txt: "public" lists the
# dependencies passed on to dependants, "all" every one.
declared() {
  local folder=$1 which=$2
  sed -e 's/#.*$//' "$folder/CMakeLists.txt" | tr '\n' ' ' |
    { grep -oE '(lk_library|target_link_libraries)\([^)]*\)' || true; } |
    awk -v which="$which" -v self="$folder" '{
      gsub(/[()]/, " ");
      mode = ($1 == "lk_library") ? "none" : "public";
      for (i = 3; i <= NF; i++) {
        if ($i == "DIRS") mode = "none";
        else if ($i == "DEPS" || $i == "PUBLIC" || $i == "INTERFACE") mode = "public";
        else if ($i == "PRIVATE_DEPS" || $i == "PRIVATE") mode = "private";
        else if (mode != "none" && $i != self && (which == "all" || mode == "public")) print $i;
      }
    }' | while read -r name; do
    if [ -n "${floorOf[$name]+x}" ]; then echo "$name"; fi
  done | sort -u
}

for folder in "${!floorOf[@]}"; do
  [ -d "$folder" ] || continue
  mapfile -t sources < <(find "$folder" \( -name '*.cpp' -o -name '*.h' \) | sort)
  mapfile -t headers < <(find "$folder" -name '*.h' | sort)
  for name in $(included "$folder" "${sources[@]}"); do
    if [ -z "${floorOf[$name]+x}" ] || [ "${floorOf[$name]}" -ge "${floorOf[$folder]}" ]; then
      where=$(grep -lE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$name/" "${sources[@]}" | tr '\n' ' ')
      fail "$folder includes $name/, which is not on a floor below it: $where"
    fi
  done
  # The engine is several libraries of one folder; what matters is that it includes nothing above.
  if [ "$folder" = "engine" ]; then continue; fi
  for which in public all; do
    if [ "$which" = public ]; then
      files=("${headers[@]}") kind="public dependency" who="its headers"
    else
      files=("${sources[@]}") kind="dependency" who="its sources"
    fi
    want=$(included "$folder" "${files[@]}" | sort -u)
    have=$(declared "$folder" "$which")
    for name in $(comm -23 <(echo "$want") <(echo "$have")); do
      fail "$folder/CMakeLists.txt does not declare $name as a $kind, yet $who include it"
    done
    for name in $(comm -13 <(echo "$want") <(echo "$have")); do
      fail "$folder/CMakeLists.txt declares $name as a $kind, yet $who never include it"
    done
  done
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures problem(s); the floors are listed in the README's layout section" >&2
  exit 1
fi
