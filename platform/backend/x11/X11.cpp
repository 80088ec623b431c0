#include "qvbuttons/platform/backend/x11/X11.h"

// After our own header: X's headers define names (Window, None, Status, Bool) that would change
// the meaning of code after them.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qvbuttons/platform/backend/KeySymbols.h"
#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/graphics/Icon.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace {

constexpr int kIconSize = 32;
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask | FocusChangeMask | StructureNotifyMask |
                            PropertyChangeMask;
// A server that has not answered the connection by then is not one to show windows on.
constexpr auto kConnectLimit = std::chrono::milliseconds(500);
// How long a new window waits for the window manager to tell the size of its frame, which
// centring needs. A manager that answers later has the window moved once it does.
constexpr int kFrameExtentsWaitMs = 200;

// The Motif hints that window managers read for the functions and decorations of a frame.
struct TMotifHints {
  long Flags, Functions, Decorations, InputMode, State;
};
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncMove = 4, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorTitle = 8, kMwmDecorMenu = 16;
// A dialog's frame: it moves and closes, with a border, a title and the window menu; no
// resizing, minimising or maximising.
constexpr TMotifHints kDialogHints{kMwmHintsFunctions | kMwmHintsDecorations,
                                   kMwmFuncMove | kMwmFuncClose,
                                   kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu, 0, 0};

// ---------------------------------------------------------------------------------------------
// Errors. Xlib's handlers are process-wide.

std::atomic<bool> displayLost{false};
std::atomic<int> trapping{0};  // while a request that may fail is being tried
std::atomic<int> trappedErrors{0};

int OnProtocolError(Display* display, XErrorEvent* e) {
  if (trapping > 0) {
    ++trappedErrors;
    return 0;
  }
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X protocol error ignored: %s (request %d.%d, resource 0x%lx)\n",
               program_invocation_short_name, text, e->request_code, e->minor_code, e->resourceid);
  return 0;
}

// Xlib ends the program when this returns; the backend's destructor must not wait for a
// display that is gone.
int OnDisplayLost(Display*) {
  displayLost = true;
  std::fprintf(stderr, "%s: the connection to the display was lost\n",
               program_invocation_short_name);
  return 0;
}

// Counts the protocol errors of the requests made while it lives, instead of reporting them.
class TErrorTrap {
 public:
  explicit TErrorTrap(Display* d) : display_(d) {
    XSync(display_, False);
    ++trapping;
    before_ = trappedErrors;
  }
  ~TErrorTrap() { --trapping; }
  bool Failed() {
    XSync(display_, False);
    return trappedErrors != before_;
  }

 private:
  Display* display_;
  int before_ = 0;
};

// Opens the display on a thread of its own: a server that accepts the connection but never
// answers would hold XOpenDisplay for ever. A connection abandoned that way is closed by its
// thread should the server answer after all.
Display* OpenDisplay() {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) throw Exception("No display to show windows on (DISPLAY is not set)");
  struct Attempt {
    std::mutex Mutex;
    std::condition_variable Done;
    Display* Result = nullptr;
    bool Finished = false;
    bool Abandoned = false;
  };
  auto attempt = std::make_shared<Attempt>();
  std::thread([attempt, display = std::string(name)] {
    Display* d = XOpenDisplay(display.c_str());
    std::lock_guard lock(attempt->Mutex);
    if (attempt->Abandoned) {
      if (d) XCloseDisplay(d);
      return;
    }
    attempt->Result = d;
    attempt->Finished = true;
    attempt->Done.notify_all();
  }).detach();
  std::unique_lock lock(attempt->Mutex);
  if (!attempt->Done.wait_for(lock, kConnectLimit, [&] { return attempt->Finished; })) {
    attempt->Abandoned = true;
    throw Exception(std::string("The display ") + name + " does not answer within " +
                    std::to_string(kConnectLimit.count()) + " ms");
  }
  if (!attempt->Result) throw Exception(std::string("Cannot open the display ") + name);
  return attempt->Result;
}

// Switches LC_CTYPE to the user's for as long as it lives: the input method reads its compose
// tables and encoding from it, while the program itself may run in the C locale.
class TUserCType {
 public:
  TUserCType() {
    const char* now = std::setlocale(LC_CTYPE, nullptr);
    saved_ = now ? now : "C";
    if (!std::setlocale(LC_CTYPE, "") || !XSupportsLocale())
      if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, saved_.c_str());
  }
  ~TUserCType() { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

// ---------------------------------------------------------------------------------------------
// Input translation.

TShiftState ShiftOf(unsigned state) {
  TShiftState s;
  if (state & ShiftMask) s.Include(TShiftStateElem::ssShift);
  if (state & ControlMask) s.Include(TShiftStateElem::ssCtrl);
  if (state & Mod1Mask) s.Include(TShiftStateElem::ssAlt);
  if (state & Button1Mask) s.Include(TShiftStateElem::ssLeft);
  if (state & Button3Mask) s.Include(TShiftStateElem::ssRight);
  if (state & Button2Mask) s.Include(TShiftStateElem::ssMiddle);
  return s;
}

TShiftState KeysOf(unsigned state) { return ShiftOf(state & (ShiftMask | ControlMask | Mod1Mask)); }

bool ButtonOf(unsigned x, TMouseButton& out, unsigned& mask) {
  switch (x) {
    case Button1:
      out = TMouseButton::mbLeft;
      mask = Button1Mask;
      return true;
    case Button2:
      out = TMouseButton::mbMiddle;
      mask = Button2Mask;
      return true;
    case Button3:
      out = TMouseButton::mbRight;
      mask = Button3Mask;
      return true;
    default:
      return false;  // the wheel (handled apart) and further buttons
  }
}

struct CursorGlyph {
  TCursor Cursor;
  unsigned Shape;
};
constexpr CursorGlyph kCursorShapes[] = {
    {crIBeam, XC_xterm},
    {crHandPoint, XC_hand2},
    {crCross, XC_crosshair},
    {crSizeNS, XC_sb_v_double_arrow},
    {crSizeWE, XC_sb_h_double_arrow},
    {crSizeNWSE, XC_bottom_right_corner},
    {crSizeNESW, XC_bottom_left_corner},
    {crSizeAll, XC_fleur},
    {crHourGlass, XC_watch},
    {crNo, XC_circle},
    {crNoDrop, XC_circle},
    {crUpArrow, XC_sb_up_arrow},
};

// The arrow for crDefault, crArrow and every cursor without a shape of its own. The shapes
// come from the cursor font, which every X server carries built in.
unsigned ShapeOf(TCursor c) {
  for (const CursorGlyph& s : kCursorShapes)
    if (s.Cursor == c) return s.Shape;
  return XC_left_ptr;
}

// The value of Xft.dpi in a resource string ("Xft.dpi:\t192\n..."); 0 when it has none (a
// written 0 comes back as -1, refused like any other value out of range).
double XftDpi(const char* resources) {
  if (!resources) return 0;
  static constexpr char kName[] = "Xft.dpi:";
  for (const char* line = resources; line && *line;) {
    if (std::strncmp(line, kName, sizeof kName - 1) == 0) {
      char* end = nullptr;
      double v = std::strtod(line + sizeof kName - 1, &end);
      if (end != line + sizeof kName - 1) return v == 0 ? -1 : v;
    }
    line = std::strchr(line, '\n');
    if (line) ++line;
  }
  return 0;
}

}  // namespace

