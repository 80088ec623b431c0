#include "qvbuttons/platform/backend/Headless.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

// Presses of separate script calls lie this far apart, well beyond any double-click time.
constexpr std::uint64_t kSeparatePressesMs = 10'000;
// Two presses of one DoubleClick.
constexpr std::uint64_t kDoubleClickGapMs = 50;
// A loop that waits this long for input with none queued and nothing else to wake it is
// waiting for input the script never gave.
constexpr int kStallMs = 2000;
// Bounds RunUntilIdle: a form that asks for a new paint in every round would otherwise keep it
// looping for ever.
constexpr int kMaxIdleRounds = 10'000;

}  // namespace

// The loop sleeps in poll on an event descriptor, which Wake and scripted input write to, and
// on the descriptors it was asked to watch.
THeadless::THeadless() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wakeFd_ < 0)
    throw Exception(std::string("Cannot make the loop's wake-up: ") + std::strerror(errno));
}

THeadless::~THeadless() { close(wakeFd_); }

void THeadless::WakeWaiter() {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

// ---------------------------------------------------------------------------------------------
// Scripted input.

void THeadless::Queue(TInputEvent e) {
  {
    std::lock_guard lock(mutex_);
    e.TimeMs = scriptMs_;
    queue_.push_back(e);
    if (!waiting_) return;
  }
  WakeWaiter();
}

TInputEvent THeadless::MouseEvent(TInputKind kind, int x, int y, TMouseButton b, TShiftState s) {
  TInputEvent e;
  e.Kind = kind;
  e.Pos = {x, y};
  e.Button = b;
  e.Shift = s;
  return e;
}

void THeadless::Move(int x, int y) {
  Queue(MouseEvent(TInputKind::MouseMove, x, y, TMouseButton::mbLeft, {}));
}

void THeadless::Press(int x, int y, TMouseButton button, TShiftState shift) {
  // The clock moves before the event is stamped, so from a clock of 0 two Press calls give presses
  // at 10000 and 20000 ms.
  scriptMs_ += kSeparatePressesMs;
  Queue(MouseEvent(TInputKind::MouseDown, x, y, button, shift));
}

void THeadless::Release(int x, int y, TMouseButton button, TShiftState shift) {
  Queue(MouseEvent(TInputKind::MouseUp, x, y, button, shift));
}

void THeadless::Wheel(int x, int y, int notches) {
  TInputEvent e = MouseEvent(TInputKind::MouseWheel, x, y, TMouseButton::mbLeft, {});
  e.WheelNotches = notches;
  Queue(e);
}

void THeadless::Click(int x, int y, TMouseButton button, TShiftState shift) {
  Move(x, y);
  Press(x, y, button, shift);
  Release(x, y, button, shift);
}

void THeadless::DoubleClick(int x, int y) {
  Click(x, y);
  // Goes round Press, which would add another 10000 ms: from a clock of 0 the first press is at
  // 10000 and the second at 10050.
  scriptMs_ += kDoubleClickGapMs;
  Queue(MouseEvent(TInputKind::MouseDown, x, y, TMouseButton::mbLeft, {}));
  Release(x, y);
}

void THeadless::LeaveWindow() {
  Queue(MouseEvent(TInputKind::MouseLeave, 0, 0, TMouseButton::mbLeft, {}));
}

void THeadless::KeyDown(int key, TShiftState shift, bool repeat) {
  TInputEvent e = MouseEvent(TInputKind::KeyDown, 0, 0, TMouseButton::mbLeft, shift);
  e.Key = key;
  e.Repeat = repeat;
  Queue(e);
}

void THeadless::KeyUp(int key, TShiftState shift) {
  TInputEvent e = MouseEvent(TInputKind::KeyUp, 0, 0, TMouseButton::mbLeft, shift);
  e.Key = key;
  Queue(e);
}

void THeadless::Key(int key, TShiftState shift) {
  KeyDown(key, shift);
  KeyUp(key, shift);
}

void THeadless::Type(std::string_view utf8, TShiftState shift) {
  for (char32_t c : text::DecodeUtf8(utf8)) {
    TInputEvent e = MouseEvent(TInputKind::Char, 0, 0, TMouseButton::mbLeft, shift);
    e.Char = c;
    Queue(e);
  }
}

void THeadless::CloseBox() {
  Queue(MouseEvent(TInputKind::CloseRequest, 0, 0, TMouseButton::mbLeft, {}));
}

void THeadless::Deactivate() {
  Queue(MouseEvent(TInputKind::WindowDeactivated, 0, 0, TMouseButton::mbLeft, {}));
}

void THeadless::Activate() {
  Queue(MouseEvent(TInputKind::WindowActivated, 0, 0, TMouseButton::mbLeft, {}));
}

void THeadless::Pause(int ms) { scriptMs_ += static_cast<std::uint64_t>(std::max(ms, 0)); }

void THeadless::DismissPopups() {
  {
    std::lock_guard lock(mutex_);
    QueueDismissals(false);
    if (!waiting_) return;
  }
  WakeWaiter();
}

bool THeadless::InputWaiting() {
  std::lock_guard lock(mutex_);
  return !queue_.empty();
}

void THeadless::Reset() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
  }
  errors_.clear();
  showErrorBoxes_ = false;
  presentations_.clear();
  reference_ = nullptr;
  workArea_.reset();
  nativePopups_ = false;
  if (Application) Application->CancelTerminate();
}

