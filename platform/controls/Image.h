#pragma once
// TImage: shows a picture on its parent's surface.
//
// The picture is drawn at the top-left corner, or centred (Center), or stretched to the whole
// control by nearest neighbour (Stretch). Transparent leaves out the bitmap's transparent
// colour, so the parent shows there. AutoSize makes the control the picture's size whenever
// the picture changes.
#include <memory>

#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

class TImage : public TGraphicControl {
  QV_DECLARE_CLASS(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* owner);
  ~TImage() override;
  TAccRole AccessibleRole() const override { return TAccRole::Image; }

  TPicture* Picture() const { return picture_.get(); }
  // Copies the picture's contents.
  void SetPicture(const TPicture* p) { picture_->Assign(p); }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool Center() const { return center_; }
  void SetCenter(bool v);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

  void Loaded() override;

 protected:
  void Paint() override;

 private:
  void PictureChanged();
  void ApplyTransparency();
  void FitToPicture();
  TRect DestRect() const;

  std::unique_ptr<TPicture> picture_;
  bool autoSize_ = false;
  bool center_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
};

}  // namespace qv
