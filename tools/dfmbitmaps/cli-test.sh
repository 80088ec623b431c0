#!/usr/bin/env bash
# Checks qvdfmbitmaps: it writes the stored bitmaps of a description again from the files,
# keeps the description's own line ends, leaves a description that is already up to date
# byte for byte as it was, refuses bad input (bitmap files the bitmap reader refuses among
# them) with exit code 2 without touching the file, and tells files of one format apart by
# what the description stores.
# Usage: cli-test.sh QVDFMBITMAPS DEMO_DIR
set -uo pipefail
tool="$(realpath "$1")"
demo="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# hex FILE: the stored form of a bitmap file, its 4-byte length and then its bytes.
hex() {
  local n
  n=$(stat -c %s "$1")
  printf '%02X%02X%02X%02X' $((n & 255)) $((n >> 8 & 255)) $((n >> 16 & 255)) $((n >> 24 & 255))
  od -An -tx1 -v "$1" | tr -d ' \n' | tr a-f A-F
}

# description EOL STORED: a form with one glyph holding STORED, its lines ended by EOL.
description() {
  local eol="$1" stored="$2"
  printf 'object Form1: TForm1%s' "$eol"
  printf '  Caption = %s%s' "'Form1'" "$eol"
  printf '  object B: TQvSpeedButton%s' "$eol"
  printf '    Glyph.Data = {%s' "$eol"
  printf '      %s}%s' "$stored" "$eol"
  printf '    NumGlyphs = 2%s' "$eol"
  printf '  end%s' "$eol"
  printf 'end%s' "$eol"
}

mkdir "$work/bitmaps"
convert -size 4x2 xc:red BMP3:"$work/old.bmp"
convert -size 4x2 xc:blue BMP3:"$work/bitmaps/glyph.bmp"

for eol in $'\n' $'\r\n'; do
  name=$([ "$eol" = $'\n' ] && echo LF || echo CRLF)
  description "$eol" "$(hex "$work/old.bmp")" >"$work/form.dfm"
  "$tool" "$work/form.dfm" "$work/bitmaps" >/dev/null || fail "$name: exit $?"
  grep -q "$(hex "$work/bitmaps/glyph.bmp" | head -c 64)" "$work/form.dfm" ||
    fail "$name: the glyph was not written from the file"
  lines=$(wc -l <"$work/form.dfm")
  crlf=$(grep -c $'\r$' "$work/form.dfm")
  if [ "$name" = CRLF ]; then
    [ "$crlf" -eq "$lines" ] || fail "CRLF: $crlf of $lines lines end in CR LF"
  else
    [ "$crlf" -eq 0 ] || fail "LF: $crlf lines gained a CR"
  fi
  tail -c ${#eol} "$work/form.dfm" | od -An -c | grep -q '\\n' || fail "$name: the last line end was lost"
done

# The showcase's own description is up to date: written again, it is the same file.
cp "$demo/Sample.dfm" "$work/Sample.dfm"
"$tool" "$work/Sample.dfm" "$demo/bitmaps" >/dev/null || fail "Sample.dfm: exit $?"
cmp -s "$demo/Sample.dfm" "$work/Sample.dfm" || fail "Sample.dfm changed when written again"

# Bad input: exit 2, and the description is left as it was.
description $'\n' "$(hex "$work/old.bmp")" >"$work/form.dfm"
cp "$work/form.dfm" "$work/before.dfm"
expect_refused() {
  local word="$1"; shift
  timeout 20 "$tool" "$@" 2>"$work/err" >/dev/null
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$* -> exit $rc, expected 2"
  grep -q -- "$word" "$work/err" || fail "$* -> message does not name '$word': $(head -c 400 "$work/err")"
  cmp -s "$work/form.dfm" "$work/before.dfm" || fail "$* -> the description changed"
}
expect_refused usage "$work/form.dfm"
expect_refused 'nothing-here' "$work/form.dfm" "$work/nothing-here"
mkdir "$work/empty-dir"
expect_refused 'no bitmap file' "$work/form.dfm" "$work/empty-dir"
mkfifo "$work/fifo.dfm"
expect_refused FIFO "$work/fifo.dfm" "$work/bitmaps"
printf 'object F: TF\n  Glyph.Data = {\n    0G}\nend\n' >"$work/bad-hex.dfm"
expect_refused 'line 2' "$work/bad-hex.dfm" "$work/bitmaps"

# Bitmap files the bitmap reader refuses are refused here too, naming the file and the reason,
# before anything is written: a compressed one, a 16-bit one, one cut short.
mkdir "$work/refused"
convert -size 4x2 xc:red -type Palette -compress RLE BMP3:"$work/refused/rle8.bmp"
convert -size 4x2 xc:red -define bmp:subtype=RGB565 BMP:"$work/refused/rgb565.bmp"
convert -size 4x2 xc:red BMP3:"$work/whole.bmp"
head -c 60 "$work/whole.bmp" >"$work/refused/truncated.bmp"
for bad in rle8 rgb565 truncated; do
  mkdir "$work/only-$bad"
  cp "$work/bitmaps/glyph.bmp" "$work/refused/$bad.bmp" "$work/only-$bad/"
  expect_refused "$bad.bmp" "$work/form.dfm" "$work/only-$bad"
done

# Two files of one size and depth are told apart by what the description holds: the one it
# stores byte for byte, else the one with the stored pixels (a file written again with another
# header); with neither, the match is ambiguous and refused.
mkdir "$work/twins"
convert -size 4x2 xc:red BMP3:"$work/twins/red.bmp"
convert -size 4x2 xc:green BMP3:"$work/twins/green.bmp"
# holds DESCRIPTION FILE: the description stores FILE (its hex, whatever the line breaks).
holds() { tr -d ' \r\n' <"$1" | grep -q "$(hex "$2")"; }
for stored in red green; do
  description $'\n' "$(hex "$work/twins/$stored.bmp")" >"$work/twin.dfm"
  "$tool" "$work/twin.dfm" "$work/twins" >/dev/null 2>"$work/err" || fail "twins, $stored stored: exit $?: $(cat "$work/err")"
  holds "$work/twin.dfm" "$work/twins/$stored.bmp" || fail "twins: $stored was not kept"
done
# The same pixels in a file with other bytes (a resolution in its header): matched by pixels.
convert -size 4x2 xc:red -density 100 -units PixelsPerCentimeter BMP3:"$work/red-dpi.bmp"
cmp -s "$work/red-dpi.bmp" "$work/twins/red.bmp" && fail "the fixture's two red files are the same"
description $'\n' "$(hex "$work/red-dpi.bmp")" >"$work/twin.dfm"
"$tool" "$work/twin.dfm" "$work/twins" >/dev/null 2>"$work/err" || fail "twins by pixels: exit $?: $(cat "$work/err")"
holds "$work/twin.dfm" "$work/twins/red.bmp" || fail "twins by pixels: red.bmp was not written"
description $'\n' "$(hex "$work/old.bmp")" >"$work/form.dfm"
cp "$work/form.dfm" "$work/before.dfm"
convert -size 4x2 xc:blue BMP3:"$work/twins/blue.bmp"
rm "$work/twins/red.bmp"
expect_refused 'neither holds the stored pixels' "$work/form.dfm" "$work/twins"

[ "$failures" -eq 0 ] && echo "qvdfmbitmaps: all checks passed"
exit $((failures > 0))
