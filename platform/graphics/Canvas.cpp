#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <tuple>

#include "qvbuttons/platform/graphics/CanvasInternal.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TCanvas, TPersistent, nullptr)

namespace {

// Pen modes other than pmNot and pmXor paint as a plain copy.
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
// The runs add up to 24 pixels (9 + 6 + 3 + 6), as do those of kDash and kDashDotDot; kDot adds up
// to 6.
constexpr std::array<std::uint8_t, 4> kDashDot = {9, 6, 3, 6};
constexpr std::array<std::uint8_t, 6> kDashDotDot = {9, 3, 3, 3, 3, 3};

// An empty result means an unbroken line. psClear also gives one, so callers must test for psClear
// separately.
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

void TCanvas::Bind(const TSurface& surface, TPoint origin, const TClipRegion& clip,
                   const TDeviceScale& scale, const TRect& extent, TPoint deviceShift) {
  if (surface.Pixels == surface_.Pixels && surface.Width == surface_.Width &&
      surface.Height == surface_.Height && surface.Stride == surface_.Stride && origin == origin_ &&
      clip == baseClip_ && scale == scale_ && extent == extent_ && deviceShift == shift_)
    return;
  shift_ = deviceShift;
  surface_ = surface;
  origin_ = origin;
  baseClip_ = clip;
  scale_ = scale;
  extent_ = extent;
  RecomputeClip();
}

// Forgetting the surface also makes the next Bind to real pixels count as a change. The user's
// clip rectangle survives.
void TCanvas::Unbind() {
  surface_ = {};
  baseClip_.clear();
  clip_.clear();
}

void TCanvas::RecomputeClip() {
  clip_.clear();
  const TRect bounds = surface_.Valid() ? surface_.Bounds() : TRect{};
  if (!scale_.Identity()) {
    for (const TRect& r : baseClip_) {
      TRect k = Dev(r).Intersect(bounds);
      if (userClip_) k = k.Intersect(Dev(userClip_->Offset(origin_.X, origin_.Y)));
      if (!k.IsEmpty()) clip_.push_back(k);
    }
    return;
  }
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
  if (b.IsEmpty()) return {};
  if (!scale_.Identity())
    b = {LogX(b.Left), LogY(b.Top), LogX(b.Right - 1) + 1, LogY(b.Bottom - 1) + 1};
  return b.Offset(-origin_.X, -origin_.Y);
}

// Repeated calls can only narrow the clip, even down to nothing; ResetClip removes the
// restriction.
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

// The mode comes from the pen, so an xor pen makes Rectangle's solid fill xor as well. FillRect
// and FrameRect use the colour alone and copy.
TCanvas::Paint TCanvas::BrushPaint() const {
  return {PixelFromRGB(ColorToRGB(brush_.Color())), OpOf(pen_.Mode())};
}

// ---------------------------------------------------------------------------------------------
// Fills, lines and rectangles.

void TCanvas::FillWithBrush(const TRect& r, const Paint& brush) {
  const raster::Target t{&surface_, &clip_};
  const TBrushStyle style = brush_.Style();
  if (style == TBrushStyle::bsClear) return;
  // The hatch number is the style's distance from bsHorizontal, which itself gives 0, so the order
  // of the hatch styles in the enumeration matters.
  if (style == TBrushStyle::bsSolid)
    raster::Rect(t, r, brush.Color, brush.Mode);
  else
    raster::HatchRect(t, r, brush.Color,
                      static_cast<int>(style) - static_cast<int>(TBrushStyle::bsHorizontal));
}

void TCanvas::FillRect(const TRect& r) {
  RequiredState();
  if (!scale_.Identity()) {
    FillScaled(r);
    Changed();
    return;
  }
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
  if (!scale_.Identity()) {
    DrawFrameBands(s, scale_.LineWidth(), {c, raster::Op::Copy});
    Changed();
    return;
  }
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
  if (!scale_.Identity()) {
    DrawScaledLine(penPos_, {x, y});
    penPos_ = {x, y};
    Changed();
    return;
  }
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
      // The end point is not painted, whichever way the line runs. From 4 to 10 the span is [4,
      // 10), pixels 4 to 9; from 10 to 4 it is [5, 11), pixels 5 to 10.
      const int a = from.X < to.X ? from.X : to.X + 1, b = from.X < to.X ? to.X : from.X + 1;
      raster::Span(t, from.Y, a, b, p.Color, p.Mode);
      return;
    }
    // The same half-open rule for a column. A line whose two ends coincide matches neither
    // shortcut and goes to raster::Line.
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
  DrawFrameBands(s, pen_.Width() * scale_.LineWidth(), pen);
}

