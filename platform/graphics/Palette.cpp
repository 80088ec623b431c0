#include "qvbuttons/platform/graphics/Palette.h"

#include <cmath>

#include "qvbuttons/platform/graphics/Graphics.h"

namespace qv {

namespace {

// The classic desktop scheme, by system colour index.
constexpr auto kClassic = std::to_array<TColor>({
    RGB(212, 208, 200),  // clScrollBar
    RGB(58, 110, 165),   // clBackground
    RGB(10, 36, 106),    // clActiveCaption
    RGB(128, 128, 128),  // clInactiveCaption
    RGB(212, 208, 200),  // clMenu
    RGB(255, 255, 255),  // clWindow
    RGB(0, 0, 0),        // clWindowFrame
    RGB(0, 0, 0),        // clMenuText
    RGB(0, 0, 0),        // clWindowText
    RGB(255, 255, 255),  // clCaptionText
    RGB(212, 208, 200),  // clActiveBorder
    RGB(212, 208, 200),  // clInactiveBorder
    RGB(128, 128, 128),  // clAppWorkSpace
    RGB(10, 36, 106),    // clHighlight
    RGB(255, 255, 255),  // clHighlightText
    RGB(212, 208, 200),  // clBtnFace
    RGB(128, 128, 128),  // clBtnShadow
    RGB(128, 128, 128),  // clGrayText
    RGB(0, 0, 0),        // clBtnText
    RGB(212, 208, 200),  // clInactiveCaptionText
    RGB(255, 255, 255),  // clBtnHighlight
    RGB(64, 64, 64),     // cl3DDkShadow
    RGB(212, 208, 200),  // cl3DLight
    RGB(0, 0, 0),        // clInfoText
    RGB(255, 255, 225),  // clInfoBk
});
static_assert(kClassic.size() == kSystemColorCount);

// Dark greys with light text. The bevels keep their sense: the highlight is lighter than the
// face and the shadows darker, so raised and sunken parts read as they do in the light scheme.
constexpr auto kDark = std::to_array<TColor>({
    RGB(62, 62, 62),     // clScrollBar
    RGB(32, 32, 32),     // clBackground
    RGB(32, 60, 100),    // clActiveCaption
    RGB(45, 45, 45),     // clInactiveCaption
    RGB(43, 43, 43),     // clMenu
    RGB(30, 30, 30),     // clWindow
    RGB(120, 120, 120),  // clWindowFrame
    RGB(240, 240, 240),  // clMenuText
    RGB(240, 240, 240),  // clWindowText
    RGB(255, 255, 255),  // clCaptionText
    RGB(43, 43, 43),     // clActiveBorder
    RGB(43, 43, 43),     // clInactiveBorder
    RGB(37, 37, 37),     // clAppWorkSpace
    RGB(0, 90, 158),     // clHighlight
    RGB(255, 255, 255),  // clHighlightText
    RGB(51, 51, 51),     // clBtnFace
    RGB(28, 28, 28),     // clBtnShadow
    RGB(160, 160, 160),  // clGrayText
    RGB(240, 240, 240),  // clBtnText
    RGB(170, 170, 170),  // clInactiveCaptionText
    RGB(100, 100, 100),  // clBtnHighlight
    RGB(12, 12, 12),     // cl3DDkShadow
    RGB(72, 72, 72),     // cl3DLight
    RGB(240, 240, 240),  // clInfoText
    RGB(48, 48, 40),     // clInfoBk
});
static_assert(kDark.size() == kSystemColorCount);

// White on black, selections in cyan with black text, disabled text in green: every text and
// background pair at least 7:1, and every edge white so that frames stand out from faces.
constexpr auto kHighContrast = std::to_array<TColor>({
    RGB(0, 0, 0),        // clScrollBar
    RGB(0, 0, 0),        // clBackground
    RGB(0, 0, 160),      // clActiveCaption
    RGB(0, 0, 0),        // clInactiveCaption
    RGB(0, 0, 0),        // clMenu
    RGB(0, 0, 0),        // clWindow
    RGB(255, 255, 255),  // clWindowFrame
    RGB(255, 255, 255),  // clMenuText
    RGB(255, 255, 255),  // clWindowText
    RGB(255, 255, 255),  // clCaptionText
    RGB(255, 255, 255),  // clActiveBorder
    RGB(255, 255, 255),  // clInactiveBorder
    RGB(0, 0, 0),        // clAppWorkSpace
    RGB(26, 235, 255),   // clHighlight
    RGB(0, 0, 0),        // clHighlightText
    RGB(0, 0, 0),        // clBtnFace
    RGB(255, 255, 255),  // clBtnShadow
    RGB(63, 242, 63),    // clGrayText
    RGB(255, 255, 255),  // clBtnText
    RGB(63, 242, 63),    // clInactiveCaptionText
    RGB(255, 255, 255),  // clBtnHighlight
    RGB(255, 255, 255),  // cl3DDkShadow
    RGB(255, 255, 255),  // cl3DLight
    RGB(255, 255, 255),  // clInfoText
    RGB(0, 0, 0),        // clInfoBk
});
static_assert(kHighContrast.size() == kSystemColorCount);

struct TPaletteEntry {
  const TSystemColors* Colors;
  std::string_view Name;
};
constexpr std::array<TPaletteEntry, kPaletteKindCount> kPalettes = {{
    {&kClassic, "classic"},
    {&kDark, "dark"},
    {&kHighContrast, "high-contrast"},
}};
static_assert(kPalettes.size() == kPaletteKindCount);

constexpr auto kTextPairs = std::to_array<TTextColorPair>({
    {clWindowText, clWindow, false},
    {clBtnText, clBtnFace, false},
    {clHighlightText, clHighlight, false},
    {clCaptionText, clActiveCaption, false},
    {clMenuText, clMenu, false},
    {clInfoText, clInfoBk, false},
    {clGrayText, clBtnFace, true},
    {clGrayText, clWindow, true},
    {clInactiveCaptionText, clInactiveCaption, true},
});

TPaletteKind current = TPaletteKind::Classic;

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor c) {
  const TColor rgb = ColorToRGB(c);
  return 0.2126 * Linear(GetRValue(rgb)) + 0.7152 * Linear(GetGValue(rgb)) +
         0.0722 * Linear(GetBValue(rgb));
}

}  // namespace

const TSystemColors& PaletteColors(TPaletteKind kind) {
  return *kPalettes.at(static_cast<std::size_t>(kind)).Colors;
}

std::string_view PaletteName(TPaletteKind kind) {
  return kPalettes.at(static_cast<std::size_t>(kind)).Name;
}

std::optional<TPaletteKind> PaletteFromName(std::string_view name) {
  for (std::size_t i = 0; i < kPalettes.size(); ++i)
    if (kPalettes[i].Name == name) return static_cast<TPaletteKind>(i);
  return std::nullopt;
}

TPaletteKind CurrentPalette() { return current; }
void SetCurrentPalette(TPaletteKind kind) { current = kind; }

double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::span<const TTextColorPair> TextColorPairs() { return kTextPairs; }

void ForceFontColor(TCanvas* c, TColor role) {
  if (ForcedColors()) c->Font()->SetColor(role);
}

}  // namespace qv
