// The paint pass: update regions, erase and paint, graphic children in z-order, and one
// presentation of each frame's changed area per round of the loop.
#include <algorithm>
#include <cstring>
#include <utility>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

// A canvas bound by hand, for the erase and the border of a window.
class TBoundCanvas : public TCanvas {
 public:
  TBoundCanvas(const TFrame& frame, TPoint origin, TClipRegion clip, const TRect& extent) {
    Bind(frame.Surface, origin, std::move(clip), frame.Scale, extent);
  }
};

// The control's outer rectangle in the coordinates of its top-level window's frame.
// InvalidateWindow and the clip regions work in these coordinates, while UpdateRect is kept
// relative to the window's own corner.
TRect FrameBoundsOf(const TWindowSystem& ws, const TControl* c) {
  TPoint o = ws.FrameOrigin(c);
  return Bounds(o.X, o.Y, c->Width(), c->Height());
}

TRect FrameClientRectOf(const TWindowSystem& ws, const TWinControl* w) {
  TPoint o = ws.FrameClientOrigin(w);
  return w->ClientRect().Offset(o.X, o.Y);
}

// A child's rectangle in frame coordinates, from its parent's client origin found once for all
// the children: the walk up the parents is the costly part of a pass over many siblings.
TRect ChildBounds(TPoint parentOrigin, const TControl* c) {
  return Bounds(parentOrigin.X + c->Left(), parentOrigin.Y + c->Top(), c->Width(), c->Height());
}

// A window that is not showing hides its whole subtree from the answer, just as PaintTree skips
// it, so marks left on it do not count as pending work. The const_casts only read: both accessors
// return references that the painter writes through.
bool AnyPending(const TWinControl* w) {
  if (!w->Showing()) return false;
  if (!const_cast<TWinControl*>(w)->UpdateRect().IsEmpty() ||
      const_cast<TWinControl*>(w)->FrameDirty())
    return true;
  for (const TControl* c : w->WindowedChildren())
    if (AnyPending(static_cast<const TWinControl*>(c))) return true;
  return false;
}

}  // namespace

void TWindowSystem::InvalidateWindow(TWinControl* w, const TRect& frameRect) {
  ++invalidations_;
  TRect bounds = FrameBoundsOf(*this, w);
  TRect area = frameRect.Intersect(bounds);
  if (area.IsEmpty()) return;
  w->UpdateRect() = w->UpdateRect().Union(area.Offset(-bounds.Left, -bounds.Top));
  const bool bordered = w->ClientInsets() != TRect{};
  if (bordered && area.Intersect(FrameClientRectOf(*this, w)) != area) w->FrameDirty() = true;
  // A transparent window above shows what is painted beneath it, so it paints again after it:
  // over the whole border too when that is to be painted, since the border paints whole.
  const TRect painted = bordered && w->FrameDirty() ? bounds : area;
  for (const TControl* child = w; child->Parent(); child = child->Parent()) {
    TChildIndex& siblings = ChildIndexOf(child->Parent());
    if (!siblings.HasTransparent()) continue;
    const TPoint origin = FrameClientOrigin(child->Parent());
    std::vector<TWinControl*> above;
    siblings.ChildrenMeeting(painted.Offset(-origin.X, -origin.Y), siblings.PlaceOf(child),
                             TChildIndex::TKind::Transparent, above);
    for (TWinControl* s : above) InvalidateWindow(s, painted);
  }
}

namespace {

void InvalidateChildrenArea(TWindowSystem& ws, TWinControl* w, TPoint clientOrigin,
                            const TRect& frameRect) {
  if (frameRect.Intersect(w->ClientRect().Offset(clientOrigin.X, clientOrigin.Y)).IsEmpty()) return;
  for (TControl* c : w->WindowedChildren()) {
    auto* child = static_cast<TWinControl*>(c);
    const TRect bounds = ChildBounds(clientOrigin, child);
    if (!frameRect.Intersect(bounds).IsEmpty()) ws.InvalidateWindow(child, frameRect);
    const TRect in = child->ClientInsets();
    InvalidateChildrenArea(ws, child, {bounds.Left + in.Left, bounds.Top + in.Top}, frameRect);
  }
}

}  // namespace

void TWindowSystem::InvalidateTreeArea(TWinControl* root, const TRect& frameRect) {
  InvalidateWindow(root, frameRect);
  InvalidateChildrenArea(*this, root, FrameClientOrigin(root), frameRect);
}

bool TWindowSystem::HasPendingPaint() const {
  return std::any_of(topLevels_.begin(), topLevels_.end(), AnyPending);
}

