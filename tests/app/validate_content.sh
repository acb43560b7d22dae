#!/usr/bin/env bash
# The content check from the command line: a clean content tree passes with a
# count, a broken copy exits 2 with one line per fault on stderr, and a game
# started on the broken copy stops before its first scene and opens no profile.
# Usage: validate_content.sh ZIVAD_BINARY CLEAN_CONTENT_DIR
set -euo pipefail
zivad=$1
clean=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
show() {
  echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
}

# Clean: exit 0 and the count on stdout, nothing on stderr.
code=0
"$zivad" --validate-content --assets "$clean" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 0 ] || { fail "clean content: exit $code, wanted 0"; show; }
grep -Eq '^content ok: [1-9][0-9]* files checked$' "$work/out" || { fail "clean content: no 'content ok' line"; show; }
[ ! -s "$work/err" ] || { fail "clean content: wrote to stderr"; show; }

# Broken in two places: both lines on stderr, exit 2.
broken="$work/broken"
cp -r "$clean" "$broken"
printf '{"Hp": ' >"$broken/Resources/JSON/Static Data/static_booster_data.json"
rm "$broken/Resources/Scriptable Object/Gun/Uzi/gun_uzi_lv2.json"
code=0
"$zivad" --validate-content --assets "$broken" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 2 ] || { fail "broken content: exit $code, wanted 2"; show; }
grep -q '^content error: JSON/Static Data/static_booster_data: -: malformed JSON' "$work/err" ||
  { fail "broken content: no line for the malformed table"; show; }
grep -q '^content error: Scriptable Object/Gun/Uzi/gun_uzi_lv2: -: not found' "$work/err" ||
  { fail "broken content: no line for the missing stat asset"; show; }
! grep -q 'content ok' "$work/out" || { fail "broken content: reported ok"; show; }

# The check takes no game options.
code=0
"$zivad" --validate-content --headless >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 2 ] || { fail "--validate-content --headless: exit $code, wanted 2"; show; }

# A game on the broken copy: the start-up read stops it before any scene or profile.
code=0
"$zivad" --headless --frames 5 --assets "$broken" --data-dir "$work/data" >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 2 ] || { fail "start-up on broken content: exit $code, wanted 2"; show; }
grep -q '^content error: JSON/Static Data/static_booster_data: -: malformed JSON' "$work/err" ||
  { fail "start-up on broken content: no content error line"; show; }
! grep -q '^scene:' "$work/out" || { fail "start-up on broken content: a scene was loaded"; show; }
[ ! -e "$work/data" ] || { fail "start-up on broken content: the data folder was created"; show; }

[ "$failed" -eq 0 ] && echo "content check: clean passes, faults reported, broken start refused"
exit "$failed"
