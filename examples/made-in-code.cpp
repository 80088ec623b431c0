// A form with a latching speed button and an OK button, made in code.
#include <qvbuttons/pack/QvButton.h>
#include <qvbuttons/pack/QvSpeedButton.h>
#include <qvbuttons/platform/Forms.h>

using namespace qv;  // the library's names, unqualified, in the class library's style

class TMainForm : public TForm {
 public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {
    SetCaption("Made in code");
    SetClientWidth(240);
    SetClientHeight(70);
    auto* bold = new TQvSpeedButton(this);
    bold->SetParent(this);
    bold->SetBounds(10, 10, 100, 23);
    bold->SetCaption("Bold");
    bold->SetGroupIndex(1);
    bold->SetAllowAllUp(true);  // a second click raises it again
    bold->SetStyle(TQvSpeedButtonStyle::bsEncarta);
    bold->SetHotTrackColor(RGB(173, 178, 201));
    bold->SetSlowDecease(true);  // the hot colour fades out over eight ticks
    auto* ok = new TQvButton(this);
    ok->SetParent(this);
    ok->SetBounds(130, 40, 100, 23);
    ok->SetKind(TQvButtonKind::bkOK);  // glyph, caption "OK" and modal result mrOk
    ok->SetDefault(true);              // Enter clicks it
    ok->OnClick = [this](TObject*) { Close(); };
  }
};

int main() {
  Application->Initialize();
  TMainForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  DoneApplication();
}
