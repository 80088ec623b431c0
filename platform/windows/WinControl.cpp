/*
 * Keeps the windowed half of the control tree: each window's children, handle, focus, keys,
 * messages and layout. Windowless children lie in graphics_ and windowed ones in windows_, both
 * from bottom to top, and tabList_ orders the windowed ones again for the keyboard; InsertControl
 * and RemoveControl change these lists together. A new client size runs from SetBounds through
 * AnchorChildren and AlignChildren to the children's own SetBounds, and so on down the tree.
 * Dialog keys go from the focused control up to its form and are broadcast down from there.
 * Frames, focus and painting belong to the one TWindowSystem, which must hear of every layout
 * change made here.
 */
#include <algorithm>
#include <array>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/PublishedPlatform.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS(TWinControl, TControl, PublishWinControl)

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // Children go first, the topmost first; they no longer tell this control about it.
  while (!windows_.empty() || !graphics_.empty()) {
    // Windowed children go before windowless ones, since they lie above them. The list is chosen
    // anew on each pass and the child is taken out before it is freed, so the loop holds no
    // iterator that a child's destructor could upset.
    auto& list = windows_.empty() ? graphics_ : windows_;
    TControl* c = list.back();
    list.pop_back();
    std::erase(tabList_, c);
    // With no parent the child's destructor skips its own call to RemoveControl, which would
    // otherwise send messages and realign a window that is being torn down.
    c->parent_ = nullptr;
    TComponent::Free(c);
  }
  DestroyHandle();
  if (Parent()) Parent()->RemoveControl(this);
}

// ---------------------------------------------------------------------------------------------
// The window.

HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::CreateHandle() {
  auto& ws = TWindowSystem::Instance();
  if (!Parent()) {
    // A control without a parent can have a window only if it is of a top-level kind; asking for
    // the handle of a button not yet placed on a form throws.
    if (!IsTopLevel()) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    handle_ = ws.NewHandle(this);
    ws.AddTopLevel(this);
    return;
  }
  // Handles are made from the outside in: this climbs to the top-level window, whose CreateHandle
  // also registers it and so gives it a frame, before the child gets its own number.
  Parent()->HandleNeeded();
  handle_ = ws.NewHandle(this);
}

void TWinControl::DestroyHandle() {
  // The children are visited before the check of this window's own handle, so a window without one
  // still passes the call on. A second call finds handle_ at 0 and releases nothing.
  for (TControl* c : windows_) static_cast<TWinControl*>(c)->DestroyHandle();
  if (!handle_) return;
  auto& ws = TWindowSystem::Instance();
  ws.ReleaseHandle(handle_);
  handle_ = 0;
  ws.RemoveTopLevel(this);
}

void TWinControl::SetExStyle(std::int32_t style) {
  if (style == exStyle_) return;
  exStyle_ = style;
  TWindowSystem::Instance().LayoutChanged();
  InvalidateControl(true);
}

std::int32_t SetWindowLong(HWND window, int index, std::int32_t value) {
  TWinControl* w = FindControl(window);
  if (!w) throw EInvalidOperation("Invalid window handle");
  // Only the extended style is kept. Any other index changes nothing and yields 0, which is also
  // the answer for an extended style of 0.
  if (index != GWL_EXSTYLE) return 0;
  std::int32_t old = w->ExStyle();
  w->SetExStyle(value);
  return old;
}

std::int32_t GetWindowLong(HWND window, int index) {
  TWinControl* w = FindControl(window);
  if (!w) throw EInvalidOperation("Invalid window handle");
  return index == GWL_EXSTYLE ? w->ExStyle() : 0;
}

TWinControl* FindControl(HWND window) { return TWindowSystem::Instance().FindWindow(window); }

bool TWinControl::Showing() const {
  // Only a top-level window needs a handle to count as showing. A child depends on its own Visible
  // and that of its ancestors, so it can be showing before its handle exists.
  if (!Parent()) return IsTopLevel() && Visible() && HandleAllocated();
  return Visible() && Parent()->Showing();
}

TRect TWinControl::GetClientRect() const {
  TRect in = ClientInsets();
  // Insets wider than the control give an empty client area, not a negative one: a width of 3 with
  // insets of 2 on both sides gives 0, not -1.
  return {0, 0, std::max(Width() - in.Left - in.Right, 0),
          std::max(Height() - in.Top - in.Bottom, 0)};
}

