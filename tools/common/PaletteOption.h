#pragma once
// --palette NAME, taken by the tools that draw: the palette system colours resolve through,
// high contrast forcing colours as on a desktop that asks for it.
#include <optional>
#include <string>
#include <string_view>

#include "qvbuttons/platform/graphics/Palette.h"

namespace qvtools {

std::optional<qv::TPaletteKind> PaletteNamed(std::string_view name);
// "classic|dark|high-contrast", for usage texts and messages.
std::string PaletteChoices();
// Draws in kind from now on, whatever the desktop or the environment says.
void UsePalette(qv::TPaletteKind kind);

}  // namespace qvtools
