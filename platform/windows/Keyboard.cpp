// Keys, typed characters and the keyboard focus.
//
//   event        result
//   key down     KeyDown (OnKeyDown) on the focused control; unless it cleared the key,
//                CN_KEYDOWN, whose base handling gives Tab, arrows, Enter and Escape to the
//                form as CM_DIALOGKEY unless the control asks for them; unless that was
//                taken, WM_KEYDOWN
//                then, for the context-menu key or Shift+F10, WM_CONTEXTMENU at the pointer
//   key up       KeyUp (OnKeyUp), then CN_KEYUP, then WM_KEYUP
//   character    with Alt (not a space): CM_DIALOGCHAR to the form, offered to every control;
//                otherwise KeyPress (OnKeyPress), then CN_CHAR, whose base handling offers the
//                character to the form's controls as CM_DIALOGCHAR unless the focused control
//                takes characters; unless one took it, WM_CHAR
//   focus moves  CM_EXIT (OnExit) to the old control, then CM_FOCUSCHANGED to every control of
//                the form, then CM_ENTER (OnEnter) to the new one
// With no focused control the form itself receives the keys.
#include <utility>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

std::int32_t KeyData(const TInputEvent& e, bool up) {
  std::int32_t kd = 1;
  if (e.Shift.Contains(TShiftStateElem::ssShift)) kd |= KF_SHIFT;
  if (e.Shift.Contains(TShiftStateElem::ssCtrl)) kd |= KF_CTRL;
  if (e.Shift.Contains(TShiftStateElem::ssAlt)) kd |= KF_ALTDOWN;
  if (e.Repeat || up) kd |= KF_REPEAT;
  if (up) kd |= KF_UP;
  return kd;
}

TShiftState Modifiers(TShiftState s) {
  return s * TShiftState{TShiftStateElem::ssShift, TShiftStateElem::ssCtrl, TShiftStateElem::ssAlt};
}

// What a reader is told has the focus: a form's tab while the form itself has it.
TControl* AccessibleFocusOf(TWinControl* w) {
  if (!AccessibleListening()) return w;
  auto* form = dynamic_cast<TForm*>(w);
  TControl* delegate = form ? form->AccessibleFocusDelegate() : nullptr;
  return delegate ? delegate : w;
}

}  // namespace

TForm* TWindowSystem::ActiveForm() const { return activeForm_; }

void TWindowSystem::SetActiveForm(TForm* f) {
  if (f == activeForm_) return;
  activeForm_ = f;
  activeSeenByDesktop_ = false;
  UpdateAccessibleActive();
}

// Until the backend speaks of the focus, and once the window it last spoke of is gone, the
// platform's own active form stands in for the desktop's word.
TForm* TWindowSystem::AccessibleActiveForm() const {
  auto* told = desktopFocusWindow_ ? dynamic_cast<TForm*>(FormOfWindow(desktopFocusWindow_)) : nullptr;
  if (!told) return activeForm_;
  return desktopFocusIn_ ? told : nullptr;
}

void TWindowSystem::UpdateAccessibleActive() {
  TForm* now = AccessibleActiveForm();
  TControl* before = accActive_.Get();
  if (now == before) return;
  accActive_ = TControlRef(now);
  if (before) AccStateChanged(before, TAccState::Active, false);
  if (now) AccStateChanged(now, TAccState::Active, true);
}

bool TWindowSystem::FormActive(const TForm* f) const {
  return f && f == activeForm_ && desktopFocus_;
}

// Only the active form's window counts: the desktop moving its focus from one window of ours
// to another says first that one lost it, then that the other got it, while our own active
// form follows the focused control.
void TWindowSystem::WindowFocusChanged(TWindowId window, bool focused) {
  // For a reader, the window the desktop focuses is the active one; a window that is no form's
  // (a popup menu's) leaves it as it was.
  const bool toldBefore = desktopFocusWindow_ && FormOfWindow(desktopFocusWindow_);
  const bool follow = focused && activeSeenByDesktop_;
  if (activeForm_ && activeForm_->BackendWindow() == window) activeSeenByDesktop_ = true;
  if (dynamic_cast<TForm*>(FormOfWindow(window)) &&
      (focused || window == desktopFocusWindow_ || !toldBefore)) {
    desktopFocusWindow_ = window;
    desktopFocusIn_ = focused;
    UpdateAccessibleActive();
  }
  if (follow) FollowDesktopActivation(window);
  TForm* form = activeForm_;
  if (focused) {
    if (desktopFocus_) return;
    desktopFocus_ = true;
  } else {
    if (!desktopFocus_ || !form || form->BackendWindow() != window) return;
    desktopFocus_ = false;
  }
  HideHint();
  if (form) form->Perform(focused ? CM_ACTIVATE : CM_DEACTIVATE);
}

// The desktop gave the focus to another form of ours than the active one (the user switched
// windows with the window manager's keys or its title bar): the keys follow, to the control that
// form had focused last, as a click into it would take them. Only once the desktop has spoken of
// the active form's window: until then it is still catching up with what the program did (a
// window shown just after another gets its focus late), not following the user. A form shut
// off by a modal one, or disabled, leaves the keys where they are.
void TWindowSystem::FollowDesktopActivation(TWindowId window) {
  auto* form = dynamic_cast<TForm*>(FormOfWindow(window));
  if (!form || form == activeForm_ || !form->Showing() || !form->Enabled() || !AcceptsInput(form))
    return;
  SetActiveForm(form);
  activeSeenByDesktop_ = true;
  form->FocusFirstControl();
}

