// A pointer for a headless wlroots compositor, which starts with no input device at all: its
// seat has no pointer, so clients never get one and the seat's cursor commands reach nobody.
// This program adds a virtual pointer to the seat and plays it from its standard input, one
// command a line, answering each with "ok" once the compositor has handled it:
//
//   move X Y         the pointer to (X, Y) in the layout's logical pixels
//   press BUTTON     left, right or middle
//   release BUTTON
//   wheel N          N notches, up when positive
//
// Usage: qvwlpointer LAYOUT_WIDTH LAYOUT_HEIGHT (the size absolute moves are measured against).
// It ends at the end of its input or when the compositor goes away.
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The virtual pointer's two interfaces as the wire knows them (wlroots' virtual pointer
// protocol, version 1): their requests in opcode order, no events.
extern const wl_interface kPointerInterface;
const wl_interface* kCreateTypes[] = {&wl_seat_interface, &kPointerInterface};
const wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", nullptr},
};
const wl_interface kManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, nullptr};
const wl_interface* kNoTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_message kPointerRequests[] = {
    {"motion", "uff", kNoTypes},
    {"motion_absolute", "uuuuu", kNoTypes},
    {"button", "uuu", kNoTypes},
    {"axis", "uuf", kNoTypes},
    {"frame", "", nullptr},
    {"axis_source", "u", kNoTypes},
    {"axis_stop", "uu", kNoTypes},
    {"axis_discrete", "uufi", kNoTypes},
    {"destroy", "", nullptr},
};
const wl_interface kPointerInterface = {
    "zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, nullptr};

enum Request : std::uint32_t {
  kMotionAbsolute = 1,
  kButton = 2,
  kFrame = 4,
  kAxisSource = 5,
  kAxisDiscrete = 7,
  kDestroy = 8
};
constexpr std::uint32_t kBtnLeft = 0x110, kBtnRight = 0x111, kBtnMiddle = 0x112;
constexpr std::uint32_t kAxisVertical = 0, kSourceWheel = 0;
constexpr double kStepPerNotch = 15;  // what a wheel mouse's notch scrolls, by convention

struct Globals {
  wl_seat* Seat = nullptr;
  wl_proxy* Manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* g = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !g->Seat)
    g->Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  else if (std::strcmp(interface, kManagerInterface.name) == 0)
    g->Manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface, 1));
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

std::uint32_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1'000'000);
}

bool ButtonCode(const std::string& name, std::uint32_t& code) {
  if (name == "left") code = kBtnLeft;
  else if (name == "right") code = kBtnRight;
  else if (name == "middle") code = kBtnMiddle;
  else return false;
  return true;
}

// One command on the pointer; false for a line it does not understand.
bool Play(wl_proxy* pointer, const std::string& line, std::uint32_t width, std::uint32_t height) {
  std::istringstream in(line);
  std::string verb, arg;
  in >> verb;
  const std::uint32_t time = NowMs();
  if (verb == "move") {
    long x = -1, y = -1;
    in >> x >> y;
    if (!in || x < 0 || y < 0 || x >= long(width) || y >= long(height)) return false;
    wl_proxy_marshal_flags(pointer, kMotionAbsolute, nullptr, 1, 0, time, std::uint32_t(x),
                           std::uint32_t(y), width, height);
  } else if (verb == "press" || verb == "release") {
    std::uint32_t code = 0;
    if (!(in >> arg) || !ButtonCode(arg, code)) return false;
    wl_proxy_marshal_flags(pointer, kButton, nullptr, 1, 0, time, code,
                           std::uint32_t(verb == "press" ? 1 : 0));
  } else if (verb == "wheel") {
    int notches = 0;
    if (!(in >> notches) || notches == 0) return false;
    const int down = -notches;  // the wire counts down as positive
    wl_proxy_marshal_flags(pointer, kAxisSource, nullptr, 1, 0, kSourceWheel);
    wl_proxy_marshal_flags(pointer, kAxisDiscrete, nullptr, 1, 0, time, kAxisVertical,
                           wl_fixed_from_double(down * kStepPerNotch), down);
  } else {
    return false;
  }
  wl_proxy_marshal_flags(pointer, kFrame, nullptr, 1, 0);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvwlpointer LAYOUT_WIDTH LAYOUT_HEIGHT\n");
    return 2;
  }
  const auto width = std::uint32_t(std::strtoul(argv[1], nullptr, 10));
  const auto height = std::uint32_t(std::strtoul(argv[2], nullptr, 10));
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "qvwlpointer: no Wayland compositor to connect to\n");
    return 1;
  }
  Globals g;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &g);
  wl_display_roundtrip(display);
  if (!g.Seat || !g.Manager) {
    std::fprintf(stderr, "qvwlpointer: the compositor offers no virtual pointer\n");
    return 1;
  }
  auto* pointer = wl_proxy_marshal_flags(g.Manager, 0, &kPointerInterface, 1, 0, g.Seat,
                                         nullptr);
  wl_display_roundtrip(display);
  std::cout << "ok" << std::endl;  // the seat has its pointer now
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty()) continue;
    const bool understood = Play(pointer, line, width, height);
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "qvwlpointer: the compositor went away\n");
      return 1;
    }
    std::cout << (understood ? "ok" : "bad line: " + line) << std::endl;
  }
  wl_proxy_marshal_flags(pointer, kDestroy, nullptr, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
