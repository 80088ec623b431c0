// The pointer: where it is, its buttons and the wheel, and the cursor it shows over our
// windows, from the desktop's cursor theme.
#include <linux/input-event-codes.h>

#include <cmath>
#include <cstdlib>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"

namespace qv {

using namespace wayland;

namespace {

// A wheel's notch is 10 units of the vertical axis where the compositor gives no count of
// notches (seats before version 5, or a source that has none).
constexpr double kAxisPerNotch = 10.0;
constexpr int kCursorSize = 24;

struct TCursorName {
  TCursor Cursor;
  const char* Name;
};
// The cursor theme's names, which are the X cursor font's.
constexpr TCursorName kCursorNames[] = {
    {crIBeam, "xterm"},
    {crHandPoint, "hand2"},
    {crCross, "crosshair"},
    {crSizeNS, "sb_v_double_arrow"},
    {crSizeWE, "sb_h_double_arrow"},
    {crSizeNWSE, "bottom_right_corner"},
    {crSizeNESW, "bottom_left_corner"},
    {crSizeAll, "fleur"},
    {crHourGlass, "watch"},
    {crNo, "circle"},
    {crNoDrop, "circle"},
    {crUpArrow, "sb_up_arrow"},
};

const char* CursorName(TCursor c) {
  for (const TCursorName& n : kCursorNames)
    if (n.Cursor == c) return n.Name;
  return "left_ptr";
}

TWaylandBackend::Impl* Of(void* data) { return static_cast<TWaylandBackend::Impl*>(data); }

TPoint PointOf(wl_fixed_t x, wl_fixed_t y) {
  return {static_cast<int>(std::floor(wl_fixed_to_double(x))),
          static_cast<int>(std::floor(wl_fixed_to_double(y)))};
}

TShiftState ShiftOf(const TWaylandBackend::Impl& m) {
  TShiftState s = m.KeyShift();
  if (m.Mouse.Buttons & 1) s.Include(TShiftStateElem::ssLeft);
  if (m.Mouse.Buttons & 2) s.Include(TShiftStateElem::ssRight);
  if (m.Mouse.Buttons & 4) s.Include(TShiftStateElem::ssMiddle);
  return s;
}

// A pointer event on the client area of a window, or on its title bar, which takes it itself.
void PushMouse(TWaylandBackend::Impl& m, TInputKind kind, std::uint64_t time,
               TMouseButton button = TMouseButton::mbLeft, std::uint32_t serial = 0) {
  TWindow* w = m.FindSurface(m.Mouse.Over);
  if (!w) return;
  if (w->Title && m.Mouse.Over == w->Title->Surface) {
    m.TitleBarPointer(*w, kind, m.Mouse.Pos, serial);
    return;
  }
  TInputEvent e;
  e.Kind = kind;
  e.Window = w->Id;
  e.Pos = m.Mouse.Pos;
  e.Shift = ShiftOf(m);
  e.Button = button;
  e.TimeMs = time;
  m.Pending.push_back(e);
}

void OnEnter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
             wl_fixed_t y) {
  TWaylandBackend::Impl& m = *Of(data);
  m.Mouse.Over = surface;
  m.Mouse.EnterSerial = serial;
  m.Mouse.Pos = PointOf(x, y);
  m.ShowCursor();
  // Where the pointer came in: hover starts without waiting for a move.
  PushMouse(m, TInputKind::MouseMove, 0);
}

void OnLeave(void* data, wl_pointer*, std::uint32_t, wl_surface*) {
  TWaylandBackend::Impl& m = *Of(data);
  PushMouse(m, TInputKind::MouseLeave, 0);
  m.Mouse.Over = nullptr;
  // Buttons released outside our surfaces are never told: none is held as far as we know.
  m.Mouse.Buttons = 0;
}

void OnMotion(void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
  TWaylandBackend::Impl& m = *Of(data);
  m.Mouse.Pos = PointOf(x, y);
  PushMouse(m, TInputKind::MouseMove, time);
}

void OnButton(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time,
              std::uint32_t button, std::uint32_t state) {
  TWaylandBackend::Impl& m = *Of(data);
  TMouseButton which;
  unsigned bit = 0;
  switch (button) {
    case BTN_LEFT:
      which = TMouseButton::mbLeft;
      bit = 1;
      break;
    case BTN_RIGHT:
      which = TMouseButton::mbRight;
      bit = 2;
      break;
    case BTN_MIDDLE:
      which = TMouseButton::mbMiddle;
      bit = 4;
      break;
    default:
      return;  // further buttons
  }
  const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
  if (down) m.LastSerial = serial;
  // The buttons held after the event, as on X11.
  m.Mouse.Buttons = down ? m.Mouse.Buttons | bit : m.Mouse.Buttons & ~bit;
  PushMouse(m, down ? TInputKind::MouseDown : TInputKind::MouseUp, time, which, serial);
}

// The wheel: notches as the compositor counts them where it does, else from the distance.
void TurnWheel(TWaylandBackend::Impl& m) {
  TPointer& p = m.Mouse;
  int notches = 0;
  if (p.AxisDiscrete != 0) {
    notches = -p.AxisDiscrete;
    p.AxisValue = 0;
  } else {
    const double turned = p.AxisValue / kAxisPerNotch;
    notches = -static_cast<int>(std::trunc(turned));
    p.AxisValue -= -notches * kAxisPerNotch;
  }
  p.AxisDiscrete = 0;
  p.AxisSeen = false;
  if (notches == 0) return;
  // Positive turned away from the user; the vertical axis grows towards the user.
  PushMouse(m, TInputKind::MouseWheel, p.AxisTime);
  if (!m.Pending.empty() && m.Pending.back().Kind == TInputKind::MouseWheel)
    m.Pending.back().WheelNotches = notches;
}

void OnAxis(void* data, wl_pointer* pointer, std::uint32_t time, std::uint32_t axis,
            wl_fixed_t value) {
  TWaylandBackend::Impl& m = *Of(data);
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
  m.Mouse.AxisValue += wl_fixed_to_double(value);
  m.Mouse.AxisTime = time;
  m.Mouse.AxisSeen = true;
  if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION) TurnWheel(m);
}

