// A form whose description the program carries as a resource of its own (see CMakeLists.txt:
// qv_add_resources names it TMAINFORM after the form's class), read while the form is created.
#include <qvbuttons/pack/QvButton.h>
#include <qvbuttons/pack/QvPack.h>
#include <qvbuttons/platform/Forms.h>
#include <qvbuttons/platform/streaming/Published.h>

using namespace qv;  // the library's names, unqualified, in the class library's style

class TMainForm : public TForm {
  QV_DECLARE_CLASS(TMainForm, TForm)

 public:
  explicit TMainForm(TComponent* owner) : TForm(owner) {}
  TQvButton* Ok = nullptr;
  void OkClick(TObject*) { Close(); }
};

QV_IMPLEMENT_CLASS(TMainForm, TForm, [](TClassInfo& c) {
  Publisher<TMainForm> p(c);
  p.Field("Ok", &TMainForm::Ok);
  p.Method("OkClick", &TMainForm::OkClick);
})

int main() {
  RegisterQvPack();  // the classes the description names
  Application->Initialize();
  TMainForm* form = nullptr;
  Application->CreateForm(form);  // reads the resource TMAINFORM
  Application->Run();
  DoneApplication();
}
