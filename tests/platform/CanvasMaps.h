#pragma once
// Pixel maps for canvas tests: a bitmap's pixels as rows of characters, one character per
// colour, so a small expected picture can be written down as it should look.
#include <string>
#include <utility>
#include <vector>

#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace canvasmaps {

using Legend = std::vector<std::pair<TColor, char>>;

// Pixels of a colour not in the legend show as '?'.
inline std::vector<std::string> Map(TBitmap& b, const Legend& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.Height(); ++y) {
    std::string row;
    for (int x = 0; x < b.Width(); ++x) {
      const TColor c = b.Canvas()->Pixel(x, y);
      char ch = '?';
      for (const auto& [color, mark] : legend)
        if (color == c) ch = mark;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

// A bitmap of the given size filled with one colour.
inline std::unique_ptr<TBitmap> Filled(int w, int h, TColor c) {
  auto b = std::make_unique<TBitmap>(w, h);
  b->Canvas()->Brush()->SetColor(c);
  b->Canvas()->FillRect({0, 0, w, h});
  return b;
}

}  // namespace canvasmaps
