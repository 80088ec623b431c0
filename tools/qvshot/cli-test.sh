#!/usr/bin/env bash
# Checks qvshot's command line and events files: bad options and bad lines end with exit code 2,
# one line naming the fault (and the line) and no file written; good ones write the picture,
# and events that close the window end the run there with the last frame written.
# Usage: cli-test.sh QVSHOT
set -uo pipefail
qvshot="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expect_refused WORD ARGS...: exit 2, one line on stderr mentioning WORD, no picture written.
expect_refused() {
  local word="$1"; shift
  rm -f "$work"/*.png
  (cd "$work" && timeout 20 "$qvshot" "$@") 2>"$work/err" >/dev/null
  local rc=$?
  [ "$rc" -eq 2 ] || fail "$* -> exit $rc, expected 2"
  # A sanitizer build may add its own report after the message; only qvshot's lines count.
  grep '^qvshot:' "$work/err" >"$work/message"
  [ "$(wc -l <"$work/message")" -eq 1 ] || fail "$* -> not one line: $(head -c 400 "$work/err")"
  grep -q -- "$word" "$work/message" || fail "$* -> message does not name '$word': $(head -c 400 "$work/err")"
  ls "$work"/*.png >/dev/null 2>&1 && fail "$* -> wrote a picture"
}

# events NAME LINES...: writes an events file.
events() {
  local name="$1"; shift
  printf '%s\n' "$@" >"$work/$name"
}

expect_refused usage
expect_refused --bogus --bogus out.png
expect_refused --page --page 6 out.png
expect_refused --page --page x out.png
expect_refused --page out.png --page
expect_refused gif out.gif
expect_refused 'more than one' a.png b.png
expect_refused --error-box out.png --error-box
expect_refused --palette --palette sepia out.png
expect_refused missing.txt --events missing.txt out.png
expect_refused directory --events . out.png
expect_refused device --events /dev/zero out.png
mkfifo "$work/fifo.txt"
expect_refused FIFO --events fifo.txt out.png
truncate -s 17M "$work/huge.txt"
expect_refused '16 MB' --events huge.txt out.png
expect_refused -x -x out.png
expect_refused --max-wait --max-wait 3600001 out.png
expect_refused --scale --scale 11 out.png
expect_refused --scale --scale two out.png

events bad-verb.txt '# a comment' 'move 10 10' 'jump 3 4'
expect_refused 'line 3' --events bad-verb.txt out.png
events bad-number.txt 'click 10 1O'
expect_refused 'line 1' --events bad-number.txt out.png
events bad-button.txt '' 'press sideways 1 2'
expect_refused 'line 2' --events bad-button.txt out.png
events bad-key.txt 'key VK_RETURN' 'keyup VK_NOPE'
expect_refused 'line 2' --events bad-key.txt out.png
events bad-wait.txt 'wait -5'
expect_refused 'line 1' --events bad-wait.txt out.png
events bad-shot.txt 'shot picture.jpeg'
expect_refused 'line 1' --events bad-shot.txt out.png
events bad-char.txt 'char ab'
expect_refused 'line 1' --events bad-char.txt out.png
# Waits are real time: together they may not pass --max-wait, one minute unless raised.
events long-waits.txt 'wait 600000' 'wait 600000'
expect_refused 'line 1' --events long-waits.txt out.png
expect_refused --max-wait --events long-waits.txt out.png
events waits.txt 'wait 50' 'wait 60'
expect_refused 'line 2' --max-wait 100 --events waits.txt out.png
(cd "$work" && "$qvshot" --max-wait 110 --events waits.txt out.png) || fail "waits within --max-wait -> exit $?"

# A refused word is echoed cut short, with its control bytes escaped.
printf 'key \033[31mred\n' >"$work/escape.txt"
expect_refused 'x1B' --events escape.txt out.png
grep -q "$(printf '\033')" "$work/err" && fail "an escape byte reached stderr: $(cat -v "$work/err")"
{ head -c 10000000 /dev/zero | tr '\0' x; echo; } >"$work/long-word.txt"
expect_refused '10000000 bytes' --events long-word.txt out.png
[ "$(wc -c <"$work/err")" -lt 300 ] || fail "a 10 MB word gave $(wc -c <"$work/err") bytes on stderr"

# A failed write ends with exit code 1 and removes nothing: a link to a device stays.
ln -s /dev/full "$work/full.png"
(cd "$work" && "$qvshot" full.png) 2>"$work/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a write to /dev/full -> exit $rc, expected 1"
[ -L "$work/full.png" ] || fail "a failed write removed the link to /dev/full"

# --, --help and --version.
(cd "$work" && "$qvshot" -- -page.png) || fail "-- -page.png -> exit $?"
[ -f "$work/-page.png" ] || fail "-- did not end the options"
rm -f "$work/-page.png"
"$qvshot" --help >"$work/help" || fail "--help -> exit $?"
for name in --page --scale --events --max-wait --version move press release click keyup char wait shot \
  VK_RETURN VK_F12 'real time' 'Exit codes'; do
  grep -q -- "$name" "$work/help" || fail "--help does not mention $name"
done
"$qvshot" --version >"$work/version" || fail "--version -> exit $?"
grep -Eqx 'qvshot [0-9]+\.[0-9]+\.[0-9]+' "$work/version" || fail "--version printed $(cat "$work/version")"

head -c 3000 /dev/urandom >"$work/noise.txt"
(cd "$work" && "$qvshot" --events noise.txt out.png) 2>/dev/null >/dev/null
rc=$?
{ [ "$rc" -eq 0 ] || [ "$rc" -eq 2 ]; } || fail "random bytes -> exit $rc, expected 0 or 2"

is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

# A page, a hover with a wait, and a shot on the way.
events tour.txt '# hover over "Shapes" in the navigation column' 'move 60 128 # there' 'wait 50' \
  'shot hover.png' 'key VK_TAB' 'keyup VK_TAB' 'char #'
(cd "$work" && "$qvshot" --page 2 --events tour.txt page.png) || fail "tour -> exit $?"
is_png "$work/page.png" || fail "tour -> page.png is not a PNG"
is_png "$work/hover.png" || fail "tour -> hover.png is not a PNG"
(cd "$work" && "$qvshot" --page 2 plain.png) || fail "plain page -> exit $?"
cmp -s "$work/plain.png" "$work/hover.png" && fail "tour -> the hover changed nothing"

# At a scale the window is that many times larger, its events still in the window's own pixels:
# the click on "Close" lands on the button drawn there.
events close.txt 'click 554 389' 'shot after.png'
(cd "$work" && "$qvshot" --scale 1.5 --page 1 scaled.png) || fail "--scale 1.5 -> exit $?"
[ "$(convert "$work/scaled.png" -format '%wx%h' info:)" = "948x635" ] || fail "--scale 1.5 has the wrong size"
(cd "$work" && "$qvshot" --scale 1.5 --page 4 --events close.txt scaled-closed.png) ||
  fail "close at 1.5 -> exit $?"
[ -e "$work/after.png" ] && fail "close at 1.5 -> the click did not close the window"

# "Close" on page "Intro" ends the showcase: the run stops there and writes the last frame.
events close.txt 'click 554 389' 'shot after.png'
(cd "$work" && "$qvshot" --page 4 --events close.txt closed.png) || fail "close -> exit $?"
is_png "$work/closed.png" || fail "close -> no last frame"
[ -e "$work/after.png" ] && fail "close -> events after the window closed were played"

# The error box over the page: the page's picture with the box drawn over its middle.
(cd "$work" && "$qvshot" --page 2 --error-box 'Whoops...' box.png) || fail "error box -> exit $?"
is_png "$work/box.png" || fail "error box -> box.png is not a PNG"
cmp -s "$work/plain.png" "$work/box.png" && fail "error box -> the box is not in the picture"

[ "$failures" -eq 0 ] && echo "qvshot command line: all good"
exit $((failures > 0))
