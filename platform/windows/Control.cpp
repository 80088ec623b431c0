/*
 * Gives a control its place, looks and basic behaviour, whether or not it has a window of its own.
 * A typical setter stores the new value and sends the control a message through Perform; WndProc
 * turns that into a repaint, a cursor update or a value taken from the parent. Colour, font and
 * hint setting each have a flag saying that the parent decides, and copying the parent's value
 * must not clear it. Mouse messages reach the same WndProc and become click and button events. The
 * window system hears of layout changes, the accessibility functions of changed text and state.
 */
#include <algorithm>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/accessibility/AccessibleText.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/streaming/PublishedPlatform.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Menus.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS(TControl, TComponent, PublishControl)

TControlRef::TControlRef(TControl* control) : control_(control) {
  if (control) token_ = control->LifeToken();
}

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  font_->OnChange = [this](TObject* sender) { FontChanged(sender); };
}

// The order matters: GetParentForm climbs through parent_, so the form must drop its active
// control before RemoveControl cuts the link. The font's handler is cut as well, since it calls
// back into this control.
TControl::~TControl() {
  if (accessibleId_ != 0 || AccessibleListening()) AccControlDestroyed(this, accessibleId_);
  TWindowSystem::Instance().ControlDestroyed(this);
  if (TForm* form = GetParentForm(this); form && form->ActiveControl() == this)
    form->FocusedControlChanged(nullptr);
  if (parent_) parent_->RemoveControl(this);
  font_->OnChange = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Parent and geometry.

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // Both checks run before the old parent is left, so a refused move changes nothing; a null
  // parent merely detaches.
  if (parent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (auto* self = dynamic_cast<TWinControl*>(this);
      self && parent && self->ContainsControl(parent))
    throw EInvalidOperation("A control cannot be placed inside one of its own children");
  if (parent_) parent_->RemoveControl(this);
  if (parent) parent->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Clamped first, so that the comparison sees the values that would be stored and a repeated
  // out-of-range request counts as no change.
  left = ClampCoordinate(left);
  top = ClampCoordinate(top);
  width = ClampCoordinate(std::max(width, 0));
  height = ClampCoordinate(std::max(height, 0));
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  bool sized = width != width_ || height != height_;
  // The area is marked twice because InvalidateControl reads the current bounds: here for the
  // place being left, below for the place taken.
  InvalidateControl(true);
  SetBoundsQuietly(left, top, width, height);
  InvalidateControl(true);
  if (align_ != TAlign::alNone) RequestAlign();
  if (sized) Resize();
}

// Marks nothing, aligns nothing and raises no event; a caller that needs those does them itself,
// as SetBounds does.
void TControl::SetBoundsQuietly(int left, int top, int width, int height) {
  left_ = ClampCoordinate(left);
  top_ = ClampCoordinate(top);
  width_ = ClampCoordinate(std::max(width, 0));
  height_ = ClampCoordinate(std::max(height, 0));
  TWindowSystem::Instance().LayoutChanged();
}

TRect TControl::GetClientRect() const { return {0, 0, width_, height_}; }

// Keeps the difference between outer and client width: at 200 outside and 196 inside, a request
// for 100 sets 104.
void TControl::SetClientWidth(int w) { SetWidth(w + (width_ - ClientWidth())); }
void TControl::SetClientHeight(int h) { SetHeight(h + (height_ - ClientHeight())); }

TPoint TControl::ClientOrigin() const {
  if (!parent_) return {left_, top_};
  TPoint p = parent_->ClientOrigin();
  return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetAlign(TAlign a) {
  if (a == align_) return;
  align_ = a;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors a) { anchors_ = a; }

void TControl::RequestAlign() {
  if (parent_) parent_->AlignChildren(this);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// The area of the control in its parent, marked for painting. A windowed control covers the
// windows beneath it, so every window of the frame under its rectangle is marked.
void TControl::InvalidateControl(bool /*eraseBeneath*/) {
  if (!parent_ || !visible_) return;
  auto& ws = TWindowSystem::Instance();
  TWinControl* top = ws.TopLevelOf(this);
  if (!top) return;
  if (dynamic_cast<TWinControl*>(this)) {
    TPoint o = ws.FrameOrigin(this);
    ws.InvalidateTreeArea(top, Bounds(o.X, o.Y, width_, height_));
    return;
  }
  parent_->InvalidateRect(BoundsRect());
}

void TControl::Invalidate() {
  InvalidateControl(!controlStyle_.Contains(TControlStyleElem::csOpaque));
}

void TControl::Update() {
  if (parent_) parent_->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::BringToFront() {
  if (!parent_) return;
  // Windowed and windowless children keep separate lists with the front at the end, so a control
  // moves only among its own kind.
  auto& list = dynamic_cast<TWinControl*>(this) ? parent_->windows_ : parent_->graphics_;
  std::erase(list, this);
  list.push_back(this);
  TWindowSystem::Instance().LayoutChanged();
  InvalidateControl(true);
}

void TControl::SendToBack() {
  if (!parent_) return;
  auto& list = dynamic_cast<TWinControl*>(this) ? parent_->windows_ : parent_->graphics_;
  std::erase(list, this);
  list.insert(list.begin(), this);
  TWindowSystem::Instance().LayoutChanged();
  InvalidateControl(true);
}

// ---------------------------------------------------------------------------------------------
// Visibility and state.

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetVisible(bool v) {
  if (v == visible_) return;
  // On hiding, the area is marked before the flag falls; on showing, after it rises, because
  // InvalidateControl skips hidden controls.
  if (!v) InvalidateControl(true);
  visible_ = v;
  TWindowSystem::Instance().LayoutChanged();
  Perform(CM_VISIBLECHANGED, v ? 1 : 0);
  if (AccessibleListening()) AccVisibilityChanged(this);
  if (v) InvalidateControl(true);
  if (align_ != TAlign::alNone) RequestAlign();
}

void TControl::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  Perform(CM_ENABLEDCHANGED);
  AccStateChanged(this, TAccState::Sensitive, v);
}

void TControl::SetColor(TColor c) {
  if (c == color_) return;
  color_ = c;
  parentColor_ = false;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool v) {
  if (v == parentColor_) return;
  parentColor_ = v;
  if (v) ParentColorChanged();
}

// Writes color_ directly: SetColor would clear parentColor_ and the control would stop following
// its parent. An equal colour ends here without a message, so no repaint follows.
void TControl::ParentColorChanged() {
  if (!parentColor_ || !parent_ || parent_->Color() == color_) return;
  color_ = parent_->Color();
  Perform(CM_COLORCHANGED);
}

void TControl::FontChanged(TObject*) {
  // A font changed by the program stops following the parent; one being copied by
  // ParentFontChanged does not.
  if (!takingParentFont_) parentFont_ = false;
  fontChangeSeen_ = true;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool v) {
  if (v == parentFont_) return;
  parentFont_ = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parentFont_ || !parent_) return;
  // Compared before Assign overwrites the font. If Assign raises OnChange, FontChanged sends the
  // message and sets fontChangeSeen_, so the last line sends it only when that has not happened.
  bool differs = !font_->SameAs(*parent_->Font());
  fontChangeSeen_ = false;
  takingParentFont_ = true;
  font_->Assign(parent_->Font());
  takingParentFont_ = false;
  // Whether or not the font announced its change itself, children must hear of it.
  if (differs && !fontChangeSeen_) Perform(CM_FONTCHANGED);
}

void TControl::SetText(const std::string& text) {
  if (text == text_) return;
  // A label's text is also read through the text interface, where a reader hears it change.
  const bool readAsText = AccessibleListening() && AccHasText(this);
  // Read while text_ still holds the old value, since AccTextReplaced needs the text from before
  // and after.
  const std::u32string before = readAsText ? AccText(this) : std::u32string();
  text_ = text;
  Perform(CM_TEXTCHANGED);
  AccNameChanged(this);
  if (readAsText) AccTextReplaced(this, before, AccText(this));
}

// The caption follows the name while the two are equal: a control named and captioned Button1 and
// renamed OkButton shows OkButton, but a caption of Save stays. While the control or its owner is
// loading, the caption is left alone.
void TControl::NameChanging(const std::string& oldName, const std::string& newName) {
  bool ownerLoading = Owner() && Owner()->InState(TComponentStateElem::csLoading);
  if (controlStyle_.Contains(TControlStyleElem::csSetCaption) &&
      !InState(TComponentStateElem::csLoading) && !ownerLoading && oldName == text_)
    SetText(newName);
}

void TControl::SetCursor(TCursor c) {
  if (c == cursor_) return;
  cursor_ = c;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool v) {
  // Cleared before the comparison, so that setting even the present value detaches the hint from
  // the parent.
  parentShowHint_ = false;
  if (v == showHint_) return;
  showHint_ = v;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool v) {
  if (v == parentShowHint_) return;
  parentShowHint_ = v;
  if (v) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TPopupMenu* menu) {
  if (menu == popupMenu_) return;
  popupMenu_ = menu;
  // Asks for word of the menu's removal; Notification then clears popupMenu_, which would
  // otherwise dangle.
  if (menu) FreeNotification(menu);
}

void TControl::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == TOperation::opRemove && c == popupMenu_) popupMenu_ = nullptr;
}

