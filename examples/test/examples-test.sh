#!/usr/bin/env bash
# Builds the examples one way and runs each in a real window under a private Xvfb: its window
# appears, a real click on its button ends it with exit code 0 (the OK/Cancel dialog is also
# run again and cancelled with the Escape key, which ends it with 1); with no display it exits
# non-zero within a second, saying why on one line.
# Usage: examples-test.sh install|find-package|pkg-config|add-subdirectory|xlib-first SOURCE BUILD WORK
set -euo pipefail
way="$1" source="$2" build="$3" work="$4"
prefix="$work/prefix"
examples="$source/examples"
jobs="$(nproc)"

fail() { echo "FAIL: $*" >&2; exit 1; }
configure_and_build() {  # SOURCE_DIR BUILD_DIR [CMAKE ARGS...]
  local from="$1" to="$2"; shift 2
  rm -rf "$to"
  cmake -S "$from" -B "$to" -DCMAKE_BUILD_TYPE=Release "$@" >"$to.log" 2>&1 ||
    { cat "$to.log"; fail "configuring $from"; }
  cmake --build "$to" -j "$jobs" >>"$to.log" 2>&1 || { tail -40 "$to.log"; fail "building $from"; }
}

# Runs PROGRAM under its own X server, clicks at X Y inside the window named CAPTION and
# expects it to end with exit 0; then runs it with no display. With KEY, the key is pressed
# with the pointer at X Y instead of the click, and the program is to end with exit code RC.
run_example() {  # PROGRAM CAPTION X Y [KEY RC]
  local program="$1" caption="$2" x="$3" y="$4" key="${5:-}" want="${6:-0}"
  local fifo="$logs/displayfd"
  rm -f "$fifo"; mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  local xvfb=$!
  local display
  read -r -t 20 display <"$fifo" || { kill $xvfb; fail "Xvfb did not start"; }
  rm -f "$fifo"
  DISPLAY=":$display" "$program" >"$logs/out" 2>&1 &
  local pid=$!
  local window
  window="$(DISPLAY=":$display" timeout 20 xdotool search --sync --onlyvisible --name "^$caption\$" | head -n1)" ||
    { kill $pid $xvfb 2>/dev/null; cat "$logs/out"; fail "$program: no window named '$caption'"; }
  sleep 0.3  # the first frame
  if [ -n "$key" ]; then  # real key presses go to the window under the pointer
    DISPLAY=":$display" xdotool mousemove --window "$window" "$x" "$y" key "$key"
  else
    DISPLAY=":$display" xdotool mousemove --window "$window" "$x" "$y" click 1
  fi
  local rc=0
  timeout 10 tail --pid=$pid -f /dev/null || { kill $pid; fail "$program did not end after the ${key:-click}"; }
  wait $pid || rc=$?
  kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null || true
  [ "$rc" -eq "$want" ] || { cat "$logs/out"; fail "$program ended with exit code $rc after the ${key:-click}, not $want"; }
  [ -n "$key" ] && return 0  # the run without a display is the same as the click's

  local start end lines
  start=$(date +%s%N)
  rc=0
  DISPLAY=":59999" timeout 5 "$program" >"$logs/out-without-display" 2>"$logs/err" || rc=$?
  end=$(date +%s%N)
  lines=$(wc -l <"$logs/err")
  [ "$rc" -ne 0 ] && [ "$rc" -ne 124 ] || fail "$program without a display: exit code $rc"
  [ "$lines" -eq 1 ] || { cat "$logs/err"; fail "$program without a display: $lines lines on stderr"; }
  [ $(((end - start) / 1000000)) -lt 1000 ] || fail "$program without a display took $(((end - start) / 1000000)) ms"
  echo "ok: $program ($(cat "$logs/err"))"
}

run_all() {  # FOLDER
  run_example "$1/made-in-code" "Made in code" 180 51
  run_example "$1/from-description" "Made from a description" 180 51
  run_example "$1/own-resource" "Made from a resource" 180 51
  run_example "$1/scripts" "Captions in every script" 180 100
  run_dialog "$1/ok-cancel"
}

