#pragma once
// The palettes system colours resolve through: the classic light scheme, a dark one and a high
// contrast one, each a table indexed by the system colour's index. One of them is current; the
// desktop settings (Appearance.h) choose it in programs with windows, tools choose it by name.
//
// The high-contrast palette also forces colours: while it is current, a control draws every
// colour of its own (its Color, its font's colour, a preset's or a stored $00BBGGRR) as the
// system colour of the part it paints (ForcedColor), and only pictures and glyphs keep theirs.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "qvbuttons/platform/Types.h"

namespace qv {

enum class TPaletteKind : std::uint8_t { Classic, Dark, HighContrast };
inline constexpr int kPaletteKindCount = 3;

using TSystemColors = std::array<TColor, kSystemColorCount>;
const TSystemColors& PaletteColors(TPaletteKind kind);

// "classic", "dark", "high-contrast": the names the tools and the environment take.
std::string_view PaletteName(TPaletteKind kind);
std::optional<TPaletteKind> PaletteFromName(std::string_view name);

// The palette system colours resolve through. Main thread only, as painting is.
TPaletteKind CurrentPalette();
void SetCurrentPalette(TPaletteKind kind);

// Whether a control's own colours give way to the system colours of their parts.
inline bool ForcedColors() { return CurrentPalette() == TPaletteKind::HighContrast; }
// What a control draws with for a part whose system colour is role: its own colour, or the
// role while colours are forced.
inline TColor ForcedColor(TColor own, TColor role) { return ForcedColors() ? role : own; }

// The contrast ratio of two colours (1 to 21) by their relative luminance in sRGB, as
// accessibility guidelines measure legibility; system colours resolve first.
double ContrastRatio(TColor a, TColor b);

// The pairs of system colours that are drawn as text on a background. An inactive pair (the
// grey of disabled text, an inactive caption) is exempt from legibility rules for the classic
// scheme, which stays as it always was, but held to them by the other palettes.
struct TTextColorPair {
  TColor Text;
  TColor Background;
  bool Inactive;
};
std::span<const TTextColorPair> TextColorPairs();

}  // namespace qv
