#pragma once
// TQvButton: the pack's windowed push button. It takes the keyboard focus, clicks from the
// mouse and from Enter and Space, answers its accelerator, serves as its form's default or
// cancel button, writes its modal result into its form, and offers ten standard kinds that
// set a stock glyph, caption and modal result in one step. It draws itself through the
// shared face painter and fades its hot-track colour with a ticker of its own.
//
// The button keeps an enabled flag of its own over the platform's: the platform's flag stays
// True, so the window keeps receiving input and can take the focus while the button is
// disabled, and every handler tests the own flag instead. Its OnClick is its own event too;
// the platform's click machinery is never used (ControlStyle has no csClickEvents).
//
// Repainting after a property write is fixed per property: some paint at once (a direct
// Paint on the button's canvas), some invalidate, some only store; the setters below say which.
#include <array>
#include <memory>
#include <string>

#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

// The captions the standard kinds give a button, indexed by kind (bkCustom's entry is not
// used). A program chooses them once, before it creates its forms, and every kind set from
// then on takes its caption from the chosen table, a kind read from a form description too
// (Kind is applied after Caption, so the stored caption gives way to the chosen one). The
// program decides which table to use; the pack reads no language setting.
//
//   SetQvKindCaptions(QvEnglishKindCaptions());   // "Cancel", "Help", "Yes", "Close"...
using TQvKindCaptions = std::array<std::string, EnumNames<TQvButtonKind>::kNames.size()>;
// The default: "OK", "Abbrechen", "Hilfe", "Ja", "Nein", "Schließen", "Abbrechen",
// "Wiederholen", "Ignorieren", "Alle".
const TQvKindCaptions& QvGermanKindCaptions();
// "OK", "Cancel", "Help", "Yes", "No", "Close", "Abort", "Retry", "Ignore", "All".
const TQvKindCaptions& QvEnglishKindCaptions();
// The table in use, for the whole process; set it on the main thread. Buttons that already
// have their kind keep their caption.
const TQvKindCaptions& QvKindCaptions();
void SetQvKindCaptions(const TQvKindCaptions& captions);

// Events: OnClick, OnMouseEnter and OnMouseExit are the button's own (they hide TControl's
// OnClick, which never fires); OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp and the key and
// focus events of TControl and TWinControl are inherited.
class TQvButton : public TCustomControl {
  QV_DECLARE_CLASS(TQvButton, TCustomControl)

 public:
  explicit TQvButton(TComponent* owner);
  ~TQvButton() override;

