// The connection: the compositor's globals, its outputs, the loop that reads events, and what
// happens when the connection fails.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

using namespace wayland;

namespace {

// A compositor that accepted the connection but has not answered by then is not one to show
// windows on.
constexpr int kConnectLimitMs = 500;

// The versions we speak, each at most what the compositor offers.
constexpr std::uint32_t kCompositorVersion = 4, kShmVersion = 1, kWmBaseVersion = 2,
                        kSeatVersion = 7, kOutputVersion = 2, kSubcompositorVersion = 1;

// Set once the connection is gone: nothing on the way out may speak to the compositor.
std::atomic<bool> connectionLost{false};
// The backend of a connection that is gone, kept whole to the end of the process.
TWaylandBackend::Impl* abandonedConnection = nullptr;

// libwayland writes its own account of a protocol error through its log; the last line is
// kept for our one line.
char lastLogLine[512] = "";
// Formats into the fixed array, so a longer message is cut to 511 characters and stays terminated.
// The final line break is dropped first, then the remaining control characters become spaces.
// ProtocolError reads the result later.
void KeepLogLine(const char* format, va_list args) {
  std::vsnprintf(lastLogLine, sizeof lastLogLine, format, args);
  if (std::size_t n = std::strlen(lastLogLine); n > 0 && lastLogLine[n - 1] == '\n')
    lastLogLine[n - 1] = 0;
  // The compositor's message is its own text: it stays on our one line.
  for (char* c = lastLogLine; *c; ++c)
    if (static_cast<unsigned char>(*c) < 0x20) *c = ' ';
}

// Used for the wording of errors alone: wl_display_connect(nullptr) picks the socket itself. An
// empty WAYLAND_DISPLAY counts as unset here.
std::string SocketName() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name && *name ? name : "wayland-0";
}

// A steady clock, so a change of the system time neither stretches nor cuts a deadline. RepeatKeys
// and MsToNextRepeat compare this value with NextRepeat, which Keyboard.cpp sets from the same
// clock; the two must stay on one clock.
std::uint64_t ClockMs() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- listeners ---------------------------------------------------------------------------------

void OnPing(void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); }
// The pong has to carry the ping's own serial. It is queued during dispatch and leaves with the
// next flush, so a program that stops pumping events looks hung to the compositor.
const xdg_wm_base_listener kWmBaseListener{OnPing};

void OnOutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, const char*, const char*, std::int32_t) {}
// An output may list several modes; those without the current flag are skipped, so Width and
// Height hold the mode in use, in physical pixels.
void OnOutputMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width,
                  std::int32_t height, std::int32_t) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  auto* o = static_cast<TOutput*>(data);
  o->Width = width;
  o->Height = height;
}
void OnOutputDone(void*, wl_output*) {}
void OnOutputScale(void* data, wl_output*, std::int32_t factor);
// Entries follow the order of the protocol's events. Four are enough while kOutputVersion is 2;
// from version 4 the compositor also sends name and description, and libwayland aborts on an event
// whose handler is null.
const wl_output_listener kOutputListener{OnOutputGeometry, OnOutputMode, OnOutputDone,
                                         OnOutputScale};

// A factor below 1 is taken as 1. The new scale goes to each window under the output's registry
// name, the same key Unbind uses to take the output away again.
void OnOutputScale(void* data, wl_output*, std::int32_t factor) {
  auto* o = static_cast<TOutput*>(data);
  o->Scale = std::max(1, factor);
  for (auto& [id, w] : o->Backend->Windows) {
    w->Scale.OutputScale(o->Name, o->Scale);
    o->Backend->ScaleMayHaveChanged(*w);
  }
}

// The mask is the seat's whole present state, not a change: an unplugged keyboard shows up as a
// missing bit, which BindKeyboard(false) turns into a release. Repeating the same mask leaves the
// bound keyboard as it is.
void OnSeatCapabilities(void* data, wl_seat*, std::uint32_t caps) {
  auto* m = static_cast<TWaylandBackend::Impl*>(data);
  m->BindKeyboard(caps & WL_SEAT_CAPABILITY_KEYBOARD);
  m->BindPointer(caps & WL_SEAT_CAPABILITY_POINTER);
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{OnSeatCapabilities, OnSeatName};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  static_cast<TWaylandBackend::Impl*>(data)->Bind(registry, name, interface, version);
}
void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  static_cast<TWaylandBackend::Impl*>(data)->Unbind(name);
}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

