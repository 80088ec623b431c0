#pragma once
// A light blue sky with soft white clouds, as a texture that tiles without seams.
#include "qvbuttons/platform/graphics/Dib.h"

using namespace qv;

namespace art {

// An 8-bit square texture of the given size; the size must be a multiple of 48.
dib::Image MakeCloudTexture(int size);

}  // namespace art
