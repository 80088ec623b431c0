#include "qvbuttons/platform/controls/Button.h"

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TButton, TCustomControl, PublishButton)

namespace {

// The focus rectangle keeps four pixels from the edges: inside the default frame and the bevel.
constexpr int kFocusInset = 4;

}  // namespace

// The button clicks by itself (see the table in Button.h), so the platform's click on release
// is left out; a quick second press is another click, not a double click.
TButton::TButton(TComponent* owner) : TCustomControl(owner) {
  using enum TControlStyleElem;
  SetControlStyle({csSetCaption, csCaptureMouse, csOpaque, csReplicatable});
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::SetDefault(bool v) {
  if (v == default_) return;
  default_ = v;
  Invalidate();
  AccStateChanged(this, TAccState::Default, v);
}

void TButton::AccessibleStates(TAccStates& states) const {
  TCustomControl::AccessibleStates(states);
  if (default_) states.Include(TAccState::Default);
  if (pressed_) states.Include(TAccState::Pressed);
}

// With OK as the default button and the focus on Cancel, Cancel is active and OK is not; with the
// focus on an edit box, OK is.
bool TButton::IsActive() const {
  if (Focused()) return true;
  const TForm* form = GetParentForm(this);
  const TWinControl* focused = form ? form->ActiveControl() : nullptr;
  if (focused && focused->Is<TButton>()) return false;
  return default_;
}

// The early return keeps pointer moves that don't cross the edge from repainting and announcing
// the same state again.
void TButton::SetPressed(bool v) {
  if (v == pressed_) return;
  pressed_ = v;
  Invalidate();
  AccStateChanged(this, TAccState::Pressed, v);
}

void TButton::Click() {
  if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
  TCustomControl::Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft) {
    // Taking the focus can run handlers that destroy this button, so its fields are touched only
    // after the check.
    TControlRef self(this);
    if (CanFocus() && !Focused()) SetFocus();
    if (!self.Alive()) return;
    mouseHeld_ = true;
    SetPressed(true);
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
  if (mouseHeld_) SetPressed(ClientRect().Contains({x, y}));
  TCustomControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // Decided before mouseHeld_ is cleared below, and before a handler run by the inherited call can
  // move or resize the button.
  const bool clicks = button == TMouseButton::mbLeft && mouseHeld_ && ClientRect().Contains({x, y});
  if (button == TMouseButton::mbLeft && mouseHeld_) {
    mouseHeld_ = false;
    // A Space still held keeps the button down after the mouse lets go.
    SetPressed(spaceHeld_);
  }
  TControlRef self(this);
  TCustomControl::MouseUp(button, shift, x, y);
  if (clicks && self.Alive()) Click();
}

void TButton::KeyDown(std::uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The spaceHeld_ test ignores the key-downs that auto-repeat sends while Space stays down.
  if (key == VK_SPACE && !spaceHeld_) {
    spaceHeld_ = true;
    SetPressed(true);
  }
}

void TButton::KeyUp(std::uint16_t& key, TShiftState shift) {
  TControlRef self(this);
  TCustomControl::KeyUp(key, shift);
  // A Space pressed while another control had the focus and released here does not click.
  if (!self.Alive() || key != VK_SPACE || !spaceHeld_) return;
  spaceHeld_ = false;
  SetPressed(mouseHeld_);
  Click();
}

// Enter clicks the active button, Escape the cancel button, neither with a shift key held.
bool TButton::HandleDialogKey(TMessage& message) {
  TWMKey key(message);
  if (!KeyDataToShiftState(key.KeyData()).Empty()) return false;
  const bool mine =
      (key.CharCode() == VK_RETURN && IsActive()) || (key.CharCode() == VK_ESCAPE && cancel_);
  if (!mine || !CanFocus()) return false;
  message.Result = 1;
  Click();
  return true;
}

bool TButton::HandleDialogChar(TMessage& message) {
  if (!IsAccel(TWMKey(message).Char(), Caption()) || !CanFocus()) return false;
  // Set before Click, whose handler may destroy the button; nothing of it is used afterwards.
  message.Result = 1;
  Click();
  return true;
}

void TButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGKEY:
      if (HandleDialogKey(message)) return;
      break;
    case CM_DIALOGCHAR:
      if (HandleDialogChar(message)) return;
      break;
    case CM_EXIT:
      // With the flag cleared, a Space release arriving later finds nothing held and does not
      // click.
      spaceHeld_ = false;
      SetPressed(mouseHeld_);
      Invalidate();
      break;
    case CM_ENTER:
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
    case CM_FOCUSCHANGED:
      // The focus moving onto or away from another button moves the default frame.
      if (default_) Invalidate();
      break;
  }
  TCustomControl::WndProc(message);
}

// Each flat frame shrinks the caller's r by one pixel a side: an active, pressed 75x25 button
// leaves {2, 2, 73, 23} for the caption.
void TButton::PaintFace(TRect& r, bool active) {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(r);
  if (active) {
    c->Brush()->SetColor(clWindowFrame);
    c->FrameRect(r);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  if (pressed_) {
    c->Brush()->SetColor(clBtnShadow);
    c->FrameRect(r);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  } else {
    DrawRaisedButtonEdge(c, r);
  }
}

void TButton::PaintCaption(TRect r) {
  TCanvas* c = Canvas();
  c->SetFont(Font());
  ForceFontColor(c, clBtnText);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (Enabled())
    c->DrawText(Caption(), r, format);
  else
    DrawEmbossedText(c, Caption(), r, format);
}

// The focus rectangle goes beneath the caption: a pressed caption's underline may reach its
// bottom line and must not be inverted by it.
void TButton::Paint() {
  TRect r = ClientRect();
  PaintFace(r, IsActive());
  if (Focused()) {
    // Read afresh because PaintFace may have shrunk r; the focus rectangle must not shift with the
    // frames.
    const TRect client = ClientRect();
    Canvas()->DrawFocusRect({client.Left + kFocusInset, client.Top + kFocusInset,
                             client.Right - kFocusInset, client.Bottom - kFocusInset});
  }
  PaintCaption(pressed_ ? r.Offset(1, 1) : r);
}

}  // namespace qv
