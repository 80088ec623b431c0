#!/usr/bin/env bash
# Checks qvrender's command line: bad options, values and files end with exit code 2, one line
# naming the fault and no output file; an output that cannot be written ends with exit code 1
# and leaves what was there; good ones write PNG and bitmap files with the face.
# Usage: cli-test.sh QVRENDER RESOURCES_DIR
set -uo pipefail
qvrender="$(realpath "$1")"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_exit CODE WORD ARGS...: exit CODE, one line on stderr mentioning WORD, no output file.
# expect_refused WORD ARGS...: the same with exit code 2, a bad command line or input.
expect_exit() {
  local code="$1" word="$2"; shift 2
  rm -f "$work"/out.*
  timeout 20 "$qvrender" "$@" 2>"$work/err" >/dev/null
  local rc=$?
  [ "$rc" -eq "$code" ] || fail "$* -> exit $rc, expected $code"
  # A sanitizer build may add its own report after the message; only qvrender's lines count.
  grep '^qvrender:' "$work/err" >"$work/message"
  [ "$(wc -l <"$work/message")" -eq 1 ] || fail "$* -> not one line: $(head -c 400 "$work/err")"
  grep -q -- "$word" "$work/message" || fail "$* -> message does not name '$word': $(head -c 400 "$work/err")"
  ls "$work"/out.* >/dev/null 2>&1 && fail "$* -> wrote a file"
}
expect_refused() { expect_exit 2 "$@"; }

echo "not a bitmap" >"$work/bad.bmp"
expect_refused --bogus --bogus "$work/out.png"
expect_refused --width --width 0 "$work/out.png"
expect_refused --scale --scale 0 "$work/out.png"
expect_refused --scale --scale 1.5x "$work/out.png"
expect_refused --width --width 12x "$work/out.png"
expect_refused --height --height "$work/out.png"
expect_refused --fade-step --fade-step 9 "$work/out.png"
expect_refused --style --style bsmodern "$work/out.png"
expect_refused --layout --layout blGlyphMiddle "$work/out.png"
expect_refused --palette --palette High-Contrast "$work/out.png"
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
expect_refused -x -x "$work/out.png"
expect_exit 1 nowhere --caption x "$work/nowhere/out.png"

# Glyph files: regular, not empty, not too large, and a bitmap the reader takes.
mkdir "$work/dir.bmp"
: >"$work/empty.bmp"
mkfifo "$work/fifo.bmp"
truncate -s 17M "$work/huge.bmp"
cp "$resources/QVOK.bmp" "$work/planes.bmp"
printf '\002' | dd of="$work/planes.bmp" bs=1 seek=26 conv=notrunc status=none
expect_refused directory --glyph "$work/dir.bmp" "$work/out.png"
expect_refused empty --glyph "$work/empty.bmp" "$work/out.png"
expect_refused FIFO --glyph "$work/fifo.bmp" "$work/out.png"
expect_refused device --glyph /dev/zero "$work/out.png"
expect_refused '16 MB' --glyph "$work/huge.bmp" "$work/out.png"
expect_refused planes --glyph "$work/planes.bmp" "$work/out.png"

# A refused word is echoed cut short, with its control bytes escaped.
"$qvrender" --style "$(printf '\033[31mred')" "$work/out.png" 2>"$work/err"
grep -q "$(printf '\033')" "$work/err" && fail "an escape byte reached stderr: $(cat -v "$work/err")"
grep -qF '\x1B[31mred' "$work/err" || fail "the escape is not shown escaped: $(cat -v "$work/err")"
"$qvrender" --style "$(head -c 100000 /dev/zero | tr '\0' x)" "$work/out.png" 2>"$work/err"
[ "$(wc -c <"$work/err")" -lt 300 ] || fail "a 100 kB word gave $(wc -c <"$work/err") bytes on stderr"
grep -q '100000 bytes' "$work/err" || fail "the cut echo does not give the word's size: $(head -c 400 "$work/err")"

