#pragma once
// Icon files of one image: the image's colours as a bitmap without its file header, with
// the height doubled to say that a 1-bit mask follows the colour bits (a set mask bit
// lets the background show).
#include <cstdint>
#include <vector>

#include "tools/mkbitmaps/PixelArt.h"

namespace art {

// A 4-bit icon in the standard palette; see-through pixels of the picture form the mask.
std::vector<std::uint8_t> MakeIcon(const IndexedPicture& picture);

}  // namespace art