bool TControl::MouseCapture() const { return TWindowSystem::Instance().CaptureControl() == this; }

// Releasing takes effect only for the holder, so a control cannot end a capture that has passed to
// another.
void TControl::SetMouseCapture(bool v) {
  auto& ws = TWindowSystem::Instance();
  if (v)
    ws.SetCaptureControl(this);
  else if (ws.CaptureControl() == this)
    ws.SetCaptureControl(nullptr);
}

// Takes over the values that follow the parent once loading is done. The two calls check their own
// flags; the hint's flag is checked here, and showHint_ changes without a message.
void TControl::Loaded() {
  TComponent::Loaded();
  if (parent_) {
    ParentColorChanged();
    ParentFontChanged();
    if (parentShowHint_) showHint_ = parent_->ShowHint();
  }
}

TComponent* TControl::GetParentComponent() const { return parent_; }

void TControl::SetParentComponent(TComponent* parent) {
  // A null parent, or one that is not a TWinControl, leaves the control where it is.
  if (auto* w = dynamic_cast<TWinControl*>(parent)) SetParent(w);
}

// ---------------------------------------------------------------------------------------------
// Messages.

std::intptr_t TControl::Perform(TMsgNum msg, std::uintptr_t wparam, std::intptr_t lparam) {
  // The handler runs at once, without a queue, so its effects are complete on return. Result
  // starts at 0, which an unhandled message gives back.
  TMessage m{msg, wparam, lparam, 0};
  WndProc(m);
  return m.Result;
}

