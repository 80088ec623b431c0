#pragma once
// Speed buttons on a shown headless form: a patterned panel to put them on (so that what shows
// through a face can be told from the face), a button that counts how it is repainted, and a
// popup menu that records where it was opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace speedfixture {

using Log = std::vector<std::string>;

// Two colours no face in these tests uses, in 2 x 2 checks.
inline constexpr TColor kPatternA = MakeColor(0x336699);
inline constexpr TColor kPatternB = MakeColor(0x996633);
inline TColor PatternAt(int x, int y) { return ((x / 2 + y / 2) % 2) ? kPatternA : kPatternB; }

// A windowed control painting the check pattern over its whole client area.
class TPatterned : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    TCanvas* c = Canvas();
    for (int y = 0; y < Height(); y += 2)
      for (int x = 0; x < Width(); x += 2) {
        c->Brush()->SetColor(PatternAt(x, y));
        c->FillRect(Bounds(x, y, 2, 2));
      }
  }
};

// Counts direct paints (outside a paint message) apart from those the platform asks for, and
// invalidations.
class TCountingButton : public TQvSpeedButton {
 public:
  using TQvSpeedButton::TQvSpeedButton;
  int directPaints = 0;
  int messagePaints = 0;
  int invalidations = 0;
  // FadeStep at each paint, whichever way it came.
  std::vector<int> paintedSteps;

  void Paint() override {
    ++(inPaintMessage_ ? messagePaints : directPaints);
    paintedSteps.push_back(FadeStep());
    TQvSpeedButton::Paint();
  }
  void Invalidate() override {
    ++invalidations;
    TQvSpeedButton::Invalidate();
  }
  void WndProc(TMessage& m) override {
    if (m.Msg != WM_PAINT) return TQvSpeedButton::WndProc(m);
    inPaintMessage_ = true;
    TQvSpeedButton::WndProc(m);
    inPaintMessage_ = false;
  }
  void ResetCounts() {
    directPaints = messagePaints = invalidations = 0;
    paintedSteps.clear();
  }

 private:
  bool inPaintMessage_ = false;
};

// Records each opening instead of showing a menu.
class TRecordingMenu : public TPopupMenu {
 public:
  TRecordingMenu(TComponent* owner, Log* log) : TPopupMenu(owner), log_(log) {}
  void Popup(int X, int Y) override {
    log_->push_back("popup " + std::to_string(X) + "," + std::to_string(Y));
  }

 private:
  Log* log_;
};

// A 300 x 200 form placed at (50, 40) on the desktop, shown, with a patterned panel over its
// whole client area; a clean headless session for each test.
struct SpeedButtonTestBase : ::testing::Test {
  THeadless& d = Headless();
  TForm* form = nullptr;
  TPatterned* panel = nullptr;
  Log log;

  void SetUp() override {
    d.Reset();
    SetScreenBitsPerPixel(32);
    form = new TForm(nullptr);
    form->SetName("Form1");
    form->SetBounds(50, 40, 300, 200);
    panel = new TPatterned(form);
    panel->SetName("Panel1");
    panel->SetBounds(0, 0, 300, 200);
    panel->SetParent(form);
    form->Show();
    d.RunUntilIdle();
  }
  void TearDown() override {
    TComponent::Free(form);
    d.RunUntilIdle();
    d.Reset();
    SetScreenBitsPerPixel(32);
  }

  // A button of class T owned by the form, on parent (the panel by default) at the given
  // bounds.
  template <class T = TQvSpeedButton>
  T* Make(const std::string& name, TRect bounds, TWinControl* parent = nullptr) {
    auto* b = new T(form);
    b->SetName(name);
    b->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    b->SetParent(parent ? parent : panel);
    return b;
  }

  // Notes the click, mouse-down, mouse-up, enter and exit events of b in the log.
  void Record(TQvSpeedButton* b) {
    const std::string n = b->Name();
    b->OnClick = [this, n](TObject*) { log.push_back(n + " click"); };
    b->OnDblClick = [this, n](TObject*) { log.push_back(n + " dblclick"); };
    b->OnMouseDown = [this, n](TObject* s, TMouseButton, TShiftState, int, int) {
      log.push_back(n + " down " + (As<TQvSpeedButton>(s)->Down() ? "(was down)" : "(was up)"));
    };
    b->OnMouseUp = [this, n](TObject*, TMouseButton, TShiftState, int, int) {
      log.push_back(n + " up");
    };
    b->OnMouseEnter = [this, n](TObject*) { log.push_back(n + " enter"); };
    b->OnMouseExit = [this, n](TObject*) { log.push_back(n + " exit"); };
  }

  TColor At(int x, int y) { return d.ColorAt(x, y); }
};

}  // namespace speedfixture
