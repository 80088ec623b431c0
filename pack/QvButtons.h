#pragma once
// The rendering core both pack controls share: their enumerations, the colour presets behind
// ColorStyle, and the face painter PaintButton with its helpers. The painter is a set of free
// routines without state of their own: every call draws from its inputs alone (a control may
// lend it a layout cache, which changes no pixel). The unit also offers the fade
// ticker (pack/QvFade.h), so a control includes this one header for all of it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qvbuttons/pack/QvFade.h"
#include "qvbuttons/platform/Types.h"
#include "qvbuttons/platform/graphics/Graphics.h"

namespace qv {

// ---------------------------------------------------------------------------------------------
// Enumerations. Ordinals are part of the contract between the controls and the painter, and the
// member names are what form descriptions store.

enum class TQvColorStyle : std::uint8_t {
  qcsCustom,
  qcsGold,
  qcsChrome,
  qcsBlue,
  qcsRed,
  qcsUltraFlat1,
  qcsUltraFlat2,
  qcsUltraFlatXP,
  qcsAqua
};
QV_ENUM_NAMES(TQvColorStyle, "qcsCustom", "qcsGold", "qcsChrome", "qcsBlue", "qcsRed",
              "qcsUltraFlat1", "qcsUltraFlat2", "qcsUltraFlatXP", "qcsAqua");

enum class TQvButtonStyle : std::uint8_t { bsNormal, bsEncarta, bsModern, bsOld, bsShape };
QV_ENUM_NAMES(TQvButtonStyle, "bsNormal", "bsEncarta", "bsModern", "bsOld", "bsShape");

// The speed button publishes its own style type with the same members; the painter takes the
// focusable button's type, converted member for member by ordinal.
enum class TQvSpeedButtonStyle : std::uint8_t { bsNormal, bsEncarta, bsModern, bsOld, bsShape };
QV_ENUM_NAMES(TQvSpeedButtonStyle, "bsNormal", "bsEncarta", "bsModern", "bsOld", "bsShape");

enum class TQvButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
QV_ENUM_NAMES(TQvButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom");

enum class TQvSpeedButtonLayout : std::uint8_t {
  blGlyphLeft,
  blGlyphRight,
  blGlyphTop,
  blGlyphBottom
};
QV_ENUM_NAMES(TQvSpeedButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom");

enum class TQvButtonKind : std::uint8_t {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};
QV_ENUM_NAMES(TQvButtonKind, "bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose",
              "bkAbort", "bkRetry", "bkIgnore", "bkAll");

constexpr TQvButtonStyle PainterStyle(TQvSpeedButtonStyle s) {
  return static_cast<TQvButtonStyle>(static_cast<std::uint8_t>(s));
}
constexpr TQvButtonLayout PainterLayout(TQvSpeedButtonLayout l) {
  return static_cast<TQvButtonLayout>(static_cast<std::uint8_t>(l));
}

// ---------------------------------------------------------------------------------------------
// Colour presets.

struct TQvColorPreset {
  TColor Color;
  TColor LightColor;
  TColor ShadowColor;
  TColor ColorWhenDown;
  TColor HotTrackColor;
  bool Flat;
  bool Modern;  // the preset asks for the bsModern face (otherwise bsNormal)
};

// The preset of each colour style; qcsCustom has none.
const std::optional<TQvColorPreset>& ColorPreset(TQvColorStyle style);

// Writes the preset of Style into all seven outputs; for qcsCustom it writes nothing, so every
// output keeps the value it had.
void GetColorStyleSettings(TQvColorStyle Style, TColor& Color, TColor& LightColor,
                           TColor& ShadowColor, TColor& ColorWhenDown, TColor& HotTrackColor,
                           bool& Flat, bool& Modern);

// ---------------------------------------------------------------------------------------------
// Colour helpers of the painter.

// The blend of Color toward HotTrackColor at FadeStep eighths, each channel truncated.
TColor FadeColor(TColor Color, TColor HotTrackColor, int FadeStep);

// Fills Left..Right x Top..Bottom (right and bottom exclusive) with a vertical gradient of 32
// bands from FromColor to ToColor. The pen style is restored; the brush keeps the last band.
void DrawGradient(TCanvas* Canvas, TColor FromColor, TColor ToColor, int Left, int Top, int Right,
                  int Bottom);

// Draws the CellWidth x CellHeight part of Glyph at (CellX, CellY) onto the canvas at (X, Y),
// leaving out the cell's lower-left colour, or the strip's own fixed transparent colour.
void DrawGlyphCell(TCanvas* Canvas, const TBitmap& Glyph, int X, int Y, int CellX, int CellY,
                   int CellWidth, int CellHeight);
// The same where the program gave the strip drawn for larger scales too: on a canvas drawn at a
// scale above 1 the cell comes from the strip ScaledGlyphs chooses for it (its cells in the
// same places, their pixels the strip's size over Glyph's), still covering the CellWidth x
// CellHeight logical pixels at (X, Y); at 1, or with none given, from Glyph as above.
void DrawGlyphCell(TCanvas* Canvas, const TBitmap& Glyph, const TScaledBitmaps& ScaledGlyphs, int X,
                   int Y, int CellX, int CellY, int CellWidth, int CellHeight);

// ---------------------------------------------------------------------------------------------
// The face painter.

// Everything a face is drawn from, in the order the controls hand it over.
struct TQvFaceInputs {
  int Width = 0;
  int Height = 0;
  int FadeStep = 0;                // 8 = fully hot, 0 = not hot
  int NumGlyphs = 0;               // cells in the glyph strip
  const TBitmap* Glyph = nullptr;  // the strip; null draws as an empty bitmap
  bool Down = false;
  bool Hot = false;
  bool Transparent = false;
  bool Enabled = true;
  bool Flat = false;
  bool WordWrap = false;
  bool HasPopup = false;
  TQvButtonStyle Style = TQvButtonStyle::bsNormal;
  TColor Color = clBtnFace;
  TColor ColorWhenDown = clNone;
  TColor HotTrackColor = clNone;
  TColor LightColor = clWhite;
  TColor ShadowColor = clBlack;
  const TFont* Font = nullptr;  // null: the platform's default font
  TQvButtonLayout Layout = TQvButtonLayout::blGlyphLeft;
  std::string_view Caption;  // borrowed for the paint, like the glyph and the font
  TAlignment Alignment = TAlignment::taLeftJustify;
  // The strip drawn for larger scales where the program gave it (see DrawGlyphCell).
  const TScaledBitmaps* ScaledGlyphs = nullptr;
};

// The values derived from the inputs before anything is drawn.
struct TQvFaceState {
  bool Pressed = false;   // down and enabled: a disabled down button is drawn raised
  int ContentOffset = 0;  // 1 while pressed, except bsEncarta: the content sinks a pixel
  TColor FaceColor = clBlack;
};
TQvFaceState DeriveFaceState(const TQvFaceInputs& in);

// Where the content of a face goes, computed before it is drawn.
struct TQvFaceLayout {
  int GlyphHeight = 0;
  int CellWidth = 0;
  int CellX = 0;             // x of the chosen cell in the strip
  unsigned TextFormat = 0;   // DrawText format of the caption
  int TextLimit = 0;         // width available to the caption
  std::string_view Caption;  // the caption as fitted: a prefix of the input's
  int CaptionWidth = 0;      // measured: widest line
  int CaptionHeight = 0;     // measured: height of the wrapped text
  TRect CaptionRect;         // where DrawText draws the caption
  TPoint GlyphPos;           // canvas position of the glyph cell
  bool GlyphFirst = false;   // bsShape draws the glyph under the caption
  bool GreyCaption = false;  // disabled faces other than bsShape grey their caption
  bool HasMarker = false;
  TPoint MarkerPos;  // top-left of the drop-down marker
};

// Selects the caption font into the canvas (bold for a pressed bsEncarta face) and lays out
// glyph, caption and marker. Measures with the canvas; draws nothing.
TQvFaceLayout LayOutFace(TCanvas* Canvas, const TQvFaceInputs& in, const TQvFaceState& state);

// What LayOutFace measured for one control, kept between its paints: a fade repaints the
// same caption in the same place eight times with only its colours changing, and laying the
// caption out is most of a face's cost. Every lookup compares all that the layout reads (sizes,
// glyph strip, state, style, layout, alignment, wrapping, marker, caption, the caption font as
// selected and the canvas's measuring scale) with what the kept layout was made from, and
// measures again on any difference: a property setter need not tell it anything.
class TQvFaceLayoutCache {
 public:
  // Selects the caption font into the canvas, as LayOutFace does, and returns its layout.
  TQvFaceLayout LayOut(TCanvas* Canvas, const TQvFaceInputs& in, const TQvFaceState& state);
  // How many lookups measured (for tests and benches).
  long Measures() const { return measures_; }

 private:
  // Everything the layout reads; the texts point into the inputs while probing, into the
  // cache's own copies once kept.
  struct Key {
    int Width = 0, Height = 0, NumGlyphs = 0, GlyphWidth = 0, GlyphHeight = 0;
    bool Enabled = false, Hot = false, Pressed = false, WordWrap = false, HasPopup = false;
    int ContentOffset = 0;
    TQvButtonStyle Style{};
    TQvButtonLayout Layout{};
    TAlignment Alignment{};
    std::string_view Caption;
    std::string_view FontName;
    int FontHeight = 0;
    TFontStyles FontStyle;
    TFontQuality FontQuality{};
    TFontPitch FontPitch{};
    TFontCharset FontCharset = 0;
    TDeviceScale MeasureScale;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static Key Probe(TCanvas* canvas, const TQvFaceInputs& in, const TQvFaceState& state);

  bool valid_ = false;
  Key key_;
  std::string caption_, fontName_;  // what key_'s texts point at
  TQvFaceLayout layout_;            // its Caption is re-pointed at the inputs' caption
  long measures_ = 0;
};

// Draws one button face onto the canvas. The canvas's brush, pen and font are left as the
// painter set them. With a layout cache the caption is measured only when something it depends
// on changed since the cache's last paint; the pixels are the same either way.
void PaintButton(TCanvas* Canvas, const TQvFaceInputs& in, TQvFaceLayoutCache* layouts = nullptr);

// Whether PaintButton sets every pixel of its Width by Height: it does unless the face is
// transparent (the background is left alone) or bsModern (the rounded corners keep what the
// canvas held); a bsShape face is covered by its key colour either way. Where it does, a
// control may start the face on a bitmap whose pixels are undefined.
bool PaintButtonCoversFace(const TQvFaceInputs& in);

void PaintButton(TCanvas* Canvas, int Width, int Height, int FadeStep, int NumGlyphs,
                 const TBitmap* Glyph, bool Down, bool Hot, bool Transparent, bool Enabled,
                 bool Flat, bool WordWrap, bool HasPopup, TQvButtonStyle Style, TColor Color,
                 TColor ColorWhenDown, TColor HotTrackColor, TColor LightColor, TColor ShadowColor,
                 const TFont* Font, TQvButtonLayout Layout, std::string Caption,
                 TAlignment Alignment);

}  // namespace qv
