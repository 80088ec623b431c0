#include <algorithm>
#include <array>

#include "qvbuttons/platform/graphics/CanvasInternal.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TCanvas, TPersistent, nullptr)

namespace {

raster::Op OpOf(TPenMode m) {
  switch (m) {
    case TPenMode::pmNot:
      return raster::Op::Invert;
    case TPenMode::pmXor:
      return raster::Op::Xor;
    default:
      return raster::Op::Copy;
  }
}

// Dash runs of the one-pixel styles: on, off, on, off, ...
constexpr std::array<std::uint8_t, 2> kDash = {18, 6};
constexpr std::array<std::uint8_t, 2> kDot = {3, 3};
constexpr std::array<std::uint8_t, 4> kDashDot = {9, 6, 3, 6};
constexpr std::array<std::uint8_t, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};

std::span<const std::uint8_t> DashesOf(TPenStyle s) {
  switch (s) {
    case TPenStyle::psDash:
      return kDash;
    case TPenStyle::psDot:
      return kDot;
    case TPenStyle::psDashDot:
      return kDashDot;
    case TPenStyle::psDashDotDot:
      return kDashDotDot;
    default:
      return {};
  }
}

TRect Normalized(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

int TCanvas::BitsPerPixel() const { return 32; }

// ---------------------------------------------------------------------------------------------
// Binding and clipping.

void TCanvas::Bind(const TSurface& surface, TPoint origin, const TClipRegion& clip) {
  if (surface.Pixels == surface_.Pixels && surface.Width == surface_.Width &&
      surface.Height == surface_.Height && surface.Stride == surface_.Stride && origin == origin_ &&
      clip == baseClip_)
    return;
  surface_ = surface;
  origin_ = origin;
  baseClip_ = clip;
  RecomputeClip();
}

void TCanvas::Unbind() {
  surface_ = {};
  baseClip_.clear();
  clip_.clear();
}

void TCanvas::RecomputeClip() {
  clip_.clear();
  const TRect bounds = surface_.Valid() ? surface_.Bounds() : TRect{};
  for (const TRect& r : baseClip_) {
    TRect k = r.Intersect(bounds);
    if (userClip_) k = k.Intersect(userClip_->Offset(origin_.X, origin_.Y));
    if (!k.IsEmpty()) clip_.push_back(k);
  }
}

TRect TCanvas::ClipRect() {
  RequiredState();
  TRect b;
  for (const TRect& r : clip_) b = b.Union(r);
  return b.IsEmpty() ? TRect{} : b.Offset(-origin_.X, -origin_.Y);
}

void TCanvas::IntersectClipRect(const TRect& r) {
  userClip_ = userClip_ ? userClip_->Intersect(r) : r;
  RecomputeClip();
}

void TCanvas::ResetClip() {
  userClip_.reset();
  RecomputeClip();
}

TCanvas::Paint TCanvas::PenPaint() const {
  return {PixelFromRGB(ColorToRGB(pen_.Color())), OpOf(pen_.Mode())};
}

TCanvas::Paint TCanvas::BrushPaint() const {
  return {PixelFromRGB(ColorToRGB(brush_.Color())), OpOf(pen_.Mode())};
}

// ---------------------------------------------------------------------------------------------
// Fills, lines and rectangles.

void TCanvas::FillWithBrush(const TRect& r, const Paint& brush) {
  const raster::Target t{&surface_, &clip_};
  const TBrushStyle style = brush_.Style();
  if (style == TBrushStyle::bsClear) return;
  if (style == TBrushStyle::bsSolid)
    raster::Rect(t, r, brush.Color, brush.Mode);
  else
    raster::HatchRect(t, r, brush.Color,
                      static_cast<int>(style) - static_cast<int>(TBrushStyle::bsHorizontal));
}

void TCanvas::FillRect(const TRect& r) {
  RequiredState();
  // The one-rectangle clip of a bitmap with a solid brush is what a face's gradients do
  // seventy times per paint: one intersection, then the rows.
  if (clip_.size() == 1 && brush_.Style() == TBrushStyle::bsSolid) {
    const TRect k = ToSurface(r.Left, r.Top, r.Right, r.Bottom).Intersect(clip_[0]);
    if (!k.IsEmpty()) raster::FillClipped(surface_, k, PixelFromRGB(ColorToRGB(brush_.Color())));
    Changed();
    return;
  }
  FillWithBrush(ToSurface(r.Left, r.Top, r.Right, r.Bottom),
                {BrushPaint().Color, raster::Op::Copy});
  Changed();
}

void TCanvas::FrameRect(const TRect& r) {
  RequiredState();
  if (brush_.Style() == TBrushStyle::bsClear) return;
  const TRect s = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  const raster::Target t{&surface_, &clip_};
  const TPixel c = BrushPaint().Color;
  if (s.IsEmpty()) return;
  raster::Rect(t, {s.Left, s.Top, s.Right, s.Top + 1}, c, raster::Op::Copy);
  if (s.Bottom - 1 > s.Top)
    raster::Rect(t, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, c, raster::Op::Copy);
  raster::Rect(t, {s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1}, c, raster::Op::Copy);
  if (s.Right - 1 > s.Left)
    raster::Rect(t, {s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1}, c, raster::Op::Copy);
  Changed();
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  RequiredState();
  DrawLineSurface({Shift(penPos_.X, origin_.X), Shift(penPos_.Y, origin_.Y)},
                  {Shift(x, origin_.X), Shift(y, origin_.Y)});
  penPos_ = {x, y};
  Changed();
}

void TCanvas::DrawLineSurface(TPoint from, TPoint to) {
  if (pen_.Style() == TPenStyle::psClear || clip_.empty()) return;
  const raster::Target t{&surface_, &clip_};
  const Paint p = PenPaint();
  // Horizontal and vertical lines (every frame line of a face) are one span each.
  if (pen_.Width() == 1 && DashesOf(pen_.Style()).empty()) {
    if (from.Y == to.Y && from.X != to.X) {
      const int a = from.X < to.X ? from.X : to.X + 1, b = from.X < to.X ? to.X : from.X + 1;
      raster::Span(t, from.Y, a, b, p.Color, p.Mode);
      return;
    }
    if (from.X == to.X && from.Y != to.Y) {
      const int a = from.Y < to.Y ? from.Y : to.Y + 1, b = from.Y < to.Y ? to.Y : from.Y + 1;
      raster::Rect(t, {from.X, a, from.X + 1, b}, p.Color, p.Mode);
      return;
    }
  }
  raster::Line(t, from.X, from.Y, to.X, to.Y,
               {p.Color, p.Mode, pen_.Width(), DashesOf(pen_.Style())});
}

// Every pixel of the outline band exactly once, so inverting pens invert each pixel once.
void TCanvas::DrawRectOutline(const TRect& s, const Paint& pen) {
  if (!DashesOf(pen_.Style()).empty()) {
    const TPoint corners[] = {{s.Left, s.Top},
                              {s.Right - 1, s.Top},
                              {s.Right - 1, s.Bottom - 1},
                              {s.Left, s.Bottom - 1},
                              {s.Left, s.Top}};
    for (int i = 0; i < 4; ++i) DrawLineSurface(corners[i], corners[i + 1]);
    return;
  }
  const raster::Target t{&surface_, &clip_};
  const int w = pen_.Width();
  const int topEnd = std::min(s.Top + w, s.Bottom), bottomStart = std::max(s.Bottom - w, topEnd);
  const int leftEnd = std::min(s.Left + w, s.Right), rightStart = std::max(s.Right - w, leftEnd);
  raster::Rect(t, {s.Left, s.Top, s.Right, topEnd}, pen.Color, pen.Mode);
  raster::Rect(t, {s.Left, bottomStart, s.Right, s.Bottom}, pen.Color, pen.Mode);
  raster::Rect(t, {s.Left, topEnd, leftEnd, bottomStart}, pen.Color, pen.Mode);
  raster::Rect(t, {rightStart, topEnd, s.Right, bottomStart}, pen.Color, pen.Mode);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequiredState();
  const TRect n = Normalized(x1, y1, x2, y2);
  TRect s = ToSurface(n.Left, n.Top, n.Right, n.Bottom);
  if (pen_.Style() == TPenStyle::psClear) {
    // A null pen: the fill alone, one pixel short on the right and at the bottom.
    FillWithBrush({s.Left, s.Top, s.Right - 1, s.Bottom - 1}, BrushPaint());
  } else {
    const int w = pen_.Width();
    FillWithBrush({s.Left + w, s.Top + w, s.Right - w, s.Bottom - w}, BrushPaint());
    DrawRectOutline(s, PenPaint());
  }
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& r) {
  RequiredState();
  const TRect s = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  if (s.IsEmpty()) return;
  const raster::Target t{&surface_, &clip_};
  // Every other pixel, those whose canvas coordinates add up to an even number, so the
  // pattern is the same wherever the rectangle lies and a second call inverts exactly the
  // same pixels back. Each edge once: the columns stop short of the top and bottom rows.
  const int parity = (origin_.X + origin_.Y) & 1;
  raster::InvertDots(t, {s.Left, s.Top, s.Right, s.Top + 1}, parity);
  if (s.Bottom - 1 > s.Top)
    raster::InvertDots(t, {s.Left, s.Bottom - 1, s.Right, s.Bottom}, parity);
  raster::InvertDots(t, {s.Left, s.Top + 1, s.Left + 1, s.Bottom - 1}, parity);
  if (s.Right - 1 > s.Left)
    raster::InvertDots(t, {s.Right - 1, s.Top + 1, s.Right, s.Bottom - 1}, parity);
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Pixels and copies.

TColor TCanvas::Pixel(int x, int y) {
  RequiredState();
  const int sx = Shift(x, origin_.X), sy = Shift(y, origin_.Y);
  const raster::Target t{&surface_, &clip_};
  if (!raster::InClip(t, sx, sy)) return clNone;
  return RGBFromPixel(surface_.Row(sy)[sx]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  RequiredState();
  const raster::Target t{&surface_, &clip_};
  raster::Pixel(t, Shift(x, origin_.X), Shift(y, origin_.Y), PixelFromRGB(ColorToRGB(c)),
                raster::Op::Copy);
  Changed();
}

void TCanvas::DrawSurface(const TSurface& source, const TRect& sourceRect, const TRect& dest,
                          const TPixel* key) {
  const raster::Target t{&surface_, &clip_};
  raster::Copy(t, source, sourceRect, ToSurface(dest.Left, dest.Top, dest.Right, dest.Bottom), key);
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState();
  graphic->DrawOn(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& dest, const TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState();
  graphic->DrawOn(*this, dest);
  Changed();
}

void TCanvas::DrawPart(int x, int y, const TBitmap* source, const TRect& sourceRect,
                       std::optional<TColor> key) {
  if (!source || source->Empty() || sourceRect.IsEmpty()) return;
  RequiredState();
  const TPixel k = key ? PixelFromRGB(ColorToRGB(*key)) : 0;
  DrawSurface(source->Surface(), sourceRect, Bounds(x, y, sourceRect.Width(), sourceRect.Height()),
              key ? &k : nullptr);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  if (!source) return;
  source->RequiredState();
  RequiredState();
  const TRect sr = sourceRect.Offset(source->origin_.X, source->origin_.Y);
  DrawSurface(source->surface_, sr, dest, nullptr);
  Changed();
}

}  // namespace qv