// The band of width w just inside s, each pixel once.
void TCanvas::DrawFrameBands(const TRect& s, int w, const Paint& pen) {
  const raster::Target t{&surface_, &clip_};
  const int topEnd = std::min(s.Top + w, s.Bottom), bottomStart = std::max(s.Bottom - w, topEnd);
  const int leftEnd = std::min(s.Left + w, s.Right), rightStart = std::max(s.Right - w, leftEnd);
  raster::Rect(t, {s.Left, s.Top, s.Right, topEnd}, pen.Color, pen.Mode);
  raster::Rect(t, {s.Left, bottomStart, s.Right, s.Bottom}, pen.Color, pen.Mode);
  raster::Rect(t, {s.Left, topEnd, leftEnd, bottomStart}, pen.Color, pen.Mode);
  raster::Rect(t, {rightStart, topEnd, s.Right, bottomStart}, pen.Color, pen.Mode);
}

// ---------------------------------------------------------------------------------------------
// The same at a scale: rectangles map edge by edge, while a line or a band one logical pixel
// thick becomes LineWidth device pixels, placed against the side of the canvas's extent it
// is nearer to (a bevel's top and left lines against the top and left edge, its bottom and
// right lines against the bottom and right), so each line looks the same wherever it lies.
//
// The lines on the first pixels inside an edge of the extent (a bevel's outer and inner line)
// and just outside it (a fill's outline a pixel beyond a face, meant never to show) stack from
// that edge, whole line widths each: a logical pixel maps to one device pixel or two at 1.5,
// so mapped they would overlap or leave a device pixel of the face between them, and a line
// outside would reach into the face.
constexpr int kStackedLines = 2;

std::optional<std::pair<int, int>> TCanvas::EdgeBand(int v, bool isX) const {
  const int lo = isX ? extent_.Left : extent_.Top, hi = isX ? extent_.Right : extent_.Bottom;
  if (lo >= hi) return std::nullopt;
  const int o = isX ? origin_.X : origin_.Y, w = scale_.LineWidth();
  auto dev = [&](int u) { return isX ? DevX(Shift(u, o)) : DevY(Shift(u, o)); };
  const long long at = v, mid2 = static_cast<long long>(lo) + hi;
  const bool farSide = 2 * at + 1 >= mid2;
  // k: how many pixels lie between the line and the edge it stacks from.
  const long long k = at < lo ? lo - 1 - at : at >= hi ? at - hi : farSide ? hi - 1 - at : at - lo;
  if (k >= kStackedLines) return std::nullopt;
  const int step = static_cast<int>(k) * w;
  if (at < lo) return std::pair{dev(lo) - step - w, dev(lo) - step};
  if (at >= hi) return std::pair{dev(hi) + step, dev(hi) + step + w};
  // Towards the inside a line behind the outermost reaches at least to the end of its pixel's
  // span, so that what is mapped inside it follows without a gap.
  const int inside = k > 0 ? (farSide ? dev(v) : dev(v + 1)) : farSide ? INT_MAX : INT_MIN;
  if (farSide) return std::pair{std::min(dev(hi) - step - w, inside), dev(hi) - step};
  return std::pair{dev(lo) + step, std::max(dev(lo) + step + w, inside)};
}

// Elsewhere a line covers its pixel's span, and LineWidth from the span's edge nearer the
// extent's side where that is more: rows filled one under the other (a gradient's bands) tile
// without gaps where a pixel maps to more device pixels than a line is wide (two at 1.25).
std::pair<int, int> TCanvas::DeviceBand(int v, bool isX) const {
  if (auto stacked = EdgeBand(v, isX)) return *stacked;
  const int o = isX ? origin_.X : origin_.Y, w = scale_.LineWidth();
  const int a = isX ? DevX(Shift(v, o)) : DevY(Shift(v, o));
  const int b = isX ? DevX(Shift(v + 1, o)) : DevY(Shift(v + 1, o));
  const int lo = isX ? extent_.Left : extent_.Top, hi = isX ? extent_.Right : extent_.Bottom;
  const bool farSide = lo < hi && 2LL * v + 1 >= static_cast<long long>(lo) + hi;
  return farSide ? std::pair{std::min(b - w, a), b} : std::pair{a, std::max(a + w, b)};
}

