#include "qvbuttons/platform/backend/Headless.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "qvbuttons/platform/Forms.h"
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
constexpr int kMaxIdleRounds = 10'000;

}  // namespace

THeadless::THeadless() = default;
THeadless::~THeadless() = default;

// ---------------------------------------------------------------------------------------------
// Scripted input.

void THeadless::Queue(TInputEvent e) {
  {
    std::lock_guard lock(mutex_);
    e.TimeMs = scriptMs_;
    queue_.push_back(e);
  }
  wake_.notify_all();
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
  std::uint64_t end = NowMs() + static_cast<std::uint64_t>(std::max(ms, 0));
  for (std::uint64_t now = NowMs(); now < end; now = NowMs()) ws.Round(static_cast<int>(end - now));
}

// ---------------------------------------------------------------------------------------------
// Results.

THeadless::Window* THeadless::ReferenceWindow() {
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

const TBitmap& THeadless::Frame() {
  Window* w = ReferenceWindow();
  if (!w) return empty_;
  ReadFrame(*w);
  return w->Frame;
}

void THeadless::ReadFrame(Window& w) {
  if (!w.Stale) return;
  w.Stale = false;
  auto& ws = TWindowSystem::Instance();
  if (TWinControl* form = ws.FormOfWindow(w.Id)) ws.ComposeFrame(form, w.Frame);
}

void THeadless::FrameWillChange(TWindowId window) {
  if (Window* w = Find(window)) ReadFrame(*w);
}

TColor THeadless::ColorAt(int x, int y) {
  const TBitmap& f = Frame();
  if (x < 0 || y < 0 || x >= f.Width() || y >= f.Height()) return clNone;
  return RGBFromPixel(f.ScanLine(y)[x]);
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
  w->Id = nextWindow_++;
  w->Params = params;
  w->Frame.SetSize(params.ClientBounds.Width(), params.ClientBounds.Height());
  windows_.push_back(std::move(w));
  return windows_.back()->Id;
}

void THeadless::DestroyWindow(TWindowId window) {
  std::erase_if(windows_, [window](const auto& w) { return w->Id == window; });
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
  if (!dirty.Intersect(frame.Bounds()).IsEmpty()) w->Stale = true;
}

bool THeadless::PollEvent(TInputEvent& event) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  // The window is the reference form's when the event is taken: a form that a loop of this
  // script opens (a modal form) can receive the input queued for it.
  Window* w = ReferenceWindow();
  event.Window = w ? w->Id : 0;
  return true;
}

// An endless wait with nothing queued would hang the test: after a while the application is
// told to terminate (which ends modal loops and Run) and the stall is reported as an error box.
void THeadless::WaitEvent(int timeoutMs) {
  std::unique_lock lock(mutex_);
  auto ready = [&] { return woken_ || !queue_.empty(); };
  bool endless = timeoutMs < 0;
  auto limit = std::chrono::milliseconds(endless ? kStallMs : timeoutMs);
  bool got = wake_.wait_for(lock, limit, ready);
  woken_ = false;
  if (got || !endless) return;
  lock.unlock();
  errors_.push_back("headless: the message loop waited for input that was never queued");
  if (Application) Application->Terminate();
}

void THeadless::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

void THeadless::ShowErrorBox(const std::string& title, const std::string& message) {
  errors_.push_back(message);
  if (showErrorBoxes_) TBackend::ShowErrorBox(title, message);
}

THeadless& Headless() {
  if (BackendInstalled())
    if (auto* h = dynamic_cast<THeadless*>(&Backend())) return *h;
  InstallBackend(std::make_unique<THeadless>());
  (void)TWindowSystem::Instance();
  return static_cast<THeadless&>(Backend());
}

}  // namespace qv
