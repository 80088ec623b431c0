// Where overlays (menu levels, hints) go, and their windows where the backend has native
// popups. The tree keeps screen coordinates throughout; a popup window is told its place
// relative to its parent's client area, and the window system's choice comes back the same way
// (PopupPlaced), so that nothing depends on where the window system really put a form.
//
//   overlay                     without native popups          with native popups
//   placed (PlaceOverlay)       kept inside its form           where it asks to be
//   shown                       drawn over the form's frame    a popup window at the next
//                                                                presentation of its form
//   placed by the window system -                              moved there, with its submenus
//   hidden or destroyed         the form's pixels show again   its popup and those opened from
//                                                                it are destroyed, innermost
//                                                                first
//   dismissed by the window     -                              a hint hides; a menu's loop
//     system                                                     closes the whole menu
#include <algorithm>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

TWindowSystem::Overlay* TWindowSystem::FindOverlay(const TControl* overlay) {
  for (Overlay& o : overlays_)
    if (o.Window == overlay) return &o;
  return nullptr;
}

const TWindowSystem::Overlay* TWindowSystem::FindOverlay(const TControl* overlay) const {
  return const_cast<TWindowSystem*>(this)->FindOverlay(overlay);
}

TWindowSystem::Overlay* TWindowSystem::OverlayOfPopup(TWindowId popup) {
  if (popup == 0) return nullptr;
  for (Overlay& o : overlays_)
    if (o.Popup == popup) return &o;
  return nullptr;
}

TPoint TWindowSystem::PlaceOverlay(TWinControl* overlay, TWinControl* parent, const TRect& anchor,
                                   int width, int height, TPopupKind kind) {
  TWinControl* form = dynamic_cast<TForm*>(parent) ? parent : OverlayOwner(parent);
  SetOverlayOwner(overlay, form);
  if (!form) return {anchor.Right, anchor.Top};
  Overlay& o = *FindOverlay(overlay);
  o.Native = Backend().NativePopups();
  o.Parent = parent;
  o.Anchor = anchor;
  o.Kind = kind;
  TPopupParams wanted{0, kind, anchor, width, height};
  if (o.Native) return {anchor.Right, anchor.Top};
  return PlacePopup(wanted, form->BoundsRect());
}

TWinControl* TWindowSystem::TopLevelOfWindow(TWindowId id) const {
  if (TWinControl* form = FormOfWindow(id)) return form;
  const Overlay* o = const_cast<TWindowSystem*>(this)->OverlayOfPopup(id);
  return o ? o->Window : nullptr;
}

TWindowId TWindowSystem::PopupWindowOf(const TWinControl* overlay) const {
  const Overlay* o = FindOverlay(overlay);
  return o ? o->Popup : 0;
}

void TWindowSystem::ClosePopups(const TControl* w) {
  if (!w) return;
  std::vector<TWinControl*> opened;
  for (const Overlay& o : overlays_)
    if (o.Parent == w && o.Window != w) opened.push_back(o.Window);
  for (TWinControl* child : opened) ClosePopups(child);
  if (Overlay* o = FindOverlay(w); o && o->Popup) {
    Backend().DestroyWindow(std::exchange(o->Popup, 0));
    LayoutChanged();
  }
}

// The parent's popup first: a submenu's window opens from its menu's. The whole frame is
// presented into the new window.
bool TWindowSystem::OpenPopup(Overlay& o) {
  if (o.Popup) return true;
  TWinControl* parent = nullptr;
  TWindowId parentWindow = 0;
  if (o.Parent == o.Owner) {
    parent = o.Owner;
    parentWindow = static_cast<TForm*>(o.Owner)->BackendWindow();
  } else if (Overlay* p = FindOverlay(o.Parent); p && p->Window->Showing() && OpenPopup(*p)) {
    parent = p->Window;
    parentWindow = p->Popup;
  }
  if (!parentWindow) return false;
  const TPoint origin = parent->ClientOrigin();
  TPopupParams params{parentWindow, o.Kind, o.Anchor.Offset(-origin.X, -origin.Y),
                      o.Window->Width(), o.Window->Height()};
  o.Popup = Backend().CreatePopup(params);
  if (TFrame* f = FrameOf(o.Window)) f->Dirty = f->LogicalBounds();
  LayoutChanged();
  return o.Popup != 0;
}

void TWindowSystem::PresentPopups(TWinControl* form) {
  for (std::size_t i = 0; i < overlays_.size(); ++i) {  // opening one may not add another
    if (overlays_[i].Owner != form || !overlays_[i].Native || !overlays_[i].Window->Showing())
      continue;
    if (!OpenPopup(overlays_[i])) continue;
    const Overlay& o = overlays_[i];
    TFrame* f = FrameOf(o.Window);
    if (!f || f->Dirty.IsEmpty() || !f->Surface.Valid()) continue;
    const TRect dirty = f->Scale.ToDevice(f->Dirty).Intersect(f->Surface.Bounds());
    f->Dirty = {};
    if (!dirty.IsEmpty()) Backend().Present(o.Popup, f->Surface, dirty);
  }
}

// The submenus opened from a popup keep their place beside it: they move with it.
void TWindowSystem::PopupPlaced(TWindowId popup, TPoint relative) {
  Overlay* o = OverlayOfPopup(popup);
  if (!o) return;
  const TWinControl* parent = o->Parent == o->Owner ? o->Owner : o->Parent;
  const TPoint origin = parent->ClientOrigin();
  const int dx = origin.X + relative.X - o->Window->Left();
  const int dy = origin.Y + relative.Y - o->Window->Top();
  if (dx == 0 && dy == 0) return;
  std::vector<TWinControl*> moving{o->Window};
  for (std::size_t i = 0; i < moving.size(); ++i)
    for (const Overlay& k : overlays_)
      if (k.Parent == moving[i] && k.Window != moving[i]) moving.push_back(k.Window);
  for (TWinControl* w : moving) {
    w->SetBoundsQuietly(w->Left() + dx, w->Top() + dy, w->Width(), w->Height());
    if (Overlay* k = FindOverlay(w); k && w != moving.front()) k->Anchor = k->Anchor.Offset(dx, dy);
  }
  UpdateMouseControl();
}

// A menu's loop sees the dismissal first and closes the menu; what is left here is the hint.
void TWindowSystem::PopupDismissed(TWindowId popup) {
  Overlay* o = OverlayOfPopup(popup);
  if (o && o->Window == hintWindow_) HideHint();
}

}  // namespace qv
