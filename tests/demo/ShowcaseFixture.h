#pragma once
// The showcase window on the headless backend, created the way the program creates it, and
// the user's ways of reaching it: clicks on controls, the header, the page on show.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "demo/Showcase.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

namespace showcase {

// The client-area point of the window at the centre of a control, or at an offset from the
// control's top-left corner.
inline TPoint InWindow(const TControl* c, int dx, int dy) {
  const TPoint origin = c->ClientOrigin(), window = Form2->ClientOrigin();
  return {origin.X - window.X + dx, origin.Y - window.Y + dy};
}
inline TPoint Centre(const TControl* c) { return InWindow(c, c->Width() / 2, c->Height() / 2); }

inline TColor Rgb(TColor c) { return ColorToRGB(c); }

struct ShowcaseTest : ::testing::Test {
  THeadless& d = Headless();

  void SetUp() override { Start(true); }
  void TearDown() override { Stop(); }

  // Creates the window from its description as the program does; Application->Run would then
  // show it, which tests do themselves (or leave undone, to look at the window before).
  void Start(bool show) {
    d.Reset();
    StartShowcase();
    if (show) {
      Form2->Show();
      d.RunUntilIdle();
    }
  }
  void Stop() {
    TComponent::Free(Form2);
    Form2 = nullptr;
    d.RunUntilIdle();
    d.Reset();
  }

  void ClickOn(const TControl* c) {
    const TPoint p = Centre(c);
    d.Click(p.X, p.Y);
    d.RunUntilIdle();
  }
  // The pointer leaves the window and every fade has run its course. A fade takes a little
  // over 240 ms; a loaded machine may take longer, so the loop runs until each button's fade
  // is done, within a bound that only a fade that never ends reaches.
  void LeaveAndSettle() {
    d.LeaveWindow();
    d.RunUntilIdle();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!FadesDone()) {
      ASSERT_LT(std::chrono::steady_clock::now(), end) << "a fade did not end";
      d.RunFor(10);
    }
    d.RunUntilIdle();
  }
  bool FadesDone() const {
    for (TControl* c : PackButtons()) {
      const int step = c->Is<TQvSpeedButton>() ? static_cast<TQvSpeedButton*>(c)->FadeStep()
                                               : static_cast<TQvButton*>(c)->FadeStep();
      if (step != 0) return false;
    }
    return true;
  }
  TColor PixelIn(const TControl* c, int dx, int dy) {
    const TPoint p = InWindow(c, dx, dy);
    return d.ColorAt(p.X, p.Y);
  }

  std::string Header() const { return Form2->Panel3->Caption(); }
  int Page() const { return Form2->Notebook1->PageIndex(); }
  TPage* PageControl(int i) const { return Form2->Notebook1->Page(i); }
  // The pack buttons of the window, in creation order.
  std::vector<TControl*> PackButtons() const {
    std::vector<TControl*> list;
    for (int i = 0; i < Form2->ComponentCount(); ++i)
      if (auto* c = dynamic_cast<TControl*>(Form2->Components(i));
          c && (c->Is<TQvSpeedButton>() || c->Is<TQvButton>()))
        list.push_back(c);
    return list;
  }
};

}  // namespace showcase