TPoint TWinControl::ClientOrigin() const {
  TPoint p = TControl::ClientOrigin();
  TRect in = ClientInsets();
  return {p.X + in.Left, p.Y + in.Top};
}

// ---------------------------------------------------------------------------------------------
// Children.

TControl* TWinControl::Controls(int index) const {
  auto i = static_cast<std::size_t>(index);
  if (index < 0 || i >= graphics_.size() + windows_.size())
    throw EListError("Control index out of bounds (" + std::to_string(index) + ")");
  // Windowless children come first, so the index follows the z-order from the bottom up. With
  // three windowless and two windowed children, index 3 is windows_[0].
  return i < graphics_.size() ? graphics_[i] : windows_[i - graphics_.size()];
}

bool TWinControl::ContainsControl(const TControl* c) const {
  for (; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

namespace {

// Tells a window that was just shown or hidden, and every visible window inside it.
void NotifyShowing(TWinControl* w) {
  w->Perform(CM_SHOWINGCHANGED);
  // Walks a copy, because a handler of CM_SHOWINGCHANGED may add or remove children and so change
  // the list. Hidden children are passed over: they were not showing before and are not now.
  for (TControl* c : std::vector<TControl*>(w->WindowedChildren()))
    if (c->Visible()) NotifyShowing(static_cast<TWinControl*>(c));
}

}  // namespace

void TWinControl::InsertControl(TControl* c) {
  c->parent_ = this;
  if (auto* w = dynamic_cast<TWinControl*>(c)) {
    windows_.push_back(c);
    tabList_.push_back(w);
  } else {
    graphics_.push_back(c);
  }
  TWindowSystem::Instance().LayoutChanged();
  // Sent only after parent_ and the lists are set, so that handlers reach the new parent.
  c->Perform(CM_PARENTCOLORCHANGED);
  c->Perform(CM_PARENTFONTCHANGED);
  c->Perform(CM_PARENTSHOWHINTCHANGED);
  // Passing c puts it into the alignment first among the children of its kind; with nullptr no
  // child has that place.
  if (c->Align() != TAlign::alNone) AlignChildren(c);
  c->InvalidateControl(true);
  if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Showing()) NotifyShowing(w);
  if (AccessibleListening()) {
    for (int i = 0; i < ControlCount(); ++i)
      if (Controls(i) == c) AccChildrenChanged(this, c, i, true);
  }
}

void TWinControl::RemoveControl(TControl* c) {
  bool windowed = std::find(windows_.begin(), windows_.end(), c) != windows_.end();
  if (!windowed && std::find(graphics_.begin(), graphics_.end(), c) == graphics_.end()) return;
  auto& ws = TWindowSystem::Instance();
  // Reported before the child leaves the lists, while it still has an index. InsertControl reports
  // after adding the child for the same reason.
  if (AccessibleListening()) {
    for (int i = 0; i < ControlCount(); ++i)
      if (Controls(i) == c) AccChildrenChanged(this, c, i, false);
  }
  // Read while the child is still attached: once parent_ is null, Showing() is false for a window
  // that is not top-level, and its subtree would not hear that it went away. That notice comes
  // after the detachment, so handlers see the new state, but before DestroyHandle, so they still
  // find the handle.
  bool wasShowing = c->Showing();
  c->InvalidateControl(true);
  ws.DefocusControl(c, true);
  std::erase(windowed ? windows_ : graphics_, c);
  std::erase(tabList_, c);
  c->parent_ = nullptr;
  ws.LayoutChanged();
  if (windowed) {
    auto* w = static_cast<TWinControl*>(c);
    if (wasShowing) NotifyShowing(w);
    w->DestroyHandle();
  }
  if (c->Align() != TAlign::alNone) AlignChildren(nullptr);
}

void TWinControl::Broadcast(TMessage& message) {
  // A child's handler may free this control, so the reference is checked before any member is
  // touched again. The same message goes to each child in turn, lowest first, and the first one to
  // set a nonzero Result ends the walk.
  TControlRef self(this);
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->WndProc(message);
    if (message.Result != 0 || !self.Alive()) return;
  }
}

