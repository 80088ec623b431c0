#pragma once
// Shared scaffolding of the painter tests: a face bitmap pre-filled with a colour the painter
// never uses, distinct colours for face, light and shadow, and glyph strips of solid cells.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "qvbuttons/pack/QvButtons.h"

using namespace qv;

namespace painter_test {

inline constexpr TColor kBackground = RGB(0, 200, 0);
inline constexpr TColor kFace = RGB(100, 110, 120);
inline constexpr TColor kLight = RGB(250, 240, 230);
inline constexpr TColor kShadow = RGB(10, 20, 30);
inline constexpr TColor kDkShadow = RGB(64, 64, 64);  // cl3DDkShadow of the desktop scheme
inline constexpr TColor kGlyphKey = RGB(255, 255, 255);
// Cell k of a test strip is filled with kCellColors[k].
inline constexpr std::array<TColor, 4> kCellColors = {RGB(200, 0, 0), RGB(0, 0, 200),
                                                      RGB(200, 200, 0), RGB(0, 200, 200)};

inline std::string Hex(TColor c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
  return buf;
}

// A face of the given size, pre-filled so that untouched pixels are recognisable.
class FaceImage {
 public:
  FaceImage(int width, int height, TColor background = kBackground) : bitmap_(width, height) {
    bitmap_.Canvas()->Brush()->SetColor(background);
    bitmap_.Canvas()->FillRect({0, 0, width, height});
  }
  TCanvas* Canvas() { return bitmap_.Canvas(); }
  TBitmap& Bitmap() { return bitmap_; }
  // Read from the pixels themselves, so that a clip on the canvas does not hide them.
  TColor At(int x, int y) const {
    if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height()) return clNone;
    return RGBFromPixel(std::as_const(bitmap_).ScanLine(y)[x]);
  }
  void Paint(const TQvFaceInputs& in) { PaintButton(Canvas(), in); }
  // Pixels of the rectangle that have the colour.
  int Count(const TRect& r, TColor c) const {
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += At(x, y) == c;
    return n;
  }

 private:
  TBitmap bitmap_;
};

// A face of the style in the test colours, with no caption and no glyph.
inline TQvFaceInputs PlainFace(TQvButtonStyle style, int width = 40, int height = 20) {
  TQvFaceInputs in;
  in.Width = width;
  in.Height = height;
  in.Style = style;
  in.Color = kFace;
  in.LightColor = kLight;
  in.ShadowColor = kShadow;
  return in;
}

// A strip of square cells of solid colour, each with its lower-left pixel in kGlyphKey.
inline void FillStrip(TBitmap& strip, int cells, int size) {
  strip.SetSize(cells * size, size);
  for (int y = 0; y < size; ++y) {
    TPixel* row = strip.ScanLine(y);
    for (int x = 0; x < cells * size; ++x) row[x] = PixelFromRGB(kCellColors[x / size % 4]);
  }
  for (int c = 0; c < cells; ++c) strip.ScanLine(size - 1)[c * size] = PixelFromRGB(kGlyphKey);
}

}  // namespace painter_test
