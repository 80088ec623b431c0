/*
 * Gives single-bordered controls equal insets on all four sides, and lays out and repaints again
 * after a border change.
 */
#include "platform/BorderStyle.h"

#include "platform/WindowSystem.h"

TRect BorderInsets(TBorderStyle style) {
  if (style != TBorderStyle::bsSingle) return {};
  return {kSunkenEdgeWidth, kSunkenEdgeWidth, kSunkenEdgeWidth, kSunkenEdgeWidth};
}

void BorderChanged(TWinControl* control) {
  TWindowSystem::Instance().LayoutChanged();
  control->Realign();
  control->InvalidateFrame();
}