// Messages without a case here, such as CM_TEXTCHANGED and CM_VISIBLECHANGED, have no effect at
// this level and leave Result as it came.
void TControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      HandleMouseButton(m, TMouseButton::mbLeft, true, false);
      break;
    case WM_LBUTTONDBLCLK:
      HandleMouseButton(m, TMouseButton::mbLeft, true, true);
      break;
    case WM_LBUTTONUP:
      HandleMouseButton(m, TMouseButton::mbLeft, false, false);
      break;
    case WM_RBUTTONDOWN:
      HandleMouseButton(m, TMouseButton::mbRight, true, false);
      break;
    case WM_RBUTTONDBLCLK:
      HandleMouseButton(m, TMouseButton::mbRight, true, true);
      break;
    case WM_RBUTTONUP:
      HandleMouseButton(m, TMouseButton::mbRight, false, false);
      break;
    case WM_MBUTTONDOWN:
      HandleMouseButton(m, TMouseButton::mbMiddle, true, false);
      break;
    case WM_MBUTTONDBLCLK:
      HandleMouseButton(m, TMouseButton::mbMiddle, true, true);
      break;
    case WM_MBUTTONUP:
      HandleMouseButton(m, TMouseButton::mbMiddle, false, false);
      break;
    case WM_MOUSEMOVE:
      if (!controlStyle_.Contains(TControlStyleElem::csNoStdEvents)) {
        TWMMouse mm(m);
        MouseMove(KeysToShiftState(mm.Keys()), mm.XPos(), mm.YPos());
      }
      break;
    case WM_CONTEXTMENU:
      HandleContextMenu(m);
      break;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
    case CM_PARENTCOLORCHANGED:
      ParentColorChanged();
      break;
    case CM_PARENTFONTCHANGED:
      ParentFontChanged();
      break;
    case CM_PARENTSHOWHINTCHANGED:
      if (parentShowHint_ && parent_) showHint_ = parent_->ShowHint();
      break;
    case CM_CURSORCHANGED:
      TWindowSystem::Instance().UpdateCursor();
      break;
    case CM_HITTEST:
      m.Result = 1;
      break;
    default:
      break;
  }
}

TShiftState KeysToShiftState(std::uintptr_t keys) {
  TShiftState s;
  if (keys & MK_SHIFT) s.Include(TShiftStateElem::ssShift);
  if (keys & MK_CONTROL) s.Include(TShiftStateElem::ssCtrl);
  if (keys & MK_ALT) s.Include(TShiftStateElem::ssAlt);
  if (keys & MK_LBUTTON) s.Include(TShiftStateElem::ssLeft);
  if (keys & MK_RBUTTON) s.Include(TShiftStateElem::ssRight);
  if (keys & MK_MBUTTON) s.Include(TShiftStateElem::ssMiddle);
  // HandleMouseButton adds this bit for a double press.
  if (keys & MK_DOUBLE) s.Include(TShiftStateElem::ssDouble);
  return s;
}

