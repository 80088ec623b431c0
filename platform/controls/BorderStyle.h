#pragma once
// The border a bordered stock control (panel, memo) draws around its client area.
#include <cstdint>

#include "qvbuttons/platform/Types.h"

namespace qv {

class TWinControl;

// bsSingle is the two-pixel sunken edge, drawn outside the client area.
enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };
QV_ENUM_NAMES(TBorderStyle, "bsNone", "bsSingle");

inline constexpr int kSunkenEdgeWidth = 2;

// The insets a border style gives the client area.
TRect BorderInsets(TBorderStyle style);

// After a control's border changed: its client area moved, so the window tree learns the new
// layout, the children are aligned again and the whole control, border included, repaints.
void BorderChanged(TWinControl* control);

}  // namespace qv