double DesktopScale(const char* override, const char* resources, double screenDpi) {
  if (double s = ParseScale(override); s > 0) return s;
  if (const double dpi = XftDpi(resources); dpi != 0) {
    if (const double s = ScaleForDpi(dpi); s > 0) return s;
    // Said once for each value: a live change back to the same bad value stays quiet.
    static double warned = 0;
    if (dpi != warned && !(std::isnan(dpi) && std::isnan(warned)))
      std::fprintf(stderr, "Xft.dpi %g is no density a screen has (48 to 960); drawing at 1\n",
                   dpi);
    warned = dpi;
    return 1.0;
  }
  const double s = ScaleForDpi(screenDpi);
  return s > 0 ? s : 1.0;
}

// ---------------------------------------------------------------------------------------------
struct TX11Backend::Impl {
  struct Window {
    ::Window X = 0;
    XIC Ic = nullptr;
    XImage* Image = nullptr;
    XShmSegmentInfo Shm{};
    bool Shared = false;
    bool PutInFlight = false;  // the server may still be reading the shared image
    int Width = 0;             // of the image, in our pixels
    int Height = 0;
    bool HasFrame = false;
    bool FixedSize = false;
    bool Focused = false;
    bool Modal = false;
    bool Centered = false;           // the frame goes to the middle of the screen as it maps
    bool RecentreOnExtents = false;  // it was placed before the frame's size was known
    int ClientWidth = 0;             // display pixels
    int ClientHeight = 0;
    TRect Extents;  // the frame's width on each side (Left, Top, Right, Bottom), display pixels
    bool ExtentsKnown = false;
    TPoint Position{-1'000'000, -1'000'000};  // of the client area, display pixels, as last told
    TRect Bounds;  // of the client area, our pixels, as the window system last set them
  };

  Display* D = nullptr;
  int ScreenNo = 0;
  ::Window Root = 0;
  Visual* Vis = nullptr;
  int Depth = 0;
  TDeviceScale Scale;
  bool FixedScale = false;  // given by the program or QV_SCALE: the desktop's changes do not move it
  // The loop sleeps in an epoll set of the connection and WakeFd. WakeFd is watched for edges:
  // each write reports once, so it is never read and a wake costs its writer one call and the
  // loop none; its counter, never reset, would take centuries of wakes to fill.
  int WakeFd = -1;
  int WaitFd = -1;
  XIM Im = nullptr;
  bool ImTried = false;
  bool ShmAvailable = false;
  int ShmDoneType = -1;  // the event that says a shared image was read
  Atom WmProtocols = 0, WmDeleteWindow = 0, NetWmName = 0, NetWmIcon = 0, Utf8String = 0,
       NetWmPid = 0, NetWmWindowType = 0, NetWmTypeDialog = 0, NetWmTypeNormal = 0, NetWorkarea = 0,
       NetCurrentDesktop = 0, MotifWmHints = 0, NetWmState = 0, NetWmStateModal = 0,
       NetFrameExtents = 0, NetRequestFrameExtents = 0, NetSupported = 0;
  std::unordered_map<TWindowId, std::unique_ptr<Window>> Windows;
  std::deque<TInputEvent> Pending;
  std::unordered_set<unsigned> KeysDown;  // keycodes; a press of one already down repeats it
  TCursor CursorShown = crDefault;
  std::unordered_map<unsigned, Cursor> Cursors;
  Cursor Invisible = 0;
  // Every flush also reads what the server has sent and queues its events, and so does an
  // XPending that finds the queue empty: each costs two failing reads of the socket when
  // nothing came. DrainedSerial is the request number after the last of them: while no request
  // has been made since, anything new is still in the socket, where poll sees it. ReadSpared
  // says the next look for input may keep to the queue, once, because the socket has just
  // been read or just been found quiet.
  unsigned long DrainedSerial = 0;
  bool ReadSpared = false;

  void Flush() {
    XFlush(D);
    NoteDrained();
  }
  void NoteDrained() {
    DrainedSerial = XNextRequest(D);
    ReadSpared = true;
  }

  Window* Find(TWindowId id) {
    auto it = Windows.find(id);
    return it == Windows.end() ? nullptr : it->second.get();
  }
  TPoint ToOurs(int x, int y) const { return {Scale.ToLogical(x), Scale.ToLogical(y)}; }

  // The 32-bit numbers of a property of the root window; none when it is not set or has another
  // type.
  std::vector<long> RootCardinals(Atom property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(D, Root, property, 0, 1024, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
      if (type == XA_CARDINAL && format == 32) {
        const auto* v = reinterpret_cast<const long*>(data);  // format 32 comes as longs
        values.assign(v, v + count);
      }
      XFree(data);
    }
    return values;
  }
  // The work area in the server's pixels: the current desktop's, as the window manager gives
  // it in _NET_WORKAREA, within the screen; the screen where none is given.
  TRect DeviceWorkArea() const {
    const TRect screen{0, 0, DisplayWidth(D, ScreenNo), DisplayHeight(D, ScreenNo)};
    const std::vector<long> current = RootCardinals(NetCurrentDesktop);
    const long desktop = current.empty() ? 0 : current.front();
    const std::vector<long> areas = RootCardinals(NetWorkarea);
    if (desktop < 0 || areas.size() / 4 <= static_cast<unsigned long>(desktop)) return screen;
    const auto edge = [&](std::size_t i) {  // the protocol's coordinates have 16 bits
      return static_cast<int>(
          std::clamp(areas[4 * static_cast<std::size_t>(desktop) + i], 0L, 65535L));
    };
    const TRect area = Bounds(edge(0), edge(1), edge(2), edge(3)).Intersect(screen);
    return area.IsEmpty() ? screen : area;
  }

