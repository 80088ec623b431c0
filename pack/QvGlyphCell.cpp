#include <cstring>

#include "pack/QvButtons.h"

namespace {

bool CellInsideStrip(const TBitmap& strip, int cellX, int cellY, int cellWidth, int cellHeight) {
  return cellX >= 0 && cellY >= 0 && cellX + cellWidth <= strip.Width() &&
         cellY + cellHeight <= strip.Height();
}

// Fills the cell bitmap with what cutting the cell out of a copy of the strip leaves: the
// strip's top-left part (white beyond the strip), overdrawn by the strip shifted so the cell
// lies at the origin, keyed on the strip's own colour when the strip is transparent. A cell at
// or beyond the strip's right edge therefore shows cell 0.
void CopyCell(const TBitmap& strip, TBitmap& cell, int cellX, int cellY) {
  const int w = cell.Width(), h = cell.Height();
  const bool keyed = strip.Transparent();
  if (!keyed && CellInsideStrip(strip, cellX, cellY, w, h)) {
    for (int y = 0; y < h; ++y)
      std::memcpy(cell.ScanLine(y), strip.ScanLine(y + cellY) + cellX, sizeof(TPixel) * w);
    return;
  }
  const TPixel key = keyed ? PixelFromRGB(ColorToRGB(strip.TransparentColor())) : 0;
  const int sw = strip.Width(), sh = strip.Height();
  for (int y = 0; y < h; ++y) {
    TPixel* row = cell.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      if (x < sw && y < sh) row[x] = strip.ScanLine(y)[x];
      const int sx = x + cellX, sy = y + cellY;
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh) continue;
      const TPixel p = strip.ScanLine(sy)[sx];
      if (!keyed || p != key) row[x] = p;
    }
  }
}

}  // namespace

// Only the cell is copied, never the whole strip: a four-cell strip of a large shaped button
// would otherwise be copied on every paint for a quarter of its pixels.
void DrawGlyphCell(TCanvas* Canvas, const TBitmap& Glyph, int X, int Y, int CellX, int CellY,
                   int CellWidth, int CellHeight) {
  if (CellWidth <= 0 || CellHeight <= 0) return;
  TBitmap cell(CellWidth, CellHeight);
  CopyCell(Glyph, cell, CellX, CellY);
  // The cell keeps the strip's fixed transparent colour; otherwise its own lower-left pixel's.
  if (Glyph.TransparentMode() == TTransparentMode::tmFixed)
    cell.SetTransparentColor(Glyph.TransparentColor());
  cell.SetTransparent(true);
  Canvas->Draw(X, Y, &cell);
}
