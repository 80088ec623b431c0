// The hint window. Its life, by the pointer's moves and the application's pauses:
//
//   event                                        phase     result
//   the pointer comes over a control whose       any       Waiting: the hint pause starts
//     ShowHint is set and whose hint is not empty
//   the hint pause has passed, the pointer is    Waiting   Shown: the hint opens below the
//     still on that control                                  pointer; the hide pause starts
//   the hide pause has passed                    Shown     Idle
//   the pointer comes over another control,      any       Idle: the hint closes (and waits
//     a mouse button or a key is pressed                     again over a control with a hint)
//
// A press or a key ends the hint until the pointer comes over another control.
#include <algorithm>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS(THintWindow, TCustomControl, nullptr)

namespace {

constexpr int kMaxHintWidth = 300;
constexpr int kPointerHeight = 20;  // the hint opens below the pointer's arrow

}  // namespace

std::string GetShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

THintWindow::THintWindow(TComponent* owner) : TCustomControl(owner) {
  SetVisible(false);
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
}

TRect THintWindow::CalcHintRect(int maxWidth, const std::string& text,
                                const TDeviceScale& scale) {
  TMeasuringCanvas measuring(scale);
  TCanvas* c = &measuring;
  c->SetFont(Font());
  TRect r{0, 0, maxWidth, 0};
  c->DrawText(text, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  return {0, 0, r.Width() + 8, r.Height() + 4};
}

// The window slides inside the form it is drawn over, which is all of the screen it has, or,
// in a popup window of its own, inside the screen.
void THintWindow::ActivateHint(TPoint screen, const std::string& text, TWinControl* form) {
  SetCaption(text);
  const TRect size = CalcHintRect(kMaxHintWidth, text,
                                  TDeviceScale{TWindowSystem::Instance().ScaleOf(form)});
  TPoint at =
      TWindowSystem::Instance().PlaceOverlay(this, form, {screen.X, screen.Y, screen.X, screen.Y},
                                             size.Width(), size.Height(), TPopupKind::Hint);
  SetBounds(at.X, at.Y, size.Width(), size.Height());
  Show();
  Invalidate();
}

void THintWindow::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Pen()->SetColor(ForcedColor(clBlack, clInfoText));
  c->Rectangle(ClientRect());
  c->SetFont(Font());
  ForceFontColor(c, clInfoText);
  TRect r{3, 2, Width() - 3, Height() - 2};
  c->DrawText(Caption(), r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---------------------------------------------------------------------------------------------

void TWindowSystem::HintControlChanged(TControl* c) {
  HideHint();
  hintControl_ = TControlRef(c);
  bool wanted = c && c->ShowHint() && !GetShortHint(c->Hint()).empty() &&
                (!Application || Application->ShowHint());
  if (!wanted) return;
  hintPhase_ = THintPhase::Waiting;
  SetTimerDeadline(Backend().NowMs() +
                   static_cast<std::uint64_t>(Application ? Application->HintPause() : 500));
}

void TWindowSystem::HideHint() {
  if (hintPhase_ == THintPhase::Idle) return;
  hintPhase_ = THintPhase::Idle;
  timerDeadline_ = 0;
  if (hintWindow_ && hintWindow_->Visible()) hintWindow_->Hide();
}

void TWindowSystem::HintTimer() {
  if (hintPhase_ == THintPhase::Shown) {
    HideHint();
    return;
  }
  if (hintPhase_ != THintPhase::Waiting) return;
  TControl* c = hintControl_.Get();
  if (!c || c != mouseControl_ || !c->Showing()) {
    hintPhase_ = THintPhase::Idle;
    return;
  }
  if (!hintWindow_) hintWindow_ = new THintWindow(nullptr);  // kept for the program's life
  hintWindow_->ActivateHint({mouseScreen_.X, mouseScreen_.Y + kPointerHeight},
                            GetShortHint(c->Hint()), TopLevelOf(c));
  hintPhase_ = THintPhase::Shown;
  SetTimerDeadline(Backend().NowMs() +
                   static_cast<std::uint64_t>(Application ? Application->HintHidePause() : 2500));
}

}  // namespace qv
