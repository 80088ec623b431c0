#pragma once
// Small pictures drawn by hand as text: one character per pixel, each naming a colour of the
// standard 16-colour palette (legend below), rows top first. A file may say which of those
// colours '.' stands for with a line "background C", or "background none" for a see-through
// pixel (used by the icon's mask); '#' starts a comment line.
//
//   k black   r maroon   g green   y olive   b navy   p purple    c teal   s silver
//   d grey    R red      G lime    Y yellow  B blue   P fuchsia   C aqua   w white
#include <string>
#include <vector>

#include "qvbuttons/platform/graphics/Dib.h"

using namespace qv;

namespace art {

// The standard 16 colours in palette order.
const std::vector<TColor>& StandardPalette();

inline constexpr int kTransparent = -1;   // a see-through pixel
inline constexpr int kNoBackground = -2;  // the file names no background

// A picture as palette indices, rows top first.
struct IndexedPicture {
  int Width = 0;
  int Height = 0;
  int Background = kNoBackground;  // the index '.' stands for
  std::vector<int> Indices;

  int At(int x, int y) const { return Indices[y * Width + x]; }
  int& At(int x, int y) { return Indices[y * Width + x]; }
};

// Parses the text of a pixel-art file; throws std::runtime_error naming the line at fault.
IndexedPicture ParsePixelArt(const std::string& text, const std::string& name);
IndexedPicture LoadPixelArt(const std::string& path);

// A 4-bit image of the picture in the standard palette.
dib::Image ToImage(const IndexedPicture& picture);

}  // namespace art
