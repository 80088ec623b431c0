// Loaded into a program with LD_PRELOAD by scripts/backend-cost: notes when the program hands
// its first frame to the window system, the same moment on both backends, without a line of
// the program changed. Wayland: the first commit of a buffer after the toplevel's first
// configure (a title bar of our own may commit before, that is not the client area). X11: the
// first image put into a window. The moment, CLOCK_MONOTONIC in nanoseconds, is written once
// to the file QV_BENCH_FIRST_FRAME names.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <wayland-client-core.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool noted = false;

void NoteFirstFrame() {
  if (noted) return;
  noted = true;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  const char* path = std::getenv("QV_BENCH_FIRST_FRAME");
  if (FILE* f = path ? std::fopen(path, "w") : nullptr) {
    std::fprintf(f, "%lld\n", static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec);
    std::fclose(f);
  }
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The requests it watches, by interface and opcode.
constexpr std::uint32_t kSurfaceAttach = 1, kSurfaceCommit = 6, kXdgSurfaceAckConfigure = 4;
bool configured = false, attached = false;

}  // namespace

// Every request of libwayland-client passes here, the variadic ones included.
extern "C" wl_proxy* wl_proxy_marshal_array_flags(wl_proxy* proxy, std::uint32_t opcode,
                                                  const wl_interface* interface,
                                                  std::uint32_t version, std::uint32_t flags,
                                                  wl_argument* args) {
  static auto real = Next<decltype(&wl_proxy_marshal_array_flags)>("wl_proxy_marshal_array_flags");
  const char* kind = wl_proxy_get_class(proxy);
  if (std::strcmp(kind, "xdg_surface") == 0 && opcode == kXdgSurfaceAckConfigure) {
    configured = true;
  } else if (std::strcmp(kind, "wl_surface") == 0 && configured) {
    if (opcode == kSurfaceAttach) attached = true;
    wl_proxy* result = real(proxy, opcode, interface, version, flags, args);
    if (opcode == kSurfaceCommit && attached) NoteFirstFrame();
    return result;
  }
  return real(proxy, opcode, interface, version, flags, args);
}

extern "C" Bool XShmPutImage(Display* d, Drawable w, GC gc, XImage* image, int sx, int sy, int dx,
                             int dy, unsigned width, unsigned height, Bool sendEvent) {
  static auto real = Next<decltype(&XShmPutImage)>("XShmPutImage");
  const Bool result = real(d, w, gc, image, sx, sy, dx, dy, width, height, sendEvent);
  NoteFirstFrame();
  return result;
}

extern "C" int XPutImage(Display* d, Drawable w, GC gc, XImage* image, int sx, int sy, int dx,
                         int dy, unsigned width, unsigned height) {
  static auto real = Next<decltype(&XPutImage)>("XPutImage");
  const int result = real(d, w, gc, image, sx, sy, dx, dy, width, height);
  NoteFirstFrame();
  return result;
}
