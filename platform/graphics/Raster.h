#pragma once
// The pixel loops behind the canvas: spans, rectangles, lines and copies on a surface, clipped
// to a region, all in surface coordinates. Each operation walks the clip rectangles once and
// runs a tight loop per row, so the common single-rectangle clip costs one intersection.
#include <cstdint>
#include <span>
#include <vector>

#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

namespace raster {

// How a pixel is combined with the colour: replace it, invert it (the colour is unused), or
// exclusive-or the colour into it.
enum class Op : std::uint8_t { Copy, Invert, Xor };

struct Target {
  const TSurface* Surface = nullptr;
  const TClipRegion* Clip = nullptr;  // already within the surface
};

void Span(const Target& t, int y, int x1, int x2, TPixel color, Op op);  // x2 exclusive
// Fills r, already clipped and within the surface.
void FillClipped(const TSurface& s, const TRect& r, TPixel color);
// n pixels of one colour: the fresh pixels of a bitmap, written once.
TPixelBuffer FilledPixels(std::size_t n, TPixel color);
void Rect(const Target& t, const TRect& r, TPixel color, Op op);
void Pixel(const Target& t, int x, int y, TPixel color, Op op);
bool InClip(const Target& t, int x, int y);
// Inverts the pixels of r whose x + y has the parity given (0 or 1), every other pixel in a
// checkerboard: the dotted line of a focus rectangle.
void InvertDots(const Target& t, const TRect& r, int parity);

// Hatch lines of an 8-pixel pattern aligned to the surface; pixels between them stay as they
// are. Pattern: 0 horizontal, 1 vertical, 2 falling diagonal, 3 rising diagonal, 4 cross,
// 5 diagonal cross.
void HatchRect(const Target& t, const TRect& r, TPixel color, int pattern);

// A one-pixel line from a to b, b itself excluded. Pixels whose index along the line has its
// bit clear in the dash pattern are skipped (an empty pattern draws every pixel); width > 1
// stamps a square around each pixel.
struct Stroke {
  TPixel Color = 0;
  Op Mode = Op::Copy;
  int Width = 1;
  std::span<const std::uint8_t> Dashes;  // run lengths: on, off, on, off, ...
};
void Line(const Target& t, long long ax, long long ay, long long bx, long long by,
          const Stroke& stroke);

// Copies source pixels of sourceRect to dest (same size: a copy; otherwise nearest neighbour),
// skipping source pixels equal to *key when key is given. Source pixels outside the source
// surface leave the destination as it is. The source may be the destination surface itself.
void Copy(const Target& t, const TSurface& source, const TRect& sourceRect, const TRect& dest,
          const TPixel* key);
// Where each destination column (or row) of a scaled copy takes its source from: the source
// pixel it shows (Pixel) and the point its centre falls on in source pixels (At, in pixel
// centres: At == Pixel is the middle of the pixel).
struct SampleAxis {
  std::vector<int> Pixel;
  std::vector<double> At;
};
// Copies source pixels to dest (Columns and Rows hold one entry per destination pixel) with
// their colours filtered (each destination pixel the blend of the four source pixels around its
// centre), while what the key leaves out is decided by the shown source pixel alone: a keyed
// picture keeps hard edges at any size and no blend ever mixes in the key colour. Sources
// outside sourceRect or the surface leave the destination as it is. The source is another
// surface than the destination.
void CopyFiltered(const Target& t, const TSurface& source, const TRect& sourceRect,
                  const TRect& dest, const TPixel* key, const SampleAxis& columns,
                  const SampleAxis& rows);

}  // namespace raster

}  // namespace qv
