#!/usr/bin/env bash
# Installs what the build needs, builds the game and starts it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target lucky-klondike assets_art
exec build/app/lucky-klondike "$@"
