/*
 * Turns a panel's frame settings into the room left for its children and into the picture drawn.
 * The bevel and band setters store a changed value and call FrameChanged, which aligns the
 * children again and repaints. AdjustClientRect and PaintFrame both work from the same bevel and
 * border widths, so aligned children start where the drawn frame ends. Paint passes one rectangle
 * inwards: PaintFrame narrows it, the rest is filled and the caption goes on top.
 */
#include "qvbuttons/platform/controls/Panel.h"

#include <algorithm>
#include <cstdint>

#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TPanel, TCustomControl, PublishPanel)

namespace {

struct BevelColors {
  TColor topLeft;
  TColor bottomRight;
};

// bvSpace is a band of the panel's own colour: room between the bevels without a line.
BevelColors ColorsOf(TBevelCut cut, TColor face) {
  switch (cut) {
    case TBevelCut::bvLowered:
      return {clBtnShadow, clBtnHighlight};
    case TBevelCut::bvRaised:
      return {clBtnHighlight, clBtnShadow};
    default:
      return {face, face};
  }
}

unsigned AlignmentFormat(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taCenter:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

}  // namespace

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
  using enum TControlStyleElem;
  // csOpaque means nothing behind the panel is relied on to show, so Paint has to cover the whole
  // client area: the frame and the fill do so together.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                   csDoubleClicks, csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TPanel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
  if (b == bevelInner_) return;
  bevelInner_ = b;
  FrameChanged();
}

void TPanel::SetBevelOuter(TBevelCut b) {
  if (b == bevelOuter_) return;
  bevelOuter_ = b;
  FrameChanged();
}

void TPanel::SetBevelWidth(int w) {
  // Raised before the comparison, so that asking for 0 on a panel of width 1 changes nothing and
  // costs no realignment.
  w = std::max(w, 1);
  if (w == bevelWidth_) return;
  bevelWidth_ = w;
  FrameChanged();
}

void TPanel::SetBorderWidth(int w) {
  w = std::max(w, 0);
  if (w == borderWidth_) return;
  borderWidth_ = w;
  FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  // The border changes ClientInsets, and with it the client area itself, not just the room inside
  // it.
  BorderChanged(this);
}

// bvSpace takes up width like a drawn bevel; only bvNone takes none. The sum is 64-bit because two
// stored widths near the int limit would overflow an int.
std::int64_t TPanel::BevelsWidth() const {
  std::int64_t w = 0;
  if (bevelOuter_ != TBevelCut::bvNone) w += bevelWidth_;
  if (bevelInner_ != TBevelCut::bvNone) w += bevelWidth_;
  return w;
}

// Insets past the middle leave no room either way; limiting them there keeps the arithmetic
// in range for any stored widths.
void TPanel::AdjustClientRect(TRect& r) const {
  TCustomControl::AdjustClientRect(r);
  // Half the longer side, rounded up. At 185 by 41 the limit is 93, so a border of 1000 insets by
  // 93, while the default single bevel insets by 1.
  const int most = std::max((std::max(r.Width(), r.Height()) + 1) / 2, 0);
  const int inset = static_cast<int>(std::min<std::int64_t>(borderWidth_ + BevelsWidth(), most));
  r = {r.Left + inset, r.Top + inset, r.Right - inset, r.Bottom - inset};
}

TRect TPanel::ClientInsets() const { return BorderInsets(borderStyle_); }

void TPanel::FrameChanged() {
  Realign();
  Invalidate();
}

void TPanel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      Invalidate();
      break;
  }
  TCustomControl::WndProc(message);
}

// Each Frame3D call leaves r narrower for the next, so the order must stay outer bevel, band,
// inner bevel.
void TPanel::PaintFrame(TRect& r) {
  TCanvas* c = Canvas();
  const TColor face = ForcedColor(Color(), clBtnFace);
  if (bevelOuter_ != TBevelCut::bvNone) {
    BevelColors k = ColorsOf(bevelOuter_, face);
    Frame3D(c, r, k.topLeft, k.bottomRight, bevelWidth_);
  }
  Frame3D(c, r, face, face, borderWidth_);
  if (bevelInner_ != TBevelCut::bvNone) {
    BevelColors k = ColorsOf(bevelInner_, face);
    Frame3D(c, r, k.topLeft, k.bottomRight, bevelWidth_);
  }
}

// The caption takes one line of the font's height, centred in what the frame leaves.
void TPanel::PaintCaption(TRect r) {
  if (Caption().empty()) return;
  TCanvas* c = Canvas();
  c->SetFont(Font());
  ForceFontColor(c, clBtnText);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  const int lineHeight = c->TextHeight("W");
  // With r from 1 to 40 and a line of 13, the top is (41 - 13) / 2 = 14 and the bottom 27.
  r.Top = (r.Top + r.Bottom - lineHeight) / 2;
  r.Bottom = r.Top + lineHeight;
  c->DrawText(Caption(), r, DT_EXPANDTABS | AlignmentFormat(alignment_));
}

void TPanel::Paint() {
  TRect r = ClientRect();
  PaintFrame(r);
  TCanvas* c = Canvas();
  c->Brush()->SetColor(ForcedColor(Color(), clBtnFace));
  c->FillRect(r);
  PaintCaption(r);
}

}  // namespace qv
