#pragma once
// A shown form on the headless backend for the TQvButton tests, and the small controls they
// put beside the buttons: an edit-like control, a foreign button class, a popup menu that
// notes where it opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace qvbutton {

using Log = std::vector<std::string>;

// A single-line edit as far as the keyboard goes: it takes typed characters, leaves Enter and
// Escape to its form, and its class name holds no "BUTTON".
class TEditLike : public TCustomControl {
  QV_DECLARE_CLASS(TEditLike, TCustomControl)

 public:
  explicit TEditLike(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_GETDLGCODE) {
      m.Result = DLGC_WANTCHARS;
      return;
    }
    TCustomControl::WndProc(m);
  }
};

// Another class library's push button: its class name holds "button" in lower case.
class TToolbutton : public TCustomControl {
  QV_DECLARE_CLASS(TToolbutton, TCustomControl)

 public:
  explicit TToolbutton(TComponent* owner) : TCustomControl(owner) { SetTabStop(true); }
};

// Notes each opening with its screen position instead of showing anything, after running
// OnPopup, where a test looks at what the click did before the menu opened.
class TRecordingMenu : public TPopupMenu {
  QV_DECLARE_CLASS(TRecordingMenu, TPopupMenu)

 public:
  TRecordingMenu(TComponent* owner, Log* log) : TPopupMenu(owner), log_(log) {}
  explicit TRecordingMenu(TComponent* owner) : TRecordingMenu(owner, nullptr) {}
  void Popup(int X, int Y) override {
    if (OnPopup) OnPopup();
    if (log_) log_->push_back("popup " + std::to_string(X) + "," + std::to_string(Y));
  }
  std::function<void()> OnPopup;

 private:
  Log* log_;
};

template <class T = TQvButton>
T* Make(TWinControl* parent, const std::string& name, TRect bounds) {
  T* c = new T(parent);
  c->SetName(name);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  c->SetParent(parent);
  return c;
}

inline TColor Rgb(TColor c) { return ColorToRGB(c); }
inline TColor Inverted(TColor c) { return static_cast<TColor>(Rgb(c) ^ 0x00FFFFFF); }

// A 300 x 150 form whose client area lies at (40, 30) on the desktop, shown, in a clean
// headless session. Coordinates of the headless script are the form's client coordinates.
struct QvButtonTest : ::testing::Test {
  THeadless& d = Headless();
  TForm* form = nullptr;
  Log log;

  void SetUp() override {
    d.Reset();
    form = new TForm(nullptr);
    form->SetName("Form1");
    form->SetBounds(40, 30, 300, 150);
    form->Show();
    d.SetReference(form);
    // The pointer stays where an earlier test left it; start with it outside the window.
    d.LeaveWindow();
    d.RunUntilIdle();
  }
  void TearDown() override {
    TComponent::Free(form);
    d.RunUntilIdle();
    d.Reset();
  }

  // Notes each click of the button as "click NAME".
  void Record(TQvButton* b) {
    b->OnClick = [this](TObject* s) { log.push_back("click " + As<TComponent>(s)->Name()); };
  }
};

}  // namespace qvbutton
