#!/usr/bin/env bash
# The bot plays the campaign from a new profile through the menus: log-in,
# main menu, world map, the stage it offers, and back to the world map from
# the win screen. It must win the first N stages in order, each with a
# result line, and end with the summary line. A second run on the same
# profile then goes on with stage N+1: the progress was stored. For N = 8,
# the whole map, the summary's star count shows it, and the first star box
# opens once.
# Usage: autoplay_campaign.sh ZIVAD_BINARY N SEED
set -euo pipefail
zivad=$1
stages=$2
seed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # run N: the campaign of N stages on the profile in $work/data
  set +e
  "$zivad" --headless --autoplay --campaign "$1" --seed "$seed" --data-dir "$work/data" >"$work/out" 2>"$work/err"
  code=$?
  set -e
  grep '^result: \|^campaign: ' "$work/out" || true
  if [ "$code" -ne 0 ]; then
    echo "FAIL: the campaign of $1 exited $code"; cat "$work/err"; exit 1
  fi
}

run "$stages"
expected=""
for i in $(seq 1 "$stages"); do expected+="1.$i "; done
played=$(grep '^result: win ' "$work/out" | sed -E 's/.* stage=([0-9.]+) .*/\1/' | tr '\n' ' ')
if [ "$played" != "$expected" ]; then
  echo "FAIL: won '$played', wanted '$expected'"; cat "$work/out"; exit 1
fi
if ! grep -qx "campaign: $stages stages won, map 1 stars $stages/24" "$work/out"; then
  echo "FAIL: no summary line for $stages stars"; cat "$work/out"; exit 1
fi

# Map 1 has eight stages: after the last, its first star box (8 stars) has
# come ready; it opens once, and a second press gives nothing.
if [ "$stages" -ge 8 ]; then
  grep -Eqx "star box 1 of map 1: opened, \+[0-9]+ coins \+[0-9]+ gems" "$work/out" || {
    echo "FAIL: the first star box did not open"; cat "$work/out"; exit 1; }
  grep -qx "star box 1 of map 1: a second press gave nothing" "$work/out" || {
    echo "FAIL: no second press of the first star box"; cat "$work/out"; exit 1; }
  if grep -q "^star box [23] of map 1" "$work/out"; then
    echo "FAIL: a box that needs more stars opened"; cat "$work/out"; exit 1
  fi
  exit 0
fi
next="1.$((stages + 1))"
run 1
if ! grep -q "^result: win stage=$next " "$work/out"; then
  echo "FAIL: the second run did not go on with $next"; cat "$work/out"; exit 1
fi
grep -qx "campaign: 1 stages won, map 1 stars $((stages + 1))/24" "$work/out" || {
  echo "FAIL: the stars did not add up after the second run"; cat "$work/out"; exit 1; }
