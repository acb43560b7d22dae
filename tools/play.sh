#!/usr/bin/env bash
# Builds the game and plays it: in a window where there is a display, else the
# headless run. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zivad

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/release/app/zivad "$@"
else
  exec ./build/release/app/zivad --headless --frames 600 "$@"
fi