// The data is the address of a local flag in Connect, so the callback must be destroyed before
// that flag goes out of scope.
void OnSyncDone(void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }
const wl_callback_listener kSyncListener{OnSyncDone};

// Binding above the offered version is a protocol error, and binding above ours could bring events
// without a handler. With 7 wanted, an offer of 9 binds 7 and an offer of 5 binds 5.
template <class T>
T* BindGlobal(wl_registry* r, std::uint32_t name, const wl_interface* iface, std::uint32_t offered,
              std::uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(r, name, iface, std::min(offered, wanted)));
}

}  // namespace

// --- globals -----------------------------------------------------------------------------------

void TWaylandBackend::Impl::Bind(wl_registry* r, std::uint32_t name, const char* interface,
                                 std::uint32_t version) {
  // A string_view makes the comparisons below go by content; comparing the bare pointers would
  // compare addresses. An interface that matches no branch is ignored.
  const std::string_view i = interface;
  if (i == wl_compositor_interface.name) {
    Compositor =
        BindGlobal<wl_compositor>(r, name, &wl_compositor_interface, version, kCompositorVersion);
  } else if (i == wl_subcompositor_interface.name) {
    Subcompositor = BindGlobal<wl_subcompositor>(r, name, &wl_subcompositor_interface, version,
                                                 kSubcompositorVersion);
  } else if (i == wl_shm_interface.name) {
    Shm = BindGlobal<wl_shm>(r, name, &wl_shm_interface, version, kShmVersion);
  } else if (i == xdg_wm_base_interface.name) {
    WmBase = BindGlobal<xdg_wm_base>(r, name, &xdg_wm_base_interface, version, kWmBaseVersion);
    xdg_wm_base_add_listener(WmBase, &kWmBaseListener, this);
  } else if (i == zxdg_decoration_manager_v1_interface.name) {
    DecorationManager = BindGlobal<zxdg_decoration_manager_v1>(
        r, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (i == wp_viewporter_interface.name) {
    Viewporter = BindGlobal<wp_viewporter>(r, name, &wp_viewporter_interface, version, 1);
  } else if (i == wp_fractional_scale_manager_v1_interface.name) {
    FractionalManager = BindGlobal<wp_fractional_scale_manager_v1>(
        r, name, &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (i == zwp_text_input_manager_v3_interface.name) {
    Text.Manager = BindGlobal<zwp_text_input_manager_v3>(
        r, name, &zwp_text_input_manager_v3_interface, version, 1);
  } else if (i == wl_seat_interface.name && !Seat) {
    // The first seat announced is the one used; the test on Seat above makes later ones fall
    // through.
    SeatVersion = std::min(version, kSeatVersion);
    Seat = BindGlobal<wl_seat>(r, name, &wl_seat_interface, version, kSeatVersion);
    wl_seat_add_listener(Seat, &kSeatListener, this);
  } else if (i == wl_output_interface.name) {
    // Each output has its own allocation because the listener keeps its raw address, which must
    // hold when the vector grows or another output is erased.
    auto o = std::make_unique<TOutput>();
    o->Backend = this;
    o->Name = name;
    o->Output = BindGlobal<wl_output>(r, name, &wl_output_interface, version, kOutputVersion);
    wl_output_add_listener(o->Output, &kOutputListener, o.get());
    Outputs.push_back(std::move(o));
  }
}

// The registry tells of a removal by number alone. A number that belongs to no output finds
// nothing and changes nothing.
void TWaylandBackend::Impl::Unbind(std::uint32_t name) {
  auto it = std::find_if(Outputs.begin(), Outputs.end(),
                         [name](const auto& o) { return o->Name == name; });
  if (it == Outputs.end()) return;
  for (auto& [id, w] : Windows) {
    w->Scale.Left(name);
    ScaleMayHaveChanged(*w);
  }
  if (wl_output_get_version((*it)->Output) >= 3)
    wl_output_release((*it)->Output);
  else
    wl_output_destroy((*it)->Output);
  // The proxy is gone by now, so no further event can reach the TOutput that this frees.
  Outputs.erase(it);
}

TOutput* TWaylandBackend::Impl::FindOutput(wl_output* o) {
  for (auto& out : Outputs)
    if (out->Output == o) return out.get();
  return nullptr;
}

// Outputs at 1 and 2 give 2. With no outputs the answer is 1, so callers can use it as a scale
// without a test for zero.
int TWaylandBackend::Impl::LargestOutputScale() const {
  int s = 0;
  for (const auto& o : Outputs) s = std::max(s, o->Scale);
  return s > 0 ? s : 1;
}

// --- the connection ------------------------------------------------------------------------------

void TWaylandBackend::Impl::Connect() {
  wl_log_set_handler_client(KeepLogLine);
  const std::string socket = SocketName();
  Display = wl_display_connect(nullptr);
  if (!Display)
    throw Exception("No Wayland compositor at " + socket + " (" + std::strerror(errno) + ")");
  Registry = wl_display_get_registry(Display);
  wl_registry_add_listener(Registry, &kRegistryListener, this);
  // Two rounds: the globals, then what the bound ones tell at once (outputs' scales and modes,
  // the seat's devices), each within the limit.
  const std::uint64_t deadline = ClockMs() + kConnectLimitMs;
  // Both rounds share one deadline: if the first takes 400 ms, the second has 100 left. A sync is
  // answered after the requests sent before it, so its callback marks the end of a round.
  for (int round = 0; round < 2; ++round) {
    bool done = false;
    wl_callback* sync = wl_display_sync(Display);
    wl_callback_add_listener(sync, &kSyncListener, &done);
    while (!done) {
      const std::uint64_t now = ClockMs();
      if (now >= deadline || (wl_display_flush(Display) < 0 && errno != EAGAIN)) break;
      // Nonzero means events are already queued. They must be dispatched before a read can be
      // announced, or the poll below could sleep on an answer that has already arrived.
      if (wl_display_prepare_read(Display) != 0) {
        if (wl_display_dispatch_pending(Display) < 0) break;
        continue;
      }
      pollfd fd{wl_display_get_fd(Display), POLLIN, 0};
      if (poll(&fd, 1, static_cast<int>(deadline - now)) > 0) {
        if (wl_display_read_events(Display) < 0) break;
      } else {
        // An announced read must end in a read or a cancel. Left open after a timeout or an
        // interrupted poll, it would make a later wl_display_read_events wait for a reader that is
        // not coming.
        wl_display_cancel_read(Display);
      }
      if (wl_display_dispatch_pending(Display) < 0) break;
    }
    // Runs on the failing paths too, since the callback still points at this round's flag.
    wl_callback_destroy(sync);
    if (!done) {
      // The error and its wording are taken before Disconnect, which frees the display they are
      // read from. Zero means the connection is still sound and the time ran out.
      const int error = wl_display_get_error(Display);
      const std::string why =
          error == EPROTO ? " sent a protocol error (" + ProtocolError() + ")"
          : error != 0    ? " closed the connection"
                          : " does not answer within " + std::to_string(kConnectLimitMs) + " ms";
      Disconnect();
      throw Exception("The Wayland compositor at " + socket + why);
    }
  }
  // These three are required, and the first one absent is named. The other globals may stay null,
  // and the code using them tests for that.
  const char* missing = !Compositor ? "wl_compositor"
                        : !Shm      ? "wl_shm"
                        : !WmBase   ? "xdg_wm_base (it has no desktop shell)"
                                    : nullptr;
  if (missing) {
    Disconnect();
    throw Exception("The Wayland compositor at " + socket + " offers no " + missing);
  }
  // Globals may be announced in any order. After both rounds the seat and the text input manager
  // are bound if they were offered.
  BindTextInput();
}

// Takes down children before the objects they came from, and the display last. Used by the
// destructor and by a Connect that fails halfway, hence the null tests. Display itself must not be
// null.
void TWaylandBackend::Impl::Disconnect() {
  if (Text.Input) zwp_text_input_v3_destroy(Text.Input);
  if (Text.Manager) zwp_text_input_manager_v3_destroy(Text.Manager);
  Text.Input = nullptr;
  Text.Manager = nullptr;
  BindKeyboard(false);
  BindPointer(false);
  // These buffers were waiting for a release event that will no longer be dispatched, and the set
  // is their owner. They go while the display is open because ~TBuffer calls wl_buffer_destroy.
  for (TBuffer* b : Orphans) delete b;
  Orphans.clear();
  for (auto& o : Outputs) wl_output_destroy(o->Output);
  Outputs.clear();
  if (Seat) wl_seat_destroy(Seat);
  if (FractionalManager) wp_fractional_scale_manager_v1_destroy(FractionalManager);
  if (Viewporter) wp_viewporter_destroy(Viewporter);
  if (DecorationManager) zxdg_decoration_manager_v1_destroy(DecorationManager);
  if (WmBase) xdg_wm_base_destroy(WmBase);
  if (Shm) wl_shm_destroy(Shm);
  if (Subcompositor) wl_subcompositor_destroy(Subcompositor);
  if (Compositor) wl_compositor_destroy(Compositor);
  if (Registry) wl_registry_destroy(Registry);
  Seat = nullptr;
  FractionalManager = nullptr;
  Viewporter = nullptr;
  DecorationManager = nullptr;
  WmBase = nullptr;
  Shm = nullptr;
  Subcompositor = nullptr;
  Compositor = nullptr;
  Registry = nullptr;
  // The destroy calls above were merely queued; this tries to send them before the socket closes.
  wl_display_flush(Display);
  wl_display_disconnect(Display);
  Display = nullptr;
}

// Does not return. Flush and Pump rely on that and carry on after the call as if the step had
// succeeded.
void TWaylandBackend::Impl::ConnectionFailed() {
  // Set before exit, which runs static destructors: a backend destroyed there must already see
  // that the connection is gone.
  connectionLost = true;
  const int error = wl_display_get_error(Display);
  if (error == EPROTO)
    std::fprintf(stderr, "%s: Wayland protocol error: %s\n", program_invocation_short_name,
                 ProtocolError().c_str());
  else
    std::fprintf(stderr, "%s: the connection to the Wayland compositor was lost (%s)\n",
                 program_invocation_short_name, std::strerror(error ? error : EPIPE));
  std::exit(1);
}

// The compositor's account of the error that ended the connection, as libwayland wrote it
// ("xdg_surface@12: error 3: ..."), or built from the error's numbers when it wrote none.
std::string TWaylandBackend::Impl::ProtocolError() const {
  // The log can also hold a line on another matter, so it counts only if it speaks of an error.
  if (lastLogLine[0] && std::strstr(lastLogLine, "error")) return lastLogLine;
  const wl_interface* iface = nullptr;
  std::uint32_t id = 0;
  const std::uint32_t code = wl_display_get_protocol_error(Display, &iface, &id);
  return std::string(iface ? iface->name : "an object") + "@" + std::to_string(id) + ": error " +
         std::to_string(code);
}

// EAGAIN means the socket is full: wait, without a limit, until it takes more, then try again. Any
// other failure ends the process.
void TWaylandBackend::Impl::Flush() {
  while (wl_display_flush(Display) < 0) {
    if (errno != EAGAIN) ConnectionFailed();
    pollfd fd{wl_display_get_fd(Display), POLLOUT, 0};
    poll(&fd, 1, -1);  // the compositor reads what we write; the socket drains
  }
}

// One turn of the loop: dispatch what is queued, send our requests, sleep until something is
// readable or the time is up, then read and dispatch. The listeners called on the way fill
// Pending. A negative timeout sleeps without limit.
void TWaylandBackend::Impl::Pump(int timeoutMs) {
  while (wl_display_prepare_read(Display) != 0)
    if (wl_display_dispatch_pending(Display) < 0) ConnectionFailed();
  // Requests go out before the sleep; otherwise the compositor would not see them and the reply we
  // wait for might not come.
  Flush();
  // Events already read may have been ours: no sleep then.
  if (!Pending.empty()) timeoutMs = 0;
  // Slot 0 is the display and slot 1 the wake-up; watched descriptors follow. WatchReadable's
  // limit keeps them within this array.
  pollfd fds[2 + kMaxWatched] = {{wl_display_get_fd(Display), POLLIN, 0}, {WakeFd, POLLIN, 0}};
  nfds_t n = 2;
  // A watched descriptor just ends the sleep. It is not read here, so it goes on ending sleeps
  // until its owner has read it.
  for (int fd : Watched) fds[n++] = {fd, POLLIN, 0};
  const int ready = poll(fds, n, timeoutMs);
  // Errors and hang-ups lead to the read as well, so that a closed connection is noticed there
  // instead of waking the loop again and again.
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLERR | POLLHUP))) {
    if (wl_display_read_events(Display) < 0) ConnectionFailed();
  } else {
    wl_display_cancel_read(Display);
  }
  if (ready > 0 && (fds[1].revents & POLLIN)) {
    // The read sets the eventfd's counter back to zero; without it each later poll would return at
    // once.
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(WakeFd, &count, sizeof count);
  }
  if (wl_display_dispatch_pending(Display) < 0) ConnectionFailed();
}

// --- the backend -------------------------------------------------------------------------------

TWaylandBackend::TWaylandBackend(double scale) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.Self = this;
  // A positive argument wins over QV_SCALE. A FixedScale above zero then overrides the outputs'
  // scales in DesktopScale.
  m.FixedScale = scale > 0 ? scale : ParseScale(std::getenv("QV_SCALE"));
  if (const char* d = std::getenv("QV_DECORATIONS"))
    m.OwnDecorations = std::string_view(d) == "client";
  // Nonblocking, so the read in Pump cannot stall the loop.
  m.WakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m.WakeFd < 0)
    throw Exception(std::string("Cannot make the loop's wake-up: ") + std::strerror(errno));
  try {
    m.Connect();
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the descriptor is closed here.
    close(m.WakeFd);
    throw;
  }
}

