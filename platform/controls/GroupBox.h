#pragma once
// TGroupBox: an etched frame around related controls, with its caption set into the frame's
// top edge.
//
// The frame starts half a text line down, so the caption's line runs through it; the caption
// sits 8 pixels from the left with its background cleared. Aligned children share the area
// below the caption's line and inside the frame.
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

class TGroupBox : public TCustomControl {
  QV_DECLARE_CLASS(TGroupBox, TCustomControl)

 public:
  explicit TGroupBox(TComponent* owner);
  TAccRole AccessibleRole() const override { return TAccRole::Grouping; }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }

  void AdjustClientRect(TRect& r) const override;
  void WndProc(TMessage& message) override;

 protected:
  void Paint() override;

 private:
  int CaptionHeight() const;
  void PaintFrame(int textHeight);
  void PaintCaption(int textHeight);
};

}  // namespace qv
