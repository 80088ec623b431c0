/*
 * Works out a border style's client-area insets, two pixels a side or none, and refreshes the
 * layout before repainting after a change.
 */
#include "qvbuttons/platform/controls/BorderStyle.h"

#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

TRect BorderInsets(TBorderStyle style) {
  if (style != TBorderStyle::bsSingle) return {};
  return {kSunkenEdgeWidth, kSunkenEdgeWidth, kSunkenEdgeWidth, kSunkenEdgeWidth};
}

void BorderChanged(TWinControl* control) {
  TWindowSystem::Instance().LayoutChanged();
  control->Realign();
  control->InvalidateFrame();
}

}  // namespace qv
