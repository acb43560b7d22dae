#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: bash tools/test.sh [--no-asan]
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
presets=(debug asan)
[ "${1:-}" = "--no-asan" ] && presets=(debug)

# Screenshot tests want a display; give them a virtual one when there is none.
run() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  else
    "$@"
  fi
}

for preset in "${presets[@]}"; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  run ctest --preset "$preset" -j "$jobs"
done