void TWinControl::NotifyControls(TMsgNum msg, std::uintptr_t wparam, std::intptr_t lparam) {
  // Unlike Broadcast, this sends each child a message of its own and ignores the results, so no
  // child can keep the others from hearing it.
  TControlRef self(this);
  for (int i = 0; i < ControlCount(); ++i) {
    Controls(i)->Perform(msg, wparam, lparam);
    if (!self.Alive()) return;
  }
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) const {
  // The point p is in this window's client coordinates and the child is asked in its own: for p at
  // (30, 12), a child at (25, 10) gets (5, 2). The cheap checks come first, and CM_HITTEST then
  // lets the child refuse points within its bounds. Both lists are searched from the top, and only
  // direct children are considered.
  auto hit = [&](TControl* c) {
    if (!c->Visible() || (!c->BaseEnabled() && !allowDisabled)) return false;
    if (!c->BoundsRect().Contains(p)) return false;
    return c->Perform(CM_HITTEST, 0, PointToLParam({p.X - c->Left(), p.Y - c->Top()})) != 0;
  };
  if (allowWinControls)
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
      if (hit(*it)) return *it;
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it)
    if (hit(*it)) return *it;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Tab order and focus.

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& list = Parent()->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// An order beyond the end puts the control last, like the class library.
void TWinControl::SetTabOrder(int order) {
  // While a form is being read, siblings may still be absent and the position below would be cut
  // short: order 2 with one sibling present gives 1. The stored value is kept for FixupTabList,
  // which runs when all are there.
  if (InState(TComponentStateElem::csReading)) readTabOrder_ = order;
  if (!Parent()) return;
  auto& list = Parent()->tabList_;
  std::erase(list, this);
  // The control has already been taken out, so the order counts positions among the others. With
  // two others, an order of 5 becomes 2, the end of the list; a negative order goes there too.
  std::size_t at = order < 0 ? list.size() : std::min(static_cast<std::size_t>(order), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  // Depth first: a window comes directly before its own descendants, so tabbing goes through a
  // panel's contents before it moves on to the panel's next sibling.
  for (TWinControl* w : tabList_) {
    list.push_back(w);
    w->GetTabOrderList(list);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                          bool checkParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  auto n = static_cast<int>(list.size());
  auto found = std::find(list.begin(), list.end(), current);
  // The loop steps before it looks, so an unknown current starts one step outside the wanted end.
  // With four controls, going forward starts at 3 and tries 0 first; going back starts at 0 and
  // tries (0 + 3) % 4 = 3. The start itself is tried last, so the search can return current when
  // nothing else qualifies.
  int start =
      found != list.end() ? static_cast<int>(found - list.begin()) : (goForward ? n - 1 : 0);
  int i = start;
  do {
    i = goForward ? (i + 1) % n : (i + n - 1) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    if (c->CanFocus() && (!checkTabStop || c->TabStop()) && (!checkParent || c->Parent() == this))
      return c;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* current, bool goForward, bool checkTabStop) {
  // Without the tab stop check the search is held to direct children of this window; with it,
  // nested controls count too. If none qualifies, the focus stays where it is.
  if (TWinControl* next = FindNextControl(current, goForward, checkTabStop, !checkTabStop))
    next->SetFocus();
}

bool TWinControl::CanFocus() const {
  TForm* form = GetParentForm(this);
  if (!form) return false;
  // The form itself is not examined, so a control on a hidden form can still pass; SetFocus deals
  // with that case separately.
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->BaseEnabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TForm* form = GetParentForm(this);
  // A control outside any form throws here as well, since CanFocus is false without one.
  if (form != this && !CanFocus())
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  // The window focus is not touched while the form is not showing; the form only records which
  // control is to be active.
  if (form && !form->Showing()) {
    form->SetActiveControl(this);
    return;
  }
  TWindowSystem::Instance().SetFocusTo(this);
}

bool TWinControl::Focused() const { return TWindowSystem::Instance().Focused() == this; }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---------------------------------------------------------------------------------------------
// Keys. The window system fires the key events first and then hands the key to the focused
// control as a notification; the notification's base handling turns Tab, the arrows, Enter,
// Escape and Ctrl+PageUp/PageDown into dialog keys of the form, unless the control asks for
// them (WM_GETDLGCODE).

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift) {
  // The key is passed by reference, so a change made by the handler reaches the caller.
  if (OnKeyDown && !ControlStyle().Contains(TControlStyleElem::csNoStdEvents))
    OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift) {
  if (OnKeyUp && !ControlStyle().Contains(TControlStyleElem::csNoStdEvents))
    OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  if (OnKeyPress && !ControlStyle().Contains(TControlStyleElem::csNoStdEvents))
    OnKeyPress(this, key);
}

namespace {

// Gives the WM_GETDLGCODE flag with which a control claims the key for itself; 0 means the key is
// no dialog key and is never offered to the form. PageUp without Ctrl is such a key.
std::intptr_t DialogCodeFor(std::uint16_t key, TShiftState shift) {
  switch (key) {
    case VK_TAB:
      return DLGC_WANTTAB;
    // Ctrl+PageUp and Ctrl+PageDown step through a tab strip as Ctrl+Tab does, so a control
    // that keeps Tab for itself keeps them too.
    case VK_PRIOR:
    case VK_NEXT:
      return shift.Contains(TShiftStateElem::ssCtrl) ? DLGC_WANTTAB : 0;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      return DLGC_WANTARROWS;
    case VK_RETURN:
    case VK_ESCAPE:
      return DLGC_WANTALLKEYS;
    default:
      return 0;
  }
}

TWinControl* DialogOwner(TWinControl* w) {
  // A control in a top-level window that is not part of a form, such as an overlay, falls back to
  // that window. The result can be null, which the callers check.
  if (TForm* f = GetParentForm(w)) return f;
  return TWindowSystem::Instance().TopLevelOf(w);
}

}  // namespace

void TWinControl::HandleKeyNotification(TMessage& m) {
  TWMKey key(m);
  m.Result = 0;
  std::intptr_t mask = DialogCodeFor(key.CharCode(), KeyDataToShiftState(key.KeyData()));
  if (!mask || InState(TComponentStateElem::csDesigning)) return;
  // The control keeps a key whose flag it returns. One that answers DLGC_WANTARROWS keeps VK_LEFT,
  // but VK_TAB asks for DLGC_WANTTAB and still goes to the form. The base answer is 0, which
  // claims nothing. A Result of 1 tells the sender that the key was used.
  if (Perform(WM_GETDLGCODE) & mask) return;
  TWinControl* owner = DialogOwner(this);
  if (owner && owner->Perform(CM_DIALOGKEY, key.CharCode(), key.KeyData()) != 0) m.Result = 1;
}

void TWinControl::HandleCharNotification(TMessage& m) {
  m.Result = 0;
  if (InState(TComponentStateElem::csDesigning)) return;
  if (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) return;
  TWinControl* owner = DialogOwner(this);
  if (owner && owner->Perform(CM_DIALOGCHAR, m.WParam, m.LParam) != 0) m.Result = 1;
}

// ---------------------------------------------------------------------------------------------
// Messages.

namespace {

// The classic sunken client edge: shadow and dark shadow at the top and left, highlight and
// light face at the bottom and right.
void PaintClientEdge(TCanvas& c, int w, int h) {
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    c.Pen()->SetColor(color);
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
  };
  // The end points w and h lie one past the last pixel. The order matters at the corners: top
  // right and bottom left belong to two lines, and the lighter one, drawn later, wins there.
  line(clBtnShadow, 0, h - 1, 0, 0);
  line(clBtnShadow, 0, 0, w, 0);
  line(clBtnHighlight, w - 1, 0, w - 1, h);
  line(clBtnHighlight, 0, h - 1, w, h - 1);
  line(cl3DDkShadow, 1, h - 2, 1, 1);
  line(cl3DDkShadow, 1, 1, w - 1, 1);
  line(cl3DLight, w - 2, 1, w - 2, h - 1);
  line(cl3DLight, 1, h - 2, w - 1, h - 2);
}

}  // namespace

void TWinControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT:
      PaintWindow();
      return;
    case WM_ERASEBKGND: {
      // WParam carries a pointer to a TCanvas here and in WM_NCPAINT, not a device context handle,
      // so senders of these messages must pass one.
      auto* canvas = reinterpret_cast<TCanvas*>(m.WParam);
      canvas->Brush()->SetColor(ForcedColor(Color(), clBtnFace));
      canvas->FillRect(ClientRect());
      m.Result = 1;
      return;
    }
    case WM_NCPAINT: {
      TRect in = ClientInsets();
      // The edge is two pixels thick, so it is drawn only where all four insets leave room for it;
      // with less it would run into the client area.
      if (in.Left >= 2 && in.Top >= 2 && in.Right >= 2 && in.Bottom >= 2)
        PaintClientEdge(*reinterpret_cast<TCanvas*>(m.WParam), Width(), Height());
      return;
    }
    case WM_GETDLGCODE:
      m.Result = 0;
      return;
    case CN_KEYDOWN:
      HandleKeyNotification(m);
      return;
    case CN_KEYUP:
      m.Result = 0;
      return;
    case CN_CHAR:
      HandleCharNotification(m);
      return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
      // A windowed child that leaves these messages to this class broadcasts them in turn, so the
      // whole tree is offered the key until one control sets Result.
      Broadcast(m);
      return;
    case CM_FOCUSCHANGED:
      NotifyControls(CM_FOCUSCHANGED, m.WParam, m.LParam);
      return;
    case CM_SCALECHANGED:
      NotifyControls(CM_SCALECHANGED);
      return;
    case CM_ENTER:
      DoEnter();
      return;
    case CM_EXIT:
      DoExit();
      return;
    case CM_COLORCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTCOLORCHANGED);
      return;
    case CM_FONTCHANGED:
      Invalidate();
      NotifyControls(CM_PARENTFONTCHANGED);
      return;
    case CM_SHOWHINTCHANGED:
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_PARENTSHOWHINTCHANGED:
      // The base class goes first, so the children are told only after this control has dealt with
      // its parent's change.
      TControl::WndProc(m);
      NotifyControls(CM_PARENTSHOWHINTCHANGED);
      return;
    case CM_VISIBLECHANGED:
      VisibleChanged();
      return;
    default:
      TControl::WndProc(m);
  }
}

