// A program that takes the desktop's colour scheme: one call before its form is made. A panel
// in the system colours fills the form; a second panel keeps an explicit light colour, which a
// dark scheme leaves as it is.
#include <qvbuttons/platform/Forms.h>
#include <qvbuttons/platform/controls/ExtCtrls.h>
#include <qvbuttons/platform/windows/Appearance.h>

using namespace qv;

class TFollowerForm : public TForm {
 public:
  explicit TFollowerForm(TComponent* owner) : TForm(owner) {
    SetCaption("Follower");
    SetClientWidth(200);
    SetClientHeight(100);
    auto* own = new TPanel(this);
    own->SetParent(this);
    own->SetBounds(150, 0, 50, 100);
    own->SetBevelOuter(TBevelCut::bvNone);
    own->SetColor(RGB(250, 240, 200));
  }
};

int main() {
  FollowDesktopColorScheme();
  Application->Initialize();
  TFollowerForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  DoneApplication();
}
