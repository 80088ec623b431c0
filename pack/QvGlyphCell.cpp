#include <cmath>

#include "qvbuttons/pack/QvButtons.h"

namespace qv {

namespace {

bool CellInsideStrip(const TBitmap& strip, const TRect& cell) {
  return cell.Left >= 0 && cell.Top >= 0 && cell.Right <= strip.Width() &&
         cell.Bottom <= strip.Height();
}

// The colour a cell leaves out: the strip's fixed transparent colour, or else the colour of the
// cell's lower-left pixel, which lies at (x, y) of source.
TColor CellKey(const TBitmap& strip, const TBitmap& source, int x, int y) {
  if (strip.TransparentMode() == TTransparentMode::tmFixed) return strip.TransparentColor();
  return RGBFromPixel(source.ScanLine(y)[x]);
}

// What cutting the cell out of a copy of the strip leaves in the general case: the strip's
// top-left part (white beyond the strip), overdrawn by the strip shifted so that the cell lies
// at the origin, keyed on the strip's own colour when the strip is transparent. A cell at or
// beyond the strip's right edge therefore shows cell 0.
void CutCell(const TBitmap& strip, TBitmap& cell, int cellX, int cellY) {
  const bool keyed = strip.Transparent();
  const TPixel key = keyed ? PixelFromRGB(ColorToRGB(strip.TransparentColor())) : 0;
  const int sw = strip.Width(), sh = strip.Height();
  for (int y = 0; y < cell.Height(); ++y) {
    TPixel* row = cell.ScanLine(y);
    for (int x = 0; x < cell.Width(); ++x) {
      if (x < sw && y < sh) row[x] = strip.ScanLine(y)[x];
      const int sx = x + cellX, sy = y + cellY;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
      const TPixel p = strip.ScanLine(sy)[sx];
      if (!keyed || p != key) row[x] = p;
    }
  }
}

// Where a cell of the strip at 1 lies in a strip drawn for a larger scale: its edges times the
// ratio of the strips' sizes, each rounded.
TRect ScaledCell(const TBitmap& glyph, const TBitmap& scaled, const TRect& cell) {
  const double fx = double(scaled.Width()) / glyph.Width(),
               fy = double(scaled.Height()) / glyph.Height();
  auto at = [](int v, double f) { return static_cast<int>(std::lround(v * f)); };
  return {at(cell.Left, fx), at(cell.Top, fy), at(cell.Right, fx), at(cell.Bottom, fy)};
}

}  // namespace

void DrawGlyphCell(TCanvas* Canvas, const TBitmap& Glyph, const TScaledBitmaps& ScaledGlyphs, int X,
                   int Y, int CellX, int CellY, int CellWidth, int CellHeight) {
  const TScaledBitmaps::TChoice choice = ScaledGlyphs.ForScale(Canvas->MeasureScale().Factor);
  if (!choice.Bitmap || Glyph.Empty() || CellWidth <= 0 || CellHeight <= 0)
    return DrawGlyphCell(Canvas, Glyph, X, Y, CellX, CellY, CellWidth, CellHeight);
  const TBitmap& strip = *choice.Bitmap;
  const TRect cellRect = ScaledCell(Glyph, strip, Bounds(CellX, CellY, CellWidth, CellHeight));
  if (cellRect.IsEmpty()) return;
  const TRect dest = Bounds(X, Y, CellWidth, CellHeight);
  if (!strip.Transparent() && CellInsideStrip(strip, cellRect)) {
    Canvas->DrawPart(dest, &strip, cellRect,
                     CellKey(strip, strip, cellRect.Left, cellRect.Bottom - 1), choice.Scale);
    return;
  }
  TBitmap cell(cellRect.Width(), cellRect.Height());
  CutCell(strip, cell, cellRect.Left, cellRect.Top);
  Canvas->DrawPart(dest, &cell, cell.Surface().Bounds(), CellKey(strip, cell, 0, cell.Height() - 1),
                   choice.Scale);
}

// A cell that lies inside a strip without transparency of its own is drawn straight from the
// strip: cutting it out would give exactly its pixels, so the copy of the whole strip and the
// temporary bitmap are skipped (a large shaped face repaints eight times in a fade). Other
// cells take the long way, which keeps their rarer results.
void DrawGlyphCell(TCanvas* Canvas, const TBitmap& Glyph, int X, int Y, int CellX, int CellY,
                   int CellWidth, int CellHeight) {
  if (CellWidth <= 0 || CellHeight <= 0) return;
  const TRect cellRect = Bounds(CellX, CellY, CellWidth, CellHeight);
  if (!Glyph.Transparent() && CellInsideStrip(Glyph, cellRect)) {
    Canvas->DrawPart(X, Y, &Glyph, cellRect, CellKey(Glyph, Glyph, CellX, CellY + CellHeight - 1));
    return;
  }
  TBitmap cell(CellWidth, CellHeight);
  CutCell(Glyph, cell, CellX, CellY);
  Canvas->DrawPart(X, Y, &cell, cell.Surface().Bounds(), CellKey(Glyph, cell, 0, CellHeight - 1));
}

}  // namespace qv
