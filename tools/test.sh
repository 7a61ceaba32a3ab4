#!/usr/bin/env bash
# Installs what the build needs, checks the layout of the sources, builds everything under
# AddressSanitizer and UBSan and runs every test, then builds and runs them once more in a plain
# Release build by clang (after clang-tidy on the changed files), and once more for arm64 under qemu.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# The statistics server's tests run against SQLite and against this throw-away PostgreSQL on loopback,
# which is stopped and removed however the run ends.
stats_postgres=$(mktemp -d)
trap 'tools/stats-server/scratch-postgres.sh stop "$stats_postgres"' EXIT
LK_TEST_POSTGRES_URL=$(tools/stats-server/scratch-postgres.sh start "$stats_postgres")
export LK_TEST_POSTGRES_URL
# Every source keeps the house layout; a file that drifts fails here, before the long build.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
else
  find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format-14 --dry-run --Werror
fi
# Every include stays on its floor or goes down (README, layout); the build refuses the rest.
tools/check-layers.sh

# --- clang-tidy on the files this change touches, before the long builds --------------------------
cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DLK_BUILD_BENCH=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
tools/tidy.sh build-clang

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLK_SANITIZE=ON -DLK_BUILD_BENCH=OFF >/dev/null
cmake --build build-test
# A few tests talk to loopback servers in real time; a moderate number in parallel keeps them calm.
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
ctest --test-dir build-test --output-on-failure -j"$jobs"

# --- clang: the phone's compiler -------------------------------------------------------------------
# The sanitizers' quarantine can hide a fault (a freed address not reused); a plain build shows it.
# It is built by clang 14 with libstdc++, as the Android NDK builds the game, every warning an error.
cmake --build build-clang
ctest --test-dir build-clang --output-on-failure -j"$jobs"

# --- arm64: the phone's processor, under qemu --------------------------------------------------------
# Only the headless integration suite, which plays the whole game: building and emulating every
# test program as well would take a two-core machine past 45 minutes for the whole command.
tools/test-arm64.sh --integration
