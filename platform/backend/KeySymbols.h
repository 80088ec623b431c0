#pragma once
// The platform's virtual key for a key symbol. X11 and xkbcommon number key symbols alike, so
// both real windows name keys through this one table.
#include <cstdint>

namespace qv {

// The virtual key of a key from its symbol on the first level (unshifted): letters, digits,
// F1-F12, the editing and movement keys (the keypad's too) and the modifiers; 0 for a key the
// platform has no name for.
int VirtualKeyOfSymbol(std::uint32_t symbol);

}  // namespace qv
