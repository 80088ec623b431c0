#pragma once
// TLabel: a line (or, word-wrapped, a block) of text on its parent's surface.
//
// AutoSize fits the label to its text whenever the text, the font or the wrapping changes: a
// label that does not wrap takes the text's width and height (a right-justified one keeps its
// right edge); a wrapping label keeps its width and takes the wrapped text's height. The
// caption's accelerator ("&Name") moves the focus to FocusControl.
#include <cstdint>

#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

enum class TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
QV_ENUM_NAMES(TTextLayout, "tlTop", "tlCenter", "tlBottom");

class TLabel : public TGraphicControl {
  QV_DECLARE_CLASS(TLabel, TGraphicControl)

 public:
  explicit TLabel(TComponent* owner);
  TAccRole AccessibleRole() const override { return TAccRole::Label; }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // A transparent label draws its text only; an opaque one fills its rectangle with Color first.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  // Referenced, not owned: its destruction clears it.
  TWinControl* FocusControl() const { return focusControl_; }
  TControl* AccessibleLabelFor() const override;
  void SetFocusControl(TWinControl* c);

  // Stored for the description's sake; text is drawn left to right whatever they say.
  TBiDiMode BiDiMode() const { return biDiMode_; }
  // The caption's paragraph direction where ParentBiDiMode is off: bdLeftToRight a
  // left-to-right paragraph (its right-to-left runs still reordered), the other three a
  // right-to-left one; none mirrors the alignment.
  void SetBiDiMode(TBiDiMode m);  // also turns ParentBiDiMode off
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool v) { parentBiDiMode_ = v; }

  void WndProc(TMessage& message) override;
  void Loaded() override;

 protected:
  void Paint() override;
  void Notification(TComponent* c, TOperation op) override;

 private:
  unsigned TextFormat() const;
  std::string MeasuredText() const;
  void AdjustBounds();
  void TextChanged();
  bool HandleAccelerator(char32_t ch);

  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool transparent_ = false;
  TTextLayout layout_ = TTextLayout::tlTop;
  bool showAccelChar_ = true;
  TWinControl* focusControl_ = nullptr;
  TBiDiMode biDiMode_ = TBiDiMode::bdLeftToRight;
  bool parentBiDiMode_ = true;
};

}  // namespace qv