void TWinControl::VisibleChanged() {
  auto& ws = TWindowSystem::Instance();
  bool topLevel = !Parent() && IsTopLevel();
  if (topLevel && Visible()) {
    // Making the handle also enters the window in the top-level list; BringTopLevelToFront does
    // nothing for a window that is not in it.
    HandleNeeded();
    ws.BringTopLevelToFront(this);
    // A top-level window that is no form is tied to the active form, because ScaleOf takes an
    // overlay's scale from its owner and RescaleWindow finds it that way. An owner already set is
    // kept.
    if (!ws.OverlayOwner(this) && !dynamic_cast<TForm*>(this))
      ws.SetOverlayOwner(this, ws.ActiveForm());
    InvalidateFrame();
  }
  if (topLevel && !Visible()) ws.ClosePopups(this);
  // Asks whether the surroundings are showing, leaving out this control's own Visible: Showing()
  // would be false after hiding, and the notice must go out both ways.
  bool parentShowing = topLevel ? HandleAllocated() : (Parent() && Parent()->Showing());
  if (!parentShowing) return;
  if (!Visible()) ws.DefocusControl(this, false);
  NotifyShowing(this);
}

// ---------------------------------------------------------------------------------------------
// Layout.

void TWinControl::SetBounds(int left, int top, int width, int height) {
  // Taken before the base class stores the new bounds, as AnchorChildren works from the
  // difference. A mere move leaves the client size as it was and returns before any child is
  // touched.
  int oldWidth = ClientWidth(), oldHeight = ClientHeight();
  TControl::SetBounds(left, top, width, height);
  if (ClientWidth() == oldWidth && ClientHeight() == oldHeight) return;
  if (!Parent() && IsTopLevel()) {
    TWindowSystem::Instance().ResizeFrame(this);
    InvalidateFrame();
  }
  AnchorChildren(oldWidth, oldHeight);
  Realign();
}

