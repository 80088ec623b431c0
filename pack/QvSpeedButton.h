#pragma once
// TQvSpeedButton: the pack's windowless button. It draws on its parent's surface through the
// shared face painter, presses and latches with the mouse, forms exclusive groups with the
// buttons of the same GroupIndex on the same parent, tracks the pointer with a hot colour that
// can fade back slowly, answers its accelerator and opens its popup menu on a click. It never
// takes the keyboard focus.
//
// Repainting after a property write follows one rule: a transparent button invalidates (so
// the parent repaints beneath it first), an opaque one paints itself at once. The rule never
// compares with the old value, so writing the value a property already holds paints again.
// Glyph, Style, Caption and NumGlyphs always invalidate instead.
#include <memory>
#include <string>

#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

// Events: OnMouseEnter and OnMouseExit are the button's own; OnClick, OnDblClick, OnMouseDown,
// OnMouseMove and OnMouseUp are TControl's, inherited and published (a click of the mouse, of
// the accelerator or of a reader through the accessibility bus runs OnClick, after the popup
// menu when there is one). The glyph is a TBitmap: load it from a bitmap file, a PNG through
// TPngImage (Glyph()->Assign), or a resource (Glyph()->LoadFromResourceName).
class TQvSpeedButton : public TGraphicControl {
  QV_DECLARE_CLASS(TQvSpeedButton, TGraphicControl)

