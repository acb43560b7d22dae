#!/usr/bin/env bash
# Installs every Debian package the game, its tests and its benchmarks need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACKAGES=(
  # build, tests, benchmarks
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  # engine libraries
  libbox2d-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libssl-dev libcurl4-openssl-dev nlohmann-json3-dev
  # tests only: a local HTTP server, a virtual display and picture checks
  libcpp-httplib-dev xvfb xauth imagemagick
  # the fonts we ship come from here
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
