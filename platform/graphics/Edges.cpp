/*
 * Paints bevels, a checkerboard fill and two-tone disabled text through a canvas. The ready-made
 * edges are pairs of Frame3D calls: each call shrinks the caller's rectangle, so the second ring
 * lands inside the first and the caller is left with the interior. The brush keeps the last ring's
 * colour.
 */
#include "qvbuttons/platform/graphics/Edges.h"

namespace qv {

namespace {

void FillBand(TCanvas* canvas, TColor color, const TRect& band) {
  if (band.IsEmpty()) return;
  canvas->Brush()->SetColor(color);
  canvas->FillRect(band);
}

void DrawRing(TCanvas* canvas, const TRect& r, TColor topLeft, TColor bottomRight) {
  FillBand(canvas, topLeft, {r.Left, r.Top, r.Right - 1, r.Top + 1});
  FillBand(canvas, topLeft, {r.Left, r.Top, r.Left + 1, r.Bottom - 1});
  // Painted after the top-left bands: in a ring one pixel wide both columns coincide, and this
  // colour must end up on top.
  FillBand(canvas, bottomRight, {r.Right - 1, r.Top, r.Right, r.Bottom});
  FillBand(canvas, bottomRight, {r.Left, r.Bottom - 1, r.Right, r.Bottom});
}

}  // namespace

void Frame3D(TCanvas* canvas, TRect& r, TColor topLeft, TColor bottomRight, int width) {
  // Stops once nothing is left inside: width 3 on a 4x4 rectangle draws rings of 4x4 and 2x2, then
  // ends.
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    DrawRing(canvas, r, topLeft, bottomRight);
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
}

void DrawSunkenEdge(TCanvas* canvas, TRect& r) {
  Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
  Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
}

void DrawRaisedButtonEdge(TCanvas* canvas, TRect& r) {
  Frame3D(canvas, r, clBtnHighlight, cl3DDkShadow, 1);
  Frame3D(canvas, r, cl3DLight, clBtnShadow, 1);
}

// The checkerboard is built in a bitmap of r's size and drawn in one piece.
void FillDithered(TCanvas* canvas, const TRect& r, TColor a, TColor b) {
  if (r.IsEmpty()) return;
  const TPixel pa = PixelFromRGB(ColorToRGB(a));
  const TPixel pb = PixelFromRGB(ColorToRGB(b));
  TBitmap pattern(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y) {
    TPixel* row = pattern.ScanLine(y);
    for (int x = 0; x < r.Width(); ++x) row[x] = ((x + y) % 2 == 0) ? pa : pb;
  }
  canvas->Draw(r.Left, r.Top, &pattern);
}

void DrawEmbossedText(TCanvas* canvas, std::string_view text, TRect r, unsigned format) {
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  // A separate rectangle, since DrawText takes it by reference and may write to it.
  TRect shifted = r.Offset(1, 1);
  canvas->Font()->SetColor(clBtnHighlight);
  canvas->DrawText(text, shifted, format);
  canvas->Font()->SetColor(clBtnShadow);
  canvas->DrawText(text, r, format);
}

}  // namespace qv
