// An open popup menu: its windows, one per level (the menu and each submenu opened from it),
// and its loop. While the loop runs, the menu sees every input event first and keeps all of
// them from the form, except a close request and a moved window, which it passes on after
// closing.
//
//   event                                  result
//   pointer over an enabled item           the item is selected; an item with sub-items opens
//                                            its submenu, other levels above it close
//   pointer over a separator, a disabled   the deepest level selects nothing
//     item, the border or nothing
//   press outside every level              the menu closes, nothing chosen; the press and its
//                                            release are swallowed
//   release over an enabled item           chosen (an item with sub-items only opens them)
//   Down / Up                              the next / previous enabled item of the deepest
//                                            level, wrapping; Home / End the first / last
//   Right, Enter on an item with           its submenu opens with its first enabled item
//     sub-items                              selected
//   Enter on another item                  chosen
//   Left                                   the deepest submenu closes
//   Escape                                 the deepest submenu closes; at the top the menu
//   a character that one enabled item      closes, nothing chosen
//     marks with & (any case)              that item, as Enter would; with several such
//                                            items, the next of them is selected
//   close box, window moved, application   the menu closes, nothing chosen
//     terminated, form or menu destroyed,
//     a level's popup window dismissed by
//     the window system
#include "qvbuttons/platform/windows/MenuWindow.h"

#include <algorithm>
#include <memory>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS_WITH(TMenuWindow, TCustomControl, nullptr, nullptr)

namespace {

constexpr int kBorder = 3;           // the two-pixel raised edge and one pixel of menu colour
constexpr int kCheckColumn = 17;     // left of the caption: where a check mark goes
constexpr int kArrowColumn = 20;     // right of the caption: where a submenu's arrow goes
constexpr int kSeparatorHeight = 9;  // the etched line sits in its middle
constexpr int kMinItemHeight = 17;
constexpr int kItemTextPadding = 4;  // above and below the caption, together
constexpr int kSubmenuOverlap = 3;   // a submenu covers its parent's edge by this much
constexpr unsigned kCaptionFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER;

// The classic check mark, 7 x 7.
constexpr const char* kCheckMark[] = {"......#", ".....##", "#...###", "##.###.",
                                      "#####..", ".###...", "..#...."};

bool HasVisibleItems(const TMenuItem* item) {
  for (int i = 0; i < item->Count(); ++i)
    if (item->Items(i)->Visible()) return true;
  return false;
}

}  // namespace

TLifeWatch::TLifeWatch(TComponent* watched) : TComponent(nullptr), watched_(watched) {
  FreeNotification(watched);
}

void TLifeWatch::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == TOperation::opRemove && c == watched_) watched_ = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window.

TMenuWindow::TMenuWindow(TMenuItem* parentItem) : TCustomControl(nullptr), parentItem_(parentItem) {
  SetVisible(false);
  SetColor(clMenu);
  Font()->SetColor(clMenuText);
  FreeNotification(parentItem);
}

void TMenuWindow::Notification(TComponent* c, TOperation op) {
  TCustomControl::Notification(c, op);
  if (op != TOperation::opRemove || c != parentItem_) return;
  parentItem_ = nullptr;
  selected_ = -1;
  if (!InState(TComponentStateElem::csDestroying)) Hide();
}

int TMenuWindow::EntryCount() const {
  if (!parentItem_) return 0;
  int n = 0;
  for (int i = 0; i < parentItem_->Count(); ++i) n += parentItem_->Items(i)->Visible() ? 1 : 0;
  return n;
}

TMenuItem* TMenuWindow::Entry(int index) const {
  if (!parentItem_ || index < 0) return nullptr;
  for (int i = 0; i < parentItem_->Count(); ++i) {
    TMenuItem* item = parentItem_->Items(i);
    if (item->Visible() && index-- == 0) return item;
  }
  return nullptr;
}

int TMenuWindow::RowHeight(const TMenuItem* item) const {
  return item->IsLine() ? kSeparatorHeight : itemHeight_;
}

