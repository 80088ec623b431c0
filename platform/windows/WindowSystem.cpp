#include "qvbuttons/platform/windows/WindowSystem.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/core/Thread.h"

namespace qv {

TWindowSystem& TWindowSystem::Instance() {
  static TWindowSystem* instance = [] {
    // The main thread is registered before the wakeup is installed, and the first call of Instance
    // has to come from that thread.
    InitMainThread();
    (void)Backend();  // made here, on the main thread, before any thread can wake the loop
    SetMainThreadWakeup([] { Backend().Wake(); });
    return new TWindowSystem();  // lives as long as the program: controls may outlive main
  }();
  return *instance;
}

// ---------------------------------------------------------------------------------------------
// Top-level windows and their frames.

void TWindowSystem::AddTopLevel(TWinControl* w) {
  // Adding a window twice changes nothing; a new one goes on top.
  if (std::find(topLevels_.begin(), topLevels_.end(), w) != topLevels_.end()) return;
  topLevels_.push_back(w);
  frames_.push_back(std::make_unique<TFrame>());
  // The owner has the same index as its frame. Both must be in place before ResizeFrame, which
  // finds the frame through FrameOf.
  frameOwners_.push_back(w);
  ResizeFrame(w);
  LayoutChanged();
}

void TWindowSystem::RemoveTopLevel(TWinControl* w) {
  ClosePopups(w);
  std::erase(topLevels_, w);
  for (std::size_t i = 0; i < frameOwners_.size(); ++i)
    if (frameOwners_[i] == w) {
      frameOwners_.erase(frameOwners_.begin() + static_cast<std::ptrdiff_t>(i));
      frames_.erase(frames_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  std::erase_if(overlays_, [w](const Overlay& o) { return o.Window == w || o.Owner == w; });
  LayoutChanged();
}

TFrame* TWindowSystem::FrameOf(const TWinControl* topLevel) {
  for (std::size_t i = 0; i < frameOwners_.size(); ++i)
    if (frameOwners_[i] == topLevel) return frames_[i].get();
  return nullptr;
}

TWinControl* TWindowSystem::TopLevelOf(const TControl* c) const {
  while (c && c->Parent()) c = c->Parent();
  if (!c) return nullptr;
  auto* w = dynamic_cast<const TWinControl*>(c);
  // A tree whose root is not a top-level window has no frame, so its controls get null here and an
  // empty VisibleRegion.
  return w && w->IsTopLevel() ? const_cast<TWinControl*>(w) : nullptr;
}

void TWindowSystem::ResizeFrame(TWinControl* topLevel) {
  TFrame* f = FrameOf(topLevel);
  if (!f) return;
  const int lw = std::max(topLevel->Width(), 0), lh = std::max(topLevel->Height(), 0);
  const TDeviceScale scale{ScaleOf(topLevel)};
  const int w = scale.DeviceLength(lw), h = scale.DeviceLength(lh);
  if (f->Surface.Width == w && f->Surface.Height == h && f->Scale == scale &&
      f->Logical == TSize{lw, lh} && (w == 0 || f->Surface.Pixels))
    return;
  FrameWillChange(topLevel);
  f->Pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
  f->Surface = {f->Pixels.empty() ? nullptr : f->Pixels.data(), w, h, w};
  f->Scale = scale;
  f->Logical = {lw, lh};
  f->Dirty = f->LogicalBounds();
  LayoutChanged();
}

double TWindowSystem::ScaleOf(const TWinControl* topLevel) const {
  if (TWinControl* owner = OverlayOwner(topLevel)) topLevel = owner;
  if (const TWindowId window = topLevel ? topLevel->BackendWindow() : 0)
    return Backend().WindowScale(window);
  return Backend().DesktopScale();
}

namespace {

// Every pixel of the window and its windowed children is to be painted again, borders too.
void InvalidateWholeTree(TWindowSystem& ws, TWinControl* w) {
  constexpr int kFar = 1 << 28;
  ws.InvalidateWindow(w, {-kFar, -kFar, kFar, kFar});
  w->FrameDirty() = true;
  for (TControl* c : w->WindowedChildren()) InvalidateWholeTree(ws, static_cast<TWinControl*>(c));
}

}  // namespace

// Text measures differently at another scale (the font's face at the device size, its widths
// rounded up to logical pixels), so the form's controls sized from measurements (an auto-sized
// label) are sized again once the frames are at the new scale: the window is then what it
// would be had it started at that scale.
void TWindowSystem::RescaleWindow(TWindowId window) {
  TWinControl* form = FormOfWindow(window);
  if (!form) return;
  for (TWinControl* top : std::vector<TWinControl*>(topLevels_))
    if (top == form || OverlayOwner(top) == form) {
      ResizeFrame(top);
      InvalidateWholeTree(*this, top);
    }
  form->Perform(CM_SCALECHANGED);
}

void TWindowSystem::BringTopLevelToFront(TWinControl* w) {
  auto it = std::find(topLevels_.begin(), topLevels_.end(), w);
  if (it == topLevels_.end() || it + 1 == topLevels_.end()) return;
  topLevels_.erase(it);
  topLevels_.push_back(w);
  LayoutChanged();
}

void TWindowSystem::SetOverlayOwner(TWinControl* overlay, TWinControl* form) {
  ClosePopups(overlay);
  std::erase_if(overlays_, [overlay](const Overlay& o) { return o.Window == overlay; });
  if (form) overlays_.push_back({overlay, form});
}

TWinControl* TWindowSystem::OverlayOwner(const TWinControl* overlay) const {
  for (const Overlay& o : overlays_)
    if (o.Window == overlay) return o.Owner;
  return nullptr;
}

TWinControl* TWindowSystem::FormOfWindow(TWindowId id) const {
  // 0 is what a frame holds while it has no backend window, so it must not match a form.
  if (id == 0) return nullptr;
  for (TWinControl* w : topLevels_)
    if (auto* f = dynamic_cast<TForm*>(w); f && f->BackendWindow() == id) return f;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Geometry.

TPoint TWindowSystem::FrameOrigin(const TControl* c) const {
  // A control without a parent is the origin of its frame, wherever it stands on the screen. Below
  // it this method and FrameClientOrigin call each other up the tree: a control at 10,20 in a
  // panel at 5,5 with insets of 2, on a form without insets, starts at 17,27.
  if (!c->Parent()) return {};
  TPoint p = FrameClientOrigin(c->Parent());
  return {p.X + c->Left(), p.Y + c->Top()};
}

TPoint TWindowSystem::FrameClientOrigin(const TControl* c) const {
  if (auto* w = dynamic_cast<const TWinControl*>(c)) return FrameClientOrigin(w);
  return FrameOrigin(c);
}

// The walk up the parents, which every clip and paint takes, knows each parent is windowed.
TPoint TWindowSystem::FrameClientOrigin(const TWinControl* w) const {
  TPoint p = FrameOrigin(w);
  TRect in = w->ClientInsets();
  return {p.X + in.Left, p.Y + in.Top};
}

namespace {

TRect FrameBounds(const TWindowSystem& ws, const TControl* c) {
  TPoint o = ws.FrameOrigin(c);
  return Bounds(o.X, o.Y, c->Width(), c->Height());
}

TRect FrameClientRect(const TWindowSystem& ws, const TWinControl* w) {
  TPoint o = ws.FrameClientOrigin(w);
  TRect r = w->ClientRect();
  return r.Offset(o.X, o.Y);
}

// Cuts from the region the visible windowed children of that kind above place `above` of
// the window whose client area starts at origin; only those near the region are looked at.
void SubtractChildren(TClipRegion& region, TChildIndex& index, TPoint origin, int above,
                      TChildIndex::TKind kind) {
  std::vector<TRect> cuts;
  index.RectsMeeting(RegionBounds(region).Offset(-origin.X, -origin.Y), above, kind, cuts);
  for (TRect& r : cuts) r = r.Offset(origin.X, origin.Y);
  SubtractRects(region, cuts);
}

}  // namespace

TChildIndex& TWindowSystem::ChildIndexOf(const TWinControl* parent) const {
  TChildIndex& index = childIndexes_[parent];
  if (index.Generation() != generation_) index.Build(parent, generation_);
  return index;
}

// Windowed siblings above a child (those after it in z-order; all of them for a windowless
// child) hide what lies beneath them, and a window's own windowed children hide its area.
TClipRegion TWindowSystem::VisibleRegion(const TControl* c) const {
  if (!c->Showing() || !TopLevelOf(c)) return {};
  TClipRegion region{FrameBounds(*this, c)};
  for (const TControl* child = c; child->Parent(); child = child->Parent()) {
    const TWinControl* parent = child->Parent();
    IntersectRect(region, FrameClientRect(*this, parent));
    if (region.empty()) return region;
    TChildIndex& siblings = ChildIndexOf(parent);
    SubtractChildren(region, siblings, FrameClientOrigin(parent), siblings.PlaceOf(child),
                     TChildIndex::TKind::Opaque);
    if (region.empty()) return region;
  }
  if (auto* w = dynamic_cast<const TWinControl*>(c); w && !w->WindowedChildren().empty())
    SubtractChildren(region, ChildIndexOf(w), FrameClientOrigin(w), -1, TChildIndex::TKind::Any);
  return region;
}

TClipRegion TWindowSystem::ClientVisibleRegion(const TWinControl* w) const {
  TClipRegion region = VisibleRegion(w);
  IntersectRect(region, FrameClientRect(*this, w));
  return region;
}

// ---------------------------------------------------------------------------------------------
// Handles.

HWND TWindowSystem::NewHandle(TWinControl* w) {
  // Numbers only count up, so a released handle finds nothing rather than a newer window.
  HWND h = nextHandle_++;
  handles_[h] = w;
  return h;
}

void TWindowSystem::ReleaseHandle(HWND h) { handles_.erase(h); }

TWinControl* TWindowSystem::FindWindow(HWND h) const {
  auto it = handles_.find(h);
  return it == handles_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------------------------------------
// The loop.

void TWindowSystem::Post(TControl* target, TMsgNum msg, std::uintptr_t wparam,
                         std::intptr_t lparam) {
  posted_.push_back({TControlRef(target), TMessage{msg, wparam, lparam, 0}});
  // The loop may be asleep in WaitEvent; the wake makes it start another round.
  Backend().Wake();
}

bool TWindowSystem::RunPosted() {
  if (posted_.empty()) return false;
  // Handlers may post while the batch runs. Those messages go into the emptied list and wait for
  // the next RunPosted, so a handler that keeps posting cannot hold up the round.
  auto batch = std::move(posted_);
  posted_.clear();
  for (TPostedMessage& p : batch) {
    TControl* target = p.Target.Get();
    // The target was destroyed after the message was posted.
    if (!target) continue;
    try {
      target->WndProc(p.Message);
    } catch (...) {
      ReportException();
    }
  }
  return true;
}

int TWindowSystem::SetTimer(TControl* target, int intervalMs) {
  // An interval of 0 or less becomes 1 ms, so a due time always lies after now.
  const int interval = std::max(intervalMs, 1);
  timers_.push_back({nextTimerId_, TControlRef(target), interval,
                     Backend().NowMs() + static_cast<std::uint64_t>(interval)});
  return nextTimerId_++;
}

void TWindowSystem::KillTimer(int id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.Id == id; });
}

void TWindowSystem::RunTimer() {
  const std::uint64_t now = Backend().NowMs();
  if (timerDeadline_ != 0 && now >= timerDeadline_) {
    // Cleared before the call, so that HintTimer can set the next deadline.
    timerDeadline_ = 0;
    try {
      HintTimer();
    } catch (...) {
      ReportException();
    }
  }
  std::erase_if(timers_, [](const Timer& t) { return !t.Target.Alive(); });
  // The due timers are copied out first, because handlers may change timers_ while they run.
  std::vector<std::pair<int, TControlRef>> due;
  for (Timer& t : timers_)
    if (now >= t.DueMs) {
      // Counted from now and not from the old due time, so a late round sends one message and
      // makes up no missed ones: with an interval of 100, due at 1000 and reached at 1350, the
      // next is due at 1450.
      t.DueMs = now + static_cast<std::uint64_t>(t.IntervalMs);
      due.push_back({t.Id, t.Target});
    }
  for (auto& [id, target] : due) {  // a handler may set or kill timers
    TControl* c = target.Get();
    if (!c) continue;
    try {
      c->Perform(WM_TIMER, static_cast<std::uintptr_t>(id));
    } catch (...) {
      ReportException();
    }
  }
}

std::uint64_t TWindowSystem::NextDeadline() const {
  std::uint64_t next = timerDeadline_;
  for (const Timer& t : timers_)
    if (next == 0 || t.DueMs < next) next = t.DueMs;
  if (const std::uint64_t key = keyGate_ ? keyGate_->KeyDeadlineMs() : 0;
      key != 0 && (next == 0 || key < next))
    next = key;
  return next;
}

namespace {

// Whether a step has something new to look at: the marks it depends on moved since it last
// ran. Taken before the step runs, so that what the step itself changes brings it back.
bool Stale(std::array<std::uint64_t, 2>& seen, std::array<std::uint64_t, 2> now) {
  if (seen == now) return false;
  seen = now;
  return true;
}

}  // namespace

// The pointer's control, the paint walk and the presentation each walk the tree or the frames;
// a round runs them only when the layout, the invalidations or the marked frame areas moved
// since they last ran, which leaves a round that only ran a Synchronize call (a fade tick
// paints at once) or found nothing to do as cheap as the calls it made.
bool TWindowSystem::Round(int waitMs) {
  bool did = RunPosted();
  TInputEvent event;
  while (!ModalEnding() && Backend().PollEvent(event)) {
    Dispatch(event);
    did = true;
  }
  try {
    if (keyGate_ && keyGate_->ReadKeyAnswers()) did = true;
  } catch (...) {
    ReportException();
  }
  if (std::exchange(accessibility_detail::gCheckedChanged, false)) FollowAccessibleFocus();
  try {
    if (CheckSynchronize(0)) did = true;
    RunTimer();
    // A control may have come or gone under a still pointer, or changed its shape with its look.
    if (Stale(mouseSeen_, {generation_, invalidations_})) UpdateMouseControl();
  } catch (...) {
    mouseSeen_ = {};
    ReportException();
  }
  const bool painting = std::exchange(painting_, true);  // a modal loop may run inside
  try {
    if (Stale(paintSeen_, {generation_, invalidations_}) && PaintPending()) did = true;
    if (Stale(presentSeen_, {generation_, frameMarks_})) PresentAll();
  } catch (...) {
    paintSeen_ = presentSeen_ = {};  // what is left is walked again next round
    ReportException();
  }
  painting_ = painting;
  if (!did && posted_.empty()) {
    try {
      did = RunIdleCalls();
    } catch (...) {
      ReportException();
    }
  }
  if (did || !posted_.empty() || waitMs == 0) return did;
  int wait = waitMs;
  if (std::uint64_t deadline = NextDeadline(); deadline != 0) {
    std::uint64_t now = Backend().NowMs();
    int untilTimer = deadline > now ? static_cast<int>(deadline - now) : 0;
    wait = wait < 0 ? untilTimer : std::min(wait, untilTimer);
  }
  Backend().WaitEvent(wait);
  return false;
}

void TWindowSystem::EnterLoop(TControl* modalForm) { loops_.emplace_back(modalForm); }

void TWindowSystem::LeaveLoop() { loops_.pop_back(); }

// A modal form whose result is set ends with this round: input after the event that ended it
// belongs to the form beneath, which takes it once the modal loop has returned. A loop that
// runs inside the form (its button's popup menu, opened after the click wrote the result)
// still takes its input, and the form ends once it has returned.
bool TWindowSystem::ModalEnding() const {
  if (loops_.empty()) return false;
  auto* f = dynamic_cast<TForm*>(loops_.back().Get());
  return f && f->Modal() && f->ModalResult() != mrNone;
}

// Call it only from inside a catch block: the bare throw below rethrows the current exception, and
// without one the program terminates.
void TWindowSystem::ReportException() {
  if (Application) {
    Application->HandleException(Application);
    return;
  }
  try {
    throw;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "unhandled exception: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "unhandled exception\n");
  }
}

void TWindowSystem::ControlDestroyed(TControl* c) {
  if (hintControl_.Get() == c) HideHint();
  if (hintWindow_ == c) hintWindow_ = nullptr;
  if (capture_ == c) capture_ = nullptr;
  if (mouseControl_ == c) mouseControl_ = nullptr;
  if (lastPress_.Target == c) lastPress_ = {};
  if (focused_ == c) focused_ = nullptr;
  if (activeForm_ == c) activeForm_ = nullptr;
  ClosePopups(c);
  std::erase_if(overlays_, [c](const Overlay& o) { return o.Window == c || o.Owner == c; });
  childIndexes_.erase(c);
}

}  // namespace qv