// ---------------------------------------------------------------------------------------------
// Running.

void THeadless::RunUntilIdle() {
  auto& ws = TWindowSystem::Instance();
  for (int i = 0; i < kMaxIdleRounds; ++i)
    if (!ws.Round(0) && !InputWaiting() && !ws.HasPendingPaint()) return;
}

void THeadless::RunFor(int ms) {
  auto& ws = TWindowSystem::Instance();
  // A negative ms counts as 0 and runs no round. The loop test keeps now below end, so the
  // unsigned difference cannot wrap.
  std::uint64_t end = NowMs() + static_cast<std::uint64_t>(std::max(ms, 0));
  for (std::uint64_t now = NowMs(); now < end; now = NowMs()) ws.Round(static_cast<int>(end - now));
}

// ---------------------------------------------------------------------------------------------
// Results.

THeadless::Window* THeadless::ReferenceWindow() {
  // reference_ may point to a destroyed form, so the pointer is only compared with the forms
  // Screen still lists and is followed after a match. If Find knows no window for the form, the
  // next choice is tried: the main form, the first visible window, then the oldest one.
  auto windowOf = [&](TForm* f) -> Window* {
    if (!f || !Screen) return nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i) == f) return Find(f->BackendWindow());
    return nullptr;  // the form no longer exists
  };
  if (Window* w = windowOf(reference_)) return w;
  if (Window* w = windowOf(Application ? Application->MainForm() : nullptr)) return w;
  for (auto& w : windows_)
    if (w->Visible) return w.get();
  return windows_.empty() ? nullptr : windows_.front().get();
}

const TBitmap& THeadless::Frame() { return ScreenOfReference(); }

void THeadless::ReadFrame(Window& w) {
  if (!w.Stale) return;
  w.Stale = false;
  screenStale_ = true;
  auto& ws = TWindowSystem::Instance();
  if (TWinControl* top = ws.TopLevelOfWindow(w.Id)) ws.ComposeFrame(top, w.Frame);
}

