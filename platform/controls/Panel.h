#pragma once
// TPanel: a container with an optional caption, up to two bevels with a band of the panel's
// colour between them, and an optional sunken border.
//
// From the outside in: the border (BorderStyle bsSingle, outside the client area), the outer
// bevel, BorderWidth pixels of the panel's colour, the inner bevel. Aligned children share what
// is left inside all of them; the caption is drawn there too, by Alignment and centred
// vertically.
#include <cstdint>

#include "qvbuttons/platform/controls/BorderStyle.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

enum class TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
QV_ENUM_NAMES(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace");
using TPanelBevel = TBevelCut;

class TPanel : public TCustomControl {
  QV_DECLARE_CLASS(TPanel, TCustomControl)

 public:
  explicit TPanel(TComponent* owner);
  TAccRole AccessibleRole() const override { return TAccRole::Panel; }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut b);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut b);
  // At least 1: a narrower bevel is raised to 1.
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  // At least 0: a negative width is raised to 0.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int w);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);

  void AdjustClientRect(TRect& r) const override;
  TRect ClientInsets() const override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  std::int64_t BevelsWidth() const;
  void PaintBorder();
  void PaintFrame(TRect& r);
  void PaintCaption(TRect r);
  void FrameChanged();

  TAlignment alignment_ = TAlignment::taCenter;
  TBevelCut bevelInner_ = TBevelCut::bvNone;
  TBevelCut bevelOuter_ = TBevelCut::bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
};

}  // namespace qv
