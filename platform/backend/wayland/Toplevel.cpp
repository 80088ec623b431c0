// Windows: a surface each, an xdg toplevel while shown, its decoration, its scale.
#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"

namespace qv {

using namespace wayland;

namespace {

// The pointer given to each add_listener call below. It stays good until DestroyWindow erases the
// window, since the TWindow lives on the heap behind a unique_ptr and does not move.
TWindow* Of(void* data) { return static_cast<TWindow*>(data); }

// --- the surface's outputs and fractional scale -----------------------------------------------

void OnSurfaceEnter(void* data, wl_surface*, wl_output* output) {
  TWindow* w = Of(data);
  if (TOutput* o = w->Backend->FindOutput(output)) {
    // With no fixed or preferred scale the largest output wins: a window on outputs of scale 1 and
    // 2 draws at 2, and drops to 1 on leaving the second.
    w->Scale.Entered(o->Name, o->Scale);
    w->Backend->ScaleMayHaveChanged(*w);
  }
}
void OnSurfaceLeave(void* data, wl_surface*, wl_output* output) {
  TWindow* w = Of(data);
  if (TOutput* o = w->Backend->FindOutput(output)) {
    w->Scale.Left(o->Name);
    w->Backend->ScaleMayHaveChanged(*w);
  }
}
const wl_surface_listener kSurfaceListener{OnSurfaceEnter, OnSurfaceLeave};

void OnPreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
  TWindow* w = Of(data);
  // In 120ths: 180 gives 1.5. Once told, it outranks the scales of the outputs.
  w->Scale.Preferred(scale);
  w->Backend->ScaleMayHaveChanged(*w);
}
const wp_fractional_scale_v1_listener kFractionalListener{OnPreferredScale};

// --- xdg ----------------------------------------------------------------------------------------

void OnXdgConfigure(void* data, xdg_surface* xdg, std::uint32_t serial) {
  // The acknowledgement has to precede the commit it applies to, and Configured is where that
  // commit is made.
  xdg_surface_ack_configure(xdg, serial);
  TWindow* w = Of(data);
  w->Backend->Configured(*w);
}
const xdg_surface_listener kXdgSurfaceListener{OnXdgConfigure};

// The size a compositor suggests is not taken: every window keeps the size of its form.
void OnToplevelConfigure(void* data, xdg_toplevel*, std::int32_t, std::int32_t, wl_array* states) {
  TWindow* w = Of(data);
  // The list names just the states that hold, so a missing ACTIVATED means inactive. The result
  // waits in ActivatedNext until the xdg_surface configure that ends the sequence, where
  // Configured compares it with Activated.
  w->ActivatedNext = false;
  const auto* s = static_cast<const std::uint32_t*>(states->data);
  // The array's size is in bytes, hence the division.
  for (std::size_t i = 0; i < states->size / sizeof *s; ++i)
    if (s[i] == XDG_TOPLEVEL_STATE_ACTIVATED) w->ActivatedNext = true;
}
void OnToplevelClose(void* data, xdg_toplevel*) {
  TWindow* w = Of(data);
  // Nothing is closed here: the request is queued, as for a click on our own close box, and the
  // window stays until the program acts on it.
  w->Backend->Push(TInputKind::CloseRequest, w->Id);
}
void OnToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
void OnToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
// The handlers stand in the order of the protocol's events. The empty ones are needed, as
// libwayland aborts on an event whose handler is null.
const xdg_toplevel_listener kToplevelListener{OnToplevelConfigure, OnToplevelClose,
                                              OnToplevelBounds, OnToplevelCapabilities};

void OnDecorationConfigure(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode) {
  TWindow* w = Of(data);
  w->ServerSide = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
  // The compositor may answer with client-side although server-side was asked for, and may change
  // its mode later, so the title bar is made or dropped at each answer.
  w->Backend->UseOwnTitleBar(*w, !w->ServerSide);
}
const zxdg_toplevel_decoration_v1_listener kDecorationListener{OnDecorationConfigure};

}  // namespace

TWindow* TWaylandBackend::Impl::Find(TWindowId id) {
  auto it = Windows.find(id);
  return it == Windows.end() ? nullptr : it->second.get();
}

// The window a surface of ours belongs to: its client area or its title bar.
TWindow* TWaylandBackend::Impl::FindSurface(wl_surface* s) {
  if (!s) return nullptr;
  for (auto& [id, w] : Windows)
    if (w->Surface == s || (w->Title && w->Title->Surface == s)) return w.get();
  return nullptr;
}

void TWaylandBackend::Impl::ScaleMayHaveChanged(TWindow& w) {
  // The scale shown is its own fallback: a window that is on no output for a moment keeps its
  // scale and no event is sent.
  const double now = w.Scale.Scale(w.ScaleShown);
  if (now == w.ScaleShown) return;
  w.ScaleShown = now;
  Push(TInputKind::ScaleChanged, w.Id);
  if (w.Title) DrawTitleBar(w);
}

