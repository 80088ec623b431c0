#include "qvbuttons/platform/controls/Image.h"

#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TImage, TGraphicControl, PublishImage)

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(std::make_unique<TPicture>()) {
  SetControlStyle(ControlStyle() + TControlStyleElem::csReplicatable);
  SetBounds(0, 0, 105, 105);
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  FitToPicture();
}

void TImage::SetCenter(bool v) {
  if (v == center_) return;
  center_ = v;
  Invalidate();
}

void TImage::SetStretch(bool v) {
  if (v == stretch_) return;
  stretch_ = v;
  Invalidate();
}

void TImage::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  ApplyTransparency();
  Invalidate();
}

// The graphic carries the transparency it is drawn with; it is set only when it differs, as
// setting it reports a change of the picture, which comes back here.
void TImage::ApplyTransparency() {
  TGraphic* g = picture_->Graphic();
  if (g && g->Transparent() != transparent_) g->SetTransparent(transparent_);
}

// While a description is read the size stays as stored until Loaded.
void TImage::FitToPicture() {
  if (!autoSize_ || InState(TComponentStateElem::csLoading)) return;
  if (picture_->Width() > 0 && picture_->Height() > 0)
    SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged() {
  ApplyTransparency();
  FitToPicture();
  Invalidate();
}

void TImage::Loaded() {
  TGraphicControl::Loaded();
  FitToPicture();
}

TRect TImage::DestRect() const {
  if (stretch_) return ClientRect();
  const int w = picture_->Width(), h = picture_->Height();
  if (!center_) return {0, 0, w, h};
  const int x = (ClientWidth() - w) / 2, y = (ClientHeight() - h) / 2;
  return {x, y, x + w, y + h};
}

void TImage::Paint() {
  const TGraphic* g = picture_->Graphic();
  if (!g || g->Empty()) return;
  const TRect dest = DestRect();
  if (stretch_)
    Canvas()->StretchDraw(dest, g);
  else
    Canvas()->Draw(dest.Left, dest.Top, g);
}

}  // namespace qv