void OnFrame(void* data, wl_pointer*) {
  TWaylandBackend::Impl& m = *Of(data);
  if (m.Mouse.AxisSeen) TurnWheel(m);
}
void OnAxisSource(void*, wl_pointer*, std::uint32_t) {}
void OnAxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void OnAxisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) Of(data)->Mouse.AxisDiscrete += discrete;
}

const wl_pointer_listener kPointerListener{OnEnter, OnLeave,      OnMotion,   OnButton,      OnAxis,
                                           OnFrame, OnAxisSource, OnAxisStop, OnAxisDiscrete};

}  // namespace

void TWaylandBackend::Impl::BindPointer(bool present) {
  if (present && !Mouse.Pointer) {
    Mouse.Pointer = wl_seat_get_pointer(Seat);
    wl_pointer_add_listener(Mouse.Pointer, &kPointerListener, this);
  } else if (!present && Mouse.Pointer) {
    if (wl_pointer_get_version(Mouse.Pointer) >= 3)
      wl_pointer_release(Mouse.Pointer);
    else
      wl_pointer_destroy(Mouse.Pointer);
    Mouse.Pointer = nullptr;
    Mouse.Over = nullptr;
    Mouse.Buttons = 0;
  }
  if (!present) {
    if (Mouse.CursorSurface) wl_surface_destroy(Mouse.CursorSurface);
    if (Mouse.Theme) wl_cursor_theme_destroy(Mouse.Theme);
    Mouse.CursorSurface = nullptr;
    Mouse.Theme = nullptr;
  }
}

// The cursor over the window the pointer is on, at that window's scale, from the theme the
// desktop names (XCURSOR_THEME, XCURSOR_SIZE; libwayland-cursor's own arrows without one). The
// title bar shows the arrow.
void TWaylandBackend::Impl::ShowCursor() {
  TPointer& p = Mouse;
  if (!p.Pointer || !p.Over) return;
  TWindow* w = FindSurface(p.Over);
  const TCursor shown = w && w->Title && p.Over == w->Title->Surface ? crDefault : CursorShown;
  if (shown == crNone) {
    wl_pointer_set_cursor(p.Pointer, p.EnterSerial, nullptr, 0, 0);
    return;
  }
  const int scale = w ? std::max(1, static_cast<int>(std::ceil(w->ScaleShown))) : 1;
  if (!p.Theme || p.ThemeScale != scale) {
    if (p.Theme) wl_cursor_theme_destroy(p.Theme);
    int size = kCursorSize;
    if (const char* s = std::getenv("XCURSOR_SIZE"); s && std::atoi(s) > 0 && std::atoi(s) < 512)
      size = std::atoi(s);
    p.Theme = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, Shm);
    p.ThemeScale = scale;
  }
  if (!p.Theme) return;
  wl_cursor* cursor = wl_cursor_theme_get_cursor(p.Theme, CursorName(shown));
  if (!cursor) cursor = wl_cursor_theme_get_cursor(p.Theme, "left_ptr");
  if (!cursor || cursor->image_count == 0) return;
  wl_cursor_image* image = cursor->images[0];
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return;
  if (!p.CursorSurface) p.CursorSurface = wl_compositor_create_surface(Compositor);
  // A theme's image of another size than asked for is shown as it is.
  const bool whole = image->width % unsigned(scale) == 0 && image->height % unsigned(scale) == 0;
  const int bufferScale = whole ? scale : 1;
  wl_surface_set_buffer_scale(p.CursorSurface, bufferScale);
  wl_surface_attach(p.CursorSurface, buffer, 0, 0);
  wl_surface_damage_buffer(p.CursorSurface, 0, 0, static_cast<std::int32_t>(image->width),
                           static_cast<std::int32_t>(image->height));
  wl_surface_commit(p.CursorSurface);
  wl_pointer_set_cursor(p.Pointer, p.EnterSerial, p.CursorSurface,
                        static_cast<std::int32_t>(image->hotspot_x) / bufferScale,
                        static_cast<std::int32_t>(image->hotspot_y) / bufferScale);
}

void TWaylandBackend::SetCursor(TCursor cursor) {
  Impl& m = *impl_;
  if (cursor == m.CursorShown) return;
  m.CursorShown = cursor;
  m.ShowCursor();
  m.Flush();
}

}  // namespace qv
