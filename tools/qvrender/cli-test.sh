#!/usr/bin/env bash
# Checks qvrender's command line: bad options, values and files end with exit code 2, one line
# naming the fault and no output file; good ones write PNG and bitmap files with the face.
# Usage: cli-test.sh QVRENDER RESOURCES_DIR
set -uo pipefail
qvrender="$1"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_refused WORD ARGS...: exit 2, one line on stderr mentioning WORD, no output file.
expect_refused() {
  local word="$1"; shift
  rm -f "$work"/out.*
  "$qvrender" "$@" 2>"$work/err" >/dev/null
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$* -> exit $rc, expected 2"
  # A sanitizer build may add its own report after the message; only qvrender's lines count.
  grep '^qvrender:' "$work/err" >"$work/message"
  [ "$(wc -l <"$work/message")" -eq 1 ] || fail "$* -> not one line: $(cat "$work/err")"
  grep -q -- "$word" "$work/message" || fail "$* -> message does not name '$word': $(cat "$work/err")"
  ls "$work"/out.* >/dev/null 2>&1 && fail "$* -> wrote a file"
}

echo "not a bitmap" >"$work/bad.bmp"
expect_refused --bogus --bogus "$work/out.png"
expect_refused --width --width 0 "$work/out.png"
expect_refused --width --width 12x "$work/out.png"
expect_refused --height --height "$work/out.png"
expect_refused --fade-step --fade-step 9 "$work/out.png"
expect_refused --style --style bsmodern "$work/out.png"
expect_refused --layout --layout blGlyphMiddle "$work/out.png"
expect_refused --alignment --alignment taJustify "$work/out.png"
expect_refused --color --color clPink "$work/out.png"
expect_refused --background --background '$1G' "$work/out.png"
expect_refused --font-style --font-style fsBold,fsWide "$work/out.png"
expect_refused --font-height --font-height 0 "$work/out.png"
expect_refused --down --down=yes "$work/out.png"
expect_refused missing.bmp --glyph "$work/missing.bmp" "$work/out.png"
expect_refused bad.bmp --glyph "$work/bad.bmp" "$work/out.png"
expect_refused out.jpg "$work/out.jpg"
expect_refused "output file" --caption x
expect_refused nowhere --caption x "$work/nowhere/out.png"

# Colours in every written form; the face's middle pixel shows the colour.
pixel() { convert "$1" -format '%[fx:int(255*p{50,11}.r)],%[fx:int(255*p{50,11}.g)],%[fx:int(255*p{50,11}.b)]' info:; }
for pair in 'clRed:255,0,0' '$00FF8000:0,128,255' '255:255,0,0' 'clBtnFace:212,208,200' '-2147483633:212,208,200'; do
  colour="${pair%:*}" want="${pair##*:}"
  rm -f "$work"/out.*
  "$qvrender" --color "$colour" "$work/out.png" || fail "--color $colour refused"
  got="$(pixel "$work/out.png")"
  [ "$got" = "$want" ] || fail "--color $colour -> $got, expected $want"
done

"$qvrender" --style bsModern --glyph "$resources/QVOK.bmp" --caption 'Grüße' --popup --down \
  --font-style fsBold,fsUnderline "$work/face.bmp" || fail "a full command line was refused"
[ "$(head -c 2 "$work/face.bmp")" = "BM" ] || fail "face.bmp is not a bitmap file"
[ "$(od -An -tu2 -j28 -N2 "$work/face.bmp" | tr -d ' ')" = "24" ] || fail "face.bmp is not 24-bit"
[ "$(convert "$work/face.bmp" -format '%wx%h' info:)" = "100x23" ] || fail "face.bmp has the wrong size"

[ "$failures" -eq 0 ] && echo "qvrender command line: all checks passed"
exit $((failures > 0))