// The reference form's frame, and where popup windows of it are open, the frame with them
// copied over it, as the screen shows that area.
const TBitmap& THeadless::ScreenOfReference() {
  Window* ref = ReferenceWindow();
  if (!ref) return empty_;
  ReadFrame(*ref);
  std::vector<Window*> popups;
  for (auto& w : windows_)
    if (w->IsPopup && w->Visible && FormOf(*w) == ref) {
      ReadFrame(*w);
      popups.push_back(w.get());
    }
  if (popups.empty()) return ref->Frame;
  if (!screenStale_) return screen_;
  screenStale_ = false;
  const int width = ref->Frame.Width(), height = ref->Frame.Height();
  if (screen_.Width() != width || screen_.Height() != height) screen_.SetSize(width, height);
  const TDeviceScale scale{scale_};
  const TRect& origin = ref->Params.ClientBounds;
  for (int y = 0; y < height; ++y)
    std::memcpy(screen_.ScanLine(y), ref->Frame.ScanLine(y),
                static_cast<std::size_t>(width) * sizeof(TPixel));
  for (Window* p : popups) {
    const TPoint at{scale.ToDevice(p->Params.ClientBounds.Left - origin.Left),
                    scale.ToDevice(p->Params.ClientBounds.Top - origin.Top)};
    const TRect part =
        Bounds(at.X, at.Y, p->Frame.Width(), p->Frame.Height()).Intersect({0, 0, width, height});
    for (int y = part.Top; y < part.Bottom; ++y)
      std::memcpy(screen_.ScanLine(y) + part.Left, p->Frame.ScanLine(y - at.Y) + (part.Left - at.X),
                  static_cast<std::size_t>(part.Width()) * sizeof(TPixel));
  }
  return screen_;
}

void THeadless::FrameWillChange(TWindowId window) {
  if (Window* w = Find(window)) ReadFrame(*w);
}

TColor THeadless::ColorAt(int x, int y) {
  const TBitmap& f = Frame();
  if (x >= 0 && y >= 0 && x < f.Width() && y < f.Height()) return RGBFromPixel(f.ScanLine(y)[x]);
  Window* ref = ReferenceWindow();
  if (!ref) return clNone;
  const TDeviceScale scale{scale_};
  const TRect& origin = ref->Params.ClientBounds;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    Window& p = **it;
    if (!p.IsPopup || !p.Visible || FormOf(p) != ref) continue;
    ReadFrame(p);
    const int px = x - scale.ToDevice(p.Params.ClientBounds.Left - origin.Left);
    const int py = y - scale.ToDevice(p.Params.ClientBounds.Top - origin.Top);
    if (px >= 0 && py >= 0 && px < p.Frame.Width() && py < p.Frame.Height())
      return RGBFromPixel(p.Frame.ScanLine(py)[px]);
  }
  return clNone;
}

std::vector<THeadless::TPopupRecord> THeadless::Popups() {
  std::vector<TPopupRecord> out;
  Window* ref = ReferenceWindow();
  const TRect origin = ref ? ref->Params.ClientBounds : TRect{};
  for (auto& w : windows_)
    if (w->IsPopup && w->Visible)
      out.push_back({w->Id, w->Popup.Parent, w->Popup.Kind,
                     w->Params.ClientBounds.Offset(-origin.Left, -origin.Top)});
  return out;
}

// ---------------------------------------------------------------------------------------------
// The window system's side of popups.

THeadless::Window* THeadless::FormOf(Window& popup) {
  Window* w = &popup;
  while (w && w->IsPopup) w = Find(w->Popup.Parent);
  return w;
}

THeadless::Window* THeadless::InputPopupAt(TPoint screen) {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->IsPopup && (*it)->Visible && (*it)->Popup.Kind == TPopupKind::Menu &&
        (*it)->Params.ClientBounds.Contains(screen))
      return it->get();
  return nullptr;
}

THeadless::Window* THeadless::InnermostMenu() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->IsPopup && (*it)->Visible && (*it)->Popup.Kind == TPopupKind::Menu) return it->get();
  return nullptr;
}

// Every open popup (or every menu) is closed, the innermost first; they vanish from the screen
// at once. Called with the queue locked.
void THeadless::QueueDismissals(bool menusOnly) {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    Window& w = **it;
    if (!w.IsPopup || !w.Visible || (menusOnly && w.Popup.Kind != TPopupKind::Menu)) continue;
    w.Visible = false;
    screenStale_ = true;
    TInputEvent e;
    e.Kind = TInputKind::PopupDismissed;
    e.Window = w.Id;
    e.TimeMs = scriptMs_;
    queue_.push_back(e);
  }
}

