// A pointer for a headless wlroots compositor, which starts with no input device at all: its
// seat has no pointer, so clients never get one and the seat's cursor commands reach nobody.
// This program adds the tests' virtual pointer (tests/wayland/VirtualPointer.h) to the seat and
// plays it from its standard input, one command a line, answering each with "ok" once the
// compositor has handled it:
//
//   move X Y         the pointer to (X, Y) in the layout's logical pixels
//   press BUTTON     left, right or middle
//   release BUTTON
//   wheel N          N notches, up when positive
//
// Usage: qvwlpointer LAYOUT_WIDTH LAYOUT_HEIGHT (the size absolute moves are measured against).
// It ends at the end of its input or when the compositor goes away.
#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "VirtualPointer.h"

namespace {

bool ButtonCode(const std::string& name, std::uint32_t& code) {
  if (name == "left") code = BTN_LEFT;
  else if (name == "right") code = BTN_RIGHT;
  else if (name == "middle") code = BTN_MIDDLE;
  else return false;
  return true;
}

// One command on the pointer; false for a line it does not understand.
bool Play(wayland_test::TVirtualPointer& pointer, const std::string& line, int width, int height) {
  std::istringstream in(line);
  std::string verb, arg;
  in >> verb;
  if (verb == "move") {
    long x = -1, y = -1;
    in >> x >> y;
    if (!in || x < 0 || y < 0 || x >= width || y >= height) return false;
    pointer.MoveTo(static_cast<int>(x), static_cast<int>(y));
  } else if (verb == "press" || verb == "release") {
    std::uint32_t code = 0;
    if (!(in >> arg) || !ButtonCode(arg, code)) return false;
    pointer.Button(code, verb == "press");
  } else if (verb == "wheel") {
    int notches = 0;
    if (!(in >> notches) || notches == 0) return false;
    pointer.Wheel(-notches);  // the pointer counts towards the user as positive
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvwlpointer LAYOUT_WIDTH LAYOUT_HEIGHT\n");
    return 2;
  }
  const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
  wayland_test::TVirtualPointer pointer("", width, height);
  if (!pointer.Connected()) {
    std::fprintf(stderr, "qvwlpointer: no Wayland compositor to connect to\n");
    return 1;
  }
  if (!pointer.Ready()) {
    std::fprintf(stderr, "qvwlpointer: the compositor offers no virtual pointer\n");
    return 1;
  }
  std::cout << "ok" << std::endl;  // the seat has its pointer now
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    const bool understood = Play(pointer, line, width, height);
    if (!pointer.Connected()) {
      std::fprintf(stderr, "qvwlpointer: the compositor went away\n");
      return 1;
    }
    std::cout << (understood ? "ok" : "bad line: " + line) << std::endl;
  }
  return 0;
}