# The OK/Cancel dialog: a click on OK says "saved" and ends it with 0; Escape, while OK has the
# focus, clicks Cancel, which says "not saved" and ends it with 1.
run_dialog() {  # PROGRAM
  run_example "$1" "Save changes" 134 69
  grep -qx "saved" "$logs/out" || { cat "$logs/out"; fail "$1: OK did not say saved"; }
  run_example "$1" "Save changes" 150 10 Escape 1
  grep -qx "not saved" "$logs/out" || { cat "$logs/out"; fail "$1: Escape did not cancel"; }
}

# Each way runs beside the others (ctest -j): its own files for the programs' output.
logs="$work/logs-$way"
mkdir -p "$work" "$logs"
case "$way" in
  install)
    rm -rf "$prefix"
    cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "installing"
    for h in platform/Forms.h pack/QvButton.h pack/QvSpeedButton.h pack/QvPack.h; do
      [ -f "$prefix/include/qvbuttons/$h" ] || fail "no <qvbuttons/$h> installed"
    done
    [ ! -e "$prefix/include/platform" ] && [ ! -e "$prefix/include/pack" ] || fail "generic folders on the include path"
    # The library's own headers stay out: the bridge's (which need D-Bus's), the real
    # window's, the font engine's, the canvas's and the window tree's internals.
    for h in platform/accessibility/atspi/AtspiObjects.h platform/accessibility/atspi/DBusOut.h \
             platform/backend/x11/X11.h platform/text/TextEngine.h platform/core/Sanitizers.h \
             platform/graphics/CanvasInternal.h platform/graphics/Png.h \
             platform/windows/WindowSystem.h pack/QvButtonCommon.h; do
      [ ! -e "$prefix/include/qvbuttons/$h" ] || fail "private header <qvbuttons/$h> installed"
    done
    # Each installed header compiles on its own with nothing but the installed include folder:
    # none needs another library's headers, nor one that was left out.
    mapfile -t headers < <(cd "$prefix/include" && find qvbuttons -name '*.h' ! -name 'XlibMacros*.h' | sort)
    [ "${#headers[@]}" -gt 20 ] || fail "only ${#headers[@]} headers installed"
    alone="$work/headers-alone"
    rm -rf "$alone"; mkdir -p "$alone"
    for h in "${headers[@]}"; do
      printf '#include <%s>\n#include <%s>\n' "$h" "$h" >"$alone/$(echo "$h" | tr / _).cpp"
    done
    # shellcheck disable=SC2016
    find "$alone" -name '*.cpp' -print0 | xargs -0 -P "$jobs" -I{} sh -c \
      'g++ -std=c++20 -fsyntax-only -I"$1/include" "$2" 2>"$2.err" || { cat "$2.err"; exit 1; }' sh "$prefix" {} ||
      fail "an installed header does not compile alone with only -I$prefix/include"
    # The compiler's default folders hold other libraries' headers too (png.h, X11/): every
    # header an installed one names is the library's own or the C++ standard library's.
    stdlib="$(printf '#include <vector>\n' | g++ -std=c++20 -xc++ -M - | tr ' \\' '\n\n' | grep '/vector$' | head -n1)"
    stdlib="${stdlib%/vector}"
    [ -e "$stdlib/cstdint" ] || fail "no standard library headers found ($stdlib)"
    while read -r named; do
      [ -e "$prefix/include/$named" ] || [ -e "$stdlib/$named" ] ||
        fail "an installed header includes <$named>, which is neither the library's nor the standard library's"
    done < <(cd "$prefix/include" && cat "${headers[@]}" | sed -nE 's/^ *# *include *[<"]([^>"]+)[>"].*/\1/p' | sort -u)
    PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config --cflags qvbuttons >"$work/cflags"
    [ "$(tr ' ' '\n' <"$work/cflags" | grep -c '^-I')" -eq 1 ] || fail "pkg-config --cflags names more than the library's include folder: $(cat "$work/cflags")"
    # The installed tools start from the prefix alone: a shared build's libraries are found
    # beside them, without LD_LIBRARY_PATH, and are the prefix's own.
    for tool in qvshot qvrender; do
      env -u LD_LIBRARY_PATH "$prefix/bin/$tool" --version >"$logs/version" 2>&1 ||
        { cat "$logs/version"; fail "the installed $tool does not start"; }
      if [ -e "$prefix/lib/libqvplatform.so" ]; then
        found="$(env -u LD_LIBRARY_PATH ldd "$prefix/bin/$tool" | sed -nE 's/^\s*libqvplatform\.so\S* => (\S+) .*/\1/p')"
        [ -n "$found" ] && [ "$(dirname "$(realpath "$found")")" = "$(realpath "$prefix/lib")" ] ||
          fail "the installed $tool does not take its libraries from $prefix/lib (${found:-not found})"
      fi
    done
    echo "ok: ${#headers[@]} public headers installed, each compiling alone; the tools start from the prefix"
    ;;
  find-package)
    configure_and_build "$examples" "$work/find-package" -DCMAKE_PREFIX_PATH="$prefix"
    run_all "$work/find-package"
    ;;
  pkg-config)
    out="$work/pkg-config"
    mkdir -p "$out"
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    for name in made-in-code from-description ok-cancel; do
      # shellcheck disable=SC2046
      g++ -O1 -o "$out/$name" "$examples/$name.cpp" $(pkg-config --cflags --libs qvbuttons) -Wl,-rpath,"$prefix/lib" ||
        fail "building $name through pkg-config"
    done
    run_example "$out/made-in-code" "Made in code" 180 51
    run_example "$out/from-description" "Made from a description" 180 51
    run_dialog "$out/ok-cancel"
    ;;
  add-subdirectory)
    outer="$work/outer"
    rm -rf "$outer"; mkdir -p "$outer"
    cat >"$outer/CMakeLists.txt" <<EOT