TRect TMenuWindow::EntryRect(int index) const {
  int top = kBorder;
  for (int i = 0; i < index; ++i)
    if (const TMenuItem* item = Entry(i)) top += RowHeight(item);
  const TMenuItem* item = Entry(index);
  return {kBorder, top, Width() - kBorder, top + (item ? RowHeight(item) : 0)};
}

int TMenuWindow::EntryAt(TPoint client) const {
  if (client.X < kBorder || client.X >= Width() - kBorder) return -1;
  int top = kBorder;
  for (int i = 0; const TMenuItem* item = Entry(i); ++i) {
    int bottom = top + RowHeight(item);
    if (client.Y >= top && client.Y < bottom) return i;
    top = bottom;
  }
  return -1;
}

bool TMenuWindow::Selectable(int index) const {
  const TMenuItem* item = Entry(index);
  return item && item->Enabled() && !item->IsLine();
}

void TMenuWindow::SetSelected(int index) {
  if (!Selectable(index)) index = -1;
  if (index == selected_) return;
  if (selected_ >= 0) InvalidateRect(EntryRect(selected_));
  selected_ = index;
  if (selected_ >= 0) InvalidateRect(EntryRect(selected_));
}

TSize TMenuWindow::MeasureSize(const TDeviceScale& scale) {
  TMeasuringCanvas measuring(scale);
  TCanvas* c = &measuring;
  c->SetFont(Font());
  itemHeight_ = std::max(kMinItemHeight, c->TextHeight("Wg") + kItemTextPadding);
  int textWidth = 0, height = 2 * kBorder;
  for (int i = 0; const TMenuItem* item = Entry(i); ++i) {
    height += RowHeight(item);
    if (item->IsLine()) continue;
    TRect r{0, 0, 0, 0};
    c->DrawText(item->Caption(), r, kCaptionFormat | DT_CALCRECT);
    textWidth = std::max(textWidth, r.Width());
  }
  return {2 * kBorder + kCheckColumn + textWidth + kArrowColumn, height};
}

void TMenuWindow::Paint() {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  Frame3D(c, r, cl3DLight, cl3DDkShadow, 1);
  Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
  c->SetFont(Font());
  ForceFontColor(c, clMenuText);
  for (int i = 0; Entry(i); ++i) PaintEntry(c, i);
}

namespace {

void PaintSeparator(TCanvas* c, const TRect& r) {
  int y = r.Top + kSeparatorHeight / 2 - 1;
  c->Brush()->SetColor(clBtnShadow);
  c->FillRect({r.Left, y, r.Right, y + 1});
  c->Brush()->SetColor(clBtnHighlight);
  c->FillRect({r.Left, y + 1, r.Right, y + 2});
}

void PaintPattern(TCanvas* c, int left, int top, TColor color) {
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      if (kCheckMark[y][x] == '#') c->SetPixel(left + x, top + y, color);
}

// A solid triangle pointing right, 4 pixels wide and 7 high.
void PaintArrow(TCanvas* c, int left, int top, TColor color) {
  c->Brush()->SetColor(color);
  for (int x = 0; x < 4; ++x) c->FillRect({left + x, top + x, left + x + 1, top + 7 - x});
}

}  // namespace

void TMenuWindow::PaintEntry(TCanvas* c, int index) {
  const TMenuItem* item = Entry(index);
  TRect r = EntryRect(index);
  if (item->IsLine()) {
    PaintSeparator(c, r);
    return;
  }
  bool selected = index == selected_;
  TColor ink = selected ? clHighlightText : item->Enabled() ? clMenuText : clGrayText;
  if (selected) {
    c->Brush()->SetColor(clHighlight);
    c->FillRect(r);
  }
  int middle = r.Top + (r.Height() - 7) / 2;
  if (item->Checked()) PaintPattern(c, r.Left + (kCheckColumn - 7) / 2, middle, ink);
  if (HasVisibleItems(item)) PaintArrow(c, r.Right - kArrowColumn / 2 - 2, middle, ink);
  TRect text{r.Left + kCheckColumn, r.Top, r.Right - kArrowColumn, r.Bottom};
  if (!item->Enabled() && !selected) {
    DrawEmbossedText(c, item->Caption(), text, kCaptionFormat);
    return;
  }
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Font()->SetColor(ink);
  c->DrawText(item->Caption(), text, kCaptionFormat);
}

