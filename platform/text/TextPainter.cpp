/*
 * Paints glyphs and solid bars into a surface, one clip rectangle at a time. The constructor boils
 * the target's region, the surface bounds and the optional rectangle down to a list of non-empty
 * rectangles in clip_. The drawing methods walk that list and write only where it meets their ink,
 * so no pixel is tested against the surface again. Without a valid surface the list stays empty
 * and the drawing calls paint nothing.
 */
#include "qvbuttons/platform/text/TextPainter.h"

#include <algorithm>

namespace qv {

namespace text {

TextPainter::TextPainter(const Target& target, TPixel color, const TRect* clipRect)
    : color_(color) {
  // Returning here leaves clip_ empty, so the loops over it never reach the null surface_.
  if (!target.Surface || !target.Surface->Valid()) return;
  surface_ = target.Surface;
  TRect limit = surface_->Bounds();
  if (clipRect) limit = limit.Intersect(*clipRect);
  if (!target.Clip) {
    AddClip(limit);
  } else {
    // A pixel lying in two of these rectangles would be blended twice, so blended glyphs depend on
    // the region's rectangles not overlapping.
    for (const TRect& r : *target.Clip) AddClip(r.Intersect(limit));
  }
  // Set only after the last AddClip: a push_back may move the vector's storage and leave an
  // earlier span dangling.
  clip_ = spill_.empty() ? std::span<const TRect>(inline_.data(), inlineCount_)
                         : std::span<const TRect>(spill_);
}

void TextPainter::AddClip(const TRect& r) {
  if (r.IsEmpty()) return;
  bounds_ = bounds_.Union(r);
  if (spill_.empty() && inlineCount_ < inline_.size()) {
    inline_[inlineCount_++] = r;
    return;
  }
  // The fifth rectangle first copies the four inline ones over, so spill_ holds the whole list in
  // order and clip_ can view one contiguous range. From then on a non-empty spill_ sends every
  // later rectangle there.
  if (spill_.empty()) spill_.assign(inline_.begin(), inline_.begin() + inlineCount_);
  spill_.push_back(r);
}

namespace {

// Premultiplied source over the pixel.
TPixel Over(TPixel under, std::uint32_t src) {
  const std::uint32_t keep = 255 - (src >> 24);
  if (keep == 255) return under;
  const auto channel = [&](int shift) {
    const std::uint32_t u = (under >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    // Adding 127 rounds the division to nearest: s = 100 with alpha 128 over u = 200 gives 100 +
    // (200 * 127 + 127) / 255 = 200. The min stops a colour larger than its alpha from carrying
    // into the next channel.
    return std::min<std::uint32_t>(255, s + (u * keep + 127) / 255) << shift;
  };
  return channel(16) | channel(8) | channel(0);
}

}  // namespace

// Combines each pixel of a glyph's picture (colours, or coverage) with the surface under it,
// within the clip.
template <class Combine>
void TextPainter::ForEachInkPixel(const Face& face, const Glyph& glyph, int penX, int baseline,
                                  Combine combine) const {
  const TRect ink = glyph.Ink.Offset(penX, baseline);
  const std::uint32_t* pixels = face.Pixels(glyph);
  const int width = glyph.Ink.Width();
  for (const TRect& clip : clip_) {
    const TRect visible = ink.Intersect(clip);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
      TPixel* row = surface_->Row(y);
      // The picture is stored row after row, Ink.Width() pixels each, starting at the ink's own
      // top left. With ink.Top 10, a clip starting at 12 and width 7, reading begins 14 pixels in.
      const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y - ink.Top) * width;
      for (int x = visible.Left; x < visible.Right; ++x) combine(row[x], src[x - ink.Left]);
    }
  }
}

void TextPainter::BlendImage(const Face& face, const Glyph& glyph, int penX, int baseline) const {
  ForEachInkPixel(face, glyph, penX, baseline,
                  [](TPixel& under, std::uint32_t colour) { under = Over(under, colour); });
}

void TextPainter::BlendCoverage(const Face& face, const Glyph& glyph, int penX,
                                int baseline) const {
  ForEachInkPixel(face, glyph, penX, baseline, [this](TPixel& under, std::uint32_t a) {
    if (a == 0) return;
    const auto channel = [&](int shift) {
      const std::uint32_t u = (under >> shift) & 0xFF, c = (color_ >> shift) & 0xFF;
      // Weighted mean of text colour and background, rounded to nearest: black (0) at coverage 128
      // over white (255) gives (255 * 127 + 127) / 255 = 127.
      return ((c * a + u * (255 - a) + 127) / 255) << shift;
    };
    under = a == 255 ? color_ : (channel(16) | channel(8) | channel(0));
  });
}

// The picture flag is tested before the coverage flag, so a coloured glyph ignores color_. What
// remains is a one-bit glyph stored as horizontal runs.
void TextPainter::DrawGlyph(const Face& face, const Glyph& glyph, int penX, int baseline) const {
  if (glyph.Colored) {
    BlendImage(face, glyph, penX, baseline);
    return;
  }
  if (glyph.Coverage) {
    BlendCoverage(face, glyph, penX, baseline);
    return;
  }
  if (glyph.RunCount == 0) return;
  const TRect ink = glyph.Ink.Offset(penX, baseline);
  const GlyphRun* runs = face.Runs(glyph);
  for (const TRect& clip : clip_) {
    const TRect visible = ink.Intersect(clip);
    if (visible.IsEmpty()) continue;
    // Ink wholly inside one rectangle takes the fast path without bounds tests; this holds only
    // while every run lies within glyph.Ink.
    if (visible == ink) {
      FillRuns(runs, glyph.RunCount, penX, baseline);
    } else {
      FillRunsClipped(runs, glyph.RunCount, penX, baseline, clip);
    }
  }
}

void TextPainter::FillRuns(const GlyphRun* runs, std::uint32_t count, int penX,
                           int baseline) const {
  for (std::uint32_t i = 0; i < count; ++i) {
    const GlyphRun& run = runs[i];
    TPixel* p = surface_->Row(baseline + run.Y) + penX + run.X;
    for (int n = run.Length; n > 0; --n) *p++ = color_;  // runs are short: no setup cost
  }
}

void TextPainter::FillRunsClipped(const GlyphRun* runs, std::uint32_t count, int penX, int baseline,
                                  const TRect& clip) const {
  for (std::uint32_t i = 0; i < count; ++i) {
    const GlyphRun& run = runs[i];
    const int y = baseline + run.Y;
    if (y < clip.Top || y >= clip.Bottom) continue;
    // Pen 10, run.X 2 and Length 5 cover columns 12 to 16; a clip from 14 to 20 leaves x0 = 14 and
    // x1 = 17, so 14, 15 and 16 are filled.
    const int x0 = std::max(penX + run.X, clip.Left);
    const int x1 = std::min(penX + run.X + run.Length, clip.Right);
    if (x0 >= x1) continue;
    TPixel* row = surface_->Row(y);
    std::fill(row + x0, row + x1, color_);
  }
}

void TextPainter::FillBar(int x0, int x1, int top, int thickness) const {
  const TRect bar{x0, top, x1, top + thickness};
  for (const TRect& clip : clip_) {
    const TRect visible = bar.Intersect(clip);
    for (int y = visible.Top; y < visible.Bottom; ++y) {
      TPixel* row = surface_->Row(y);
      std::fill(row + visible.Left, row + visible.Right, color_);
    }
  }
}

}  // namespace text

}  // namespace qv