  double ScaleFromDesktop(const char* resources) const {
    const int mm = DisplayWidthMM(D, ScreenNo);
    const double screenDpi = mm > 0 ? DisplayWidth(D, ScreenNo) * 25.4 / mm : 96.0;
    return qv::DesktopScale(std::getenv("QV_SCALE"), resources, screenDpi);
  }
  bool MakeWaitSet() {
    WakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    WaitFd = epoll_create1(EPOLL_CLOEXEC);
    if (WakeFd < 0 || WaitFd < 0) return false;
    epoll_event connection{EPOLLIN, {.fd = ConnectionNumber(D)}};
    epoll_event wake{EPOLLIN | EPOLLET, {.fd = WakeFd}};
    return epoll_ctl(WaitFd, EPOLL_CTL_ADD, connection.data.fd, &connection) == 0 &&
           epoll_ctl(WaitFd, EPOLL_CTL_ADD, WakeFd, &wake) == 0;
  }
  void ResourcesChanged();
  void OpenInputMethod();
  void CreateInputContext(Window& w);
  void MakeImage(Window& w, int width, int height);
  void FreeImage(Window& w);
  void WaitForPut(Window& w);
  void Put(Window& w, const TRect& displayRect);
  // Where the window goes and its fixed size; display pixels.
  void SetSizeHints(Window& w, int x, int y, int width, int height);
  // The frame: what the window manager says of its size, asked for before the window maps.
  bool ManagerOffers(Atom feature);
  bool ReadFrameExtents(Window& w);
  void AwaitFrameExtents(Window& w);
  // The client area's place that puts the whole frame in the middle of the work area.
  TPoint CentredPosition(const Window& w) const;
  void PlaceCentred(Window& w);
  void SetModalState(Window& w);
  Cursor CursorFor(TCursor c);
  bool Translate(XEvent& e);
  void TranslateKey(XKeyEvent& e, bool down);
  void PushMouse(TInputKind kind, ::Window x, int px, int py, unsigned state, Time time);
  void PushWindow(TInputKind kind, const Window& w) {
    TInputEvent out;
    out.Kind = kind;
    out.Window = static_cast<TWindowId>(w.X);
    Pending.push_back(out);
  }
};