void TCanvas::FillScaled(const TRect& r) {
  TRect s = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  if (r.Width() == 1) std::tie(s.Left, s.Right) = DeviceBand(r.Left, true);
  if (r.Height() == 1) std::tie(s.Top, s.Bottom) = DeviceBand(r.Top, false);
  FillWithBrush(s, {BrushPaint().Color, raster::Op::Copy});
}

void TCanvas::DrawScaledLine(TPoint from, TPoint to) {
  if (pen_.Style() == TPenStyle::psClear || clip_.empty()) return;
  const raster::Target t{&surface_, &clip_};
  const Paint p = PenPaint();
  const int thick = pen_.Width() * scale_.LineWidth();
  if (DashesOf(pen_.Style()).empty() && (from.Y == to.Y) != (from.X == to.X)) {
    // The pixels from one end up to the other, the last excluded, as one band.
    const bool horizontal = from.Y == to.Y;
    const int a0 = horizontal ? from.X : from.Y, b0 = horizontal ? to.X : to.Y;
    const int a = a0 < b0 ? a0 : b0 + 1, b = a0 < b0 ? b0 : a0 + 1;
    const int o = horizontal ? origin_.X : origin_.Y;
    int da = horizontal ? DevX(Shift(a, o)) : DevY(Shift(a, o));
    int db = horizontal ? DevX(Shift(b, o)) : DevY(Shift(b, o));
    // The line reaches the band a line across its excluded end pixel would have, so that
    // the next side of a frame drawn with LineTo meets it without a notch at the corner.
    if (a0 < b0)
      db = std::max(db, DeviceBand(b, horizontal).first);
    else
      da = std::min(da, DeviceBand(a - 1, horizontal).second);
    auto [c0, c1] = DeviceBand(horizontal ? from.Y : from.X, !horizontal);
    if (pen_.Width() > 1) c1 = c0 + thick;  // a wide pen grows from the band's start
    if (horizontal)
      raster::Rect(t, {da, c0, db, c1}, p.Color, p.Mode);
    else
      raster::Rect(t, {c0, da, c1, db}, p.Color, p.Mode);
    return;
  }
  // Slanted and dashed lines run between the device centres of their end pixels.
  auto centre = [&](TPoint q) {
    const TRect d = ToSurface(q.X, q.Y, q.X + 1, q.Y + 1);
    return TPoint{(d.Left + d.Right) / 2, (d.Top + d.Bottom) / 2};
  };
  const TPoint a = centre(from), b = centre(to);
  raster::Line(t, a.X, a.Y, b.X, b.Y, {p.Color, p.Mode, thick, DashesOf(pen_.Style())});
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  RequiredState();
  const TRect n = Normalized(x1, y1, x2, y2);
  TRect s = ToSurface(n.Left, n.Top, n.Right, n.Bottom);
  if (pen_.Style() == TPenStyle::psClear) {
    // A null pen: the fill alone, one pixel short on the right and at the bottom.
    if (!scale_.Identity()) s = ToSurface(n.Left, n.Top, n.Right - 1, n.Bottom - 1);
    else s = {s.Left, s.Top, s.Right - 1, s.Bottom - 1};
    FillWithBrush(s, BrushPaint());
  } else if (!scale_.Identity() && pen_.Width() == 1 && DashesOf(pen_.Style()).empty() &&
             n.Width() > 1 && n.Height() > 1) {
    DrawScaledOutline(n);
  } else {
    const int w = pen_.Width() * scale_.LineWidth();
    FillWithBrush({s.Left + w, s.Top + w, s.Right - w, s.Bottom - w}, BrushPaint());
    DrawRectOutline(s, PenPaint());
  }
  Changed();
}