// Every window keeps its form's size: the minimum and the maximum are the same, the title bar
// of our own included.
void TWaylandBackend::Impl::SetFixedSize(TWindow& w) {
  // A hidden window has no toplevel to tell; MapToplevel calls this again when it is shown.
  if (!w.Toplevel) return;
  // At least 1, because the geometry must not be empty and a maximum of 0 would mean no limit.
  const int width = std::max(w.Bounds.Width(), 1), height = std::max(w.Bounds.Height(), 1);
  const int title = w.Title ? TitleBarHeight() : 0;
  // The title bar lies above the client area, at negative y. A client area of 300 x 200 with a
  // title bar of 22 gives the geometry 0, -22, 300 x 222.
  xdg_surface_set_window_geometry(w.Xdg, 0, -title, width, height + title);
  xdg_toplevel_set_min_size(w.Toplevel, width, height + title);
  xdg_toplevel_set_max_size(w.Toplevel, width, height + title);
}

void TWaylandBackend::Impl::MapToplevel(TWindow& w) {
  w.Xdg = xdg_wm_base_get_xdg_surface(WmBase, w.Surface);
  xdg_surface_add_listener(w.Xdg, &kXdgSurfaceListener, &w);
  w.Toplevel = xdg_surface_get_toplevel(w.Xdg);
  xdg_toplevel_add_listener(w.Toplevel, &kToplevelListener, &w);
  xdg_toplevel_set_title(w.Toplevel, w.Caption.c_str());
  xdg_toplevel_set_app_id(w.Toplevel, program_invocation_short_name);
  // An owner that is hidden now has no toplevel, and the window is then mapped without a parent.
  if (TWindow* owner = Find(w.Owner); owner && owner->Toplevel)
    xdg_toplevel_set_parent(w.Toplevel, owner->Toplevel);
  if (DecorationManager && !OwnDecorations) {
    w.Decoration =
        zxdg_decoration_manager_v1_get_toplevel_decoration(DecorationManager, w.Toplevel);
    zxdg_toplevel_decoration_v1_add_listener(w.Decoration, &kDecorationListener, &w);
    zxdg_toplevel_decoration_v1_set_mode(w.Decoration,
                                         ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  } else {
    UseOwnTitleBar(w, true);
  }
  // Needed even after UseOwnTitleBar, which returns early when a title bar is left from an earlier
  // showing or there are no subsurfaces; this toplevel is new and knows no limits yet.
  SetFixedSize(w);
  w.Configured = w.Mapped = false;
  wl_surface_commit(w.Surface);  // no buffer until the first configure is answered
  Flush();
}

void TWaylandBackend::Impl::UnmapToplevel(TWindow& w) {
  if (!w.Toplevel) return;
  // A callback left here would make Configured hold back the first picture of the next mapping, as
  // it commits one only while Frame is null.
  if (w.Frame) {
    wl_callback_destroy(w.Frame);
    w.Frame = nullptr;
  }
  // The order is the protocol's: the decoration before its toplevel, the toplevel before its xdg
  // surface.
  if (w.Decoration) zxdg_toplevel_decoration_v1_destroy(w.Decoration);
  xdg_toplevel_destroy(w.Toplevel);
  xdg_surface_destroy(w.Xdg);
  w.Decoration = nullptr;
  w.Toplevel = nullptr;
  w.Xdg = nullptr;
  // The wl_surface outlives the toplevel. It must be without a buffer before MapToplevel can give
  // it a new xdg surface.
  wl_surface_attach(w.Surface, nullptr, 0, 0);
  wl_surface_commit(w.Surface);
  w.Configured = w.Mapped = false;
  // The destroyed toplevel gets no further configure, so the deactivation is told from here.
  if (w.Activated) {
    w.Activated = false;
    Push(TInputKind::WindowDeactivated, w.Id);
  }
  Flush();
}

// The compositor's configure, answered: the activation it tells, and the first picture of a
// mapping once it may be shown.
void TWaylandBackend::Impl::Configured(TWindow& w) {
  // First of this mapping, not of the window's life: mapping and unmapping both clear Configured.
  const bool first = !w.Configured;
  w.Configured = true;
  if (w.ActivatedNext != w.Activated) {
    w.Activated = w.ActivatedNext;
    Push(w.Activated ? TInputKind::WindowActivated : TInputKind::WindowDeactivated, w.Id);
    if (w.Title) DrawTitleBar(w);
  }
  if (first) SetFixedSize(w);  // the decoration's mode is known now
  if (first && !w.Prepared && w.Latest) {
    // Shown again: the newest picture, whole.
    w.Prepared = w.Latest;
    w.PendingDamage = TRect{0, 0, w.Latest->Width, w.Latest->Height};
  } else if (first && w.Prepared) {
    // Nothing of this mapping has been shown, so the damage is the whole picture, whatever part
    // was last drawn.
    w.PendingDamage = TRect{0, 0, w.Prepared->Width, w.Prepared->Height};
  }
  if (w.Prepared && !w.Frame) {
    Commit(w);
  } else {
    wl_surface_commit(w.Surface);  // the acknowledgement takes effect with a commit
  }
}

// --- the backend's windows
// ------------------------------------------------------------------------

TWindowId TWaylandBackend::CreateWindow(const TWindowParams& params) {
  Impl& m = *impl_;
  auto w = std::make_unique<TWindow>();
  w->Backend = &m;
  w->Id = m.NextId++;
  w->Bounds = params.ClientBounds;
  w->Caption = params.Caption;
  w->Owner = params.Owner;
  w->Surface = wl_compositor_create_surface(m.Compositor);
  wl_surface_add_listener(w->Surface, &kSurfaceListener, w.get());
  w->Pool = std::make_unique<TBufferPool>(m.Shm, &m.Orphans);
  if (m.FixedScale > 0) w->Scale.Fix(m.FixedScale);
  if (m.Viewporter) w->Viewport = wp_viewporter_get_viewport(m.Viewporter, w->Surface);
  // A fractional scale needs a viewport, since a buffer scale is a whole number; with a fixed
  // scale the preferred one would be ignored anyway.
  if (m.FractionalManager && m.Viewporter && m.FixedScale <= 0) {
    w->Fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(m.FractionalManager, w->Surface);
    wp_fractional_scale_v1_add_listener(w->Fractional, &kFractionalListener, w.get());
  }
  w->ScaleShown = DesktopScale();
  const TWindowId id = w->Id;
  // Ownership moves to the map while the TWindow keeps its address, which the listeners already
  // hold.
  m.Windows[id] = std::move(w);
  return id;
}

void TWaylandBackend::DestroyWindow(TWindowId window) {
  Impl& m = *impl_;
  TWindow* w = m.Find(window);
  if (!w) return;
  // Each of the two returns at once for a window of the other kind. A WindowDeactivated queued by
  // the second is removed with the rest of the window's input at the end.
  m.UnmapPopup(*w);
  m.UnmapToplevel(*w);
  // Compared while the title bar still exists. A stale pointer could later match a new surface at
  // the same address.
  if (m.Mouse.Over == w->Surface || (w->Title && m.Mouse.Over == w->Title->Surface))
    m.Mouse.Over = nullptr;
  if (m.Keys.Focus == window) {
    m.Keys.Focus = 0;
    m.Keys.RepeatKey = 0;
  }
  // What was made from the surface goes before the surface itself.
  w->Title.reset();
  if (w->Fractional) wp_fractional_scale_v1_destroy(w->Fractional);
  if (w->Viewport) wp_viewport_destroy(w->Viewport);
  w->Pool.reset();
  wl_surface_destroy(w->Surface);
  m.Windows.erase(window);
  m.Flush();
  // Input already queued for the window goes with it.
  std::erase_if(m.Pending, [window](const TInputEvent& e) { return e.Window == window; });
}

void TWaylandBackend::ShowWindow(TWindowId window, bool visible) {
  Impl& m = *impl_;
  TWindow* w = m.Find(window);
  // Showing a shown window again would create a second xdg surface for the same wl_surface, which
  // the protocol refuses.
  if (!w || w->Shown == visible) return;
  w->Shown = visible;
  if (visible)
    m.MapToplevel(*w);
  else
    m.UnmapToplevel(*w);
}

void TWaylandBackend::SetCaption(TWindowId window, const std::string& caption) {
  Impl& m = *impl_;
  TWindow* w = m.Find(window);
  if (!w) return;
  // Kept for a hidden window too; MapToplevel sends it when the window is shown.
  w->Caption = caption;
  if (w->Toplevel) xdg_toplevel_set_title(w->Toplevel, caption.c_str());
  if (w->Title) m.DrawTitleBar(*w);
  m.Flush();
}

// Only the size is the window's; the place is the compositor's.
void TWaylandBackend::SetClientBounds(TWindowId window, const TRect& bounds) {
  Impl& m = *impl_;
  TWindow* w = m.Find(window);
  if (!w) return;
  const bool resized = bounds.Width() != w->Bounds.Width() || bounds.Height() != w->Bounds.Height();
  // Stored even when just the place differs, though nothing is then sent.
  w->Bounds = bounds;
  if (!resized) return;
  // The new geometry and limits are pending state, which takes effect with the window surface's
  // next commit.
  m.SetFixedSize(*w);
  if (w->Title) m.DrawTitleBar(*w);
  m.Flush();
}

double TWaylandBackend::WindowScale(TWindowId window) const {
  const TWindow* w = impl_->Find(window);
  return w ? w->ScaleShown : DesktopScale();
}

bool TWaylandBackend::OwnTitleBar(TWindowId window) const {
  const TWindow* w = impl_->Find(window);
  return w && w->Title;
}

int TWaylandBackend::Commits(TWindowId window) const {
  const TWindow* w = impl_->Find(window);
  return w ? w->Commits : 0;
}

TRect TWaylandBackend::LastDamage(TWindowId window) const {
  const TWindow* w = impl_->Find(window);
  return w ? w->LastDamage : TRect{};
}

bool TWaylandBackend::Mapped(TWindowId window) const {
  const TWindow* w = impl_->Find(window);
  return w && w->Mapped;
}

}  // namespace qv