namespace {

// clip is banded: each child takes only the bands its rectangle meets.
void PaintGraphicChildren(TWindowSystem& ws, TWinControl* w, const TClipRegion& clip) {
  const TPoint origin = ws.FrameClientOrigin(w);
  for (TControl* c : std::vector<TControl*>(w->GraphicChildren())) {
    if (!c->Visible()) continue;
    TClipRegion area = BandedIntersection(clip, ChildBounds(origin, c));
    if (area.empty()) continue;
    TPaintScope scope(c, area);
    c->Perform(WM_PAINT);
  }
}

}  // namespace

// Erases the window's update region with its Color, lets it paint, then paints its graphic
// controls beneath the region. The border is painted when it was marked.
static bool PaintWindowArea(TWindowSystem& ws, TWinControl* w) {
  TPoint origin = ws.FrameOrigin(w);
  TRect update = w->UpdateRect().Offset(origin.X, origin.Y);
  w->UpdateRect() = {};
  bool frameDirty = std::exchange(w->FrameDirty(), false);
  TWinControl* top = ws.TopLevelOf(w);
  TFrame* frame = top ? ws.FrameOf(top) : nullptr;
  if (!frame) return false;
  TClipRegion visible = ws.VisibleRegion(w);
  TRect clientRect = FrameClientRectOf(ws, w);
  if (frameDirty) {
    TClipRegion border = visible;
    SubtractRect(border, clientRect);
    if (!border.empty()) {
      TBoundCanvas canvas(*frame, origin, border, {0, 0, w->Width(), w->Height()});
      w->Perform(WM_NCPAINT, reinterpret_cast<std::uintptr_t>(static_cast<TCanvas*>(&canvas)));
      ws.MarkDirty(top, RegionBounds(border));
    }
  }
  TClipRegion clip = visible;
  IntersectRect(clip, update.Intersect(clientRect));
  if (clip.empty()) return frameDirty;
  {
    TBoundCanvas erase(*frame, ws.FrameClientOrigin(w), clip, w->ClientRect());
    w->Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(static_cast<TCanvas*>(&erase)));
  }
  {
    TPaintScope scope(w, clip);
    w->Perform(WM_PAINT);
  }
  PaintGraphicChildren(ws, w, clip);
  ws.MarkDirty(top, RegionBounds(clip));
  return true;
}

// Paints a parent before its children, so that their pixels land over its own. The result tells
// whether anything was painted.
static bool PaintTree(TWindowSystem& ws, TWinControl* w, bool withChildren) {
  if (!w->Showing()) return false;
  bool painted = false;
  if (!w->UpdateRect().IsEmpty() || w->FrameDirty()) {
    TControlRef ref(w);
    try {
      painted = PaintWindowArea(ws, w);
    } catch (...) {
      // Reporting the exception here, window by window, lets the rest of the tree still be
      // painted.
      ws.ReportException();
    }
    // A paint handler may free the window. Its children must not be read then, and the pass counts
    // as having painted.
    if (!ref.Alive()) return true;
  }
  if (!withChildren) return painted;
  for (TControl* c : std::vector<TControl*>(w->WindowedChildren())) {
    TControlRef ref(c);
    painted |= PaintTree(ws, static_cast<TWinControl*>(c), true);
    // Once a child is gone, other pointers in the copied list may be gone too, so the walk stops.
    if (!ref.Alive()) break;
  }
  return painted;
}

// Draws into the frames only; PresentAll hands the result to the backend.
bool TWindowSystem::PaintPending() {
  bool painted = false;
  for (TWinControl* top : std::vector<TWinControl*>(topLevels_))
    painted |= PaintTree(*this, top, true);
  return painted;
}

void TWindowSystem::PaintWindowNow(TWinControl* w, bool withChildren) {
  if (TWinControl* top = TopLevelOf(w)) FrameWillChange(top);
  PaintTree(*this, w, withChildren);
}

void TWindowSystem::FrameWillChange(const TWinControl* topLevel) {
  if (painting_) return;
  if (const Overlay* o = FindOverlay(topLevel); o && o->Native) {
    if (o->Popup) Backend().FrameWillChange(o->Popup);
    return;
  }
  if (TWinControl* owner = OverlayOwner(topLevel)) topLevel = owner;
  if (const TWindowId window = topLevel ? topLevel->BackendWindow() : 0)
    Backend().FrameWillChange(window);
}

// Direct paints mark their area before they draw.
void TWindowSystem::MarkDirty(const TWinControl* topLevel, const TRect& frameRect) {
  ++frameMarks_;
  FrameWillChange(topLevel);
  TFrame* f = FrameOf(topLevel);
  if (f) f->Dirty = f->Dirty.Union(frameRect.Intersect(f->LogicalBounds()));
}

// ---------------------------------------------------------------------------------------------
// Presentation.