// The pointer's events go to the menu popup beneath it, else to the form; while a menu is open
// (its grab) the keys go to the innermost menu, the pointer over no window of the program
// reaches nothing, and a press there dismisses the menus. False: the event is dropped.
// Called with the queue locked.
bool THeadless::RoutePopupInput(TInputEvent& e) {
  Window* ref = Find(e.Window);
  Window* grab = InnermostMenu();
  if (!ref) return true;
  switch (e.Kind) {
    case TInputKind::KeyDown:
    case TInputKind::KeyUp:
    case TInputKind::Char:
      if (grab) e.Window = grab->Id;
      return true;
    case TInputKind::MouseMove:
    case TInputKind::MouseDown:
    case TInputKind::MouseUp:
    case TInputKind::MouseWheel:
      break;
    default:
      return true;
  }
  const TRect& origin = ref->Params.ClientBounds;
  const TPoint screen{origin.Left + e.Pos.X, origin.Top + e.Pos.Y};
  if (Window* p = InputPopupAt(screen)) {
    e.Window = p->Id;
    e.Pos = {screen.X - p->Params.ClientBounds.Left, screen.Y - p->Params.ClientBounds.Top};
    return true;
  }
  if (!grab || origin.Contains(screen)) return true;
  if (e.Kind != TInputKind::MouseDown) return false;
  const std::size_t before = queue_.size();
  QueueDismissals(true);
  // The dismissals take the press's place, ahead of what the script queued after it.
  std::rotate(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(before), queue_.end());
  e = queue_.front();
  queue_.pop_front();
  return true;
}

const TWindowParams* THeadless::WindowParams(TWindowId window) const {
  for (auto& w : windows_)
    if (w->Id == window) return &w->Params;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// The backend.

THeadless::Window* THeadless::Find(TWindowId id) {
  for (auto& w : windows_)
    if (w->Id == id) return w.get();
  return nullptr;
}

TWindowId THeadless::CreateWindow(const TWindowParams& params) {
  auto w = std::make_unique<Window>();
  // Ids count up from 1 and are not reused, so 0 stays free for no window and a late call for a
  // destroyed window finds nothing.
  w->Id = nextWindow_++;
  w->Params = params;
  w->Frame.SetSize(params.ClientBounds.Width(), params.ClientBounds.Height());
  windows_.push_back(std::move(w));
  return windows_.back()->Id;
}

// A window system refuses to destroy a window while popups of it are open.
void THeadless::DestroyWindow(TWindowId window) {
  for (const auto& w : windows_)
    if (w->IsPopup && w->Popup.Parent == window)
      errors_.push_back("headless: window " + std::to_string(window) +
                        " was destroyed before its popup " + std::to_string(w->Id));
  std::erase_if(windows_, [window](const auto& w) { return w->Id == window; });
  screenStale_ = true;
}

// Placed inside the work area, as a compositor keeps a popup on its output; where it went is
// told before any input reaches it.
TWindowId THeadless::CreatePopup(const TPopupParams& params) {
  Window* parent = Find(params.Parent);
  if (!parent) return 0;
  const TRect origin = parent->Params.ClientBounds;
  const TPoint at = PlacePopup(params, WorkArea().Offset(-origin.Left, -origin.Top));
  auto w = std::make_unique<Window>();
  w->Id = nextWindow_++;
  w->IsPopup = true;
  w->Popup = params;
  w->Params.ClientBounds =
      Bounds(origin.Left + at.X, origin.Top + at.Y, params.Width, params.Height);
  windows_.push_back(std::move(w));
  TInputEvent placed;
  placed.Kind = TInputKind::PopupPlaced;
  placed.Window = windows_.back()->Id;
  placed.Pos = at;
  Queue(placed);
  return placed.Window;
}

void THeadless::ShowWindow(TWindowId window, bool visible) {
  if (Window* w = Find(window)) w->Visible = visible;
}

void THeadless::SetCaption(TWindowId window, const std::string& caption) {
  if (Window* w = Find(window)) w->Params.Caption = caption;
}

void THeadless::SetClientBounds(TWindowId window, const TRect& screenBounds) {
  Window* w = Find(window);
  if (!w) return;
  w->Params.ClientBounds = screenBounds;
  if (w->Frame.Width() != screenBounds.Width() || w->Frame.Height() != screenBounds.Height())
    w->Frame.SetSize(screenBounds.Width(), screenBounds.Height());
}

void THeadless::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  for (const auto& w : windows_) {
    TInputEvent e;
    e.Kind = TInputKind::ScaleChanged;
    e.Window = w->Id;
    Queue(e);
  }
}