// The focused control of the active form, or the form itself when none has the focus.
static TWinControl* KeyTarget(TWindowSystem& ws) {
  TForm* form = ws.ActiveForm();
  if (!form || !form->Showing()) return nullptr;
  TWinControl* f = ws.Focused();
  if (f && GetParentForm(f) == form && f->Showing()) return f;
  return form;
}

void TWindowSystem::DispatchKey(const TInputEvent& e) {
  TWinControl* target = KeyTarget(*this);
  if (!target) return;
  HideHint();
  bool down = e.Kind == TInputKind::KeyDown;
  TControlRef ref(target);
  auto key = static_cast<std::uint16_t>(e.Key);
  if (down)
    target->KeyDown(key, Modifiers(e.Shift));
  else
    target->KeyUp(key, Modifiers(e.Shift));
  if (!ref.Alive() || key == 0) return;
  std::int32_t kd = KeyData(e, !down);
  if (target->Perform(down ? CN_KEYDOWN : CN_KEYUP, key, kd) != 0 || !ref.Alive()) return;
  target->Perform(down ? WM_KEYDOWN : WM_KEYUP, key, kd);
  if (!down || !ref.Alive()) return;
  // The context-menu key (and Shift+F10) asks the focused control for its popup menu, which
  // opens at the pointer as after a right click.
  bool shiftF10 = key == VK_F10 && Modifiers(e.Shift) == TShiftState{TShiftStateElem::ssShift};
  if (key == VK_APPS || shiftF10) target->Perform(WM_CONTEXTMENU, 0, PointToLParam(mouseScreen_));
}

void TWindowSystem::DispatchChar(const TInputEvent& e) {
  TWinControl* target = KeyTarget(*this);
  if (!target) return;
  std::int32_t kd = KeyData(e, false);
  if (e.Shift.Contains(TShiftStateElem::ssAlt)) {
    TWinControl* form = GetParentForm(target);
    if (form && e.Char != U' ') form->Perform(CM_DIALOGCHAR, e.Char, kd);
    return;
  }
  TControlRef ref(target);
  char32_t ch = e.Char;
  target->KeyPress(ch);
  if (!ref.Alive() || ch == 0) return;
  if (target->Perform(CN_CHAR, ch, kd) != 0 || !ref.Alive()) return;
  target->Perform(WM_CHAR, ch, kd);
}

void TWindowSystem::SetFocusTo(TWinControl* c) {
  if (focused_ == c) return;
  TControlRef next(c);
  TWinControl* old = focused_;
  TForm* oldForm = old ? GetParentForm(old) : nullptr;
  if (old) {
    old->Perform(CM_EXIT);
    // OnExit may have destroyed the new control or moved the focus elsewhere itself.
    if (!next.Alive() || focused_ != old) return;
  }
  focused_ = c;
  TControl* told = accFocus_.Get();
  TControl* now = c ? AccessibleFocusOf(c) : nullptr;
  accFocus_ = TControlRef(now);
  accFocusKnown_ = AccessibleListening();
  if (told && told != now) AccFocusChanged(told, false);
  if (now) AccFocusChanged(now, true);
  TForm* form = c ? GetParentForm(c) : nullptr;
  if (form) {
    form->FocusedControlChanged(c == form ? nullptr : c);
    SetActiveForm(form);
    UpdateAccessibleActive();
  }
  TControlRef formRef(form);
  if (oldForm && oldForm != form && TControlRef(oldForm).Alive())
    oldForm->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<std::intptr_t>(c));
  if (form && formRef.Alive())
    form->Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<std::intptr_t>(c));
  if (next.Alive() && focused_ == c) c->Perform(CM_ENTER);
}

void TWindowSystem::FollowAccessibleFocus() {
  if (!AccessibleListening() || !dynamic_cast<TForm*>(focused_)) return;
  TControl* now = AccessibleFocusOf(focused_);
  TControl* told = accFocus_.Get();
  if (now == told) return;
  accFocus_ = TControlRef(now);
  // A reader that came since the focus last moved read it from the states.
  if (!std::exchange(accFocusKnown_, true)) return;
  if (told) AccFocusChanged(told, false);
  AccFocusChanged(now, true);
}

// Called while c is being removed from its parent or destroyed (quietly: nothing of it may run),
// or hidden (the focus moves to its form, with the usual events).
void TWindowSystem::DefocusControl(TControl* c, bool removing) {
  auto* w = dynamic_cast<TWinControl*>(c);
  auto inside = [&](const TControl* k) { return k && (k == c || (w && w->ContainsControl(k))); };
  TForm* form = GetParentForm(c);
  if (form && inside(form->ActiveControl()) && !inside(focused_))
    form->FocusedControlChanged(nullptr);
  if (!inside(focused_)) return;
  if (removing || !form || !form->Showing()) {
    focused_ = nullptr;
    if (form) form->FocusedControlChanged(nullptr);
    return;
  }
  SetFocusTo(form);
}

}  // namespace qv