// ---------------------------------------------------------------------------------------------
// The loop.

namespace {

bool tracking = false;

// After a press that closed the menu, its release belongs to nobody: the next release of that
// button is swallowed, unless another press comes first.
void SwallowRelease(TMouseButton button) {
  auto id = std::make_shared<int>(0);
  *id = TWindowSystem::Instance().PushInputFilter([id, button](const TInputEvent& e) {
    if (e.Kind != TInputKind::MouseDown && e.Kind != TInputKind::MouseUp) return false;
    TWindowSystem::Instance().RemoveInputFilter(*id);
    return e.Kind == TInputKind::MouseUp && e.Button == button;
  });
}

class TMenuTracker {
 public:
  explicit TMenuTracker(TWinControl* form) : form_(form), formRef_(form) { tracking = true; }
  ~TMenuTracker();
  TMenuTracker(const TMenuTracker&) = delete;
  TMenuTracker& operator=(const TMenuTracker&) = delete;

  bool Open(TMenuItem* root, TPoint screen);
  // Whether the loop goes on; drops the submenus whose item has been destroyed.
  bool Running();
  TMenuItem* Finish();

 private:
  int Depth() const { return static_cast<int>(levels_.size()); }
  TMenuWindow* Level(int i) const { return levels_[static_cast<std::size_t>(i)]; }
  TMenuWindow* Deepest() const { return levels_.back(); }

  void ShowLevel(TMenuWindow* w, TWinControl* parent, const TRect& anchor);
  void OpenSubmenu(int level, bool selectFirst);
  void CloseLevelsAbove(int level);
  void End(TMenuItem* chosen);

  bool OnInput(const TInputEvent& e);
  void OnMouse(const TInputEvent& e);
  void Hover(int level, int index);
  void Activate(int level, int index, bool byKey);
  void OnKey(int key);
  void OnChar(char32_t ch);
  int LevelAt(TPoint screen) const;
  int LevelOfWindow(TWindowId popup) const;
  int NextSelectable(const TMenuWindow* w, int from, int step) const;

