#include "qvbuttons/platform/controls/GroupBox.h"

#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

QV_IMPLEMENT_CLASS(TGroupBox, TCustomControl, PublishGroupBox)

namespace {

constexpr int kCaptionIndent = 8;
// The frame is two lines thick (grey and white), so children keep two pixels from its edges.
constexpr int kFrameInset = 2;

}  // namespace

TGroupBox::TGroupBox(TComponent* owner) : TCustomControl(owner) {
  using enum TControlStyleElem;
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                   csReplicatable});
  SetBounds(0, 0, 185, 105);
}

// Measured through the font engine: layout asks for it without any canvas at hand.
int TGroupBox::CaptionHeight() const {
  const TFont* f = Font();
  return text::LineHeight(
      text::Resolve(f->Name(), f->Height(), f->Style(), text::IsAntialiased(f->Quality())));
}

void TGroupBox::AdjustClientRect(TRect& r) const {
  TCustomControl::AdjustClientRect(r);
  r.Top += CaptionHeight();
  r = {r.Left + kFrameInset, r.Top + kFrameInset, r.Right - kFrameInset, r.Bottom - kFrameInset};
}

void TGroupBox::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
  }
  TCustomControl::WndProc(message);
}

// The white line lies one pixel right of and below the grey one; the grey is drawn last, so
// where the two cross the grey shows.
void TGroupBox::PaintFrame(int textHeight) {
  TCanvas* c = Canvas();
  const TRect grey{0, textHeight / 2 - 1, Width() - 1, Height() - 1};
  c->Brush()->SetColor(clBtnHighlight);
  c->FrameRect(grey.Offset(1, 1));
  c->Brush()->SetColor(clBtnShadow);
  c->FrameRect(grey);
}

void TGroupBox::PaintCaption(int textHeight) {
  if (Caption().empty()) return;
  TCanvas* c = Canvas();
  TRect r{kCaptionIndent, 0, kCaptionIndent, textHeight};
  c->DrawText(Caption(), r, DT_SINGLELINE | DT_CALCRECT);
  c->Brush()->SetColor(ForcedColor(Color(), clBtnFace));
  c->FillRect(r);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  if (Enabled())
    c->DrawText(Caption(), r, DT_SINGLELINE);
  else
    DrawEmbossedText(c, Caption(), r, DT_SINGLELINE);
}

void TGroupBox::Paint() {
  Canvas()->SetFont(Font());
  ForceFontColor(Canvas(), clBtnText);
  const int textHeight = CaptionHeight();
  PaintFrame(textHeight);
  PaintCaption(textHeight);
}

}  // namespace qv