 public:
  explicit TQvSpeedButton(TComponent* owner);
  ~TQvSpeedButton() override;

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v) { allowAllUp_ = v; }
  // The control text; writing it invalidates whatever Transparent says.
  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& v);
  TColor ColorWhenDown() const { return colorWhenDown_; }
  void SetColorWhenDown(TColor v);
  // Always qcsCustom: writing a preset applies its colours, Flat and Style, and is then
  // forgotten, so a stored form keeps the preset only through the properties it wrote.
  TQvColorStyle ColorStyle() const { return TQvColorStyle::qcsCustom; }
  void SetColorStyle(TQvColorStyle v);
  bool Down() const { return down_; }
  // An unchanged value does nothing. Otherwise a grouped button first raises the other down
  // members of its group (same parent, same GroupIndex), then takes the value and repaints.
  void SetDown(bool v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  // Owned; never null. Writing copies the given bitmap (null empties the glyph) and sets
  // NumGlyphs to its number of square cells.
  TBitmap* Glyph() const { return glyph_.get(); }
  void SetGlyph(const TBitmap* v);
  // The glyph strip drawn for a larger scale (2: twice the pixels each way), its cells where
  // Glyph has them. A window drawn at a scale above 1 takes the strip given for the smallest
  // scale at or above its own, scaled down, else the one for the largest, scaled up; at 1, or
  // with none given, Glyph is drawn as ever. Writing copies the bitmap (null removes the strip
  // for that scale) and invalidates; a scale must be above 1 and at most 10
  // (EInvalidOperation). Glyph and these strips are written apart, and form descriptions do
  // not store the strips: a program gives them in code, after the form is read.
  const TBitmap* ScaledGlyph(double Scale) const { return scaledGlyphs_.Bitmap(Scale); }
  void SetScaledGlyph(double Scale, const TBitmap* Value);
  int GroupIndex() const { return groupIndex_; }
  // Releases no other button, even when this one and another member are both down.
  void SetGroupIndex(int v);
  TColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(TColor v) { hotTrackColor_ = v; }
  // Owned; never null. Writing copies the given font's attributes and does not repaint.
  TFont* HotTrackFont() const { return hotTrackFont_.get(); }
  void SetHotTrackFont(const TFont* v);
  TQvSpeedButtonLayout Layout() const { return layout_; }
  void SetLayout(TQvSpeedButtonLayout v);
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor v);
  // Computed when a glyph is written but kept apart from it: a value written later stands.
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor v);
  // SlowDecease: when the pointer leaves, the hot-track colour fades back to the normal face
  // colour in kFadeSteps (8) steps, one per tick of the button's ticker (kFadeTickMs, 30 ms,
  // plus the main thread's time for the tick: about a quarter of a second in all), instead of
  // at once. Entering always shows the full hot colour at once; a fade still under way when
  // the pointer comes back goes on from there, so the face then fades with the pointer inside.
  // False by default; a change takes effect at the next leave.
  bool SlowDecease() const { return slowDecease_; }
  void SetSlowDecease(bool v) { slowDecease_ = v; }
  TQvSpeedButtonStyle Style() const { return style_; }
  // bsModern is refused (bsNormal instead) at run time on a display of 8 bits per pixel or
  // less; an accepted bsModern centres the caption.
  void SetStyle(TQvSpeedButtonStyle v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  bool UseHotTrackFont() const { return useHotTrackFont_; }
  void SetUseHotTrackFont(bool v) { useHotTrackFont_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);

  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;

  // The hot state: set when the pointer enters the enabled, visible button, cleared when it
  // leaves. FadeStep runs from 8 on entry down to 0 (at once, or tick by tick).
  bool MouseInside() const { return hot_->MouseInside(); }
  int FadeStep() const { return hot_->FadeStep(); }
  TQvButtonThread* Ticker() const { return hot_->Ticker(); }

  // The tick handler of the ticker: one step of the slow fade, on the main thread.
  void FadeTick(TObject* Sender);

  // Draws the face now through an off-screen bitmap of the button's size. Draws nothing while
  // loading, while invisible outside design time, or before the button sits in a window.
  void Paint() override;
  // What Paint hands to the painter, read from the button's current state.
  TQvFaceInputs FaceInputs() const;

  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& message) override;

  // What a reader sees (accessibility/AccessibleTree.h): a grouped button is a toggle button,
  // checked while down; one alone is a push button, pressed while down.
  TAccRole AccessibleRole() const override;
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }
  void AccessibleStates(TAccStates& states) const override;
  bool AccessibleClickable() const override { return true; }
  int ExclusiveGroup() const override { return groupIndex_; }
  bool ExclusiveDown() const override { return down_; }

 private:
  // Invalidate when transparent, paint at once otherwise.
  void RepaintByRule();
  // Enabled, visible, and on a parent that is showing: the condition for hot tracking and
  // for taking the accelerator.
  bool Responsive() const;
  // A window above the button to draw on and to ask for its colour depth.
  bool HasParentWindow() const;
  bool ModernRefused() const;
  // Paints the face into the paint's off-screen bitmap, keyed on clFuchsia where the parent is
  // to show through, and draws the bitmap onto the button.
  void DrawFace(TDeviceImage& face, const TQvFaceInputs& in);
  void ReleaseGroup();
  void RaiseAsGroupMember();
  bool TakeAccelerator(TMessage& message);

  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool allowAllUp_ = false;
  TColor colorWhenDown_ = clNone;
  bool down_ = false;
  bool flat_ = false;
  bool wordWrap_ = false;
  std::unique_ptr<TBitmap> glyph_;
  TScaledBitmaps scaledGlyphs_;
  TQvFaceLayoutCache layouts_;  // the caption as last measured: a fade only changes colours
  int groupIndex_ = 0;
  TColor hotTrackColor_ = clNone;
  std::unique_ptr<TFont> hotTrackFont_;
  TQvSpeedButtonLayout layout_ = TQvSpeedButtonLayout::blGlyphLeft;
  TColor lightColor_ = clWhite;
  int numGlyphs_ = 0;
  TColor shadowColor_ = clBlack;
  TQvSpeedButtonStyle style_ = TQvSpeedButtonStyle::bsNormal;
  bool transparent_ = false;
  bool useHotTrackFont_ = false;
  bool slowDecease_ = false;
  // MouseInside, FadeStep and the ticker.
  std::unique_ptr<TQvHotTrack> hot_;
};

}  // namespace qv
