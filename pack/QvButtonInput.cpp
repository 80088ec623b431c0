// TQvButton input: mouse, keys, accelerator, default and cancel keys, focus changes, hot
// tracking and the click itself. Every "repaint" here is a direct Paint.
//
//   event                          condition                         result
//   left press                     enabled                           Pushed, focus, repaint
//   any release                    -                                 Click if Pushed; Pushed
//                                                                    off; repaint
//   Enter or Space down (focused)  enabled                           Pushed, repaint
//   Enter or Space up (focused)    -                                 Click; repaint
//   accelerator character          responsive, caption matches       Pushed, Click; taken
//   Enter as dialog key            Default, visible, enabled, the    Pushed, Click; taken
//                                  focused control no button
//   Escape as dialog key           Cancel, no modifier, visible,     Pushed, Click; taken
//                                  enabled (whatever is focused)
//   focus moved on the form        -                                 repaint
//
// Pushed is cleared only by a Click that runs through and by mouse releases. A handler that
// runs a user callback (OnClick, the platform's mouse and key events) may free the button:
// nothing of the button is touched once it is gone.
#include <algorithm>
#include <cctype>
#include <string>

#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/Menus.h"

namespace qv {

namespace {

bool IsPressKey(std::uint16_t key) { return key == VK_RETURN || key == VK_SPACE; }

// The first form along the owner chain, which the default and cancel rule asks for its focused
// control (the modal result of a click goes to the form along the parent chain instead).
TForm* OwnerForm(const TComponent* c) {
  for (TComponent* o = c->Owner(); o; o = o->Owner())
    if (o->Is<TForm>()) return static_cast<TForm*>(o);
  return nullptr;
}

// A focused control whose class name holds "BUTTON" in any mix of cases handles Enter and
// Escape itself, so it keeps them from the default and cancel buttons. Without a form or a
// focused control there is no such button.
bool FocusedControlIsButton(const TComponent* c) {
  const TForm* form = OwnerForm(c);
  const TWinControl* active = form ? form->ActiveControl() : nullptr;
  if (!active) return false;
  std::string name(active->ClassName());
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return name.find("BUTTON") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Click.

void TQvButton::SetPushed(bool v) {
  if (v == pushed_) return;
  pushed_ = v;
  AccStateChanged(this, TAccState::Pressed, v);
}

TAccRole TQvButton::AccessibleRole() const { return TAccRole::PushButton; }

void TQvButton::AccessibleStates(TAccStates& states) const {
  TCustomControl::AccessibleStates(states);
  if (default_) states.Include(TAccState::Default);
  if (pushed_) states.Include(TAccState::Pressed);
}

void TQvButton::Click() {
  if (!Visible() || !enabled_ || !pushed_) return;
  SetPushed(false);
  TControlRef self(this);
  if (OnClick) OnClick(this);
  if (!self.Alive()) return;
  // A button on no form has no modal loop to end.
  if (modalResult_ != mrNone)
    if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  if (TPopupMenu* menu = PopupMenu()) {
    const TPoint corner = ClientToScreen({0, Height()});
    menu->Popup(corner.X, corner.Y);
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse. The platform captures the mouse from a left press to its release, so the release
// comes here wherever the pointer is; neither handler looks at the position or the button.

void TQvButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  inherited::MouseDown(button, shift, x, y);
  if (!self.Alive() || !enabled_ || button != TMouseButton::mbLeft) return;
  SetPushed(true);
  SetFocus();
  if (self.Alive()) Paint();
}

void TQvButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  inherited::MouseUp(button, shift, x, y);
  if (!self.Alive()) return;
  if (pushed_) {
    Click();
    if (!self.Alive()) return;
  }
  SetPushed(false);
  Paint();
}

// ---------------------------------------------------------------------------------------------
// Keys. The platform handles the key first: for Enter it offers the key to the form's default
// button, which may even be this one's neighbour that closes the form.

void TQvButton::HandleKeyDown(TMessage& m) {
  TControlRef self(this);
  inherited::WndProc(m);
  if (!self.Alive() || !enabled_ || !IsPressKey(TWMKey(m).CharCode())) return;
  SetPushed(true);
  Paint();
}

void TQvButton::HandleKeyUp(TMessage& m) {
  TControlRef self(this);
  inherited::WndProc(m);
  if (!self.Alive()) return;
  if (IsPressKey(TWMKey(m).CharCode())) {
    Click();
    if (!self.Alive()) return;
  }
  Paint();
}

bool TQvButton::TakeAccelerator(TMessage& m) {
  if (!IsAccel(TCMDialogChar(m).Char(), Caption()) || !Responsive()) return false;
  m.Result = 1;
  SetPushed(true);
  Click();
  return true;
}

// A hidden or disabled button never takes the key, so a default button that cannot click
// lets Enter pass on to the other controls instead of swallowing it.
bool TQvButton::WantsDialogKey(std::uint16_t key, TShiftState shift) const {
  if (!Visible() || !enabled_) return false;
  if (key == VK_RETURN) return default_;
  return key == VK_ESCAPE && cancel_ && shift.Empty();
}

// A focused button keeps Enter, which clicks that button itself. Escape it has no use for: a
// dialog made of buttons always has one focused, and Escape must still cancel it. A control
// that takes Escape itself (a memo) asks for the key, so the form never dispatches it.
bool TQvButton::TakeDialogKey(TMessage& m) {
  const TCMDialogKey key(m);
  if (!WantsDialogKey(key.CharCode(), KeyDataToShiftState(key.KeyData()))) return false;
  if (key.CharCode() == VK_RETURN && FocusedControlIsButton(this)) return false;
  m.Result = 1;
  SetPushed(true);
  Click();
  return true;
}

// ---------------------------------------------------------------------------------------------

void TQvButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_KEYDOWN:
      HandleKeyDown(m);
      return;
    case CN_KEYUP:
      HandleKeyUp(m);
      return;
    case CM_DIALOGCHAR:
      if (TakeAccelerator(m)) return;
      break;
    case CM_DIALOGKEY:
      if (TakeDialogKey(m)) return;
      break;
    case CM_FOCUSCHANGED:
      // The focus rectangle, the hot look and the hot-track font follow the focus, so both
      // the button losing it and the one gaining it redraw.
      inherited::WndProc(m);
      Paint();
      return;
    // The enter and exit events are the last thing these do: a handler may free the button.
    case CM_MOUSEENTER:
      hot_->Enter(this, OnMouseEnter);
      return;
    case CM_MOUSELEAVE:
      hot_->Leave(this, slowDecease_, OnMouseExit);
      return;
    default:
      break;
  }
  inherited::WndProc(m);
}

}  // namespace qv