TWaylandBackend::~TWaylandBackend() {
  Impl& m = *impl_;
  close(m.WakeFd);
  if (connectionLost) {
    // The program is ending, perhaps from inside libwayland's dispatch: nothing of the dead
    // connection is touched, it is left whole to the end of the process.
    abandonedConnection = impl_.release();
    return;
  }
  // Windows go before the connection their surfaces belong to. A pool destroyed with its window
  // may pass held buffers to the orphans, which Disconnect then deletes.
  if (!m.Display) return;
  while (!m.Windows.empty()) DestroyWindow(m.Windows.begin()->first);
  m.Disconnect();
}

// Hands out one event per call and reads the connection only when the queue is empty. False means
// nothing is waiting even after a read that does not sleep.
bool TWaylandBackend::PollEvent(TInputEvent& event) {
  Impl& m = *impl_;
  if (m.Pending.empty()) {
    m.Pump(0);
    m.RepeatKeys(ClockMs());
  }
  if (m.Pending.empty()) return false;
  event = std::move(m.Pending.front());
  m.Pending.pop_front();
  return true;
}

// A held key repeats while the loop sleeps: the wait ends when its next repeat is due.
void TWaylandBackend::WaitEvent(int timeoutMs) {
  Impl& m = *impl_;
  if (!m.Pending.empty()) return;
  const std::uint64_t now = ClockMs();
  const int repeat = m.MsToNextRepeat(now);
  int wait = timeoutMs;
  // Negative means no limit for the timeout and no repeat for the key. A timeout of -1 with a
  // repeat due in 30 ms waits 30; a timeout of 10 with the same repeat waits 10.
  if (repeat >= 0 && (wait < 0 || repeat < wait)) wait = repeat;
  m.Pump(wait);
  m.RepeatKeys(ClockMs());
}