void TWinControl::EnableAlign() {
  if (alignDisabled_ > 0) --alignDisabled_;
  // The count nests, so only the last release aligns, and only if AlignChildren was asked for in
  // the meantime and left its mark.
  if (alignDisabled_ == 0 && ControlState().Contains(TControlStateElem::csAlignmentNeeded))
    Realign();
}

void TWinControl::Realign() { AlignChildren(nullptr); }

void TWinControl::AdjustClientRect(TRect&) const {}

// Alignment waits while the control is being read from a form description (the children's
// stored positions decide their order) and while it is already aligning.
void TWinControl::AlignChildren(TControl* aControl) {
  if (alignDisabled_ > 0 || InState(TComponentStateElem::csLoading) ||
      InState(TComponentStateElem::csDestroying)) {
    SetControlState(ControlState() + TControlStateElem::csAlignmentNeeded);
    return;
  }
  // Placing a child can lead back here; the raised count turns such a call into a mark. The mark
  // is cleared at the end, so requests made during the pass do not start another one.
  ++alignDisabled_;
  TRect r = ClientRect();
  AdjustClientRect(r);
  AlignControls(aControl, r);
  --alignDisabled_;
  SetControlState(ControlState() - TControlStateElem::csAlignmentNeeded);
}

namespace {

// The order of the aligned children of one kind: by their position, the edge they are aligned
// to first; the control whose change started the alignment wins a tie.
bool PlacedBefore(const TControl* a, const TControl* b, TAlign align) {
  switch (align) {
    case TAlign::alTop:
      return a->Top() < b->Top();
    case TAlign::alBottom:
      // The >= puts a child ahead of one already listed with the same bottom edge, so of two
      // equals the later one takes the edge. With alTop the earlier one does.
      return a->Top() + a->Height() >= b->Top() + b->Height();
    case TAlign::alLeft:
      return a->Left() < b->Left();
    case TAlign::alRight:
      return a->Left() + a->Width() >= b->Left() + b->Width();
    default:
      return false;
  }
}

// The area left shrinks by each control placed; many wide controls push its edges far past
// each other, never past the coordinates a control may have.
void PlaceAligned(TControl* c, TAlign align, TRect& r) {
  int w = std::max(r.Width(), 0), h = std::max(r.Height(), 0);
  // Held in 64 bits so that the sums below cannot overflow before ClampCoordinate brings them into
  // range.
  const std::int64_t cw = c->Width(), ch = c->Height();
  switch (align) {
    case TAlign::alTop:
      c->SetBounds(r.Left, r.Top, w, c->Height());
      r.Top = ClampCoordinate(r.Top + ch);
      break;
    case TAlign::alBottom:
      c->SetBounds(r.Left, ClampCoordinate(r.Bottom - ch), w, c->Height());
      r.Bottom = ClampCoordinate(r.Bottom - ch);
      break;
    case TAlign::alLeft:
      c->SetBounds(r.Left, r.Top, c->Width(), h);
      r.Left = ClampCoordinate(r.Left + cw);
      break;
    case TAlign::alRight:
      c->SetBounds(ClampCoordinate(r.Right - cw), r.Top, c->Width(), h);
      r.Right = ClampCoordinate(r.Right - cw);
      break;
    case TAlign::alClient:
      // The area is not reduced, so several alClient children all get the same rectangle and lie
      // on top of each other.
      c->SetBounds(r.Left, r.Top, w, h);
      break;
    default:
      break;
  }
}

}  // namespace

