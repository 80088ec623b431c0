/*
 * Derives glyph cells from a parsed picture, working on palette indices throughout. Embossed
 * builds the greyed cell by asking IsShape about each pixel and its upper-left neighbour, and
 * SideBySide joins finished cells into one wide picture.
 */
#include "tools/mkbitmaps/Glyphs.h"

#include <stdexcept>

namespace art {
namespace {

constexpr int kGrey = 8;
constexpr int kWhite = 15;

// Luminance by the usual weights, in integers: 0 for black to 255 for white.
int Luminance(TColor c) {
  return (GetRValue(c) * 299 + GetGValue(c) * 587 + GetBValue(c) * 114) / 1000;
}

bool IsShape(const IndexedPicture& picture, int x, int y) {
  // Embossed also asks about x - 1 and y - 1, so positions beyond the edge must count as no shape.
  if (x < 0 || y < 0 || x >= picture.Width || y >= picture.Height) return false;
  int index = picture.At(x, y);
  if (index < 0 || index == picture.Background) return false;
  constexpr int kLightest = 190;  // silver (192) and everything lighter counts as light
  return Luminance(StandardPalette()[index]) < kLightest;
}

}  // namespace

IndexedPicture Embossed(const IndexedPicture& picture) {
  if (picture.Background < 0) throw std::runtime_error("embossing needs a background colour");
  IndexedPicture out = picture;
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      // The shape is tested first so that its white copy never covers grey. Reading `picture`
      // rather than `out` keeps freshly written pixels from counting as shape.
      if (IsShape(picture, x, y))
        out.At(x, y) = kGrey;
      else if (IsShape(picture, x - 1, y - 1))
        out.At(x, y) = kWhite;
      else
        out.At(x, y) = picture.Background;
    }
  return out;
}

IndexedPicture SideBySide(const std::vector<IndexedPicture>& cells) {
  IndexedPicture out;
  // With no cells, at(0) throws; otherwise the first cell sets the height that the others must
  // match.
  out.Height = cells.at(0).Height;
  out.Background = cells[0].Background;
  for (const auto& cell : cells) {
    if (cell.Height != out.Height) throw std::runtime_error("cells of a strip differ in height");
    out.Width += cell.Width;
  }
  out.Indices.resize(static_cast<std::size_t>(out.Width) * out.Height);
  int left = 0;
  for (const auto& cell : cells) {
    for (int y = 0; y < cell.Height; ++y)
      for (int x = 0; x < cell.Width; ++x) out.At(left + x, y) = cell.At(x, y);
    left += cell.Width;
  }
  return out;
}

}  // namespace art