  // --- Published properties, in declaration order. Platform properties keep the platform's
  // behaviour and are not repeated here.
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);  // paints at once
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  // The window text; writing it invalidates.
  const std::string& Caption() const { return Text(); }
  void SetCaption(const std::string& v);
  // Always qcsCustom: a preset writes the colours, Flat and Style (without touching the
  // window's extended style) and paints at once, and is then forgotten.
  TQvColorStyle ColorStyle() const { return TQvColorStyle::qcsCustom; }
  void SetColorStyle(TQvColorStyle v);
  TColor ColorWhenDown() const { return colorWhenDown_; }
  void SetColorWhenDown(TColor v) { colorWhenDown_ = v; }
  bool Default() const { return default_; }
  void SetDefault(bool v) {
    if (v == default_) return;
    default_ = v;
    AccStateChanged(this, TAccState::Default, v);
  }
  // The own flag; paints at once and never reaches the platform's enabled state.
  bool GetEnabled() const override { return enabled_; }
  void SetEnabled(bool v) override;
  bool Flat() const { return flat_; }
  void SetFlat(bool v);  // paints at once
  // Owned; never null. Writing copies the bitmap (null empties the glyph), sets NumGlyphs to
  // its number of square cells, turns Kind to bkCustom and invalidates.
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
  TColor HotTrackColor() const { return hotTrackColor_; }
  void SetHotTrackColor(TColor v) { hotTrackColor_ = v; }
  // Owned; never null. Writing copies the font's attributes and does not repaint.
  TFont* HotTrackFont() const { return hotTrackFont_.get(); }
  void SetHotTrackFont(const TFont* v);
  TQvButtonKind Kind() const { return kind_; }
  // A standard kind sets NumGlyphs 2, the modal result, the stock glyph and the caption (from
  // QvKindCaptions), and removes the scaled glyphs; bkCustom keeps them. Invalidates.
  void SetKind(TQvButtonKind v);
  TQvButtonLayout Layout() const { return layout_; }
  void SetLayout(TQvButtonLayout v);  // paints at once
  TColor LightColor() const { return lightColor_; }
  void SetLightColor(TColor v);  // paints at once
  TModalResult ModalResult() const { return modalResult_; }
  // Turns Kind to bkCustom, keeping glyph and caption; no repaint.
  void SetModalResult(TModalResult v);
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int v);  // invalidates
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor v);  // paints at once
  // SlowDecease: when the pointer leaves, the hot-track colour fades back to the normal face
  // colour in kFadeSteps (8) steps, one per tick of the button's ticker (kFadeTickMs, 30 ms,
  // plus the main thread's time for the tick: about a quarter of a second in all), instead of
  // at once. Entering always shows the full hot colour at once; a fade still under way when
  // the pointer comes back goes on from there, so the face then fades with the pointer inside.
  // False by default; a change takes effect at the next leave.
  bool SlowDecease() const { return slowDecease_; }
  void SetSlowDecease(bool v) { slowDecease_ = v; }
  TQvButtonStyle Style() const { return style_; }
  // Stores the style, then replaces the window's whole extended style (WS_EX_TRANSPARENT for
  // bsModern and bsShape, nothing for the others) and invalidates. The window is created here
  // if need be: without a parent window the platform raises, with the new style already kept.
  void SetStyle(TQvButtonStyle v);
  bool UseHotTrackFont() const { return useHotTrackFont_; }
  void SetUseHotTrackFont(bool v) { useHotTrackFont_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);  // paints at once

  // The own click event (the platform's OnClick is never fired) and the hot-state events.
  TNotifyEvent OnClick;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseExit;

  // --- Transient state.
  // Being pressed: by the mouse, by Enter or Space held, or a keyboard click under way.
  bool Pushed() const { return pushed_; }
  bool MouseInside() const { return hot_ && hot_->MouseInside(); }
  int FadeStep() const { return hot_ ? hot_->FadeStep() : 0; }
  // Null once the button has begun its destruction.
  TQvButtonThread* Ticker() const { return hot_ ? hot_->Ticker() : nullptr; }

  // The tick handler of the ticker: one step of the slow fade, on the main thread.
  void FadeTick(TObject* Sender);

  // Draws the button now. Every repaint of the button is a direct call; a paint message calls
  // it after the platform erased the window with Color. Draws nothing while hidden outside
  // design time, loading, being destroyed, or before a window above the button exists.
  void Paint() override;
  // What Paint hands to the painter for the current state, given the caption font.
  TQvFaceInputs FaceInputs(const TFont* captionFont) const;

  // Runs OnClick, then writes a non-zero ModalResult into the parent form, then opens the
  // popup menu at the bottom-left corner. Does nothing unless visible, enabled and pushed.
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& message) override;

  // What a reader sees (accessibility/AccessibleTree.h): a push button, focusable, default
  // while Default, pressed while pushed.
  TAccRole AccessibleRole() const override;
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }
  void AccessibleStates(TAccStates& states) const override;
  bool AccessibleClickable() const override { return true; }

 private:
  void SetPushed(bool v);
  // Enabled, visible, with a parent that is showing: the condition for hot tracking and for
  // taking the accelerator.
  bool Responsive() const;
  bool HasParentWindow() const;
  bool HotLook() const { return MouseInside() || Focused(); }
  // The face of one paint, in its off-screen bitmap, with the caption font made for it.
  void DrawFace(TDeviceImage& face);
  void ComposeFace(TDeviceImage& face, const TFont& captionFont) const;
  void TransferFace(TDeviceImage& face);
  void HandleKeyDown(TMessage& message);
  void HandleKeyUp(TMessage& message);
  bool TakeAccelerator(TMessage& message);
  bool TakeDialogKey(TMessage& message);
  bool WantsDialogKey(std::uint16_t key, TShiftState shift) const;

  TAlignment alignment_ = TAlignment::taCenter;
  TColor shadowColor_ = clGray;
  TColor colorWhenDown_ = clNone;
  bool enabled_ = true;
  bool flat_ = false;
  bool wordWrap_ = false;
  std::unique_ptr<TBitmap> glyph_;
  TScaledBitmaps scaledGlyphs_;
  // The caption as last measured (a fade only changes colours); painting a face changes no
  // state of the button, so the cache is kept apart from it.
  mutable TQvFaceLayoutCache layouts_;
  TColor hotTrackColor_ = clNone;
  std::unique_ptr<TFont> hotTrackFont_;
  TQvButtonKind kind_ = TQvButtonKind::bkCustom;
  TQvButtonLayout layout_ = TQvButtonLayout::blGlyphLeft;
  TColor lightColor_ = clWhite;
  TModalResult modalResult_ = mrNone;
  int numGlyphs_ = 0;
  bool useHotTrackFont_ = false;
  TQvButtonStyle style_ = TQvButtonStyle::bsNormal;
  bool default_ = false;
  bool cancel_ = false;
  bool slowDecease_ = false;
  bool pushed_ = false;
  // MouseInside, FadeStep and the ticker.
  std::unique_ptr<TQvHotTrack> hot_;
};

}  // namespace qv