// A rectangle's one-pixel outline at a scale: a side on the first pixels of the extent's edge,
// or just outside it, is the band a line there has, so an outline meant to lie outside a face
// stays out of it and a ring inside a frame meets the frame; the fill takes what lies between.
void TCanvas::DrawScaledOutline(const TRect& n) {
  // Sides near the extent's edges stack as its lines do; others lie inside the mapped rectangle.
  const TRect s = ToSurface(n.Left, n.Top, n.Right, n.Bottom);
  const int w = scale_.LineWidth();
  const auto [left, leftEnd] = EdgeBand(n.Left, true).value_or(std::pair{s.Left, s.Left + w});
  const auto [rightStart, right] =
      EdgeBand(n.Right - 1, true).value_or(std::pair{s.Right - w, s.Right});
  const auto [top, topEnd] = EdgeBand(n.Top, false).value_or(std::pair{s.Top, s.Top + w});
  const auto [bottomStart, bottom] =
      EdgeBand(n.Bottom - 1, false).value_or(std::pair{s.Bottom - w, s.Bottom});
  FillWithBrush({leftEnd, topEnd, rightStart, bottomStart}, BrushPaint());
  const raster::Target t{&surface_, &clip_};
  const Paint pen = PenPaint();
  // Every pixel of the bands once, so inverting pens invert each pixel once.
  const int rowsEnd = std::min(topEnd, bottom), rowsStart = std::max(bottomStart, rowsEnd);
  const int colsEnd = std::min(leftEnd, right), colsStart = std::max(rightStart, colsEnd);
  raster::Rect(t, {left, top, right, rowsEnd}, pen.Color, pen.Mode);
  raster::Rect(t, {left, rowsStart, right, bottom}, pen.Color, pen.Mode);
  raster::Rect(t, {left, rowsEnd, colsEnd, rowsStart}, pen.Color, pen.Mode);
  raster::Rect(t, {colsStart, rowsEnd, right, rowsStart}, pen.Color, pen.Mode);
}

void TCanvas::DrawFocusRect(const TRect& r) {
  RequiredState();
  const TRect s = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  if (s.IsEmpty()) return;
  if (!scale_.Identity()) {
    DrawScaledFocusRect(r, s);
    Changed();
    return;
  }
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

// The same dots at a scale: one per logical pixel, each the device pixels its logical pixel
// maps to along the edge and LineWidth across it, so the dotted line looks as it does at 1
// and not as a grey of single device pixels. The dots follow the logical pixels' parity.
void TCanvas::DrawScaledFocusRect(const TRect& r, const TRect& s) {
  const raster::Target t{&surface_, &clip_};
  const int w = scale_.LineWidth();
  const int topEnd = std::min(s.Top + w, s.Bottom), bottomStart = std::max(s.Bottom - w, topEnd);
  const int leftEnd = std::min(s.Left + w, s.Right), rightStart = std::max(s.Right - w, leftEnd);
  auto dot = [&](int x1, int y1, int x2, int y2) {
    if (x1 < x2 && y1 < y2) raster::Rect(t, {x1, y1, x2, y2}, 0, raster::Op::Invert);
  };
  auto even = [&](int x, int y) {
    return ((static_cast<long long>(x) + origin_.X + y + origin_.Y) & 1) == 0;
  };
  for (int x = r.Left; x < r.Right; ++x) {
    const int x1 = DevX(Shift(x, origin_.X)), x2 = DevX(Shift(x + 1, origin_.X));
    if (even(x, r.Top)) dot(x1, s.Top, x2, topEnd);
    if (r.Bottom - 1 > r.Top && even(x, r.Bottom - 1)) dot(x1, bottomStart, x2, s.Bottom);
  }
  for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
    const int y1 = std::max(DevY(Shift(y, origin_.Y)), topEnd);
    const int y2 = std::min(DevY(Shift(y + 1, origin_.Y)), bottomStart);
    if (even(r.Left, y)) dot(s.Left, y1, leftEnd, y2);
    if (r.Right - 1 > r.Left && even(r.Right - 1, y)) dot(rightStart, y1, s.Right, y2);
  }
}

// ---------------------------------------------------------------------------------------------
// Pixels and copies.

TColor TCanvas::Pixel(int x, int y) {
  RequiredState();
  const TRect d = ToSurface(x, y, x + 1, y + 1);
  const int sx = d.Left, sy = d.Top;
  const raster::Target t{&surface_, &clip_};
  if (!raster::InClip(t, sx, sy)) return clNone;
  return RGBFromPixel(surface_.Row(sy)[sx]);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  RequiredState();
  const raster::Target t{&surface_, &clip_};
  if (!scale_.Identity()) {
    raster::Rect(t, ToSurface(x, y, x + 1, y + 1), PixelFromRGB(ColorToRGB(c)), raster::Op::Copy);
    Changed();
    return;
  }
  raster::Pixel(t, Shift(x, origin_.X), Shift(y, origin_.Y), PixelFromRGB(ColorToRGB(c)),
                raster::Op::Copy);
  Changed();
}

