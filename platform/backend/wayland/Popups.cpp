// Menus and hints as xdg popups: a surface each, placed by an xdg positioner beside its parent
// (a toplevel, or the menu a submenu opens from), and kept on the output by the compositor,
// which flips a menu to the other side of its anchor or slides it, and slides a hint.
//
//   event                               result
//   CreatePopup                         the positioner, the popup, for a menu the grab with
//                                         the latest press or key; the first commit without a
//                                         buffer
//   xdg_popup.configure                 PopupPlaced, relative to the parent's client area
//   xdg_surface.configure               acknowledged; the prepared picture is committed
//   xdg_popup.popup_done                PopupDismissed: the window system closes the menu
//   DestroyWindow                       the popup, then its xdg surface, then the surface
//
// A hint has an empty input region: the pointer passes through it to the window beneath, and
// it never takes the keyboard.
#include <algorithm>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"

namespace qv {

using namespace wayland;

namespace {

TWindow* Of(void* data) { return static_cast<TWindow*>(data); }

// The client area's top in the parent's window geometry: below our own title bar, whose
// subsurface the geometry includes.
int ClientTop(const TWindow& parent) {
  return parent.Title ? TWaylandBackend::TitleBarHeight() : 0;
}

void OnXdgConfigure(void* data, xdg_surface* xdg, std::uint32_t serial) {
  xdg_surface_ack_configure(xdg, serial);
  TWindow* w = Of(data);
  w->Backend->Configured(*w);
}
const xdg_surface_listener kXdgSurfaceListener{OnXdgConfigure};

void OnPopupConfigure(void* data, xdg_popup*, std::int32_t x, std::int32_t y, std::int32_t,
                      std::int32_t) {
  TWindow* w = Of(data);
  const TWindow* parent = w->Backend->Find(w->Parent);
  TInputEvent e;
  e.Kind = TInputKind::PopupPlaced;
  e.Window = w->Id;
  e.Pos = {x, y - (parent ? ClientTop(*parent) : 0)};
  w->Backend->Pending.push_back(e);
}

void OnPopupDone(void* data, xdg_popup*) {
  TWindow* w = Of(data);
  w->Backend->Push(TInputKind::PopupDismissed, w->Id);
}

void OnPopupRepositioned(void*, xdg_popup*, std::uint32_t) {}

const xdg_popup_listener kPopupListener{OnPopupConfigure, OnPopupDone, OnPopupRepositioned};

// One side of the anchor inside [0, length]. A compositor takes no empty anchor: an anchor at a
// point becomes one pixel wide, towards the start on the axis where the popup's edge lies at
// the anchor's end (so the popup opens exactly at the point, and a flipped one a pixel short).
void AnchorSpan(int& start, int& end, int length, bool keepEnd) {
  start = std::clamp(start, 0, length);
  end = std::clamp(end, start, length);
  if (end > start || length == 0) return;
  if (keepEnd ? start > 0 : end == length)
    --start;
  else
    ++end;
}

// The anchor in the parent's window geometry, inside it as the protocol requires (a hint
// below a pointer near the window's bottom edge asks for a place beyond it).
void SetAnchor(xdg_positioner* p, const TPopupParams& params, const TWindow& parent) {
  const int top = ClientTop(parent);
  int left = params.Anchor.Left, right = params.Anchor.Right;
  int upper = params.Anchor.Top + top, lower = params.Anchor.Bottom + top;
  AnchorSpan(left, right, parent.Bounds.Width(), true);
  AnchorSpan(upper, lower, parent.Bounds.Height() + top, false);
  xdg_positioner_set_anchor_rect(p, left, upper, right - left, lower - upper);
}

xdg_positioner* Positioner(xdg_wm_base* base, const TPopupParams& params, const TWindow& parent) {
  xdg_positioner* p = xdg_wm_base_create_positioner(base);
  xdg_positioner_set_size(p, std::max(params.Width, 1), std::max(params.Height, 1));
  SetAnchor(p, params, parent);
  // The popup's top-left corner at the anchor's top-right one; a flip puts its right edge on
  // the anchor's left and its bottom on the anchor's bottom.
  xdg_positioner_set_anchor(p, XDG_POSITIONER_ANCHOR_TOP_RIGHT);
  xdg_positioner_set_gravity(p, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  std::uint32_t adjust =
      XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y;
  if (params.Kind == TPopupKind::Menu)
    adjust |=
        XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y;
  xdg_positioner_set_constraint_adjustment(p, adjust);
  return p;
}

void TakeNoInput(wl_compositor* compositor, wl_surface* surface) {
  wl_region* none = wl_compositor_create_region(compositor);
  wl_surface_set_input_region(surface, none);
  wl_region_destroy(none);
}

}  // namespace

// A popup's parent must be shown: a toplevel's xdg surface, or a popup's.
TWindowId TWaylandBackend::CreatePopup(const TPopupParams& params) {
  Impl& m = *impl_;
  TWindow* parent = m.Find(params.Parent);
  if (!parent || !parent->Xdg) return 0;
  auto w = std::make_unique<TWindow>();
  w->Backend = &m;
  w->Id = m.NextId++;
  w->Parent = params.Parent;
  w->Bounds = Bounds(0, 0, params.Width, params.Height);
  w->Surface = wl_compositor_create_surface(m.Compositor);
  w->Pool = std::make_unique<TBufferPool>(m.Shm, &m.Orphans);
  if (m.Viewporter) w->Viewport = wp_viewporter_get_viewport(m.Viewporter, w->Surface);
  w->ScaleShown = parent->ScaleShown;  // a popup is drawn at its parent's scale
  w->Shown = true;
  w->Xdg = xdg_wm_base_get_xdg_surface(m.WmBase, w->Surface);
  xdg_surface_add_listener(w->Xdg, &kXdgSurfaceListener, w.get());
  xdg_positioner* positioner = Positioner(m.WmBase, params, *parent);
  w->Popup = xdg_surface_get_popup(w->Xdg, parent->Xdg, positioner);
  xdg_positioner_destroy(positioner);
  xdg_popup_add_listener(w->Popup, &kPopupListener, w.get());
  // The geometry, which needs the role given first, so that a submenu's anchor is in the
  // popup's own pixels.
  xdg_surface_set_window_geometry(w->Xdg, 0, 0, std::max(params.Width, 1),
                                  std::max(params.Height, 1));
  if (params.Kind == TPopupKind::Menu) {
    if (m.Seat && m.LastSerial) xdg_popup_grab(w->Popup, m.Seat, m.LastSerial);
  } else {
    TakeNoInput(m.Compositor, w->Surface);
  }
  wl_surface_commit(w->Surface);  // no buffer until the configure is answered
  const TWindowId id = w->Id;
  m.Windows[id] = std::move(w);
  m.Flush();
  return id;
}

void TWaylandBackend::Impl::UnmapPopup(TWindow& w) {
  if (!w.Popup) return;
  if (w.Frame) {
    wl_callback_destroy(w.Frame);
    w.Frame = nullptr;
  }
  xdg_popup_destroy(w.Popup);
  xdg_surface_destroy(w.Xdg);
  w.Popup = nullptr;
  w.Xdg = nullptr;
  w.Configured = w.Mapped = false;
}

}  // namespace qv