// Wakes are folded together by the descriptor: one read ends any number of them.
void TWaylandBackend::Wake() {
  // An eventfd takes exactly eight bytes and adds them to its counter: three wakes before the loop
  // runs leave 3, and a single read clears it.
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(impl_->WakeFd, &one, sizeof one);
}

bool TWaylandBackend::WatchReadable(int fd) {
  std::vector<int>& watched = impl_->Watched;
  if (fd < 0 || watched.size() >= Impl::kMaxWatched) return false;
  watched.push_back(fd);
  return true;
}

// Removes each entry with this number, so one call undoes several watches of the same descriptor.
void TWaylandBackend::UnwatchReadable(int fd) { std::erase(impl_->Watched, fd); }

TRect TWaylandBackend::DesktopRect() const {
  const Impl& m = *impl_;
  // The first output with a known mode stands for the desktop, placed at the origin. An output
  // that has not told its mode is passed over, and a fixed size serves when none has.
  for (const auto& o : m.Outputs)
    if (o->Width > 0 && o->Height > 0) {
      const TDeviceScale s{static_cast<double>(o->Scale)};
      return {0, 0, s.ToLogical(o->Width), s.ToLogical(o->Height)};
    }
  return {0, 0, 1920, 1080};
}

double TWaylandBackend::DesktopScale() const {
  const Impl& m = *impl_;
  return m.FixedScale > 0 ? m.FixedScale : m.LargestOutputScale();
}

bool TWaylandBackend::ServerDecorations() const { return impl_->DecorationManager != nullptr; }
// Both are needed: one global tells the fractional scale, the other lets a surface be shown at a
// size that differs from its buffer's.
bool TWaylandBackend::FractionalScale() const {
  return impl_->FractionalManager && impl_->Viewporter;
}

// Linking this library offers the Wayland window to the choice of backend; the library's users
// keep this object in a static link by asking for the symbol.
extern "C" const bool qv_wayland_backend_linked;
// The initializer runs during static initialization and registers the factory as a side effect.
// The extern declaration above gives the const external linkage, which it would otherwise lack.
const bool qv_wayland_backend_linked = RegisterDisplayBackend(
    "wayland", []() -> std::unique_ptr<TBackend> { return std::make_unique<TWaylandBackend>(); });

}  // namespace qv
