#pragma once
// Bitmap files from images, through the platform's writer, with a check that each file
// keeps the colour format the picture was made for.
#include <cstdint>
#include <vector>

#include "qvbuttons/platform/graphics/Dib.h"

using namespace qv;

namespace art {

// Throws when the writer had to fall back to another format (a pixel missing from the
// palette), so that a slip in a picture never silently changes a committed file's format.
std::vector<std::uint8_t> EncodeBitmap(const dib::Image& image);

// Gives an image of 8 bits per pixel a 256-entry palette of the colours it uses, in the
// order they first appear from the top-left, padded with black. Throws when it uses more.
void AttachUsedColours(dib::Image& image);

}  // namespace art
