#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on the C++ files a change touches and fails on
# any finding; the tree is kept free of them, so every finding is a new one.
#   tools/tidy.sh BUILD_DIR            the files this branch changed since it left main (or
#                                      origin/main), committed or not; on main itself, the files of
#                                      the last commit
#   tools/tidy.sh BUILD_DIR FILE...    exactly those files
# BUILD_DIR is a configured build tree with compile_commands.json, best one built by clang.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/tidy.sh BUILD_DIR [FILE...]}
shift
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: $build/compile_commands.json is missing; configure $build first" >&2
  exit 2
fi

files=()
if [ $# -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  head=$(git rev-parse HEAD)
  base=""
  for main in main origin/main; do
    if git rev-parse -q --verify "$main" >/dev/null; then
      base=$(git merge-base HEAD "$main" || true)
      break
    fi
  done
  if [ -z "$base" ] || [ "$base" = "$head" ]; then base=$(git rev-parse -q --verify HEAD~1 || true); fi
  # A history of one commit compares with the empty tree: everything is new.
  if [ -z "$base" ]; then base=$(git hash-object -t tree /dev/null); fi
  mapfile -t files < <({
    git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h'
    git ls-files --others --exclude-standard -- '*.cpp' '*.h'
  } | sort -u)
else
  echo "tidy: not a git checkout, so there is no change to check" >&2
  exit 0
fi

# A header is checked through a source that includes it: its own .cpp, else the first file that
# names it in an #include.
units=()
for file in "${files[@]}"; do
  [ -f "$file" ] || continue
  case "$file" in
  *.cpp) units+=("$file") ;;
  *.h)
    if [ -f "${file%.h}.cpp" ]; then
      units+=("${file%.h}.cpp")
    else
      user=$(git grep -l -F -e "\"$file\"" -e "\"$(basename "$file")\"" -- '*.cpp' 2>/dev/null | head -n 1 || true)
      if [ -n "$user" ]; then units+=("$user"); else units+=("$file"); fi
    fi
    ;;
  esac
done
if [ ${#units[@]} -eq 0 ]; then
  echo "tidy: no C++ file changed"
  exit 0
fi
mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u)

# Findings in the project's own headers count; those in system and generated headers do not.
root=$(pwd)
folders=$(git ls-files 2>/dev/null | grep / | cut -d/ -f1 | sort -u | paste -sd'|' || true)
filter="^$root/(${folders:-[a-z]+})/"
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
echo "tidy: checking ${#units[@]} file(s)"
if ! printf '%s\0' "${units[@]}" | xargs -0 -n 1 -P "$jobs" \
  clang-tidy-14 -p "$build" --quiet --header-filter="$filter" 2>/dev/null; then
  echo "tidy: clang-tidy found the problems above; fix them or, where the code is right, say why in a NOLINT" >&2
  exit 1
fi
echo "tidy: clean"
