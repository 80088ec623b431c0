// Our own title bar, for compositors that leave the frame to their clients: the caption on the
// classic caption strip and a close box, drawn by the platform's canvas on a subsurface that
// sits on top of the client area.
#include <algorithm>
#include <cstring>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/graphics/Graphics.h"

namespace qv {

namespace wayland {

namespace {

// Logical pixels: a band of the button face around a caption strip of 18, as classic captions
// are, and the close box inside the strip at its right end.
constexpr int kTitleHeight = 22;
constexpr int kBand = 2;
constexpr int kCloseWidth = 16, kCloseHeight = 14;

TRect CaptionStrip(int width) {
  return {kBand, kBand, std::max(width - kBand, kBand), kTitleHeight - kBand};
}

TRect CloseBox(int width) {
  const TRect s = CaptionStrip(width);
  const int top = s.Top + (s.Height() - kCloseHeight) / 2;
  return {s.Right - 2 - kCloseWidth, top, s.Right - 2, top + kCloseHeight};
}

// The cross of the close box: two strokes two pixels thick, as the classic glyph has them.
void DrawCross(TCanvas& c, const TRect& box, bool pressed) {
  const int shift = pressed ? 1 : 0;
  const int left = box.Left + 4 + shift, top = box.Top + 3 + shift;
  const int size = 7;
  c.Pen()->SetColor(clBtnText);
  for (int dx = 0; dx < 2; ++dx) {
    c.MoveTo(left + dx, top);
    c.LineTo(left + dx + size, top + size);
    c.MoveTo(left + dx + size - 1, top);
    c.LineTo(left + dx - 1, top + size);
  }
}

}  // namespace

void PaintTitleBar(TCanvas& c, int width, const std::string& caption, bool active,
                   bool closePressed) {
  c.Brush()->SetStyle(TBrushStyle::bsSolid);
  c.Brush()->SetColor(clBtnFace);
  c.FillRect({0, 0, width, kTitleHeight});
  const TRect strip = CaptionStrip(width);
  c.Brush()->SetColor(active ? clActiveCaption : clInactiveCaption);
  c.FillRect(strip);
  TRect box = CloseBox(width);
  TRect text{strip.Left + 3, strip.Top, std::max(box.Left - 2, strip.Left + 3), strip.Bottom};
  c.Font()->SetStyle(TFontStyles{TFontStyle::fsBold});
  c.Font()->SetColor(active ? clCaptionText : clInactiveCaptionText);
  c.Brush()->SetStyle(TBrushStyle::bsClear);
  c.DrawText(caption, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  c.Brush()->SetStyle(TBrushStyle::bsSolid);
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(box);
  TRect edge = box;
  if (closePressed)
    DrawSunkenEdge(&c, edge);
  else
    DrawRaisedButtonEdge(&c, edge);
  DrawCross(c, box, closePressed);
}

TRect TitleBarCloseBox(int width) { return CloseBox(width); }

}  // namespace wayland

using namespace wayland;

int TWaylandBackend::TitleBarHeight() { return kTitleHeight; }

TTitleBar::~TTitleBar() {
  Pool.reset();
  if (Sub) wl_subsurface_destroy(Sub);
  if (Surface) wl_surface_destroy(Surface);
}

// The title bar comes with a frame of our own and goes when the compositor draws one. A
// compositor without subsurfaces gets no title bar of ours: the window goes without one.
void TWaylandBackend::Impl::UseOwnTitleBar(TWindow& w, bool own) {
  if (!own || !Subcompositor) {
    if (w.Title) {
      w.Title.reset();
      SetFixedSize(w);
    }
    return;
  }
  if (w.Title) return;
  auto t = std::make_unique<TTitleBar>();
  t->Surface = wl_compositor_create_surface(Compositor);
  t->Sub = wl_subcompositor_get_subsurface(Subcompositor, t->Surface, w.Surface);
  wl_subsurface_set_position(t->Sub, 0, -kTitleHeight);
  wl_subsurface_set_desync(t->Sub);
  t->Pool = std::make_unique<TBufferPool>(Shm, &Orphans);
  w.Title = std::move(t);
  SetFixedSize(w);
  DrawTitleBar(w);
}

void TWaylandBackend::Impl::DrawTitleBar(TWindow& w) {
  TTitleBar& t = *w.Title;
  const int width = std::max(w.Bounds.Width(), 1);
  const TDeviceScale scale{w.ScaleShown};
  const int dw = scale.DeviceLength(width), dh = scale.DeviceLength(kTitleHeight);
  TBitmap picture(dw, dh, TBitmap::ForOverwrite{});
  {
    TOffsetCanvas canvas(picture, scale, TRect{0, 0, width, kTitleHeight});
    PaintTitleBar(canvas, width, w.Caption, w.Activated, t.ClosePressed && t.CloseHot);
  }
  TBuffer* b = t.Pool->Take(dw, dh);
  b->CopyFrom(picture.Surface(), {0, 0, dw, dh});
  const TBufferPlacement place = PlaceBuffer(width, kTitleHeight, dw, dh, false);
  wl_surface_set_buffer_scale(t.Surface, place.BufferScale);
  wl_surface_attach(t.Surface, b->Buffer, 0, 0);
  wl_surface_damage_buffer(t.Surface, 0, 0, dw, dh);
  wl_surface_commit(t.Surface);
  b->Busy = true;
  t.Pool->Shown(b, {0, 0, dw, dh});
  t.Drawn = true;
  Flush();
}

// The pointer on the title bar: a press on the caption starts the compositor's move, a click
// on the close box (pressed and released on it) asks to close the window. Returns whether the
// title bar's look changed.
bool TWaylandBackend::Impl::TitleBarPointer(TWindow& w, TInputKind kind, TPoint pos,
                                            std::uint32_t serial) {
  TTitleBar& t = *w.Title;
  const int width = std::max(w.Bounds.Width(), 1);
  const bool onClose = CloseBox(width).Contains(pos);
  const bool wasDrawnPressed = t.ClosePressed && t.CloseHot;
  t.CloseHot = kind != TInputKind::MouseLeave && onClose;
  switch (kind) {
    case TInputKind::MouseDown:
      if (onClose)
        t.ClosePressed = true;
      else if (w.Toplevel && Seat)
        xdg_toplevel_move(w.Toplevel, Seat, serial);
      break;
    case TInputKind::MouseUp:
      if (t.ClosePressed && onClose) Push(TInputKind::CloseRequest, w.Id);
      t.ClosePressed = false;
      break;
    default:
      break;
  }
  const bool drawnPressed = t.ClosePressed && t.CloseHot;
  if (drawnPressed != wasDrawnPressed) DrawTitleBar(w);
  return drawnPressed != wasDrawnPressed;
}

}  // namespace qv