namespace {

// r and fromOffset in device pixels.
void CopyRect(const TSurface& from, const TSurface& to, const TRect& r, TPoint fromOffset) {
  for (int y = r.Top; y < r.Bottom; ++y)
    std::memcpy(to.Row(y) + r.Left, from.Row(y - fromOffset.Y) + (r.Left - fromOffset.X),
                static_cast<std::size_t>(r.Width()) * sizeof(TPixel));
}

}  // namespace

// The overlays shown over a form and where they cover its frame (those in popup windows of
// their own do not).
std::vector<std::pair<TWinControl*, TRect>> TWindowSystem::OverlaysOf(TWinControl* form) const {
  TPoint formOrigin = form->ClientOrigin();
  std::vector<std::pair<TWinControl*, TRect>> overlays;
  for (const Overlay& o : overlays_)
    if (o.Owner == form && !o.Native && o.Window->Showing())
      overlays.push_back(
          {o.Window, Bounds(o.Window->Left() - formOrigin.X, o.Window->Top() - formOrigin.Y,
                            o.Window->Width(), o.Window->Height())});
  return overlays;
}

void TWindowSystem::ComposeFrame(TWinControl* form, TBitmap& out) {
  TFrame* frame = FrameOf(form);
  if (!frame || !frame->Surface.Valid()) return;
  if (out.Width() != frame->Surface.Width || out.Height() != frame->Surface.Height)
    out.SetSize(frame->Surface.Width, frame->Surface.Height);
  const TSurface& to = out.Surface();
  CopyRect(frame->Surface, to, frame->Surface.Bounds(), {});
  for (auto& [w, r] : OverlaysOf(form)) {
    TFrame* of = FrameOf(w);
    if (!of || !of->Surface.Valid()) continue;
    const TPoint at{frame->Scale.ToDevice(r.Left), frame->Scale.ToDevice(r.Top)};
    TRect part = to.Bounds().Intersect(Bounds(at.X, at.Y, of->Surface.Width, of->Surface.Height));
    if (!part.IsEmpty()) CopyRect(of->Surface, to, part, at);
  }
}

void TWindowSystem::PresentFrame(TWinControl* form, TFrame& frame) {
  std::vector<std::pair<TWinControl*, TRect>> overlays = OverlaysOf(form);
  // Overlays that moved, opened or closed uncover or cover the form's own pixels.
  std::vector<TRect> rects;
  for (auto& [w, r] : overlays) rects.push_back(r);
  if (rects != frame.OverlayRects) {
    for (const TRect& r : frame.OverlayRects) MarkDirty(form, r);
    for (const TRect& r : rects) MarkDirty(form, r);
    frame.OverlayRects = rects;
  }
  for (auto& [w, r] : overlays) {
    TFrame* of = FrameOf(w);
    if (!of) continue;
    MarkDirty(form, of->Dirty.Offset(r.Left, r.Top));
    of->Dirty = {};
  }
  if (frame.Dirty.IsEmpty() || !frame.Surface.Valid()) return;
  const TRect dirty = frame.Scale.ToDevice(frame.Dirty).Intersect(frame.Surface.Bounds());
  frame.Dirty = {};
  if (dirty.IsEmpty()) return;
  if (overlays.empty()) {
    frame.ComposedInStep = false;
    Backend().Present(static_cast<TForm*>(form)->BackendWindow(), frame.Surface, dirty);
    return;
  }
  // A presented frame is the whole client area, whatever part is dirty: a backend may read
  // any of its pixels (a Wayland window brings a buffer of its own up to date from it). The
  // first composition after the overlays came is whole; the next ones change the dirty part.
  if (frame.Composed.size() != frame.Pixels.size()) frame.ComposedInStep = false;
  frame.Composed.resize(frame.Pixels.size());
  TSurface composed{frame.Composed.data(), frame.Surface.Width, frame.Surface.Height,
                    frame.Surface.Stride};
  const TRect compose = frame.ComposedInStep ? dirty : frame.Surface.Bounds();
  frame.ComposedInStep = true;
  CopyRect(frame.Surface, composed, compose, {});
  for (auto& [w, r] : overlays) {
    TFrame* of = FrameOf(w);
    if (!of || !of->Surface.Valid()) continue;
    const TPoint at{frame.Scale.ToDevice(r.Left), frame.Scale.ToDevice(r.Top)};
    TRect part = compose.Intersect(Bounds(at.X, at.Y, of->Surface.Width, of->Surface.Height));
    if (!part.IsEmpty()) CopyRect(of->Surface, composed, part, at);
  }
  Backend().Present(form->BackendWindow(), composed, dirty);
}

void TWindowSystem::PresentAll() {
  for (TWinControl* form : std::vector<TWinControl*>(topLevels_)) {
    if (!form->BackendWindow() || !form->Showing()) continue;  // forms with a window alone
    if (TFrame* f = FrameOf(form)) PresentFrame(form, *f);
    PresentPopups(form);
  }
}

}  // namespace qv
