/*
 * Looks up, lists and sets palettes through the platform; the list follows the kinds' numeric
 * order, from 0 to kPaletteKindCount - 1, with bars only between names.
 */
#include "tools/common/PaletteOption.h"

#include "qvbuttons/platform/windows/Appearance.h"

namespace qvtools {

std::optional<qv::TPaletteKind> PaletteNamed(std::string_view name) {
  return qv::PaletteFromName(name);
}

std::string PaletteChoices() {
  std::string text;
  for (int i = 0; i < qv::kPaletteKindCount; ++i) {
    if (i) text += '|';
    text += qv::PaletteName(static_cast<qv::TPaletteKind>(i));
  }
  return text;
}

void UsePalette(qv::TPaletteKind kind) { qv::FixPalette(kind); }

}  // namespace qvtools