void TWinControl::AlignControls(TControl* aControl, TRect& rect) {
  // The order decides who gets the corners: top and bottom take the full width before left and
  // right share what remains. In a 200 by 100 area, a top child 20 high and a left child 50 wide
  // leave an alClient child 150 by 80 at (50, 20).
  static constexpr std::array kOrder = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft,
                                        TAlign::alRight, TAlign::alClient};
  std::vector<TControl*> all;
  // Collected beforehand, because SetBounds on a child may run code that changes the child lists.
  for (int i = 0; i < ControlCount(); ++i) all.push_back(Controls(i));
  for (TAlign align : kOrder) {
    std::vector<TControl*> list;
    if (aControl && aControl->Align() == align && aControl->Visible() && aControl->Parent() == this)
      list.push_back(aControl);
    for (TControl* c : all) {
      if (c == aControl || c->Align() != align || !c->Visible()) continue;
      // Inserted one at a time, since PlacedBefore is true both ways for equal bottom or right
      // edges and so is not the strict ordering std::sort requires.
      auto at = std::find_if(list.begin(), list.end(),
                             [&](TControl* o) { return PlacedBefore(c, o, align); });
      list.insert(at, c);
    }
    for (TControl* c : list) PlaceAligned(c, align, rect);
  }
}

