#pragma once
// The one pixel format from bitmap to screen: 32 bits, 0x00RRGGBB, rows top-down. A surface is
// a view of such pixels owned by someone else (a bitmap, a window's frame).
#include <cstdint>
#include <span>
#include <vector>

#include "platform/Types.h"

using TPixel = std::uint32_t;

struct TSurface {
  TPixel* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // pixels from one row to the next

  bool Valid() const { return Pixels && Width > 0 && Height > 0; }
  TPixel* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Stride; }
  TRect Bounds() const { return {0, 0, Width, Height}; }
};

// An explicit colour (0x00BBGGRR, already resolved) as a pixel, and back.
constexpr TPixel PixelFromRGB(TColor rgb) {
  auto v = static_cast<std::uint32_t>(rgb);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
constexpr TColor RGBFromPixel(TPixel p) {
  return MakeColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// A clip region in surface coordinates: a list of disjoint rectangles. Drawing touches a pixel
// only when one of them contains it.
using TClipRegion = std::vector<TRect>;
