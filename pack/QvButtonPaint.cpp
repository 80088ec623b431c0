// TQvButton painting: the face is composed in an off-screen bitmap by the shared painter and
// reaches the window in one copy, so a half-drawn face is never seen. Nothing is kept between
// paints: the bitmap and the caption font are made anew each time.
#include "pack/QvButton.h"
#include "pack/QvButtonCommon.h"

namespace {

using enum TQvButtonStyle;

}  // namespace

bool TQvButton::HasParentWindow() const { return QvHasParentWindow(*this); }

TQvFaceInputs TQvButton::FaceInputs(const TFont* captionFont) const {
  const bool focusedOld = style_ == bsOld && Focused();
  TQvFaceInputs in;
  in.Width = focusedOld ? Width() - 2 : Width();
  in.Height = focusedOld ? Height() - 2 : Height();
  in.FadeStep = FadeStep();
  in.NumGlyphs = numGlyphs_;
  in.Glyph = glyph_.get();
  in.Down = pushed_;
  in.Hot = HotLook();
  in.Transparent = false;
  in.Enabled = enabled_;
  in.Flat = flat_;
  in.WordWrap = wordWrap_;
  in.HasPopup = PopupMenu() != nullptr;
  in.Style = style_;
  in.Color = Color();
  in.ColorWhenDown = colorWhenDown_;
  in.HotTrackColor = hotTrackColor_;
  // A focused old-style face shows its light edges in the shadow colour while pressed.
  in.LightColor = focusedOld && pushed_ ? shadowColor_ : lightColor_;
  in.ShadowColor = shadowColor_;
  in.Font = captionFont;
  in.Layout = layout_;
  in.Caption = Caption();
  in.Alignment = alignment_;
  return in;
}

// A focused old-style face is drawn two pixels smaller, moved one pixel right and down, and
// ringed by a black outline on the outermost pixels.
void TQvButton::ComposeFace(TBitmap& face, const TFont& captionFont) const {
  TCanvas* canvas = face.Canvas();
  PaintButton(canvas, FaceInputs(&captionFont));
  if (style_ != bsOld || !Focused()) return;
  canvas->Draw(1, 1, &face);
  canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  canvas->Pen()->SetColor(clBlack);
  canvas->Rectangle(0, 0, Width(), Height());
}

// Modern and shape faces are drawn with the colour of their bottom-left pixel left out: the
// white a new bitmap holds outside the rounded outline, or the painter's clFuchsia around a
// shape; any other pixel of exactly that colour drops out too. Where pixels are left out the
// window keeps what it held (its erased Color after a paint message, the previous drawing on a
// direct repaint). The face bitmap itself is drawn keyed: a keyed copy of it would show the
// same pixels at the cost of another bitmap.
void TQvButton::TransferFace(TBitmap& face) {
  face.SetTransparent(style_ == bsModern || style_ == bsShape);
  Canvas()->Draw(0, 0, &face);
}

void TQvButton::Paint() {
  if (!Visible() && !InState(TComponentStateElem::csDesigning)) return;
  if (InState(TComponentStateElem::csLoading) || InState(TComponentStateElem::csDestroying)) return;
  // Before the button sits in a window there is nothing to draw on; the first paint message
  // after it is placed draws it.
  if (!HasParentWindow()) return;
  TBitmap face(Width(), Height());  // a new bitmap is white
  TFont captionFont;
  captionFont.Assign(useHotTrackFont_ && HotLook() ? hotTrackFont_.get() : Font());
  ComposeFace(face, captionFont);
  TransferFace(face);
  if (Focused() && enabled_ && style_ != bsShape)
    Canvas()->DrawFocusRect(Rect(4, 4, Width() - 4, Height() - 4));
}
