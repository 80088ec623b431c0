// TQvButton painting: the face is composed in an off-screen bitmap by the shared painter and
// reaches the window in one copy, so a half-drawn face is never seen. The bitmap and the caption
// font are made anew each time; only the caption's layout is kept, for as long as nothing it
// depends on changes.
#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvButtonCommon.h"
#include "qvbuttons/platform/graphics/Palette.h"

namespace qv {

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
  in.ScaledGlyphs = &scaledGlyphs_;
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
// ringed by a black outline on the outermost pixels. The smaller face is painted straight to
// where the move would put it, through a canvas whose origin is (1, 1): the pixels are those
// of painting at (0, 0) and drawing the bitmap onto itself at (1, 1), without the copy.
// Whatever the painter puts beyond its own size lands on the ring, which the outline covers
// either way.
void TQvButton::ComposeFace(TDeviceImage& face, const TFont& captionFont) const {
  const TQvFaceInputs in = FaceInputs(&captionFont);
  if (style_ != bsOld || !Focused()) return PaintButton(face.Canvas(), in, &layouts_);
  TOffsetCanvas moved = face.MovedCanvas({1, 1});
  PaintButton(&moved, in, &layouts_);
  moved.Brush()->SetStyle(TBrushStyle::bsClear);
  moved.Pen()->SetColor(ForcedColor(clBlack, clBtnText));
  moved.Rectangle(-1, -1, Width() - 1, Height() - 1);
}

// Modern and shape faces are drawn with the colour of their bottom-left pixel left out: the
// white a new bitmap holds outside the rounded outline, or the painter's clFuchsia around a
// shape; any other pixel of exactly that colour drops out too. Where pixels are left out the
// window keeps what it held (its erased Color after a paint message, the previous drawing on a
// direct repaint). The face bitmap itself is drawn keyed: a keyed copy of it would show the
// same pixels at the cost of another bitmap.
void TQvButton::TransferFace(TDeviceImage& face) {
  face.Bitmap().SetTransparent(style_ == bsModern || style_ == bsShape);
  face.DrawOnto(*Canvas());
}

void TQvButton::DrawFace(TDeviceImage& face) {
  TFont captionFont;
  captionFont.Assign(useHotTrackFont_ && HotLook() ? hotTrackFont_.get() : Font());
  ComposeFace(face, captionFont);
  TransferFace(face);
}

void TQvButton::Paint() {
  if (!Visible() && !InState(TComponentStateElem::csDesigning)) return;
  if (InState(TComponentStateElem::csLoading) || InState(TComponentStateElem::csDestroying)) return;
  // Before the button sits in a window there is nothing to draw on; the first paint message
  // after it is placed draws it.
  if (!HasParentWindow()) return;
  // A new bitmap is white, which a modern face keeps outside its rounded corners; every other
  // face covers all of its pixels, so they may start undefined. Forced colours draw white
  // themselves, so there the corners start as the painter's key, which no palette holds.
  const TRect area{0, 0, Width(), Height()};
  if (style_ == bsModern && ForcedColors()) {
    TDeviceImage face(*Canvas(), area, clFuchsia);
    DrawFace(face);
  } else if (style_ == bsModern) {
    TDeviceImage face(*Canvas(), area);
    DrawFace(face);
  } else {
    TDeviceImage face(*Canvas(), area, TBitmap::ForOverwrite{});
    DrawFace(face);
  }
  if (Focused() && enabled_ && style_ != bsShape)
    Canvas()->DrawFocusRect(Rect(4, 4, Width() - 4, Height() - 4));
}

}  // namespace qv
