#pragma once
// What the canvas's source files share beyond its header: the resolved pen or brush.
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Raster.h"

namespace qv {

// Surface coordinates are clamped this far out: nothing beyond can be inside a clip, and
// widths and sums of clamped coordinates stay far from overflowing.
inline constexpr long long kFarCoordinate = 1LL << 29;

inline int Shift(int v, int origin) {
  const long long s = static_cast<long long>(v) + origin;
  return static_cast<int>(s < -kFarCoordinate  ? -kFarCoordinate
                          : s > kFarCoordinate ? kFarCoordinate
                                               : s);
}

// Logical canvas coordinates to the surface's; at a scale each edge is mapped on its own.
inline TRect TCanvas::ToSurface(int x1, int y1, int x2, int y2) const {
  const TRect r{Shift(x1, origin_.X), Shift(y1, origin_.Y), Shift(x2, origin_.X),
                Shift(y2, origin_.Y)};
  return scale_.Identity() ? r : Dev(r);
}

// A colour resolved to a pixel, with the way it combines with what is there.
struct TCanvas::Paint {
  TPixel Color = 0;
  raster::Op Mode = raster::Op::Copy;
};

}  // namespace qv
