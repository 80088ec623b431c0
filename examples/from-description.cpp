// The same form read from a description held in the program's code.
#include <qvbuttons/pack/QvButton.h>
#include <qvbuttons/pack/QvPack.h>
#include <qvbuttons/pack/QvSpeedButton.h>
#include <qvbuttons/platform/Forms.h>
#include <qvbuttons/platform/streaming/Published.h>
#include <qvbuttons/platform/streaming/Streaming.h>

using namespace qv;  // the library's names, unqualified, in the class library's style

class TAskForm : public TForm {
  QV_DECLARE_CLASS(TAskForm, TForm)

 public:
  explicit TAskForm(TComponent* owner) : TForm(owner) {}
  TQvSpeedButton* Bold = nullptr;
  TQvButton* Ok = nullptr;
  void OkClick(TObject*) { Close(); }
};

QV_IMPLEMENT_CLASS(TAskForm, TForm, [](TClassInfo& c) {
  Publisher<TAskForm> p(c);
  p.Field("Bold", &TAskForm::Bold);
  p.Field("Ok", &TAskForm::Ok);
  p.Method("OkClick", &TAskForm::OkClick);
})

constexpr const char* kAskForm = R"(object AskForm: TAskForm
  Caption = 'Made from a description'
  ClientHeight = 70
  ClientWidth = 240
  object Bold: TQvSpeedButton
    Left = 10
    Top = 10
    Width = 100
    Height = 23
    AllowAllUp = True
    Caption = 'Bold'
    GroupIndex = 1
    HotTrackColor = 13218477
    SlowDecease = True
    Style = bsEncarta
  end
  object Ok: TQvButton
    Left = 130
    Top = 40
    Width = 100
    Height = 23
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
    UseHotTrackFont = False
    OnClick = OkClick
  end
end)";

int main() {
  RegisterQvPack();
  Application->Initialize();
  auto* ask = new TAskForm(nullptr);
  ReadComponentFromText(kAskForm, ask);  // creates Bold and Ok, binds OnClick to OkClick
  ask->ShowModal();                      // Enter or a click on OK closes it with mrOk
  TComponent::Free(ask);
  DoneApplication();
}
