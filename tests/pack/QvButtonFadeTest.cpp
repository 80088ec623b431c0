// TQvButton hot tracking and the slow fade, through the headless message loop and the button's
// own ticker thread. Timing is checked with generous margins only.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "QvButtonFixture.h"

namespace qvbutton {
namespace {

using Clock = std::chrono::steady_clock;

constexpr TRect kButton{10, 10, 110, 33};
constexpr int kInsideX = 60, kInsideY = 21;

// Notes FadeStep at each paint.
class TFadeButton : public TQvButton {
 public:
  using TQvButton::TQvButton;
  void Paint() override {
    steps.push_back(FadeStep());
    TQvButton::Paint();
  }
  std::vector<int> steps;
};

class QvButtonFadeTest : public QvButtonTest {
 protected:
  TFadeButton* b = nullptr;

  void SetUp() override {
    QvButtonTest::SetUp();
    b = Make<TFadeButton>(form, "B", kButton);
    b->SetCaption("");
    b->SetHotTrackColor(clRed);
    b->OnMouseEnter = [this](TObject*) { log.push_back("enter"); };
    b->OnMouseExit = [this](TObject*) { log.push_back("exit"); };
    d.RunUntilIdle();
    b->steps.clear();
  }
  // Runs the loop until done holds or a limit far beyond any fade passes.
  bool RunUntil(const std::function<bool()>& done) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > end) return false;
      d.RunFor(5);
    }
    d.RunUntilIdle();
    return true;
  }
  bool FadeDone() { return b->Ticker()->Suspended() && b->FadeStep() == 0; }
  TColor Face() { return d.ColorAt(kButton.Left + 50, kButton.Top + 2); }
  void Enter() {
    d.Move(kInsideX, kInsideY);
    d.RunUntilIdle();
  }
  void Leave() {
    d.Move(250, 120);
    d.RunUntilIdle();
  }
};

TEST_F(QvButtonFadeTest, WithoutSlowDeceaseTheHotColourGoesAtOnce) {
  Enter();
  EXPECT_TRUE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 8);
  EXPECT_EQ(Face(), Rgb(clRed));
  Leave();
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  EXPECT_EQ(Face(), Rgb(clBtnFace));
  EXPECT_EQ(log, (Log{"enter", "exit"}));
  d.RunFor(100);
  EXPECT_TRUE(b->Ticker()->Suspended());
  EXPECT_EQ(b->steps, (std::vector<int>{8, 0}));
}

TEST_F(QvButtonFadeTest, WithSlowDeceaseTheColourFadesOverEightTicksAndTheTickerPauses) {
  b->SetSlowDecease(true);
  Enter();
  const auto left = Clock::now();
  Leave();
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(Face(), Rgb(clRed));  // until the first tick
  ASSERT_TRUE(RunUntil([&] { return FadeDone(); }));
  const double fadeMs = std::chrono::duration<double, std::milli>(Clock::now() - left).count();
  EXPECT_GE(fadeMs, 8 * (kFadeTickMs - 5));
  EXPECT_EQ(b->steps, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(Face(), Rgb(clBtnFace));
  d.RunFor(100);
  EXPECT_EQ(b->steps.size(), 9u);  // no tick after the pause
}

TEST_F(QvButtonFadeTest, EnteringDuringAFadeRestartsItAtEightAndItRunsOnInside) {
  b->SetSlowDecease(true);
  Enter();
  Leave();
  ASSERT_TRUE(RunUntil([&] { return b->FadeStep() <= 5; }));
  Enter();
  EXPECT_EQ(b->FadeStep(), 8);
  ASSERT_TRUE(RunUntil([&] { return FadeDone(); }));
  EXPECT_TRUE(b->MouseInside());
  EXPECT_EQ(Face(), Rgb(clBtnFace));
}

TEST_F(QvButtonFadeTest, FreeingTheButtonOrItsFormDuringAFadeEndsTheTicker) {
  for (bool wholeForm : {false, true}) {
    SCOPED_TRACE(wholeForm ? "form" : "button");
    auto* dlg = new TForm(nullptr);
    dlg->SetBounds(40, 30, 200, 100);
    auto* fading = Make<TFadeButton>(dlg, "Fading", kButton);
    fading->SetSlowDecease(true);
    dlg->Show();
    d.SetReference(dlg);
    Enter();
    Leave();
    ASSERT_TRUE(RunUntil([&] { return fading->FadeStep() <= 6; }));
    TComponent::Free(wholeForm ? static_cast<TComponent*>(dlg) : fading);
    d.RunFor(100);  // a tick still under way when the ticker was told to end arrives nowhere
    if (!wholeForm) TComponent::Free(dlg);
    d.SetReference(form);
  }
}

}  // namespace
}  // namespace qvbutton
