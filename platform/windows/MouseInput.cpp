// Mouse routing. Each backend event and what it leads to:
//
//   event          state                                    result
//   move           capture set                              WM_MOUSEMOVE to the capture control
//   move           no capture                               WM_MOUSEMOVE to the control under the
//   pointer press          same button and control as the last      WM_?BUTTONDBLCLK when the
//   control has
//                  press, within the double-click time and    csDoubleClicks, else WM_?BUTTONDOWN;
//                  distance, and that one was no double       the next press starts a new pair
//   press          otherwise                                WM_?BUTTONDOWN to the capture control
//   or
//                                                             the control under the pointer
//   release        -                                        WM_?BUTTONUP to the same
//   right release  -                                        then WM_CONTEXTMENU (the popup menu)
//   leave window   -                                        no control is under the pointer
//   every event    the control under the pointer changed    CM_MOUSELEAVE to the old one, then
//                  (disabled controls count)                  CM_MOUSEENTER to the new one
//
// Controls that are disabled (by the platform's own flag) take no presses: those go to the
// nearest enabled parent. A disabled window still hides what lies beneath it.
#include <cstdlib>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

constexpr int kDoubleClickDistance = 2;  // pixels either way, like the desktop's 4-pixel box

TMsgNum ButtonMessage(TMouseButton b, bool down, bool dbl) {
  switch (b) {
    case TMouseButton::mbLeft:
      return !down ? WM_LBUTTONUP : dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case TMouseButton::mbRight:
      return !down ? WM_RBUTTONUP : dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    default:
      return !down ? WM_MBUTTONUP : dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
  }
}

std::uintptr_t ButtonKey(TMouseButton b) {
  switch (b) {
    case TMouseButton::mbLeft:
      return MK_LBUTTON;
    case TMouseButton::mbRight:
      return MK_RBUTTON;
    default:
      return MK_MBUTTON;
  }
}

std::uintptr_t ModifierKeys(TShiftState s) {
  std::uintptr_t k = 0;
  if (s.Contains(TShiftStateElem::ssShift)) k |= MK_SHIFT;
  if (s.Contains(TShiftStateElem::ssCtrl)) k |= MK_CONTROL;
  if (s.Contains(TShiftStateElem::ssAlt)) k |= MK_ALT;
  return k;
}

bool Hits(TControl* c, TPoint p) {
  if (!c->Visible() || !c->BoundsRect().Contains(p)) return false;
  return c->Perform(CM_HITTEST, 0, PointToLParam({p.X - c->Left(), p.Y - c->Top()})) != 0;
}

}  // namespace

void TWindowSystem::DispatchNow(const TInputEvent& e) {
  // A key without a virtual key is for assistive technology alone.
  const bool key = e.Kind == TInputKind::KeyDown || e.Kind == TInputKind::KeyUp;
  if (key && e.Key == 0) return;
  try {
    for (auto& [id, filter] : std::vector<std::pair<int, TInputFilter>>(filters_))
      if (filter(e)) return;
    switch (e.Kind) {
      case TInputKind::KeyDown:
      case TInputKind::KeyUp:
        DispatchKey(e);
        break;
      case TInputKind::Char:
        DispatchChar(e);
        break;
      case TInputKind::CloseRequest:
        if (auto* f = dynamic_cast<TForm*>(FormOfWindow(e.Window))) f->Close();
        break;
      case TInputKind::WindowMoved:
        if (TWinControl* f = FormOfWindow(e.Window))
          f->SetBoundsQuietly(e.Pos.X, e.Pos.Y, f->Width(), f->Height());
        break;
      case TInputKind::ScaleChanged:
        RescaleWindow(e.Window);
        break;
      case TInputKind::WindowActivated:
      case TInputKind::WindowDeactivated:
        WindowFocusChanged(e.Window, e.Kind == TInputKind::WindowActivated);
        break;
      case TInputKind::PopupPlaced:
        PopupPlaced(e.Window, e.Pos);
        break;
      case TInputKind::PopupDismissed:
        PopupDismissed(e.Window);
        break;
      default:
        DispatchMouse(e);
        break;
    }
  } catch (...) {
    ReportException();
  }
}

int TWindowSystem::PushInputFilter(TInputFilter filter) {
  filters_.insert(filters_.begin(), {nextFilterId_, std::move(filter)});
  return nextFilterId_++;
}

void TWindowSystem::RemoveInputFilter(int id) {
  std::erase_if(filters_, [id](const auto& f) { return f.first == id; });
}

