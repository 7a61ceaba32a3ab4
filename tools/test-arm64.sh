#!/usr/bin/env bash
# Builds the game and its tests for 64-bit ARM with Debian's cross compiler and runs them under
# qemu's user-mode emulator, as a phone's processor would: char is unsigned there, and unaligned or
# uninitialised reads may turn out otherwise than on x86-64.
#   tools/test-arm64.sh                 every test
#   tools/test-arm64.sh --integration   only the headless integration suite (the game as a whole)
#   tools/test-arm64.sh -R PATTERN      other arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh arm64
cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DLK_BUILD_BENCH=OFF >/dev/null
selection=()
if [ "${1:-}" = "--integration" ]; then
  shift
  # The game, its art, the statistics server and the one test program that drives them.
  cmake --build build-arm64 --target test_integration lucky-klondike assets_art stats-server
  selection=(-L '^integration$')
else
  cmake --build build-arm64
fi
# Emulated tests run several times slower; the ones with loopback servers have time to spare
# only when the emulators do not crowd every core.
jobs=$(nproc)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
ctest --test-dir build-arm64 --output-on-failure -j"$jobs" "${selection[@]}" "$@"
