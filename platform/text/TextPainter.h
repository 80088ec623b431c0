#pragma once
// Fills glyph runs and lines into a surface in one colour, clipped to a set of rectangles:
// the target's clip region, the surface, and the text rectangle when the caller clips to it.
#include <array>
#include <span>
#include <vector>

#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace text {

class TextPainter {
 public:
  // clipRect is in surface coordinates; null leaves only the region and the surface.
  TextPainter(const Target& target, TPixel color, const TRect* clipRect);
  TextPainter(const TextPainter&) = delete;  // clip_ points into the object itself
  TextPainter& operator=(const TextPainter&) = delete;

  bool Visible() const { return !clip_.empty(); }
  // The bounds of everything that can be painted, in surface coordinates.
  const TRect& Bounds() const { return bounds_; }
  void DrawGlyph(const Face& face, const Glyph& glyph, int penX, int baseline) const;
  // Rows top .. top + thickness - 1 from column x0 up to (not including) x1.
  void FillBar(int x0, int x1, int top, int thickness) const;

 private:
  void AddClip(const TRect& r);
  void BlendImage(const Face& face, const Glyph& glyph, int penX, int baseline) const;
  void BlendCoverage(const Face& face, const Glyph& glyph, int penX, int baseline) const;
  template <class Combine>
  void ForEachInkPixel(const Face& face, const Glyph& glyph, int penX, int baseline,
                       Combine combine) const;
  void FillRuns(const GlyphRun* runs, std::uint32_t count, int penX, int baseline) const;
  void FillRunsClipped(const GlyphRun* runs, std::uint32_t count, int penX, int baseline,
                       const TRect& clip) const;

  const TSurface* surface_ = nullptr;
  TPixel color_;
  // Most clips are one rectangle; a region of many spills over into the vector.
  std::array<TRect, 4> inline_{};
  std::size_t inlineCount_ = 0;
  std::vector<TRect> spill_;
  std::span<const TRect> clip_;
  TRect bounds_;
};

}  // namespace text

}  // namespace qv
