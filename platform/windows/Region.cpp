#include "qvbuttons/platform/windows/Region.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qv {

void SubtractRect(TClipRegion& region, const TRect& r) {
  if (r.IsEmpty()) return;
  // Most cuts miss the region (a sibling elsewhere on the form): those leave it untouched
  // without building a copy.
  if (std::none_of(region.begin(), region.end(),
                   [&](const TRect& a) { return !a.Intersect(r).IsEmpty(); }))
    return;
  TClipRegion out;
  out.reserve(region.size() + 4);
  for (const TRect& a : region) {
    TRect cut = a.Intersect(r);
    if (cut.IsEmpty()) {
      out.push_back(a);
      continue;
    }
    // What is left of a around the cut: a band above, a band below, and the two sides.
    if (a.Top < cut.Top) out.push_back({a.Left, a.Top, a.Right, cut.Top});
    if (cut.Bottom < a.Bottom) out.push_back({a.Left, cut.Bottom, a.Right, a.Bottom});
    if (a.Left < cut.Left) out.push_back({a.Left, cut.Top, cut.Left, cut.Bottom});
    if (cut.Right < a.Right) out.push_back({cut.Right, cut.Top, a.Right, cut.Bottom});
  }
  region = std::move(out);
}

namespace {

struct TSpan {
  int Left, Right;
  friend bool operator==(const TSpan&, const TSpan&) = default;
};

// The rectangles' horizontal extents, left to right, those that overlap or touch joined.
void JoinedSpans(const std::vector<TRect>& rects, std::vector<TSpan>& spans) {
  spans.clear();
  for (const TRect& r : rects) spans.push_back({r.Left, r.Right});
  std::sort(spans.begin(), spans.end(), [](TSpan a, TSpan b) { return a.Left < b.Left; });
  std::size_t n = 0;
  for (const TSpan& s : spans) {
    if (n > 0 && s.Left <= spans[n - 1].Right)
      spans[n - 1].Right = std::max(spans[n - 1].Right, s.Right);
    else
      spans[n++] = s;
  }
  spans.resize(n);
}

// What of the spans `in` the spans `cover` leave, both sorted and joined.
void SpansLeft(const std::vector<TSpan>& in, const std::vector<TSpan>& cover,
               std::vector<TSpan>& out) {
  out.clear();
  std::size_t c = 0;
  for (TSpan s : in) {
    while (c < cover.size() && cover[c].Right <= s.Left) ++c;
    int x = s.Left;
    for (std::size_t k = c; k < cover.size() && cover[k].Left < s.Right; ++k) {
      if (cover[k].Left > x) out.push_back({x, cover[k].Left});
      x = std::max(x, cover[k].Right);
    }
    if (x < s.Right) out.push_back({x, s.Right});
  }
}

// The rectangles of `sorted` (by top) that cover the band starting at y, kept in `active`:
// those ended above it leave, those starting at it join.
void AdvanceTo(int y, const std::vector<TRect>& sorted, std::size_t& next,
               std::vector<TRect>& active) {
  std::erase_if(active, [y](const TRect& r) { return r.Bottom <= y; });
  while (next < sorted.size() && sorted[next].Top <= y) active.push_back(sorted[next++]);
}

}  // namespace

// One sweep from top to bottom over every edge of the region and of the cuts: between two
// edges, the region's spans less the cuts' spans make one band, joined to the band above when
// their spans are the same.
void SubtractRects(TClipRegion& region, std::span<const TRect> cuts) {
  const TRect bounds = RegionBounds(region);
  std::vector<TRect> holes;
  for (const TRect& c : cuts)
    if (const TRect k = c.Intersect(bounds); !k.IsEmpty()) holes.push_back(k);
  if (holes.empty()) return;
  std::vector<TRect> pieces(region.begin(), region.end());
  std::vector<int> edges;
  edges.reserve(2 * (pieces.size() + holes.size()));
  for (const std::vector<TRect>* list : {&pieces, &holes})
    for (const TRect& r : *list) {
      edges.push_back(r.Top);
      edges.push_back(r.Bottom);
    }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  const auto byTop = [](const TRect& a, const TRect& b) { return a.Top < b.Top; };
  std::sort(pieces.begin(), pieces.end(), byTop);
  std::sort(holes.begin(), holes.end(), byTop);

  std::vector<TRect> out, activePieces, activeHoles;
  std::vector<TSpan> in, cover, left, above;
  std::size_t nextPiece = 0, nextHole = 0, aboveFrom = 0;
  int aboveBottom = 0;
  bool joinable = false;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int y0 = edges[i], y1 = edges[i + 1];
    AdvanceTo(y0, pieces, nextPiece, activePieces);
    AdvanceTo(y0, holes, nextHole, activeHoles);
    JoinedSpans(activePieces, in);
    JoinedSpans(activeHoles, cover);
    SpansLeft(in, cover, left);
    if (left.empty()) {
      joinable = false;
      continue;
    }
    if (joinable && aboveBottom == y0 && left == above) {
      for (std::size_t k = aboveFrom; k < out.size(); ++k) out[k].Bottom = y1;
    } else {
      aboveFrom = out.size();
      for (TSpan s : left) out.push_back({s.Left, y0, s.Right, y1});
      std::swap(above, left);
      joinable = true;
    }
    aboveBottom = y1;
  }
  TClipRegion result;
  result.reserve(out.size());
  for (const TRect& r : out) result.push_back(r);
  region = std::move(result);
}

void IntersectRect(TClipRegion& region, const TRect& r) {
  TClipRegion out;
  out.reserve(region.size());
  for (const TRect& a : region) {
    TRect c = a.Intersect(r);
    if (!c.IsEmpty()) out.push_back(c);
  }
  region = std::move(out);
}

TClipRegion BandedIntersection(const TClipRegion& banded, const TRect& r) {
  TClipRegion out;
  if (r.IsEmpty()) return out;
  // Bands run top to bottom, so both edges grow along the list.
  const TRect* it = std::partition_point(banded.begin(), banded.end(),
                                         [&](const TRect& a) { return a.Bottom <= r.Top; });
  for (; it != banded.end() && it->Top < r.Bottom; ++it)
    if (const TRect k = it->Intersect(r); !k.IsEmpty()) out.push_back(k);
  return out;
}

TRect RegionBounds(const TClipRegion& region) {
  TRect b;
  for (const TRect& r : region) b = b.Union(r);
  return b;
}

bool IsBanded(const TClipRegion& region) {
  for (std::size_t i = 0; i < region.size(); ++i) {
    if (region[i].IsEmpty()) return false;
    if (i == 0) continue;
    const TRect &a = region[i - 1], &b = region[i];
    const bool sameBand = a.Top == b.Top && a.Bottom == b.Bottom && a.Right <= b.Left;
    if (!sameBand && b.Top < a.Bottom) return false;
  }
  return true;
}

}  // namespace qv