// Keeps the children anchored to the right or bottom edge at their distance from it, and
// stretches those anchored to both edges. A parent that had no size yet moves nothing: its
// children were placed for the size it is getting.
void TWinControl::AnchorChildren(int oldClientWidth, int oldClientHeight) {
  if (InState(TComponentStateElem::csLoading) || (oldClientWidth == 0 && oldClientHeight == 0))
    return;
  // When the client width grows from 200 to 260, dw is 60: a child anchored left and right becomes
  // 60 wider, one anchored only right moves by 60, and one anchored to neither moves by 30.
  int dw = ClientWidth() - oldClientWidth, dh = ClientHeight() - oldClientHeight;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (c->Align() != TAlign::alNone) continue;
    TAnchors a = c->Anchors();
    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(TAnchorKind::akRight)) {
      if (a.Contains(TAnchorKind::akLeft))
        w += dw;
      else
        l += dw;
    } else if (!a.Contains(TAnchorKind::akLeft)) {
      // Integer division drops the odd pixel: a dw of 5 moves the child by 2, and a dw of 1 leaves
      // it in place.
      l += dw / 2;
    }
    if (a.Contains(TAnchorKind::akBottom)) {
      if (a.Contains(TAnchorKind::akTop))
        h += dh;
      else
        t += dh;
    } else if (!a.Contains(TAnchorKind::akTop)) {
      t += dh / 2;
    }
    c->SetBounds(l, t, w, h);
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  FixupTabList();
  Realign();
}

// Puts the children read from a description at the tab positions they were stored with. A
// stored order beyond the end, or taken by another child, leaves the child at the first free
// position, in the order the children came to this window.
void TWinControl::FixupTabList() {
  const std::size_t n = tabList_.size();
  std::vector<TWinControl*> placed(n, nullptr);
  std::vector<TWinControl*> rest;
  for (TWinControl* c : tabList_) {
    const int wanted = c->readTabOrder_;
    // Reset so that a stored order is used once; if this ran again, all children would go through
    // rest and keep their present order.
    c->readTabOrder_ = -1;
    if (wanted >= 0 && static_cast<std::size_t>(wanted) < n &&
        !placed[static_cast<std::size_t>(wanted)])
      placed[static_cast<std::size_t>(wanted)] = c;
    else
      rest.push_back(c);
  }
  auto next = rest.begin();
  for (TWinControl*& slot : placed)
    if (!slot) slot = *next++;
  tabList_ = std::move(placed);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc,
                              TComponent* root) const {
  TComponent::GetChildren(proc, root);
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i)->Owner() == root) proc(Controls(i));
}

// ---------------------------------------------------------------------------------------------
// Painting requests.

void TWinControl::InvalidateRect(const TRect& r) {
  auto& ws = TWindowSystem::Instance();
  TPoint o = ws.FrameClientOrigin(this);
  // Clipped in client coordinates, then moved to the frame's. With a 100 by 50 client area at (12,
  // 30) in the frame, {90, 40, 120, 60} becomes {90, 40, 100, 50} and then {102, 70, 112, 80}.
  TRect clipped = r.Intersect(ClientRect());
  if (!clipped.IsEmpty()) ws.InvalidateWindow(this, clipped.Offset(o.X, o.Y));
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::InvalidateFrame() {
  auto& ws = TWindowSystem::Instance();
  TPoint o = ws.FrameOrigin(this);
  ws.InvalidateWindow(this, Bounds(o.X, o.Y, Width(), Height()));
  // Without insets there is no border to paint again, so the mark is left alone.
  if (ClientInsets() != TRect{}) frameDirty_ = true;
}

void TWinControl::Update() { TWindowSystem::Instance().PaintWindowNow(this, false); }

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

}  // namespace qv
