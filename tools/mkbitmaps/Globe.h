#pragma once
// The glyph strip of the "find" button: a globe under a magnifying glass in four cells of
// 16 x 16 (normal, disabled, down, hot), 24 bits per pixel on the button face colour.
#include "qvbuttons/platform/graphics/Dib.h"
#include "tools/mkbitmaps/PixelArt.h"

using namespace qv;

namespace art {

inline constexpr TColor kGlobeBackground = RGB(212, 208, 200);

// `parts` maps each pixel to what it shows (see art/globe.txt); `tick` marks the tick that
// the down cell carries over the globe.
dib::Image MakeGlobeStrip(const IndexedPicture& parts, const IndexedPicture& tick);

}  // namespace art