// Mouse buttons, as the control sees them:
//
//   message        condition                       result
//   left press     csCaptureMouse                  the mouse is captured until the release
//   left press     csClickEvents                   csClicked: the release may click
//   double press   (only with csDoubleClicks)      DblClick (csClickEvents), no csClicked
//   any press      not csNoStdEvents               MouseDown (ssDouble for a double press)
//   left release   csClicked, inside               Click, then MouseUp
//   left release   otherwise                       MouseUp; the capture ends
//   other release                                  MouseUp
void TControl::HandleMouseButton(TMessage& m, TMouseButton button, bool down, bool dbl) {
  TWMMouse mm(m);
  TShiftState shift = KeysToShiftState(mm.Keys() | (dbl ? MK_DOUBLE : 0));
  bool left = button == TMouseButton::mbLeft;
  bool stdEvents = !controlStyle_.Contains(TControlStyleElem::csNoStdEvents);
  // Handlers may free the control, so after DblClick and Click self is asked before any member is
  // touched. MouseDown and MouseUp come last and need no such question.
  TControlRef self(this);
  if (down) {
    if (left && controlStyle_.Contains(TControlStyleElem::csCaptureMouse)) SetMouseCapture(true);
    if (left) controlState_.Include(TControlStateElem::csLButtonDown);
    // In the series press, release, double press, release, the first release clicks; the double
    // press calls DblClick without setting csClicked, so the second release does not click again.
    if (left && dbl) {
      if (controlStyle_.Contains(TControlStyleElem::csClickEvents)) DblClick();
      if (!self.Alive()) return;
    } else if (left && controlStyle_.Contains(TControlStyleElem::csClickEvents)) {
      controlState_.Include(TControlStateElem::csClicked);
    }
    if (stdEvents) MouseDown(button, shift, mm.XPos(), mm.YPos());
    return;
  }
  if (left) {
    // Capture and csClicked are both given up before Click runs, so a handler that opens a window
    // or causes further mouse messages does not meet a half-finished press.
    if (controlStyle_.Contains(TControlStyleElem::csCaptureMouse)) SetMouseCapture(false);
    controlState_.Exclude(TControlStateElem::csLButtonDown);
    if (controlState_.Contains(TControlStateElem::csClicked)) {
      controlState_.Exclude(TControlStateElem::csClicked);
      // Pressing, dragging out and releasing gives no click, because the pointer is then outside
      // the client rectangle.
      if (GetClientRect().Contains(mm.Pos())) Click();
      if (!self.Alive()) return;
    }
  }
  if (stdEvents) MouseUp(button, shift, mm.XPos(), mm.YPos());
}

// A right click opens the control's popup menu at the pointer; a control without one leaves
// the request to its parent.
void TControl::HandleContextMenu(TMessage& m) {
  TWMMouse mm(m);
  if (popupMenu_ && popupMenu_->AutoPopup()) {
    popupMenu_->SetPopupComponent(this);
    popupMenu_->Popup(mm.XPos(), mm.YPos());
    m.Result = 1;
    return;
  }
  // The parameters go up unchanged, so the position must not be relative to one control. A popup
  // menu with AutoPopup off is passed over in the same way as none.
  if (parent_) m.Result = parent_->Perform(WM_CONTEXTMENU, m.WParam, m.LParam);
}

void TControl::Click() { FireEvent(OnClick, this); }

void TControl::DblClick() { FireEvent(OnDblClick, this); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  FireEvent(OnMouseDown, this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  FireEvent(OnMouseUp, this, button, shift, x, y);
}

// ---------------------------------------------------------------------------------------------
// Free functions.

TForm* GetParentForm(const TControl* control) {
  if (!control) return nullptr;
  while (control->Parent()) control = control->Parent();
  // Only the topmost control is tested: a form placed inside another control yields the outermost
  // one, or null if that is no form.
  return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

namespace {

// Case folding for accelerators: ASCII and the Latin-1 letters, which is what captions use.
char32_t FoldCase(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // In Latin-1 these small letters lie 0x20 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the
  // division sign, and 0xFF has its capital outside Latin-1, so both stay.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  return c;
}

}  // namespace

// The first single ampersand decides. In "R&&D &Plan" the pair is skipped and P is the
// accelerator, matched by p as well. An ampersand at the very end has nothing after it and is
// ignored.
bool IsAccel(char32_t ch, std::string_view caption) {
  std::u32string text = text::DecodeUtf8(caption);
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != U'&') continue;
    if (text[i + 1] == U'&') {
      ++i;  // a literal ampersand
      continue;
    }
    return FoldCase(text[i + 1]) == FoldCase(ch);
  }
  return false;
}

// Reads KF_ bits, not the MK_ bits of KeysToShiftState, so the two kinds of data must not be
// swapped. Shift, Ctrl and Alt can come out, never a mouse button.
TShiftState KeyDataToShiftState(std::int32_t keyData) {
  TShiftState s;
  if (keyData & KF_SHIFT) s.Include(TShiftStateElem::ssShift);
  if (keyData & KF_CTRL) s.Include(TShiftStateElem::ssCtrl);
  if (keyData & KF_ALTDOWN) s.Include(TShiftStateElem::ssAlt);
  return s;
}

}  // namespace qv