TX11Backend::TX11Backend(double scale) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  XSetErrorHandler(OnProtocolError);
  XSetIOErrorHandler(OnDisplayLost);
  m.D = OpenDisplay();
  m.ScreenNo = DefaultScreen(m.D);
  m.Root = RootWindow(m.D, m.ScreenNo);
  m.Vis = DefaultVisual(m.D, m.ScreenNo);
  m.Depth = DefaultDepth(m.D, m.ScreenNo);
  // The frame's 0x00RRGGBB pixels go to the screen unconverted: that takes a true-colour
  // visual with eight bits per channel, which every desktop server has offered for decades.
  if (m.Vis->c_class != TrueColor || m.Depth < 24 || m.Vis->red_mask != 0xFF0000 ||
      m.Vis->green_mask != 0xFF00 || m.Vis->blue_mask != 0xFF) {
    const std::string refusal = std::string("The display ") + DisplayString(m.D) +
                                " has no 24-bit true-colour visual (its default visual has " +
                                std::to_string(m.Depth) + " bits)";
    XCloseDisplay(m.D);
    m.D = nullptr;
    throw Exception(refusal);
  }
  m.FixedScale = scale > 0 || ParseScale(std::getenv("QV_SCALE")) > 0;
  m.Scale.Factor = scale > 0 ? scale : m.ScaleFromDesktop(XResourceManagerString(m.D));
  if (!m.MakeWaitSet()) {
    const std::string why = std::strerror(errno);
    for (int fd : {m.WaitFd, m.WakeFd})
      if (fd >= 0) close(fd);
    XCloseDisplay(m.D);
    m.D = nullptr;
    throw Exception("Cannot make the loop's wake-up: " + why);
  }
  int major = 0, minor = 0, pixmaps = 0;
  m.ShmAvailable = XShmQueryVersion(m.D, &major, &minor, &pixmaps) && !std::getenv("QV_NO_SHM");
  if (m.ShmAvailable) m.ShmDoneType = XShmGetEventBase(m.D) + ShmCompletion;
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(m.D, True, &detectable);
  struct {
    Atom* Where;
    const char* Name;
  } atoms[] = {{&m.WmProtocols, "WM_PROTOCOLS"},
               {&m.WmDeleteWindow, "WM_DELETE_WINDOW"},
               {&m.NetWmName, "_NET_WM_NAME"},
               {&m.NetWmIcon, "_NET_WM_ICON"},
               {&m.Utf8String, "UTF8_STRING"},
               {&m.NetWmPid, "_NET_WM_PID"},
               {&m.NetWmWindowType, "_NET_WM_WINDOW_TYPE"},
               {&m.NetWmTypeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
               {&m.NetWmTypeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
               {&m.NetWorkarea, "_NET_WORKAREA"},
               {&m.NetCurrentDesktop, "_NET_CURRENT_DESKTOP"},
               {&m.MotifWmHints, "_MOTIF_WM_HINTS"},
               {&m.NetWmState, "_NET_WM_STATE"},
               {&m.NetWmStateModal, "_NET_WM_STATE_MODAL"},
               {&m.NetFrameExtents, "_NET_FRAME_EXTENTS"},
               {&m.NetRequestFrameExtents, "_NET_REQUEST_FRAME_EXTENTS"},
               {&m.NetSupported, "_NET_SUPPORTED"}};
  // Desktops write a new Xft.dpi into the root window's resource property.
  if (!m.FixedScale) XSelectInput(m.D, m.Root, PropertyChangeMask);
  std::vector<char*> names;
  for (auto& a : atoms) names.push_back(const_cast<char*>(a.Name));
  std::vector<Atom> values(names.size());
  XInternAtoms(m.D, names.data(), static_cast<int>(names.size()), False, values.data());
  for (std::size_t i = 0; i < values.size(); ++i) *atoms[i].Where = values[i];
}

// The input method reads the locale's compose tables, which takes longer than the rest of the
// start together: it opens once the first frame is on the screen (the first idle wait), or at
// the first key should one come before.
void TX11Backend::Impl::OpenInputMethod() {
  if (ImTried) return;
  ImTried = true;
  {
    TUserCType ctype;
    if (XSetLocaleModifiers(""); !(Im = XOpenIM(D, nullptr, nullptr, nullptr))) {
      // The input method the desktop names is not running: the built-in one composes too.
      XSetLocaleModifiers("@im=none");
      Im = XOpenIM(D, nullptr, nullptr, nullptr);
    }
  }
  if (Im)
    for (auto& [id, w] : Windows) CreateInputContext(*w);
}

void TX11Backend::Impl::CreateInputContext(Window& w) {
  TUserCType ctype;
  w.Ic = XCreateIC(Im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, w.X,
                   XNFocusWindow, w.X, nullptr);
  long more = 0;
  if (w.Ic && !XGetICValues(w.Ic, XNFilterEvents, &more, nullptr) && more)
    XSelectInput(D, w.X, kEventMask | more);
  if (w.Ic && w.Focused) XSetICFocus(w.Ic);
}

TX11Backend::~TX11Backend() {
  Impl& m = *impl_;
  if (m.WaitFd >= 0) close(m.WaitFd);
  if (m.WakeFd >= 0) close(m.WakeFd);
  if (!m.D || displayLost) return;
  for (auto& [id, w] : m.Windows) {
    if (w->Ic) XDestroyIC(w->Ic);
    m.FreeImage(*w);
    XDestroyWindow(m.D, w->X);
  }
  for (auto& [shape, c] : m.Cursors) XFreeCursor(m.D, c);
  if (m.Invisible) XFreeCursor(m.D, m.Invisible);
  if (m.Im) XCloseIM(m.Im);
  XCloseDisplay(m.D);
}

double TX11Backend::Scale() const { return impl_->Scale.Factor; }
double TX11Backend::DesktopScale() const { return impl_->Scale.Factor; }
bool TX11Backend::SharedMemory() const { return impl_->ShmAvailable; }

std::uint64_t TX11Backend::NativeHandle(TWindowId window) const {
  return impl_->Find(window) ? window : 0;
}

// ---------------------------------------------------------------------------------------------
// Images.

void TX11Backend::Impl::FreeImage(Window& w) {
  if (!w.Image) return;
  if (w.Shared) {
    XShmDetach(D, &w.Shm);
    XDestroyImage(w.Image);
    shmdt(w.Shm.shmaddr);
  } else {
    XDestroyImage(w.Image);  // frees the pixels too
  }
  w.Image = nullptr;
  w.Shared = false;
  w.PutInFlight = false;
}

// Shared memory when the server offers it and can attach the segment (it cannot when it runs
// on another machine); else an image that travels through the connection.
void TX11Backend::Impl::MakeImage(Window& w, int width, int height) {
  FreeImage(w);
  w.Width = width;
  w.Height = height;
  w.HasFrame = false;
  if (width <= 0 || height <= 0) return;
  const auto dw = static_cast<unsigned>(width), dh = static_cast<unsigned>(height);
  if (ShmAvailable) {
    XImage* image =
        XShmCreateImage(D, Vis, static_cast<unsigned>(Depth), ZPixmap, nullptr, &w.Shm, dw, dh);
    if (image) {
      std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * dh;
      w.Shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
      void* at = w.Shm.shmid >= 0 ? shmat(w.Shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (at != reinterpret_cast<void*>(-1)) {
        w.Shm.shmaddr = image->data = static_cast<char*>(at);
        w.Shm.readOnly = False;
        TErrorTrap trap(D);
        XShmAttach(D, &w.Shm);
        bool failed = trap.Failed();
        shmctl(w.Shm.shmid, IPC_RMID, nullptr);  // goes once both sides have detached
        if (!failed) {
          w.Image = image;
          w.Shared = true;
          return;
        }
        shmdt(at);
        ShmAvailable = false;
      } else if (w.Shm.shmid >= 0) {
        shmctl(w.Shm.shmid, IPC_RMID, nullptr);
      }
      image->data = nullptr;
      XDestroyImage(image);
    }
  }
  XImage* image =
      XCreateImage(D, Vis, static_cast<unsigned>(Depth), ZPixmap, 0, nullptr, dw, dh, 32, 0);
  if (!image) throw Exception("Cannot make the window's picture");
  image->data =
      static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), dh));
  if (!image->data) {
    XDestroyImage(image);
    throw Exception("Cannot make the window's picture");
  }
  w.Image = image;
}

// The server reads a shared image after the request that puts it; the pixels may change only
// once it has said it is done.
void TX11Backend::Impl::WaitForPut(Window& w) {
  if (!w.PutInFlight) return;
  XEvent e;
  if (!XCheckTypedWindowEvent(D, w.X, ShmDoneType, &e)) {
    XSync(D, False);  // the notice comes before the answer (none comes for a failed put)
    XCheckTypedWindowEvent(D, w.X, ShmDoneType, &e);
  }
  w.PutInFlight = false;
}

// A small rectangle goes through the connection even from a shared image: its copy into the
// request costs a few microseconds, while the notice that the server has read a shared image
// wakes the sleeping loop once more for every put, which costs many times that.
constexpr std::size_t kSmallPutBytes = 64 * 1024;

void TX11Backend::Impl::Put(Window& w, const TRect& r) {
  if (!w.Image || r.IsEmpty()) return;
  GC gc = DefaultGC(D, ScreenNo);
  const auto x = r.Left, y = r.Top;
  const auto width = static_cast<unsigned>(r.Width()), height = static_cast<unsigned>(r.Height());
  const bool small = std::size_t(width) * height * sizeof(std::uint32_t) <= kSmallPutBytes;
  if (w.Shared && !small) {
    XShmPutImage(D, w.X, gc, w.Image, x, y, x, y, width, height, True);
    w.PutInFlight = true;
  } else {
    XPutImage(D, w.X, gc, w.Image, x, y, x, y, width, height);
  }
}

// ---------------------------------------------------------------------------------------------
// Windows.

void TX11Backend::Impl::SetSizeHints(Window& w, int x, int y, int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  // Static gravity: the position asked for is the client area's, as the window system counts
  // it, not the frame's, so a form moved to where it was read to be does not creep down.
  hints->flags = PPosition | USPosition | PWinGravity;
  hints->x = x;
  hints->y = y;
  hints->win_gravity = StaticGravity;
  if (w.FixedSize) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
  }
  XSetWMNormalHints(D, w.X, hints);
  XFree(hints);
}

