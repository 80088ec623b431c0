// An OK/Cancel dialog shown modally; the program goes on by the button that closed it. OK or
// Enter give mrOk; Cancel, Escape or the close box give mrCancel.
#include <qvbuttons/pack/QvButton.h>
#include <qvbuttons/platform/Forms.h>
#include <qvbuttons/platform/controls/Label.h>

#include <cstdio>

using namespace qv;  // the library's names, unqualified, in the class library's style

class TSaveDialog : public TForm {
 public:
  explicit TSaveDialog(TComponent* owner) : TForm(owner) {
    SetCaption("Save changes");
    SetBorderStyle(TFormBorderStyle::bsDialog);  // fixed size, no minimise or maximise
    SetPosition(TPosition::poScreenCenter);
    SetClientWidth(300);
    SetClientHeight(96);
    auto* question = new TLabel(this);
    question->SetParent(this);
    question->SetBounds(16, 20, 268, 16);
    question->SetCaption("Save the changes to notes.txt before closing?");
    auto* ok = new TQvButton(this);
    ok->SetParent(this);
    ok->SetBounds(84, 58, 100, 23);
    ok->SetKind(TQvButtonKind::bkOK);  // glyph, caption and modal result mrOk
    ok->SetDefault(true);              // Enter clicks it
    auto* cancel = new TQvButton(this);
    cancel->SetParent(this);
    cancel->SetBounds(192, 58, 100, 23);
    cancel->SetKind(TQvButtonKind::bkCancel);  // modal result mrCancel
    cancel->SetCancel(true);                   // Escape clicks it, even while OK has the focus
  }
};

int main() {
  SetQvKindCaptions(QvEnglishKindCaptions());  // "Cancel" rather than the default "Abbrechen"
  Application->Initialize();
  auto* dialog = new TSaveDialog(nullptr);
  const TModalResult answer = dialog->ShowModal();  // a click on OK or Cancel ends it
  TComponent::Free(dialog);
  DoneApplication();
  std::puts(answer == mrOk ? "saved" : "not saved");
  return answer == mrOk ? 0 : 1;  // as a shell script expects of a question
}
