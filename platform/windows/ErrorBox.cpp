// The error box: a small dialog of the window system's own (the message beside a red stop sign,
// an OK button), shown modally over the application's main form. It is drawn like every other
// form, so it looks the same on every backend and needs nothing of the display beyond a window.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/controls/Button.h"
#include "qvbuttons/platform/controls/Label.h"

namespace qv {

namespace {

constexpr int kMargin = 12;
constexpr int kSign = 32;
constexpr int kGap = 12;  // between the sign and the message
constexpr int kMessageWidthMax = 420;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

class TErrorBox : public TForm {
 public:
  TErrorBox(const std::string& title, const std::string& message) : TForm(nullptr) {
    SetCaption(title);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poMainFormCenter);
    auto* text = new TLabel(this);
    text->SetParent(this);
    text->SetShowAccelChar(false);
    text->SetAutoSize(true);
    text->SetCaption(message);
    if (text->Width() > kMessageWidthMax) {  // a long message wraps
      text->SetWidth(kMessageWidthMax);
      text->SetWordWrap(true);
    }
    const int textLeft = kMargin + kSign + kGap;
    const int bodyHeight = std::max(kSign, text->Height());
    text->SetLeft(textLeft);
    text->SetTop(kMargin + (bodyHeight - text->Height()) / 2);
    const int width = std::max(textLeft + text->Width() + kMargin, 2 * kMargin + 3 * kButtonWidth);
    const int buttonTop = kMargin + bodyHeight + kGap;
    auto* ok = new TButton(this);
    ok->SetParent(this);
    ok->SetCaption("OK");
    ok->SetBounds((width - kButtonWidth) / 2, buttonTop, kButtonWidth, kButtonHeight);
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->SetModalResult(mrOk);
    SetActiveControl(ok);
    SetBounds(0, 0, width, buttonTop + kButtonHeight + kMargin);
    OnPaint = [this](TObject*) { PaintSign(); };
  }

 private:
  // The classic stop sign: a red disc with a white cross.
  void PaintSign() {
    TCanvas* c = Canvas();
    c->Pen()->SetColor(clMaroon);
    c->Brush()->SetColor(clRed);
    c->Ellipse(kMargin, kMargin, kMargin + kSign, kMargin + kSign);
    c->Pen()->SetColor(clWhite);
    c->Pen()->SetWidth(3);
    const int a = kMargin + 10, b = kMargin + kSign - 10;
    c->MoveTo(a, a);
    c->LineTo(b, b);
    c->MoveTo(b - 1, a);
    c->LineTo(a - 1, b);
    c->Pen()->SetWidth(1);
  }
};

bool boxOpen = false;

}  // namespace

TForm* CreateErrorBox(const std::string& title, const std::string& message) {
  return new TErrorBox(title, message);
}

// A box that is already open takes no second one over it: the painting that failed would
// fail again in the box's own loop, box after box. The further messages go to stderr.
void TBackend::ShowErrorBox(const std::string& title, const std::string& message) {
  if (boxOpen || !Application || Application->Terminated()) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    return;
  }
  TForm* box = CreateErrorBox(title, message);
  boxOpen = true;
  try {
    box->ShowModal();
  } catch (...) {
    boxOpen = false;
    TComponent::Free(box);
    throw;
  }
  boxOpen = false;
  TComponent::Free(box);
}

}  // namespace qv
