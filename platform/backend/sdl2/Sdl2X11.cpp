// What the SDL backend needs of X itself, in a file of its own: X's headers define names
// (Window, None, Status) that would change the meaning of code after them.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <cstring>

#include "qvbuttons/platform/backend/sdl2/Sdl2.h"

namespace {

std::atomic<bool> displayLost{false};
XIOErrorHandler defaultIOErrorHandler = nullptr;

// X calls this when the connection breaks and ends the program when it returns; the default
// handler reports the loss first.
int OnDisplayLost(Display* display) {
  displayLost = true;
  return defaultIOErrorHandler ? defaultIOErrorHandler(display) : 0;
}

}  // namespace

void WatchDisplayConnection() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  XIOErrorHandler previous = XSetIOErrorHandler(OnDisplayLost);
  if (previous != OnDisplayLost) defaultIOErrorHandler = previous;
}

bool DisplayLost() { return displayLost; }

std::uint64_t X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return static_cast<std::uint64_t>(info.info.x11.window);
}