void TWindowSystem::DispatchMouse(const TInputEvent& e) {
  if (e.Kind == TInputKind::MouseLeave) {
    mouseInside_ = false;
    UpdateMouseControl();
    return;
  }
  TWinControl* top = TopLevelOfWindow(e.Window);
  if (!top) return;
  TPoint screen = top->ClientToScreen(e.Pos);
  mouseScreen_ = screen;
  mouseInside_ = TopLevelAtScreen(screen) != nullptr;
  if (e.Kind == TInputKind::MouseDown) heldButtons_ |= ButtonKey(e.Button);
  if (e.Kind == TInputKind::MouseUp) heldButtons_ &= ~ButtonKey(e.Button);
  UpdateMouseControl();
  if (e.Kind != TInputKind::MouseMove) HideHint();
  TControl* target = capture_ ? capture_ : ControlAtScreen(screen, false);
  if (!target) return;
  std::uintptr_t keys = ModifierKeys(e.Shift) | heldButtons_;
  switch (e.Kind) {
    case TInputKind::MouseWheel:
      DeliverWheel(target, e.WheelNotches * WHEEL_DELTA, screen, keys);
      break;
    case TInputKind::MouseMove:
      DeliverMouse(target, WM_MOUSEMOVE, screen, keys);
      break;
    case TInputKind::MouseDown: {
      bool dbl = lastPress_.Valid && !lastPress_.WasDouble && lastPress_.Target == target &&
                 lastPress_.Button == e.Button &&
                 e.TimeMs - lastPress_.TimeMs <=
                     static_cast<std::uint64_t>(Backend().DoubleClickTimeMs()) &&
                 std::abs(screen.X - lastPress_.Screen.X) <= kDoubleClickDistance &&
                 std::abs(screen.Y - lastPress_.Screen.Y) <= kDoubleClickDistance;
      lastPress_ = {target, e.Button, screen, e.TimeMs, dbl, true};
      bool asDouble = dbl && target->ControlStyle().Contains(TControlStyleElem::csDoubleClicks);
      DeliverMouse(target, ButtonMessage(e.Button, true, asDouble), screen, keys);
      break;
    }
    case TInputKind::MouseUp: {
      TControlRef ref(target);
      DeliverMouse(target, ButtonMessage(e.Button, false, false), screen, keys);
      if (e.Button == TMouseButton::mbRight && ref.Alive())
        target->Perform(WM_CONTEXTMENU, 0, PointToLParam(screen));
      break;
    }
    default:
      break;
  }
}

void TWindowSystem::DeliverMouse(TControl* target, TMsgNum msg, TPoint screen,
                                 std::uintptr_t keys) {
  target->Perform(msg, keys, PointToLParam(target->ScreenToClient(screen)));
}

// The control under the pointer scrolls, or the nearest of its parents that can.
void TWindowSystem::DeliverWheel(TControl* target, int delta, TPoint screen, std::uintptr_t keys) {
  const std::uintptr_t wparam = WheelWParam(delta, keys);
  for (TControlRef c(target); c.Get(); c = TControlRef(c.Get()->Parent()))
    if (c.Get()->Perform(WM_MOUSEWHEEL, wparam, PointToLParam(screen)) != 0) return;
}

bool TWindowSystem::AcceptsInput(const TWinControl* topLevel) const {
  const TForm* modal = nullptr;
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend() && !modal; ++it)
    if (auto* f = dynamic_cast<const TForm*>(*it); f && f->Modal() && f->Showing()) modal = f;
  return !modal || topLevel == modal || OverlayOwner(topLevel) == modal;
}

TWinControl* TWindowSystem::TopLevelAtScreen(TPoint screen) const {
  for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
    TWinControl* w = *it;
    if (dynamic_cast<THintWindow*>(w)) continue;  // the pointer looks through a hint
    if (w->Showing() && AcceptsInput(w) && w->BoundsRect().Contains(screen)) return w;
  }
  return nullptr;
}

TControl* TWindowSystem::ControlAtScreen(TPoint screen, bool allowDisabled) const {
  TWinControl* w = TopLevelAtScreen(screen);
  if (!w) return nullptr;
  for (;;) {
    TPoint p = w->ScreenToClient(screen);
    if (!w->ClientRect().Contains(p)) return w;
    TWinControl* inner = nullptr;
    const auto& windows = w->WindowedChildren();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
      if (!Hits(*it, p)) continue;
      if (!(*it)->BaseEnabled() && !allowDisabled) return w;
      inner = static_cast<TWinControl*>(*it);
      break;
    }
    if (inner) {
      w = inner;
      continue;
    }
    const auto& graphics = w->GraphicChildren();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
      if (Hits(*it, p)) return (*it)->BaseEnabled() || allowDisabled ? *it : w;
    return w;
  }
}

void TWindowSystem::SetCaptureControl(TControl* c) { capture_ = c; }

void TWindowSystem::UpdateMouseControl() {
  TControl* target = mouseInside_ ? ControlAtScreen(mouseScreen_, true) : nullptr;
  if (target == mouseControl_) return;
  TControl* old = mouseControl_;
  mouseControl_ = target;
  TControlRef next(target);
  HintControlChanged(target);
  if (old) old->Perform(CM_MOUSELEAVE);
  if (next.Alive() && mouseControl_ == target) target->Perform(CM_MOUSEENTER);
  UpdateCursor();
}

void TWindowSystem::UpdateCursor() {
  TCursor c = Screen ? Screen->Cursor() : crDefault;
  for (const TControl* k = mouseControl_; c == crDefault && k; k = k->Parent()) c = k->Cursor();
  if (c == shownCursor_) return;
  shownCursor_ = c;
  Backend().SetCursor(c);
}

}  // namespace qv