bool TX11Backend::Impl::ManagerOffers(Atom feature) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(D, Root, NetSupported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);  // format 32 is an array of long
    found = std::find(atoms, atoms + count, feature) != atoms + count;
  }
  if (data) XFree(data);
  return found;
}

bool TX11Backend::Impl::ReadFrameExtents(Window& w) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool read = false;
  if (XGetWindowProperty(D, w.X, NetFrameExtents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);  // left, right, top, bottom
    auto side = [](long x) { return static_cast<int>(std::clamp(x, 0L, 1000L)); };
    w.Extents = {side(v[0]), side(v[2]), side(v[1]), side(v[3])};
    w.ExtentsKnown = read = true;
  }
  if (data) XFree(data);
  return read;
}

// Asks the window manager for the frame it will give the window and waits a little for the
// answer. Without a manager that offers it (or with none at all) there is no frame to wait for.
void TX11Backend::Impl::AwaitFrameExtents(Window& w) {
  if (!ManagerOffers(NetRequestFrameExtents)) return;
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = w.X;
  request.xclient.message_type = NetRequestFrameExtents;
  request.xclient.format = 32;
  XSendEvent(D, Root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XFlush(D);
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameExtentsWaitMs);
  for (;;) {
    XEvent e;
    while (XCheckTypedWindowEvent(D, w.X, PropertyNotify, &e))
      if (e.xproperty.atom == NetFrameExtents && ReadFrameExtents(w)) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return;
    pollfd fd{ConnectionNumber(D), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

// The frame is what is centred in the work area (and kept inside it where it fits); the client
// area sits within the frame.
TPoint TX11Backend::Impl::CentredPosition(const Window& w) const {
  const TRect& e = w.Extents;
  const TRect area = DeviceWorkArea();
  const TPoint frame = CentredPlacement(area, area, w.ClientWidth + e.Left + e.Right,
                                        w.ClientHeight + e.Top + e.Bottom);
  return {frame.X + e.Left, frame.Y + e.Top};
}

void TX11Backend::Impl::PlaceCentred(Window& w) {
  const TPoint p = CentredPosition(w);
  SetSizeHints(w, p.X, p.Y, w.ClientWidth, w.ClientHeight);
  XMoveWindow(D, w.X, p.X, p.Y);
  w.RecentreOnExtents = !w.ExtentsKnown;
}

// A window manager drops the state of a window that is withdrawn: a modal window tells it
// again each time it maps.
void TX11Backend::Impl::SetModalState(Window& w) {
  if (!w.Modal) return;
  XChangeProperty(D, w.X, NetWmState, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&NetWmStateModal), 1);
}

// Every window is of fixed size: the window system has no way to hear of a new size, so a
// sizeable form would show a stretched frame.
TWindowId TX11Backend::CreateWindow(const TWindowParams& params) {
  Impl& m = *impl_;
  const TRect& b = params.ClientBounds;
  const TDeviceScale& s = m.Scale;
  const int w = s.DeviceLength(std::max(b.Width(), 1)), h = s.DeviceLength(std::max(b.Height(), 1));
  int x = s.ToDevice(b.Left), y = s.ToDevice(b.Top);
  if (params.Centered) {  // again in the server's pixels, which the scale may not divide
    const TRect area = m.DeviceWorkArea();
    const TPoint at = CentredPlacement(area, area, w, h);
    x = at.X;
    y = at.Y;
  }
  XSetWindowAttributes a{};
  a.background_pixmap = None;  // the image covers it all; no flash of another colour
  a.bit_gravity = NorthWestGravity;
  a.event_mask = kEventMask;
  auto win = std::make_unique<Impl::Window>();
  win->X =
      XCreateWindow(m.D, m.Root, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                    m.Depth, InputOutput, m.Vis, CWBackPixmap | CWBitGravity | CWEventMask, &a);
  win->FixedSize = true;
  win->Centered = params.Centered;
  win->Modal = params.Modal;
  win->ClientWidth = w;
  win->ClientHeight = h;
  m.SetSizeHints(*win, x, y, w, h);
  XWMHints* wm = XAllocWMHints();
  if (wm) {
    wm->flags = InputHint | StateHint;
    wm->input = True;
    wm->initial_state = NormalState;
    XSetWMHints(m.D, win->X, wm);
    XFree(wm);
  }
  std::string name = program_invocation_short_name;
  XClassHint cls{name.data(), const_cast<char*>("Qvbuttons")};
  XSetClassHint(m.D, win->X, &cls);
  XSetWMProtocols(m.D, win->X, &m.WmDeleteWindow, 1);
  long pid = getpid();
  XChangeProperty(m.D, win->X, m.NetWmPid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  // A window that belongs to another (an owned or modal form) is a dialog that stays above it;
  // the others, the main form first, are normal windows.
  Impl::Window* owner = m.Find(params.Owner);
  Atom type = owner ? m.NetWmTypeDialog : m.NetWmTypeNormal;
  XChangeProperty(m.D, win->X, m.NetWmWindowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  if (owner) XSetTransientForHint(m.D, win->X, owner->X);
  win->Bounds = b;
  if (params.Dialog) {
    // Format 32 properties are arrays of long in Xlib, whatever the width of long.
    TMotifHints hints = kDialogHints;
    XChangeProperty(m.D, win->X, m.MotifWmHints, m.MotifWmHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hints), 5);
  }
  m.SetModalState(*win);
  if (win->Centered) {
    m.AwaitFrameExtents(*win);
    m.PlaceCentred(*win);
  }
  TWindowId id = static_cast<TWindowId>(win->X);
  m.Windows[id] = std::move(win);
  Impl::Window& made = *m.Windows[id];
  SetCaption(id, params.Caption);
  if (!params.IconResource.empty()) {
    TResourceLookup r = FindResource(params.IconResource);
    try {
      if (r.Found) {
        icon::Image image = icon::Read(r.Bytes, kIconSize);
        // Format 32 properties are arrays of long in Xlib, whatever the width of long.
        std::vector<long> data{image.Width, image.Height};
        for (std::uint32_t p : image.Pixels) data.push_back(static_cast<long>(p));
        XChangeProperty(m.D, made.X, m.NetWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
      }
    } catch (const EInvalidGraphic& e) {  // the window goes without an icon
      std::fprintf(stderr, "the icon %s is not used: %s\n", params.IconResource.c_str(),
                   e.Message().c_str());
    }
  }
  if (m.Im) m.CreateInputContext(made);
  if (m.CursorShown != crDefault) XDefineCursor(m.D, made.X, m.CursorFor(m.CursorShown));
  m.MakeImage(made, w, h);
  return id;
}

void TX11Backend::DestroyWindow(TWindowId window) {
  Impl& m = *impl_;
  auto it = m.Windows.find(window);
  if (it == m.Windows.end()) return;
  Impl::Window& w = *it->second;
  if (w.Ic) XDestroyIC(w.Ic);
  m.FreeImage(w);
  XDestroyWindow(m.D, w.X);
  m.Flush();
  m.Windows.erase(it);
  // Input already queued for the window is dropped as it is read: no window of ours has the id.
  std::erase_if(m.Pending, [window](const TInputEvent& e) { return e.Window == window; });
}

void TX11Backend::ShowWindow(TWindowId window, bool visible) {
  Impl& m = *impl_;
  Impl::Window* w = m.Find(window);
  if (!w) return;
  if (visible) {
    // The form may have been placed again while hidden; a centred window centres its frame.
    if (w->Centered) m.PlaceCentred(*w);
    m.SetModalState(*w);
    XMapRaised(m.D, w->X);
  } else {
    XWithdrawWindow(m.D, w->X, m.ScreenNo);
  }
  m.Flush();
}

void TX11Backend::SetCaption(TWindowId window, const std::string& caption) {
  Impl& m = *impl_;
  Impl::Window* w = m.Find(window);
  if (!w) return;
  auto bytes = reinterpret_cast<const unsigned char*>(caption.data());
  auto size = static_cast<int>(caption.size());
  XChangeProperty(m.D, w->X, m.NetWmName, m.Utf8String, 8, PropModeReplace, bytes, size);
  // The older property in Latin-1 where the caption fits it, which every client reads.
  std::string latin1;
  for (char32_t c : text::DecodeUtf8(caption)) {
    if (c > 0xFF) {
      XChangeProperty(m.D, w->X, XA_WM_NAME, m.Utf8String, 8, PropModeReplace, bytes, size);
      return;
    }
    latin1 += static_cast<char>(c);
  }
  XChangeProperty(m.D, w->X, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
}

void TX11Backend::SetClientBounds(TWindowId window, const TRect& b) {
  Impl& m = *impl_;
  Impl::Window* w = m.Find(window);
  if (!w) return;
  w->Bounds = b;
  const TDeviceScale& s = m.Scale;
  const int x = s.ToDevice(b.Left), y = s.ToDevice(b.Top);
  w->ClientWidth = s.DeviceLength(std::max(b.Width(), 1));
  w->ClientHeight = s.DeviceLength(std::max(b.Height(), 1));
  m.SetSizeHints(*w, x, y, w->ClientWidth, w->ClientHeight);
  XMoveResizeWindow(m.D, w->X, x, y, static_cast<unsigned>(w->ClientWidth),
                    static_cast<unsigned>(w->ClientHeight));
}

// Copies the changed rectangle into the window's image and puts that rectangle alone on the
// screen. The frame is already in display pixels: the window system draws it at the scale.
void TX11Backend::Present(TWindowId window, const TSurface& frame, const TRect& dirty) {
  Impl& m = *impl_;
  Impl::Window* w = m.Find(window);
  if (!w || !frame.Valid()) return;
  TRect r = dirty.Intersect(frame.Bounds());
  if (frame.Width != w->Width || frame.Height != w->Height || !w->Image) {
    m.MakeImage(*w, frame.Width, frame.Height);
    r = frame.Bounds();  // a new image holds nothing yet
  }
  if (r.IsEmpty() || !w->Image) return;
  m.WaitForPut(*w);
  const std::size_t line = static_cast<std::size_t>(w->Image->bytes_per_line);
  const std::size_t width = static_cast<std::size_t>(r.Width());
  for (int y = r.Top; y < r.Bottom; ++y) {
    const TPixel* from = frame.Row(y) + r.Left;
    auto* to = reinterpret_cast<std::uint32_t*>(w->Image->data + line * std::size_t(y)) + r.Left;
    std::memcpy(to, from, width * sizeof(TPixel));
  }
  w->HasFrame = w->HasFrame || r == frame.Bounds();
  m.Put(*w, r);
  m.Flush();
}

Cursor TX11Backend::Impl::CursorFor(TCursor c) {
  if (c == crNone) {
    if (!Invisible) {
      char nothing = 0;
      Pixmap p = XCreateBitmapFromData(D, Root, &nothing, 1, 1);
      XColor black{};
      Invisible = XCreatePixmapCursor(D, p, p, &black, &black, 0, 0);
      XFreePixmap(D, p);
    }
    return Invisible;
  }
  unsigned shape = ShapeOf(c);
  Cursor& made = Cursors[shape];
  if (!made) made = XCreateFontCursor(D, shape);
  return made;
}

void TX11Backend::SetCursor(TCursor cursor) {
  Impl& m = *impl_;
  if (cursor == m.CursorShown) return;
  m.CursorShown = cursor;
  Cursor c = m.CursorFor(cursor);
  for (auto& [id, w] : m.Windows) XDefineCursor(m.D, w->X, c);
  m.Flush();
}

TRect TX11Backend::WorkArea() const {
  const Impl& m = *impl_;
  const TRect area = m.DeviceWorkArea();
  // The logical pixels whose display pixels lie wholly inside the area.
  const TDeviceScale& s = m.Scale;
  return {s.ToLogical(area.Left - 1) + 1, s.ToLogical(area.Top - 1) + 1, s.ToLogical(area.Right),
          s.ToLogical(area.Bottom)};
}

TRect TX11Backend::DesktopRect() const {
  const Impl& m = *impl_;
  return {0, 0, m.Scale.ToLogical(DisplayWidth(m.D, m.ScreenNo)),
          m.Scale.ToLogical(DisplayHeight(m.D, m.ScreenNo))};
}

// ---------------------------------------------------------------------------------------------
// Input.

bool TX11Backend::PollEvent(TInputEvent& event) {
  Impl& m = *impl_;
  // Once after the socket was read or found quiet, the queue alone is looked at; the next look
  // reads again, so a loop that never waits still takes input every other round.
  const bool spare = std::exchange(m.ReadSpared, false);
  if (spare && m.Pending.empty() && XQLength(m.D) == 0) return false;
  while (m.Pending.empty() && XPending(m.D) > 0) {
    XEvent e;
    XNextEvent(m.D, &e);
    if (e.type == KeyPress) m.OpenInputMethod();
    if (XFilterEvent(&e, 0)) continue;  // the input method took it (a dead key, say)
    m.Translate(e);
  }
  if (m.Pending.empty()) {
    m.DrainedSerial = XNextRequest(m.D);  // the XPending that found nothing read the socket
    return false;
  }
  event = m.Pending.front();
  m.Pending.pop_front();
  return true;
}

void TX11Backend::WaitEvent(int timeoutMs) {
  Impl& m = *impl_;
  if (!m.Pending.empty()) return;
  if (!m.ImTried) {
    m.OpenInputMethod();
    if (XPending(m.D) > 0) return;
  }
  // What the server sent before the last flush or read is in the queue; what came since is in
  // the socket, unless a request made since has read it on the way.
  if (XNextRequest(m.D) != m.DrainedSerial) m.Flush();
  if (XQLength(m.D) > 0) return;
  epoll_event ready[4];
  const int n = epoll_wait(m.WaitFd, ready, 4, timeoutMs < 0 ? -1 : timeoutMs);
  m.ReadSpared = n >= 0 && std::none_of(ready, ready + n, [&](const epoll_event& e) {
                   return e.data.fd == ConnectionNumber(m.D);
                 });
}

// Wakes are folded together: any number of them before the loop's next wait end it once.
void TX11Backend::Wake() {
  std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(impl_->WakeFd, &one, sizeof one);
}

// Level-triggered, unlike the wake-up: the wait ends for as long as nobody read what came.
bool TX11Backend::WatchReadable(int fd) {
  epoll_event readable{EPOLLIN, {.fd = fd}};
  return epoll_ctl(impl_->WaitFd, EPOLL_CTL_ADD, fd, &readable) == 0;
}

void TX11Backend::UnwatchReadable(int fd) {
  epoll_ctl(impl_->WaitFd, EPOLL_CTL_DEL, fd, nullptr);
}

void TX11Backend::Impl::PushMouse(TInputKind kind, ::Window x, int px, int py, unsigned state,
                                  Time time) {
  TInputEvent out;
  out.Kind = kind;
  out.Window = static_cast<TWindowId>(x);
  out.Pos = ToOurs(px, py);
  out.Shift = ShiftOf(state);
  out.TimeMs = time;
  Pending.push_back(out);
}

// The key as assistive technology names it: the symbol the key means with the modifiers held
// (a shifted letter, the keypad's digit or arrow as Num Lock says), the server's key code, the
// modifier mask and the Latin-1 text it types, as UTF-8.
static void DescribeKey(XKeyEvent& e, TInputEvent& out) {
  char buffer[16];
  KeySym sym = NoSymbol;
  const int n = XLookupString(&e, buffer, sizeof buffer, &sym, nullptr);
  out.Symbol = static_cast<std::uint32_t>(sym);
  out.ScanCode = e.keycode;
  out.ModMask = e.state & 0xFF;  // Shift, Lock, Control and Mod1 to Mod5, without the buttons
  for (int i = 0; i < n; ++i) {
    auto c = static_cast<unsigned char>(buffer[i]);
    if (c < 0x20 || c == 0x7F) {
      out.Text.clear();  // a control character: the key types nothing
      return;
    }
    if (c < 0x80) {
      out.Text += static_cast<char>(c);
    } else {
      out.Text += static_cast<char>(0xC0 | (c >> 6));
      out.Text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

void TX11Backend::Impl::TranslateKey(XKeyEvent& e, bool down) {
  TInputEvent out;
  out.Window = static_cast<TWindowId>(e.window);
  out.Shift = KeysOf(e.state);
  out.TimeMs = e.time;
  out.Key = VirtualKeyOfSymbol(static_cast<std::uint32_t>(XLookupKeysym(&e, 0)));
  DescribeKey(e, out);
  if (!down) {
    KeysDown.erase(e.keycode);
    out.Kind = TInputKind::KeyUp;
    Pending.push_back(out);
    return;
  }
  out.Repeat = !KeysDown.insert(e.keycode).second;
  out.Kind = TInputKind::KeyDown;
  Pending.push_back(out);
  // What the key types, through the input method when there is one. Control characters
  // (Return, Tab, Escape, Ctrl with a letter) are keys, not text.
  Window* w = Find(out.Window);
  char buffer[64];
  std::string text;
  if (w && w->Ic) {
    Status status = 0;
    int n = Xutf8LookupString(w->Ic, &e, buffer, sizeof buffer, nullptr, &status);
    if (status == XBufferOverflow) {
      text.resize(static_cast<std::size_t>(n));
      n = Xutf8LookupString(w->Ic, &e, text.data(), n, nullptr, &status);
      text.resize(static_cast<std::size_t>(std::max(n, 0)));
    } else if (status == XLookupChars || status == XLookupBoth) {
      text.assign(buffer, static_cast<std::size_t>(std::max(n, 0)));
    }
  } else {
    int n = XLookupString(&e, buffer, sizeof buffer, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {  // Latin-1
      auto c = static_cast<unsigned char>(buffer[i]);
      if (c < 0x80) {
        text += static_cast<char>(c);
      } else {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
  }
  TInputEvent c = out;
  c.Kind = TInputKind::Char;
  c.Key = 0;
  c.Repeat = false;
  for (char32_t ch : text::DecodeUtf8(text)) {
    if (ch < 0x20 || ch == 0x7F) continue;
    c.Char = ch;
    Pending.push_back(c);
  }
}

// The resource property is read again (the string Xlib keeps is the one from the connection's
// start); a new scale resizes every window to its logical size at the scale, and each window
// hears of it to draw its frame again.
void TX11Backend::Impl::ResourcesChanged() {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string resources;
  if (XGetWindowProperty(D, Root, XA_RESOURCE_MANAGER, 0, 1 << 20, False, XA_STRING, &type,
                         &format, &count, &after, &data) == Success &&
      data) {
    if (format == 8) resources.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  const double scale = ScaleFromDesktop(resources.c_str());
  if (scale == Scale.Factor) return;
  Scale.Factor = scale;
  for (auto& [id, w] : Windows) {
    const TRect& b = w->Bounds;
    const int x = Scale.ToDevice(b.Left), y = Scale.ToDevice(b.Top);
    w->ClientWidth = Scale.DeviceLength(std::max(b.Width(), 1));
    w->ClientHeight = Scale.DeviceLength(std::max(b.Height(), 1));
    SetSizeHints(*w, x, y, w->ClientWidth, w->ClientHeight);
    XMoveResizeWindow(D, w->X, x, y, static_cast<unsigned>(w->ClientWidth),
                      static_cast<unsigned>(w->ClientHeight));
    TInputEvent out;
    out.Kind = TInputKind::ScaleChanged;
    out.Window = id;
    Pending.push_back(out);
  }
}

// Queues the events of ours that an X event means; returns whether there were any.
bool TX11Backend::Impl::Translate(XEvent& e) {
  const std::size_t before = Pending.size();
  if (e.type == PropertyNotify && e.xproperty.window == Root) {
    if (e.xproperty.atom == XA_RESOURCE_MANAGER && !FixedScale) ResourcesChanged();
    return Pending.size() != before;
  }
  if (e.type == MappingNotify) {
    XRefreshKeyboardMapping(&e.xmapping);
    return false;
  }
  if (e.type == ShmDoneType) {
    if (Window* w = Find(static_cast<TWindowId>(e.xany.window))) w->PutInFlight = false;
    return false;
  }
  Window* w = Find(static_cast<TWindowId>(e.xany.window));
  if (!w) return false;  // a window already destroyed
  switch (e.type) {
    case MotionNotify:
      PushMouse(TInputKind::MouseMove, e.xmotion.window, e.xmotion.x, e.xmotion.y, e.xmotion.state,
                e.xmotion.time);
      break;
    case EnterNotify:  // where the pointer came in; hover starts without waiting for a move
      PushMouse(TInputKind::MouseMove, e.xcrossing.window, e.xcrossing.x, e.xcrossing.y,
                e.xcrossing.state, e.xcrossing.time);
      break;
    case LeaveNotify:
      if (e.xcrossing.detail == NotifyInferior) break;
      PushMouse(TInputKind::MouseLeave, e.xcrossing.window, e.xcrossing.x, e.xcrossing.y,
                e.xcrossing.state, e.xcrossing.time);
      break;
    case ButtonPress:
    case ButtonRelease: {
      // The wheel comes as presses of buttons 4 (up) and 5 (down), each with its release.
      if (e.xbutton.button == Button4 || e.xbutton.button == Button5) {
        if (e.type == ButtonRelease) break;
        PushMouse(TInputKind::MouseWheel, e.xbutton.window, e.xbutton.x, e.xbutton.y,
                  e.xbutton.state, e.xbutton.time);
        Pending.back().WheelNotches = e.xbutton.button == Button4 ? 1 : -1;
        break;
      }
      TMouseButton button;
      unsigned mask = 0;
      if (!ButtonOf(e.xbutton.button, button, mask)) break;
      // The buttons held after the event, as the window system counts them.
      unsigned state = e.type == ButtonPress ? e.xbutton.state | mask : e.xbutton.state & ~mask;
      PushMouse(e.type == ButtonPress ? TInputKind::MouseDown : TInputKind::MouseUp,
                e.xbutton.window, e.xbutton.x, e.xbutton.y, state, e.xbutton.time);
      Pending.back().Button = button;
      break;
    }
    case KeyPress:
    case KeyRelease:
      TranslateKey(e.xkey, e.type == KeyPress);
      break;
    // A grab (a window manager's key binding, a move of the frame) moves the focus only for
    // its length, and a focus on a child window stays in ours: neither activates a window.
    case FocusIn:
      w->Focused = true;
      if (w->Ic) XSetICFocus(w->Ic);
      if (e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab &&
          e.xfocus.detail != NotifyInferior)
        PushWindow(TInputKind::WindowActivated, *w);
      break;
    case FocusOut:
      w->Focused = false;
      if (w->Ic) XUnsetICFocus(w->Ic);
      KeysDown.clear();
      if (e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab &&
          e.xfocus.detail != NotifyInferior)
        PushWindow(TInputKind::WindowDeactivated, *w);
      break;
    case Expose:
      if (w->HasFrame) Put(*w, Bounds(e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height));
      break;
    case ConfigureNotify: {
      // A window manager's own notice tells the place on the screen; the server's tells the
      // place in the manager's frame, so the screen position is asked for.
      int x = e.xconfigure.x, y = e.xconfigure.y;
      if (!e.xconfigure.send_event) {
        ::Window child = 0;
        XTranslateCoordinates(D, w->X, Root, 0, 0, &x, &y, &child);
      }
      if (TPoint p{x, y}; p != w->Position) {
        w->Position = p;
        TInputEvent out;
        out.Kind = TInputKind::WindowMoved;
        out.Window = static_cast<TWindowId>(w->X);
        out.Pos = ToOurs(x, y);
        Pending.push_back(out);
      }
      break;
    }
    case PropertyNotify:
      // A centred window placed before its manager told the frame's size moves now; and as a
      // manager may tell the frame more than once while it settles on it (openbox on a loaded
      // machine first tells an empty frame, and later the one it draws), a centred
      // window follows each new frame.
      if (e.xproperty.atom == NetFrameExtents && w->Centered) {
        const TRect previous = w->Extents;
        if (!ReadFrameExtents(*w) || (w->Extents == previous && !w->RecentreOnExtents)) break;
        PlaceCentred(*w);
        Flush();  // a loop that does not wait would not send the move
      }
      break;
    case ClientMessage:
      if (e.xclient.message_type == WmProtocols &&
          static_cast<Atom>(e.xclient.data.l[0]) == WmDeleteWindow) {
        TInputEvent out;
        out.Kind = TInputKind::CloseRequest;
        out.Window = static_cast<TWindowId>(w->X);
        Pending.push_back(out);
      }
      break;
    default:
      break;
  }
  return Pending.size() != before;
}

// Linking this library makes the real window the backend a program gets by default; the
// library's users keep this object in a static link by asking for the symbol.
extern "C" const bool qv_display_backend_linked;
const bool qv_display_backend_linked = RegisterDisplayBackend(
    "x11", []() -> std::unique_ptr<TBackend> { return std::make_unique<TX11Backend>(); });

}  // namespace qv
