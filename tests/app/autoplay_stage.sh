#!/usr/bin/env bash
# The autoplay bot plays a stage headless from a new profile, through the
# ordinary scene sequence, to its result. The stage's fights turn on the
# seed, so each seed given is one run, in turn until one wins; the stage
# counts as won when one of them does. Every run must end with a well-formed result line and exit 0,
# a zone line for each zone but the last before it.
# Usage: autoplay_stage.sh ZIVAD_BINARY STAGE DIFFICULTY ZONES SEED...
set -euo pipefail
zivad=$1
stage=$2
difficulty=$3
zones=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
won=0
for seed in "$@"; do
  rm -rf "$work/data"
  set +e
  "$zivad" --headless --autoplay --stage "$stage" --difficulty "$difficulty" --seed "$seed" \
    --data-dir "$work/data" >"$work/out" 2>"$work/err"
  code=$?
  set -e
  last=$(grep -v '^$' "$work/out" | tail -n 1)
  echo "seed $seed: $last"
  if [ "$code" -ne 0 ]; then
    echo "FAIL: seed $seed exited $code"; cat "$work/err"; exit 1
  fi
  if ! [[ "$last" =~ ^result:\ (win|lose)\ stage=$stage\ difficulty=$difficulty\ time=[0-9]+:[0-9]{2}\ kills=[0-9]+\ coins=[0-9]+$ ]]; then
    echo "FAIL: seed $seed: the last line is no result line"; cat "$work/out"; exit 1
  fi
  if [[ "$last" == "result: win"* ]]; then
    cleared=$(grep -c '^zone [0-9]* cleared at ' "$work/out" || true)
    if [ "$cleared" -lt "$zones" ]; then
      echo "FAIL: seed $seed won with $cleared zone lines, wanted $zones"; cat "$work/out"; exit 1
    fi
    won=1
    break
  fi
done
if [ "$won" -ne 1 ]; then
  echo "FAIL: the bot won $stage on none of the seeds"; exit 1
fi
