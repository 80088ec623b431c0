#include "qvbuttons/pack/QvButtons.h"

#include <algorithm>

namespace qv {

namespace {

constexpr TColor kGold = MakeColor(0x0000C0C0);
constexpr TColor kGoldHot = MakeColor(0x0000DFDF);
constexpr TColor kBlueFace = MakeColor(0x00FF8000);
constexpr TColor kRedLight = MakeColor(0x00C0C0FF);
constexpr TColor kRedShadow = MakeColor(0x000000C0);
constexpr TColor kBlueGrey = MakeColor(0x00B59284);
// UltraFlatXP's shadow and pressed colour are one step redder than its light colour.
constexpr TColor kBlueGreyXP = MakeColor(0x00B59285);
constexpr TColor kFlat1Hot = MakeColor(0x00DED3D6);
constexpr TColor kFlat2Down = MakeColor(0x0024DABC);
constexpr TColor kFlat2Hot = MakeColor(0x008CF6E4);
constexpr TColor kXPFace = MakeColor(0x00D1D8DB);
constexpr TColor kXPHot = MakeColor(0x00D2BDB6);
constexpr TColor kAquaFace = MakeColor(0x00ECCE94);
constexpr TColor kAquaLight = MakeColor(0x00FCE6D4);

using Preset = std::optional<TQvColorPreset>;

// Color, LightColor, ShadowColor, ColorWhenDown, HotTrackColor, Flat, Modern.
constexpr std::array<Preset, 9> kColorPresets = {
    Preset{},  // qcsCustom
    Preset{{kGold, clYellow, clOlive, clNone, kGoldHot, false, true}},
    Preset{{clSilver, clWhite, clGray, clNone, clNone, false, true}},
    Preset{{kBlueFace, clAqua, clBlue, clNone, clNone, false, true}},
    Preset{{clRed, kRedLight, kRedShadow, clNone, clNone, false, true}},
    Preset{{clBtnFace, kBlueGrey, kBlueGrey, kBlueGrey, kFlat1Hot, true, false}},
    Preset{{clBtnFace, clBlack, clBlack, kFlat2Down, kFlat2Hot, true, false}},
    Preset{{kXPFace, kBlueGrey, kBlueGreyXP, kBlueGreyXP, kXPHot, true, false}},
    Preset{{kAquaFace, kAquaLight, clBlack, clNone, clNone, false, true}},
};
static_assert(kColorPresets.size() == EnumNames<TQvColorStyle>::kNames.size());

// A channel computed in floating point becomes a byte by truncation toward zero. A fade step
// outside 0..8 can push it past the byte's range; it then wraps as a byte conversion does
// instead of being undefined (64 bits hold any channel an int fade step can produce).
std::uint8_t TruncToByte(double channel) {
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(channel));
}

}  // namespace

const std::optional<TQvColorPreset>& ColorPreset(TQvColorStyle style) {
  return kColorPresets.at(static_cast<std::size_t>(style));
}

void GetColorStyleSettings(TQvColorStyle Style, TColor& Color, TColor& LightColor,
                           TColor& ShadowColor, TColor& ColorWhenDown, TColor& HotTrackColor,
                           bool& Flat, bool& Modern) {
  const auto& preset = ColorPreset(Style);
  if (!preset) return;
  Color = preset->Color;
  LightColor = preset->LightColor;
  ShadowColor = preset->ShadowColor;
  ColorWhenDown = preset->ColorWhenDown;
  HotTrackColor = preset->HotTrackColor;
  Flat = preset->Flat;
  Modern = preset->Modern;
}

TColor FadeColor(TColor Color, TColor HotTrackColor, int FadeStep) {
  const TColor from = ColorToRGB(Color);
  const TColor to = ColorToRGB(HotTrackColor);
  const double t = FadeStep / 8.0;
  const double u = 1.0 - t;
  auto blend = [&](std::uint8_t a, std::uint8_t b) { return TruncToByte(a * u + b * t); };
  return RGB(blend(GetRValue(from), GetRValue(to)), blend(GetGValue(from), GetGValue(to)),
             blend(GetBValue(from), GetBValue(to)));
}

// Bands overlap when the span is shorter than 32 rows, and a later band paints over an earlier
// one. Each band is therefore filled only from its own start to the next band's start (or the
// bottom), which leaves exactly the pixels the overlapping fills would leave, each written once:
// band starts never decrease and no band ends before the next one starts.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Left, int Top, int Right,
                  int Bottom) {
  constexpr int kSteps = 31;  // 32 bands, 31 increments between them
  const TPenStyle savedPenStyle = Canvas->Pen()->Style();
  Canvas->Pen()->SetStyle(TPenStyle::psClear);

  const TColor from = ColorToRGB(FromColor);
  const TColor to = ColorToRGB(ToColor);
  const int span = Bottom - Top;
  const int bandHeight = span / kSteps + 1;
  auto bandTop = [&](int band) { return Top + band * span / kSteps; };
  // The band colours come from running sums, as the rounding of the last band depends on them.
  double r = GetRValue(from), g = GetGValue(from), b = GetBValue(from);
  const double dr = (GetRValue(to) - r) / double(kSteps);
  const double dg = (GetGValue(to) - g) / double(kSteps);
  const double db = (GetBValue(to) - b) / double(kSteps);
  for (int band = 0; band <= kSteps; ++band) {
    const int top = bandTop(band);
    int bottom = std::min(top + bandHeight, Bottom);
    if (band < kSteps) bottom = std::min(bottom, bandTop(band + 1));
    // The brush ends with the last band's colour, as if every band had been filled.
    if (top < bottom || band == kSteps)
      Canvas->Brush()->SetColor(RGB(TruncToByte(r), TruncToByte(g), TruncToByte(b)));
    if (top < bottom) Canvas->FillRect({Left, top, Right, bottom});
    r += dr;
    g += dg;
    b += db;
  }
  Canvas->Pen()->SetStyle(savedPenStyle);
}

}  // namespace qv