cmake_minimum_required(VERSION 3.25)
project(outer LANGUAGES CXX)
add_subdirectory("$source" qvbuttons)
add_subdirectory("$examples" examples)
EOT
    configure_and_build "$outer" "$work/add-subdirectory"
    run_all "$work/add-subdirectory/examples"
    ;;
  xlib-first)
    # Every installed header, read after Xlib's (whose macros KeyPress, Bool, None... would
    # otherwise replace the library's own names), with the library's names opened by the
    # using-line; both Screens stay reachable by their full names.
    out="$work/xlib-first"
    rm -rf "$out"; mkdir -p "$out"
    export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
    mapfile -t headers < <(cd "$prefix/include" && find qvbuttons -name '*.h' ! -name 'XlibMacros*.h' | sort)
    [ "${#headers[@]}" -gt 20 ] || fail "only ${#headers[@]} headers installed"
    {
      printf '#include <X11/Xlib.h>\n#include <X11/Xutil.h>\n'
      printf '#include <%s>\n' "${headers[@]}"
      cat <<EOT
using namespace qv;
int Probe(::Display* d) {
  ::Screen* s = DefaultScreenOfDisplay(d);
  const bool ours = qv::Screen != nullptr;
  return WidthOfScreen(s) + (ours ? KeyPress : KeyRelease) + (True ? 1 : 0);
}
EOT
    } >"$out/t.cpp"
    # shellcheck disable=SC2046
    g++ -std=c++20 -fsyntax-only "$out/t.cpp" $(pkg-config --cflags qvbuttons x11) 2>"$out/err" ||
      { cat "$out/err"; fail "the headers do not compile after <X11/Xlib.h>"; }
    echo "ok: ${#headers[@]} headers after <X11/Xlib.h>"
    ;;
  *) fail "unknown way '$way'" ;;
esac
