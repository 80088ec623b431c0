#pragma once
// Glyph strips made from one hand-drawn picture: the picture itself as the normal cell and,
// beside it, the disabled cell the classic way: the picture's dark shape in grey with the
// same shape in white one pixel down and to the right, as if pressed into the surface.
#include "tools/mkbitmaps/PixelArt.h"

namespace art {

// The disabled form of a picture. Pixels that are neither background nor light (white,
// yellow, silver and the like) form the shape; light details inside it are left open, so
// a picture keeps its inner outlines when greyed.
IndexedPicture Embossed(const IndexedPicture& picture);

// The cells side by side, left to right; all must have the same height.
IndexedPicture SideBySide(const std::vector<IndexedPicture>& cells);

}  // namespace art
