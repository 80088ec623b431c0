/*
 * Draws a caption with optional fill, alignment and vertical placement, and keeps the control's
 * size fitted to it. Setters that affect the measured size go through TextChanged or AdjustBounds,
 * while those that only move or recolour the text just invalidate. Measuring and painting share
 * TextFormat, so the size worked out matches what is drawn. The window procedure feeds text, font
 * and scale changes into the same path, and hands dialog characters to the accelerator check.
 */
#include "qvbuttons/platform/controls/Label.h"

#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TLabel, TGraphicControl, PublishLabel)

namespace {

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

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // csOpaque matches the initial transparent_ of false; SetTransparent keeps the two in step from
  // then on.
  SetControlStyle(ControlStyle() + TControlStyleElem::csReplicatable + TControlStyleElem::csOpaque);
  SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  TextChanged();
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  SetControlStyle(v ? ControlStyle() - TControlStyleElem::csOpaque
                    : ControlStyle() + TControlStyleElem::csOpaque);
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == showAccelChar_) return;
  showAccelChar_ = v;
  TextChanged();
}

// The free notification lets Notification clear the pointer when the control goes, so it has to be
// moved along with the pointer. Null is allowed and leaves the accelerator without a target.
void TLabel::SetFocusControl(TWinControl* c) {
  if (c == focusControl_) return;
  if (focusControl_) focusControl_->RemoveFreeNotification(this);
  focusControl_ = c;
  if (c) c->FreeNotification(this);
}

// There is no early return for an equal mode: setting even the current value turns the parent's
// mode off, which changes TextFormat.
void TLabel::SetBiDiMode(TBiDiMode m) {
  biDiMode_ = m;
  parentBiDiMode_ = false;
  Invalidate();
}

void TLabel::Notification(TComponent* c, TOperation op) {
  TGraphicControl::Notification(c, op);
  if (op == TOperation::opRemove && c == focusControl_) focusControl_ = nullptr;
}

unsigned TLabel::TextFormat() const {
  unsigned f = DT_EXPANDTABS | AlignmentFormat(alignment_);
  if (wordWrap_) f |= DT_WORDBREAK;
  if (!showAccelChar_) f |= DT_NOPREFIX;
  // A BiDiMode of the label's own sets the paragraph's direction: left to right, or right to
  // left for each of the three right-to-left modes; the alignment stays as set either way.
  // Taken from the parent (which has none here), the text's first strong letter decides.
  if (!parentBiDiMode_)
    f |= biDiMode_ == TBiDiMode::bdLeftToRight ? DT_LTRREADING : DT_RTLREADING;
  return f;
}

// An empty caption still measures one line, so an auto-sized label never collapses to nothing.
std::string TLabel::MeasuredText() const {
  return Caption().empty() ? std::string(" ") : Caption();
}

void TLabel::AdjustBounds() {
  if (!autoSize_ || InState(TComponentStateElem::csLoading)) return;
  TCanvas* c = Canvas();
  c->SetFont(Font());
  // Without wrapping the width starts at 0 and the measuring widens it; with wrapping the present
  // width is the limit at which lines break.
  TRect r{0, 0, wordWrap_ ? Width() : 0, 0};
  c->DrawText(MeasuredText(), r, TextFormat() | DT_CALCRECT);
  const int width = wordWrap_ ? Width() : r.Width();
  int left = Left();
  // Keeps the right edge: at Left 100 and Width 65, a text 40 wide gives 100 + 65 - 40 = 125, and
  // the edge stays at 165.
  if (alignment_ == TAlignment::taRightJustify) left += Width() - width;
  SetBounds(left, Top(), width, r.Height());
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

// AdjustBounds does nothing while csLoading is set, so the fit waits until here, after the base
// call.
void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

bool TLabel::HandleAccelerator(char32_t ch) {
  if (!focusControl_ || !Enabled() || !showAccelChar_ || !IsAccel(ch, Caption())) return false;
  // A target that can't take the focus leaves the character unhandled, so WndProc passes it on to
  // the base class.
  if (!focusControl_->CanFocus()) return false;
  focusControl_->SetFocus();
  return true;
}

void TLabel::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      TGraphicControl::WndProc(message);
      TextChanged();
      return;
    case CM_SCALECHANGED:  // the text measures anew in the face of the new scale
      AdjustBounds();
      return;
    case CM_DIALOGCHAR:
      if (HandleAccelerator(TWMKey(message).Char())) {
        message.Result = 1;
        return;
      }
      break;
  }
  TGraphicControl::WndProc(message);
}

void TLabel::Paint() {
  TCanvas* c = Canvas();
  const TRect client = ClientRect();
  if (!transparent_) {
    c->Brush()->SetColor(ForcedColor(Color(), clBtnFace));
    c->FillRect(client);
  }
  c->SetFont(Font());
  ForceFontColor(c, clBtnText);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  TRect r = client;
  if (layout_ != TTextLayout::tlTop) {
    // Measured in a copy, because DT_CALCRECT overwrites the rectangle it is given.
    TRect measured = r;
    c->DrawText(MeasuredText(), measured, TextFormat() | DT_CALCRECT);
    // With a height of 41 and text of 17, spare is 24: the bottom layout starts 24 down, the
    // centred one 12. Text taller than the label makes spare negative and starts above its top
    // edge.
    const int spare = r.Height() - measured.Height();
    r.Top += layout_ == TTextLayout::tlBottom ? spare : spare / 2;
  }
  if (Enabled())
    c->DrawText(Caption(), r, TextFormat());
  else
    DrawEmbossedText(c, Caption(), r, TextFormat());
}

TControl* TLabel::AccessibleLabelFor() const { return focusControl_; }

}  // namespace qv
