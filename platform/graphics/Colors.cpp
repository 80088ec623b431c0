/*
 * Turns symbolic colours into concrete ones, and translates colours and font character sets to and
 * from the identifiers used in form descriptions. Both translations scan a fixed table from the
 * top: going to a name compares values exactly, going from a name ignores case. Resolving a colour
 * reads the current palette at each call, so its answer can change after a palette switch. The
 * screen's colour depth is also kept here, apart from the depth that a canvas reports for itself.
 */
#include <array>
#include <cctype>

#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Palette.h"

namespace qv {

namespace {

struct ColorName {
  TColor Color;
  std::string_view Name;
};
// ColorIdents returns the names in this order. The names are string literals, so the views handed
// out stay valid for the whole run.
constexpr auto kColorNames = std::to_array<ColorName>({
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
});

struct CharsetName {
  TFontCharset Charset;
  std::string_view Name;
};
constexpr auto kCharsetNames = std::to_array<CharsetName>({
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
});

// Identifiers in form descriptions are matched without regard to case, as their reader does.
bool SameIdent(std::string_view a, std::string_view b) {
  // With equal lengths settled here, the loop can index both strings by the same i.
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative values, which a plain char above 127 can
  // be.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// One value shared by the whole process, 32 until SetScreenBitsPerPixel replaces it.
int screenBitsPerPixel = 32;

}  // namespace

TColor ResolveSpecialColor(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  const TSystemColors& kSystemColors = PaletteColors(CurrentPalette());
  // clNone and clDefault are settled before the flag test, so neither is ever looked up as a
  // system colour index.
  if (c == clNone) return clBlack;
  if (c == clDefault) return kSystemColors[static_cast<std::uint32_t>(clWindow) & 0xFF];
  if (v & kSystemColorFlag) {
    // An index the scheme does not know has no colour; black, as the system answers.
    const std::uint32_t index = v & 0xFF;
    return index < kSystemColors.size() ? kSystemColors[index] : clBlack;
  }
  // An explicit colour keeps its low 24 bits; whatever stood in the top byte is dropped.
  return MakeColor(v & 0x00FFFFFF);
}

// Looks for the exact value without resolving it, so a system colour gives its own name and not
// that of the colour it currently shows. A colour without a name gives an empty view.
std::string_view ColorToIdent(TColor c) {
  for (const ColorName& n : kColorNames)
    if (n.Color == c) return n.Name;
  return {};
}

// "CLRED" and "clRed" both give clRed; an unknown name gives nullopt, which stays distinct from
// black.
std::optional<TColor> IdentToColor(std::string_view ident) {
  for (const ColorName& n : kColorNames)
    if (SameIdent(n.Name, ident)) return n.Color;
  return std::nullopt;
}

std::vector<std::string_view> ColorIdents() {
  std::vector<std::string_view> names;
  for (const ColorName& n : kColorNames) names.push_back(n.Name);
  return names;
}

// An empty view means the character set has no row in the table.
std::string_view CharsetToIdent(TFontCharset c) {
  for (const CharsetName& n : kCharsetNames)
    if (n.Charset == c) return n.Name;
  return {};
}

std::optional<TFontCharset> IdentToCharset(std::string_view ident) {
  for (const CharsetName& n : kCharsetNames)
    if (SameIdent(n.Name, ident)) return n.Charset;
  return std::nullopt;
}

int ScreenBitsPerPixel() { return screenBitsPerPixel; }
void SetScreenBitsPerPixel(int bits) { screenBitsPerPixel = bits; }

// Answers only BITSPIXEL, and only for a canvas that exists; a null canvas or another index gives
// 0.
int GetDeviceCaps(const TCanvas* canvas, int index) {
  return index == BITSPIXEL && canvas ? canvas->BitsPerPixel() : 0;
}

}  // namespace qv