void TCanvas::DrawSurface(const TSurface& source, const TRect& sourceRect, const TRect& dest,
                          const TPixel* key, double sourceScale) {
  const raster::Target t{&surface_, &clip_};
  const TRect d = ToSurface(dest.Left, dest.Top, dest.Right, dest.Bottom);
  if (sourceScale != 1) {
    // A picture drawn for another scale: blocks where the scales divide, filtered elsewhere.
    const double ratio = scale_.Factor / sourceScale;
    if (d.IsEmpty() || (ratio >= 1 && ratio == std::floor(ratio))) {
      raster::Copy(t, source, sourceRect, d, key);
      return;
    }
    const auto columns =
        SampleAxisOf(true, 0, -1, d.Left, d.Width(), sourceRect.Left, sourceRect.Width());
    const auto rows =
        SampleAxisOf(false, 0, -1, d.Top, d.Height(), sourceRect.Top, sourceRect.Height());
    raster::CopyFiltered(t, source, sourceRect, d, key, columns, rows);
    return;
  }
  // Whole scales copy each source pixel to a block of device pixels; other sizes filter the
  // colours while the key keeps its hard edges.
  if (scale_.Identity() || scale_.WholeFactor() || source.Pixels == surface_.Pixels || d.IsEmpty()) {
    raster::Copy(t, source, sourceRect, d, key);
    return;
  }
  const auto columns = SampleAxisOf(true, Shift(dest.Left, origin_.X), dest.Width(), d.Left, d.Width(),
                                    sourceRect.Left, sourceRect.Width());
  const auto rows = SampleAxisOf(false, Shift(dest.Top, origin_.Y), dest.Height(), d.Top, d.Height(),
                                 sourceRect.Top, sourceRect.Height());
  raster::CopyFiltered(t, source, sourceRect, d, key, columns, rows);
}

// A picture drawn at its own size shows each of its pixels on the device pixels its logical
// pixel maps to, as a fill of that pixel would cover them, so a glyph lines up with the
// rectangles around it; a stretched one (or one drawn for another scale, logicalLength -1)
// takes the source pixel under each device centre.
raster::SampleAxis TCanvas::SampleAxisOf(bool isX, int logicalStart, int logicalLength,
                                         int deviceStart, int deviceLength, int sourceStart,
                                         int sourceLength) const {
  raster::SampleAxis axis;
  axis.Pixel.resize(static_cast<std::size_t>(deviceLength));
  axis.At.resize(axis.Pixel.size());
  for (int i = 0; i < deviceLength; ++i) {
    const double centre = deviceStart + i + 0.5;
    int pixel;
    double at;
    if (logicalLength == sourceLength) {
      const int v = isX ? LogX(deviceStart + i) : LogY(deviceStart + i);
      const int a = isX ? DevX(v) : DevY(v), b = isX ? DevX(v + 1) : DevY(v + 1);
      pixel = sourceStart + (v - logicalStart);
      at = pixel + (centre - a) / std::max(b - a, 1) - 0.5;
    } else {
      at = sourceStart + (centre - deviceStart) * sourceLength / deviceLength - 0.5;
      pixel = static_cast<int>(std::floor(at + 0.5));
    }
    axis.Pixel[static_cast<std::size_t>(i)] = pixel;
    axis.At[static_cast<std::size_t>(i)] = at;
  }
  return axis;
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic) {
  if (!graphic || graphic->Empty()) return;
  RequiredState();
  graphic->DrawOn(*this, Bounds(x, y, graphic->Width(), graphic->Height()));
  Changed();
}

// The graphic is given dest as it stands, so its size may differ from the graphic's own; Draw
// passes the natural size.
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
  // Transparency here depends on the key argument alone, not on the bitmap's own setting. The
  // local holds the pixel while DrawSurface uses its address.
  const TPixel k = key ? PixelFromRGB(ColorToRGB(*key)) : 0;
  DrawSurface(source->Surface(), sourceRect, Bounds(x, y, sourceRect.Width(), sourceRect.Height()),
              key ? &k : nullptr);
  Changed();
}

void TCanvas::DrawPart(const TRect& dest, const TBitmap* source, const TRect& sourceRect,
                       std::optional<TColor> key, double sourceScale) {
  if (!source || source->Empty() || sourceRect.IsEmpty() || dest.IsEmpty()) return;
  RequiredState();
  const TPixel k = key ? PixelFromRGB(ColorToRGB(*key)) : 0;
  DrawSurface(source->Surface(), sourceRect, dest, key ? &k : nullptr,
              sourceScale > 0 ? sourceScale : 1);
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect) {
  if (!source) return;
  source->RequiredState();
  RequiredState();
  TRect sr = sourceRect.Offset(source->origin_.X, source->origin_.Y);
  if (!source->scale_.Identity()) sr = source->Dev(sr);
  DrawSurface(source->surface_, sr, dest, nullptr);
  Changed();
}

}  // namespace qv
