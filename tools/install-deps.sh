#!/usr/bin/env bash
# Installs every Debian package the game, its tools and its tests need.
#   tools/install-deps.sh         the native build, the clang build and its checks
#   tools/install-deps.sh arm64   also the cross build for 64-bit ARM and the emulator that runs it
# Quiet when everything is already there; uses sudo when not run as root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format-14
  clang-14 clang-tidy-14
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libpcre2-dev libspdlog-dev
  libcli11-dev libtweeny-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-lobster
  xvfb xauth imagemagick
  libpq-dev postgresql-15 chromium
)
# The statistics server's page installs its charting library and its test's browser driver with npm;
# a machine that has Node.js from elsewhere keeps it.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

if [ "${1:-}" = "arm64" ]; then
  # The arm64 build links the same libraries as the native one. SDL_mixer's synthesiser needs a
  # JACK library; asking for the one the native side has keeps apt from swapping it there.
  packages+=(
    g++-aarch64-linux-gnu qemu-user
    libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-dev:arm64 libsdl2-image-dev:arm64
    libpng-dev:arm64 libsqlite3-dev:arm64 libcurl4-openssl-dev:arm64 libpcre2-dev:arm64
    libspdlog-dev:arm64 libcpp-httplib-dev:arm64 libgtest-dev:arm64 libgmock-dev:arm64
    libjack-dev:arm64
  )
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $sudo dpkg --add-architecture arm64
  fi
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
