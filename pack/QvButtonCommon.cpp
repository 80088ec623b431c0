/*
 * Stateless helpers that write glyph, colours and font straight into the caller's objects; only
 * the face colour goes through a control's setter.
 */
#include "qvbuttons/pack/QvButtonCommon.h"

#include "qvbuttons/platform/Forms.h"

namespace qv {

void QvAssignGlyph(TBitmap& Glyph, int& NumGlyphs, const TBitmap* Source) {
  if (!Source) {
    Glyph.SetHeight(0);
    NumGlyphs = 0;
    return;
  }
  Glyph.Assign(Source);
  // Integer division drops a partial cell: a 50 by 16 strip gives 3, and one narrower than it is
  // high gives 0.
  NumGlyphs = Source->Height() != 0 ? Source->Width() / Source->Height() : 0;
}

std::optional<bool> QvApplyColorPreset(TControl& Button, TQvColorStyle Style,
                                       TQvPresetFields Fields) {
  if (Style == TQvColorStyle::qcsCustom) return std::nullopt;
  TColor color = Button.Color();
  bool modern = false;
  GetColorStyleSettings(Style, color, Fields.LightColor, Fields.ShadowColor, Fields.ColorWhenDown,
                        Fields.HotTrackColor, Fields.Flat, modern);
  Button.SetColor(color);
  return modern;
}

void QvTakeOwnerFormFont(TFont& HotTrackFont, TComponent* Owner) {
  if (Owner && Owner->Is<TForm>()) HotTrackFont.Assign(static_cast<TForm*>(Owner)->Font());
}

bool QvHasParentWindow(const TControl& Control) {
  // The walk starts at the parent, so a top-level control without a parent yields false.
  const TWinControl* w = Control.Parent();
  while (w && !w->IsTopLevel()) w = w->Parent();
  return w != nullptr;
}

}  // namespace qv
