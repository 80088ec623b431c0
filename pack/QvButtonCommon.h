#pragma once
// What the two pack buttons do alike: the glyph write with its cell count, the colour preset
// write, the hot-track font taken from an owner form, and the test for a window above the
// button. Each button keeps its own repaint after these, and its own style type, so where the
// buttons differ on purpose the difference stays in the button's own code.
#include <optional>

#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

// The colour fields a preset writes directly, without the setters' own repaints.
struct TQvPresetFields {
  TColor& LightColor;
  TColor& ShadowColor;
  TColor& ColorWhenDown;
  TColor& HotTrackColor;
  bool& Flat;
};

// Copies Source into Glyph and sets NumGlyphs to its number of square cells; a null source
// empties the glyph and a strip of no height has no cells. Does not repaint.
void QvAssignGlyph(TBitmap& Glyph, int& NumGlyphs, const TBitmap* Source);

// Writes the preset of Style into the fields and the face colour through Button's Color,
// which turns ParentColor off when it changes. Returns whether the preset asks for the
// bsModern face, or nothing for qcsCustom, which writes nothing. Does not repaint.
std::optional<bool> QvApplyColorPreset(TControl& Button, TQvColorStyle Style,
                                       TQvPresetFields Fields);

// The same, and the button's own style field becomes bsModern or bsNormal as the preset asks,
// written directly. Returns whether a preset was applied, so the caller can repaint.
template <class TStyle>
bool QvApplyColorPreset(TControl& Button, TQvColorStyle Style, TQvPresetFields Fields,
                        TStyle& ButtonStyle) {
  const std::optional<bool> modern = QvApplyColorPreset(Button, Style, Fields);
  if (!modern) return false;
  ButtonStyle = *modern ? TStyle::bsModern : TStyle::bsNormal;
  return true;
}

// A button made by a form starts with the form's font as its hot-track font.
void QvTakeOwnerFormFont(TFont& HotTrackFont, TComponent* Owner);

// Whether a top-level window sits above the control: something to draw on and to ask for its
// colour depth.
bool QvHasParentWindow(const TControl& Control);

}  // namespace qv
