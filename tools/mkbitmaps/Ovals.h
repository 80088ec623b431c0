#pragma once
// The glyph strips of the shaped buttons: four white ovals side by side, one per button
// state (normal, disabled, down, hot), each filling its cell on a see-through colour that
// no oval pixel shares, so that the buttons take the shape of the oval.
#include "qvbuttons/platform/graphics/Dib.h"

using namespace qv;

namespace art {

inline constexpr TColor kOvalBackground = RGB(252, 2, 252);

// An 8-bit strip of four cells of cellWidth x height.
dib::Image MakeOvalStrip(int cellWidth, int height);

}  // namespace art
