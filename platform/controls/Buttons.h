#pragma once
// TSpeedButton: the stock speed button, a windowless button for tool bars and button columns.
//
// It never takes the focus. Buttons of one parent with the same non-zero GroupIndex form an
// exclusive group: at most one of them is Down, and unless AllowAllUp is set, one stays down
// once one has been. A button of group 0 is never Down; it looks pressed only while held.
//
// Mouse, left button (the platform captures the mouse from the press to the release):
//   press               -> held; drawn pressed (a Down button stays drawn down)
//   move while held     -> drawn pressed while inside, as before the press while outside
//   release inside      -> grouped: Down toggles (a Down member stays down unless AllowAllUp);
//                          then OnClick
//   release outside     -> back to the look before the press; no click
//
// Look: a raised face, or pressed while held or Down; a Down button's face is dithered white
// and button face. A Flat button has no frame (and with Transparent no face: its parent shows)
// until the pointer is over it, when a one-pixel raised frame appears. The glyph strip holds
// NumGlyphs cells: up, disabled, down, Down; a missing cell falls back to one that exists (the
// disabled one is made from the up cell).
#include <cstdint>
#include <memory>

#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
QV_ENUM_NAMES(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom");

// The look a button is drawn in; also the index of its glyph cell.
enum class TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
QV_ENUM_NAMES(TButtonState, "bsUp", "bsDisabled", "bsDown", "bsExclusive");

class TSpeedButton : public TGraphicControl {
  QV_DECLARE_CLASS(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;
  // Grouped, a toggle button checked while down; alone, a push button pressed while held.
  TAccRole AccessibleRole() const override {
    return groupIndex_ != 0 ? TAccRole::ToggleButton : TAccRole::PushButton;
  }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }
  void AccessibleStates(TAccStates& states) const override;
  bool AccessibleClickable() const override { return true; }
  int ExclusiveGroup() const override { return groupIndex_; }
  bool ExclusiveDown() const override { return down_; }

  bool AllowAllUp() const { return allowAllUp_; }
  // The whole group shares the setting.
  void SetAllowAllUp(bool v);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int v);
  bool Down() const { return down_; }
  // Ignored for group 0, and for raising the down member of a group without AllowAllUp.
  void SetDown(bool v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

  TBitmap* Glyph() const { return glyph_.get(); }
  // Copies the bitmap; a strip of whole square cells (at most four) also sets NumGlyphs.
  void SetGlyph(const TBitmap* b);
  int NumGlyphs() const { return numGlyphs_; }
  // Clamped to 1..4.
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  // Pixels from the edge to the glyph; -1 centres glyph and caption together. Values below -1
  // are ignored.
  int Margin() const { return margin_; }
  void SetMargin(int m);
  // Pixels between glyph and caption; -1 spreads glyph and caption evenly.
  int Spacing() const { return spacing_; }
  void SetSpacing(int s);

  // The look the button has now, and whether the pointer is over it.
  TButtonState State() const;
  bool MouseInControl() const { return mouseInControl_; }

  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  struct Placement {
    TPoint glyph;
    TRect text;
  };
  void UpdateExclusive();
  void RaiseByGroup();
  bool HandleAccelerator(char32_t ch);
  void SetMouseInControl(bool v);
  TRect PaintFrame(TButtonState state);
  TSize GlyphSize() const;
  Placement PlaceContent(const TRect& client, TSize textSize) const;
  void PaintGlyph(TPoint at, TButtonState state);
  void PaintCaption(TRect r, TButtonState state);

  std::unique_ptr<TBitmap> glyph_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  int groupIndex_ = 0;
  bool allowAllUp_ = false;
  bool down_ = false;
  bool flat_ = false;
  bool transparent_ = true;
  bool held_ = false;        // the left button went down on this button and is still down
  bool heldInside_ = false;  // ... and the pointer is over the button
  bool mouseInControl_ = false;
};

}  // namespace qv