# A failed write leaves the output as it was: a regular file keeps its old bytes (the
# bitmap is larger than the 1 kB that ulimit allows), a link to a device stays a link.
echo "old picture" >"$work/kept.bmp"
(trap '' XFSZ; ulimit -f 1; "$qvrender" --caption big "$work/kept.bmp") 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a write beyond the file size limit -> exit $rc, expected 1"
[ "$(cat "$work/kept.bmp")" = "old picture" ] || fail "a failed write changed the old file"
[ "$(ls -A "$work" | grep -c '^\.')" -eq 0 ] || fail "a failed write left a file: $(ls -A "$work")"
ln -s /dev/full "$work/full.png"
"$qvrender" "$work/full.png" 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a write to /dev/full -> exit $rc, expected 1"
[ -L "$work/full.png" ] || fail "a failed write removed the link to /dev/full"
[ -c /dev/full ] || fail "a failed write removed /dev/full"
# A link to a file stays a link; the file it names is written.
echo "old" >"$work/target.png"
ln -s target.png "$work/link.png"
"$qvrender" "$work/link.png" || fail "a write through a link -> exit $?"
[ -L "$work/link.png" ] || fail "the link was replaced by a file"
[ "$(head -c 4 "$work/target.png" | od -An -c | tr -d ' ')" = "211PNG" ] || fail "the link's file was not written"

# --, --help and --version.
(cd "$work" && "$qvrender" -- -face.png) || fail "-- -face.png -> exit $?"
[ -f "$work/-face.png" ] || fail "-- did not end the options"
"$qvrender" --help >"$work/help" 2>&1 || fail "--help -> exit $?"
for name in --width --glyph --popup --background --version 16 bsShape blGlyphBottom taCenter \
  fsStrikeOut clBtnFace cl3DDkShadow right-to-left 'Exit codes'; do
  grep -q -- "$name" "$work/help" || fail "--help does not mention $name"
done
"$qvrender" --version >"$work/version" || fail "--version -> exit $?"
grep -Eqx 'qvrender [0-9]+\.[0-9]+\.[0-9]+' "$work/version" || fail "--version printed $(cat "$work/version")"

# Right-to-left text is ordered and shaped like any other: drawn without a warning.
for caption in 'שלום' 'مرحبا'; do
  "$qvrender" --caption "$caption" "$work/rtl.png" 2>"$work/err" || fail "caption $caption -> exit $?"
  [ -s "$work/err" ] && fail "caption $caption gave a warning: $(head -c 400 "$work/err")"
done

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
  --font-style fsBold,fsUnderline "$work/face.bmp" 2>"$work/err" || fail "a full command line was refused"
[ -s "$work/err" ] && fail "a Latin caption gave a warning: $(head -c 400 "$work/err")"
[ "$(head -c 2 "$work/face.bmp")" = "BM" ] || fail "face.bmp is not a bitmap file"
[ "$(od -An -tu2 -j28 -N2 "$work/face.bmp" | tr -d ' ')" = "24" ] || fail "face.bmp is not 24-bit"
[ "$(convert "$work/face.bmp" -format '%wx%h' info:)" = "100x23" ] || fail "face.bmp has the wrong size"

# A PNG glyph: a red disc whose corners are transparent and whose rim is partly so. The
# corners drop out (no key colour on the face), the disc is drawn.
python3 - "$work/disc.png" <<'EOT'
import math, struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\0" + b"".join(bytes([200, 30, 30, round(255 * max(0, min(1, 7 - math.hypot(x - 7.5, y - 7.5))))])
                                   for x in range(16)) for y in range(16))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 6, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
EOT
"$qvrender" --glyph "$work/disc.png" --caption Disc "$work/disc-face.png" || fail "a PNG glyph was refused"
colours="$(convert "$work/disc-face.png" -format %c histogram:info:)"
grep -q '#C81E1E' <<<"$colours" || fail "the PNG glyph's opaque pixels are missing"
grep -qi '#FF00FF' <<<"$colours" && fail "the PNG glyph's transparent pixels were drawn in the key colour"

# At a scale the face is painted that many times larger, its size rounded.
"$qvrender" --caption OK --scale 1.5 "$work/scaled.png" || fail "--scale 1.5 -> exit $?"
[ "$(convert "$work/scaled.png" -format '%wx%h' info:)" = "150x35" ] || fail "--scale 1.5 has the wrong size"

[ "$failures" -eq 0 ] && echo "qvrender command line: all checks passed"
exit $((failures > 0))
