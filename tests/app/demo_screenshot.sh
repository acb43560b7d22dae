#!/usr/bin/env bash
# Renders the engine demo in a real window on a virtual display and checks the
# colours at a few places whose content does not move (never byte equality).
# Usage: demo_screenshot.sh ZIVAD_BINARY
set -euo pipefail
zivad=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v convert >/dev/null; then
  echo "SKIP: needs ImageMagick"
  exit 77
fi
# The display the tests run on, else a virtual one of our own.
display=()
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "SKIP: no display and no xvfb-run"; exit 77; }
  display=(xvfb-run -a -s "-screen 0 1280x720x24")
fi

"${display[@]}" "$zivad" --scene EngineDemo --frames 90 --screenshot "$work/demo.png" --data-dir "$work/data" >"$work/log" 2>&1 || {
  cat "$work/log"
  exit 1
}

# x, y, expected r g b, what is there
checks=(
  "900 155 242 158 38 the burst button"
  "880 245 242 158 38 the filled part of the slider"
  "1050 690 25 35 51 the side panel"
  "400 500 195 147 74 the sand"
  "20 700 52 90 133 the scrolling background"
)
failed=0
for c in "${checks[@]}"; do
  read -r x y r g b what <<<"$c"
  got=$(convert "$work/demo.png" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)
  read -r gr gg gb <<<"$got"
  for pair in "$r $gr" "$g $gg" "$b $gb"; do
    read -r want have <<<"$pair"
    diff=$((want > have ? want - have : have - want))
    if [ "$diff" -gt 24 ]; then
      echo "FAIL at $x,$y ($what): wanted $r $g $b, got $got"
      failed=1
      break
    fi
  done
done
[ "$failed" -eq 0 ] && echo "demo screenshot: colours as expected"
exit "$failed"
