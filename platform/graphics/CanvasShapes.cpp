// The canvas's shapes with curved or slanted edges: ellipses, rounded rectangles, polygons.
#include <algorithm>
#include <cmath>
#include <vector>

#include "qvbuttons/platform/graphics/CanvasInternal.h"

namespace qv {

namespace {

// One row of a shape: pixels Left to Right inclusive; empty when Left > Right.
struct RowSpan {
  int Left = 1;
  int Right = 0;
  bool Empty() const { return Left > Right; }
};

// How far row j of the ellipse inscribed in a w x h box starts from the box's left edge (its
// right end lies as far from the right edge). A pixel belongs to the ellipse when its centre
// lies inside or on the ellipse of radii w/2 - 1/4 and h/2 - 1/4 around the box centre: the
// quarter pixel keeps the top and bottom rows of an even-sized box two pixels wide and rounds
// small corners the way a person drawing them pixel by pixel would. A row never comes out
// empty. Exact integer arithmetic in quarter pixels; the products need 128 bits.
int EllipseInset(int w, int h, int j) {
  __extension__ typedef __int128 Wide;
  const Wide a = 2 * Wide(w) - 1, b = 2 * Wide(h) - 1;
  const Wide dy = 2 * Wide(h) - 4 * Wide(j) - 2;
  auto inside = [&](int i) {
    const Wide dx = 2 * Wide(w) - 4 * Wide(i) - 2;
    return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
  };
  // The first pixel of the row inside the ellipse; pixels further in are inside too.
  int lo = 0, hi = (w - 1) / 2;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (inside(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

// Draws a convex shape given row by row (surface coordinates): a pixel is outline when it is
// at either end of its row or the row above or below does not hold it; the rest is filled.
// Without a pen the whole shape is filled. Each row's span is asked for once, and a run of
// rows that all match their neighbours (the straight sides) is drawn as two columns and one
// fill instead of row by row.
template <class SpanOf>
void TCanvas::DrawSpanShape(int top, int bottom, const SpanOf& spanOf) {
  if (pen_.Style() != TPenStyle::psClear && scale_.LineWidth() > 1)
    return DrawWideSpanShape(top, bottom, spanOf);
  const raster::Target t{&surface_, &clip_};
  const bool outline = pen_.Style() != TPenStyle::psClear;
  const Paint pen = PenPaint(), brush = BrushPaint();
  auto fill = [&](int y1, int y2, int x1, int x2) {
    if (x1 < x2) FillWithBrush({x1, y1, x2, y2}, brush);
  };
  auto edge = [&](int y1, int y2, int x1, int x2) {
    if (x1 < x2) raster::Rect(t, {x1, y1, x2, y2}, pen.Color, pen.Mode);
  };
  RowSpan down;
  // A run of straight rows: its first row and its span.
  int runStart = -1;
  RowSpan run;
  auto flushRun = [&](int end) {
    if (runStart < 0) return;
    if (!outline) {
      fill(runStart, end, run.Left, run.Right + 1);
      runStart = -1;
      return;
    }
    edge(runStart, end, run.Left, run.Left + 1);
    fill(runStart, end, run.Left + 1, run.Right);
    edge(runStart, end, std::max(run.Right, run.Left + 1), run.Right + 1);
    runStart = -1;
  };
  // Only rows the clip can show are walked, so a huge shape costs no more than the surface.
  TRect bounds;
  for (const TRect& c : clip_) bounds = bounds.Union(c);
  const int first = std::max(top, bounds.Top), last = std::min(bottom, bounds.Bottom);
  RowSpan up = first > top ? spanOf(first - 1) : RowSpan{};
  RowSpan row = first < last ? spanOf(first) : RowSpan{};
  for (int y = first; y < last; ++y, up = row, row = down) {
    down = y + 1 < bottom ? spanOf(y + 1) : RowSpan{};
    const bool sameAsUp = row.Left == up.Left && row.Right == up.Right;
    const bool sameAsDown = row.Left == down.Left && row.Right == down.Right;
    const bool straight =
        !row.Empty() && (outline ? sameAsUp && sameAsDown : sameAsUp || sameAsDown);
    if (straight) {
      if (runStart < 0) runStart = y, run = row;
      continue;
    }
    flushRun(y);
    if (row.Empty()) continue;
    if (!outline) {
      fill(y, y + 1, row.Left, row.Right + 1);
      continue;
    }
    const int innerLeft = std::max({row.Left + 1, up.Left, down.Left});
    const int innerRight = std::min({row.Right - 1, up.Right, down.Right});
    if (up.Empty() || down.Empty() || innerLeft > innerRight) {
      edge(y, y + 1, row.Left, row.Right + 1);
      continue;
    }
    edge(y, y + 1, row.Left, innerLeft);
    fill(y, y + 1, innerLeft, innerRight + 1);
    edge(y, y + 1, innerRight + 1, row.Right + 1);
  }
  flushRun(last);
}

// The same with an outline w device pixels wide, as lines are at a scale: a pixel of the shape
// is outline when some pixel within w of it (a disc around its centre) lies outside the shape.
// At w = 1 that is the test above, the neighbours left, right, above and below.
template <class SpanOf>
void TCanvas::DrawWideSpanShape(int top, int bottom, const SpanOf& spanOf) {
  const raster::Target t{&surface_, &clip_};
  const Paint pen = PenPaint(), brush = BrushPaint();
  const int w = scale_.LineWidth();
  TRect bounds;
  for (const TRect& c : clip_) bounds = bounds.Union(c);
  const int first = std::max(top, bounds.Top), last = std::min(bottom, bounds.Bottom);
  if (first >= last) return;
  // The rows drawn and the w rows on either side, each asked for once.
  std::vector<RowSpan> rows;
  for (int y = first - w; y < last + w; ++y)
    rows.push_back(y >= top && y < bottom ? spanOf(y) : RowSpan{});
  std::vector<int> reach(static_cast<std::size_t>(w) + 1);
  for (int k = 0; k <= w; ++k)
    reach[static_cast<std::size_t>(k)] = static_cast<int>(std::sqrt(double(w * w - k * k)));
  for (int y = first; y < last; ++y) {
    const RowSpan row = rows[static_cast<std::size_t>(y - first + w)];
    if (row.Empty()) continue;
    int innerLeft = row.Left + w, innerRight = row.Right - w;
    for (int k = -w; k <= w && innerLeft <= innerRight; ++k) {
      const RowSpan other = rows[static_cast<std::size_t>(y - first + w + k)];
      const int r = reach[static_cast<std::size_t>(std::abs(k))];
      if (other.Empty()) {
        innerLeft = innerRight + 1;
        break;
      }
      innerLeft = std::max(innerLeft, other.Left + r);
      innerRight = std::min(innerRight, other.Right - r);
    }
    if (innerLeft > innerRight) {
      raster::Rect(t, {row.Left, y, row.Right + 1, y + 1}, pen.Color, pen.Mode);
      continue;
    }
    raster::Rect(t, {row.Left, y, innerLeft, y + 1}, pen.Color, pen.Mode);
    FillWithBrush({innerLeft, y, innerRight + 1, y + 1}, brush);
    raster::Rect(t, {innerRight + 1, y, row.Right + 1, y + 1}, pen.Color, pen.Mode);
  }
}

// A null pen leaves the shape one pixel short on the right and at the bottom: one logical
// pixel at a scale, as a rectangle's fill.
TRect TCanvas::ShapeBox(int x1, int y1, int x2, int y2) const {
  const TRect n{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  if (pen_.Style() != TPenStyle::psClear) return ToSurface(n.Left, n.Top, n.Right, n.Bottom);
  if (!scale_.Identity()) return ToSurface(n.Left, n.Top, n.Right - 1, n.Bottom - 1);
  const TRect s = ToSurface(n.Left, n.Top, n.Right, n.Bottom);
  return {s.Left, s.Top, s.Right - 1, s.Bottom - 1};
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  RequiredState();
  const TRect s = ShapeBox(x1, y1, x2, y2);
  if (s.IsEmpty()) return;
  const int w = s.Width(), h = s.Height();
  DrawSpanShape(s.Top, s.Bottom, [&](int y) {
    const int inset = EllipseInset(w, h, y - s.Top);
    return RowSpan{s.Left + inset, s.Right - 1 - inset};
  });
  Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight) {
  RequiredState();
  const TRect s = ShapeBox(x1, y1, x2, y2);
  if (s.IsEmpty()) return;
  // The corner ellipse is at most as large as the rectangle; below two pixels it rounds nothing.
  const int ew = std::clamp(ellipseWidth, 0, s.Width()),
            eh = std::clamp(ellipseHeight, 0, s.Height());
  const bool round = ew >= 2 && eh >= 2;
  DrawSpanShape(s.Top, s.Bottom, [&](int y) {
    int inset = 0;
    if (round) {
      const int fromTop = y - s.Top, fromBottom = s.Bottom - 1 - y;
      if (fromTop < eh / 2)
        inset = EllipseInset(ew, eh, fromTop);
      else if (fromBottom < eh / 2)
        inset = EllipseInset(ew, eh, eh - 1 - fromBottom);
    }
    return RowSpan{s.Left + inset, s.Right - 1 - inset};
  });
  Changed();
}

// Scan-line fill with the alternate rule: a pixel is filled when its centre has an odd number
// of edge crossings to its left; like a rectangle's fill, right and bottom edges are exclusive.
void TCanvas::FillPolygon(std::span<const TPoint> pts) {
  if (brush_.Style() == TBrushStyle::bsClear) return;
  int top = pts[0].Y, bottom = pts[0].Y;
  for (const TPoint& p : pts) top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  TRect bounds;
  for (const TRect& c : clip_) bounds = bounds.Union(c);
  top = std::max(top, bounds.Top);
  bottom = std::min(bottom, bounds.Bottom);
  const Paint brush = BrushPaint();
  std::vector<double> crossings;
  for (int y = top; y < bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.Y <= y) == (b.Y <= y)) continue;  // the edge does not cross this row
      crossings.push_back(a.X + (double(y) - a.Y) * (double(b.X) - a.X) / (double(b.Y) - a.Y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      const double from = std::clamp(std::ceil(crossings[k]), -1e9, 1e9);
      const double to = std::clamp(std::ceil(crossings[k + 1]), -1e9, 1e9);
      FillWithBrush({int(from), y, int(to), y + 1}, brush);
    }
  }
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  RequiredState();
  std::vector<TPoint> s;
  s.reserve(points.size());
  for (const TPoint& p : points) {
    const TRect q = ToSurface(p.X, p.Y, p.X, p.Y);
    s.push_back({q.Left, q.Top});
  }
  FillPolygon(s);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // At a scale the sides are lines of the scale's width, as LineTo draws them.
    if (!scale_.Identity())
      DrawScaledLine(points[i], points[(i + 1) % points.size()]);
    else
      DrawLineSurface(s[i], s[(i + 1) % s.size()]);
  }
  Changed();
}

void TCanvas::Polyline(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  RequiredState();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (!scale_.Identity()) {
      DrawScaledLine(points[i], points[i + 1]);
      continue;
    }
    const TRect a = ToSurface(points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y);
    DrawLineSurface({a.Left, a.Top}, {a.Right, a.Bottom});
  }
  Changed();
}

}  // namespace qv