  TWinControl* form_;
  TControlRef formRef_;
  std::vector<TMenuWindow*> levels_;
  std::unique_ptr<TLifeWatch> chosen_;
  bool running_ = false;
  int filterId_ = 0;
};

TMenuTracker::~TMenuTracker() {
  if (filterId_) TWindowSystem::Instance().RemoveInputFilter(filterId_);
  CloseLevelsAbove(-1);
  tracking = false;
}

bool TMenuTracker::Open(TMenuItem* root, TPoint screen) {
  auto& ws = TWindowSystem::Instance();
  auto* w = new TMenuWindow(root);
  levels_.push_back(w);
  if (w->EntryCount() == 0) return false;
  ws.HideHint();
  if (TControl* c = ws.CaptureControl()) c->SetMouseCapture(false);
  ShowLevel(w, form_, {screen.X, screen.Y, screen.X, screen.Y});
  filterId_ = ws.PushInputFilter([this](const TInputEvent& e) { return OnInput(e); });
  running_ = true;
  return true;
}

// A level opens beside its anchor, flipped to its other side where there is no room: the
// window system keeps it inside the form, or, for a popup of its own, on the screen.
void TMenuTracker::ShowLevel(TMenuWindow* w, TWinControl* parent, const TRect& anchor) {
  auto& ws = TWindowSystem::Instance();
  const TSize size = w->MeasureSize(TDeviceScale{ws.ScaleOf(parent)});
  const TPoint p = ws.PlaceOverlay(w, parent, anchor, size.cx, size.cy, TPopupKind::Menu);
  w->SetBounds(p.X, p.Y, size.cx, size.cy);
  w->Show();
}

// A submenu opens beside its item, overlapping its parent's edge: to the right, or to the left
// where there is no room; level with the item, or ending level with it near the bottom.
void TMenuTracker::OpenSubmenu(int level, bool selectFirst) {
  TMenuWindow* parent = Level(level);
  TMenuItem* item = parent->Entry(parent->Selected());
  if (!item || !HasVisibleItems(item)) return;
  CloseLevelsAbove(level);
  TRect row = parent->EntryRect(parent->Selected());
  TPoint rowTop = parent->ClientToScreen({0, row.Top});
  auto* w = new TMenuWindow(item);
  levels_.push_back(w);
  ShowLevel(
      w, parent,
      {parent->Left() + kSubmenuOverlap, rowTop.Y - kBorder,
       parent->Left() + parent->Width() - kSubmenuOverlap, rowTop.Y + row.Height() + kBorder});
  if (selectFirst) w->SetSelected(NextSelectable(w, -1, 1));
}

void TMenuTracker::CloseLevelsAbove(int level) {
  while (Depth() > level + 1) {
    TComponent::Free(levels_.back());
    levels_.pop_back();
  }
}

void TMenuTracker::End(TMenuItem* chosen) {
  running_ = false;
  if (chosen) chosen_ = std::make_unique<TLifeWatch>(chosen);
}

bool TMenuTracker::Running() {
  for (int i = 1; i < Depth(); ++i)
    if (!Level(i)->ParentItem()) CloseLevelsAbove(i - 1);
  return running_ && formRef_.Alive() && form_->Showing() && Level(0)->ParentItem() &&
         !(Application && Application->Terminated());
}

// The windows close, and the form is painted and presented without them before the chosen
// item's handler runs: a handler that takes long or opens a form shows no stale menu.
TMenuItem* TMenuTracker::Finish() {
  CloseLevelsAbove(-1);
  auto& ws = TWindowSystem::Instance();
  ws.PaintPending();
  ws.PresentAll();
  return chosen_ ? static_cast<TMenuItem*>(chosen_->Watched()) : nullptr;
}

bool TMenuTracker::OnInput(const TInputEvent& e) {
  if (!running_) return false;
  switch (e.Kind) {
    case TInputKind::CloseRequest:
    case TInputKind::WindowMoved:
    case TInputKind::WindowDeactivated:
    case TInputKind::ScaleChanged:  // the menu was measured at the old scale; the form rescales
      End(nullptr);
      return false;
    case TInputKind::WindowActivated:
    case TInputKind::PopupPlaced:
      return false;
    case TInputKind::PopupDismissed:
      if (LevelOfWindow(e.Window) >= 0) End(nullptr);
      return false;
    case TInputKind::KeyDown:
      OnKey(e.Key);
      break;
    case TInputKind::KeyUp:
      break;
    case TInputKind::Char:
      OnChar(e.Char);
      break;
    default:
      OnMouse(e);
      break;
  }
  return true;
}

int TMenuTracker::LevelAt(TPoint screen) const {
  for (int i = Depth() - 1; i >= 0; --i)
    if (Level(i)->Showing() && Level(i)->BoundsRect().Contains(screen)) return i;
  return -1;
}

int TMenuTracker::LevelOfWindow(TWindowId popup) const {
  auto& ws = TWindowSystem::Instance();
  for (int i = 0; i < Depth(); ++i)
    if (popup != 0 && ws.PopupWindowOf(Level(i)) == popup) return i;
  return -1;
}

void TMenuTracker::OnMouse(const TInputEvent& e) {
  TWinControl* f = TWindowSystem::Instance().TopLevelOfWindow(e.Window);
  if (!f || e.Kind == TInputKind::MouseLeave) return;
  TPoint screen = f->ClientToScreen(e.Pos);
  int level = LevelAt(screen);
  int index = level < 0 ? -1 : Level(level)->EntryAt(Level(level)->ScreenToClient(screen));
  switch (e.Kind) {
    case TInputKind::MouseMove:
      Hover(level, index);
      break;
    case TInputKind::MouseDown:
      if (level < 0) {
        End(nullptr);
        SwallowRelease(e.Button);
        return;
      }
      Hover(level, index);
      break;
    case TInputKind::MouseUp:
      if (level >= 0 && Level(level)->Selectable(index)) Activate(level, index, false);
      break;
    default:
      break;
  }
}

void TMenuTracker::Hover(int level, int index) {
  if (level < 0 || !Level(level)->Selectable(index)) {
    if (level < 0 || level == Depth() - 1) Deepest()->SetSelected(-1);
    return;
  }
  TMenuWindow* w = Level(level);
  bool ownSubmenuOpen = level + 1 < Depth() && Level(level + 1)->ParentItem() == w->Entry(index);
  if (ownSubmenuOpen) {
    CloseLevelsAbove(level + 1);
    Level(level + 1)->SetSelected(-1);
  } else {
    CloseLevelsAbove(level);
  }
  w->SetSelected(index);
  if (!ownSubmenuOpen) OpenSubmenu(level, false);
}

void TMenuTracker::Activate(int level, int index, bool byKey) {
  TMenuWindow* w = Level(level);
  TMenuItem* item = w->Entry(index);
  w->SetSelected(index);
  if (!HasVisibleItems(item)) {
    End(item);
    return;
  }
  bool open = level + 1 < Depth() && Level(level + 1)->ParentItem() == item;
  if (!open)
    OpenSubmenu(level, byKey);
  else if (byKey)
    Level(level + 1)->SetSelected(NextSelectable(Level(level + 1), -1, 1));
}

int TMenuTracker::NextSelectable(const TMenuWindow* w, int from, int step) const {
  int n = w->EntryCount();
  if (n == 0) return -1;
  int i = from < 0 ? (step > 0 ? -1 : n) : from;
  for (int k = 0; k < n; ++k) {
    i = ((i + step) % n + n) % n;
    if (w->Selectable(i)) return i;
  }
  return -1;
}

void TMenuTracker::OnKey(int key) {
  int d = Depth() - 1;
  TMenuWindow* w = Deepest();
  switch (key) {
    case VK_DOWN:
      w->SetSelected(NextSelectable(w, w->Selected(), 1));
      break;
    case VK_UP:
      w->SetSelected(NextSelectable(w, w->Selected(), -1));
      break;
    case VK_HOME:
      w->SetSelected(NextSelectable(w, -1, 1));
      break;
    case VK_END:
      w->SetSelected(NextSelectable(w, -1, -1));
      break;
    case VK_RIGHT:
      if (w->Selected() >= 0 && HasVisibleItems(w->Entry(w->Selected())))
        Activate(d, w->Selected(), true);
      break;
    case VK_LEFT:
      if (d > 0) CloseLevelsAbove(d - 1);
      break;
    case VK_RETURN:
      if (w->Selected() >= 0) Activate(d, w->Selected(), true);
      break;
    case VK_ESCAPE:
      if (d > 0)
        CloseLevelsAbove(d - 1);
      else
        End(nullptr);
      break;
    default:
      break;
  }
}

void TMenuTracker::OnChar(char32_t ch) {
  TMenuWindow* w = Deepest();
  std::vector<int> marked;
  for (int i = 0; i < w->EntryCount(); ++i)
    if (w->Selectable(i) && IsAccel(ch, w->Entry(i)->Caption())) marked.push_back(i);
  if (marked.empty()) return;
  if (marked.size() == 1) {
    Activate(Depth() - 1, marked.front(), true);
    return;
  }
  auto next = std::upper_bound(marked.begin(), marked.end(), w->Selected());
  w->SetSelected(next == marked.end() ? marked.front() : *next);
}

}  // namespace

bool MenuTracking() { return tracking; }

TMenuItem* TrackMenu(TMenuItem* root, TPoint screen, TWinControl* form) {
  TMenuTracker tracker(form);
  if (!tracker.Open(root, screen)) return nullptr;
  auto& ws = TWindowSystem::Instance();
  TNestedLoop loop;
  while (tracker.Running()) ws.Round(-1);
  return tracker.Finish();
}

}  // namespace qv