void THeadless::Present(TWindowId window, const TSurface& frame, const TRect& dirty) {
  Window* w = Find(window);
  if (!w) return;
  presentations_.push_back(dirty);
  if (w->IsPopup && !w->Visible) {  // shown with its first presentation
    w->Visible = true;
    screenStale_ = true;
  }
  if (!dirty.Intersect(frame.Bounds()).IsEmpty()) w->Stale = true;
}

bool THeadless::PollEvent(TInputEvent& event) {
  std::lock_guard lock(mutex_);
  while (!queue_.empty()) {
    event = queue_.front();
    queue_.pop_front();
    if (event.Kind == TInputKind::PopupPlaced || event.Kind == TInputKind::PopupDismissed ||
        event.Kind == TInputKind::ScaleChanged)
      return true;  // the popup's own, or each window's
    // The window is the reference form's when the event is taken: a form that a loop of this
    // script opens (a modal form) can receive the input queued for it.
    Window* w = ReferenceWindow();
    event.Window = w ? w->Id : 0;
    if (RoutePopupInput(event)) return true;
  }
  return false;
}

// An endless wait with nothing queued would hang the test: after a while the application is
// told to terminate (which ends modal loops and Run) and the stall is reported as an error box.
// A wake that came before the wait ends it at once: the descriptor keeps it until read.
void THeadless::WaitEvent(int timeoutMs) {
  {
    std::lock_guard lock(mutex_);
    if (!queue_.empty()) return;
    waiting_ = true;  // input queued from now on writes to the descriptor
  }
  const bool endless = timeoutMs < 0;
  pollfd fds[1 + kMaxWatched] = {{wakeFd_, POLLIN, 0}};
  nfds_t n = 1;
  for (int fd : watched_) fds[n++] = {fd, POLLIN, 0};
  const int ready = poll(fds, n, endless ? kStallMs : timeoutMs);
  {
    std::lock_guard lock(mutex_);
    waiting_ = false;
  }
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    std::uint64_t count;
    [[maybe_unused]] ssize_t r = read(wakeFd_, &count, sizeof count);
  }
  if (ready != 0 || !endless) return;
  errors_.push_back("headless: the message loop waited for input that was never queued");
  if (Application) Application->Terminate();
}

void THeadless::Wake() { WakeWaiter(); }

bool THeadless::WatchReadable(int fd) {
  if (fd < 0 || watched_.size() >= kMaxWatched) return false;
  watched_.push_back(fd);
  return true;
}

void THeadless::UnwatchReadable(int fd) { std::erase(watched_, fd); }

void THeadless::ShowErrorBox(const std::string& title, const std::string& message) {
  errors_.push_back(message);
  if (showErrorBoxes_) TBackend::ShowErrorBox(title, message);
}

THeadless& Headless() {
  // Any other backend is replaced, so InstallBackend's rule holds here too: no form may have a
  // window then.
  if (BackendInstalled())
    if (auto* h = dynamic_cast<THeadless*>(&Backend())) return *h;
  InstallBackend(std::make_unique<THeadless>());
  (void)TWindowSystem::Instance();
  return static_cast<THeadless&>(Backend());
}

}  // namespace qv
