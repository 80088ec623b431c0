// What a backend is handed when a form is presented: the whole client area, also while a menu
// drawn over the form's frame is open, since a backend may read any pixel of it (a Wayland
// window brings a buffer of its own up to date from it), not only the dirty ones.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "ControlsFixture.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace {

using namespace fixture;

// The headless backend keeping a copy of the whole frame of every presentation, with a look
// at it whenever a loop is about to wait for input (a menu's loop waits once it shows).
class TWholeFrames : public THeadless {
 public:
  std::vector<TPixel> Shown;
  int Width = 0;
  std::deque<std::function<void()>> Probes;

  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override {
    Width = frame.Width;
    Shown.resize(std::size_t(frame.Width) * std::size_t(frame.Height));
    for (int y = 0; y < frame.Height; ++y)
      std::copy(frame.Row(y), frame.Row(y) + frame.Width, Shown.begin() + y * frame.Width);
    THeadless::Present(window, frame, dirty);
  }
  void WaitEvent(int timeoutMs) override {
    if (!Probes.empty() && !InputWaiting()) {
      auto probe = std::move(Probes.front());
      Probes.pop_front();
      probe();
      if (InputWaiting()) return;
    }
    THeadless::WaitEvent(timeoutMs);
  }
  TColor ShownAt(int x, int y) const { return RGBFromPixel(Shown[std::size_t(y * Width + x)]); }
};

TEST(PresentedFrameTest, AFormWithAMenuOverItIsPresentedWhole) {
  InstallBackend(std::make_unique<TWholeFrames>());
  auto& d = static_cast<TWholeFrames&>(Headless());
  auto* form = new TForm(nullptr);
  form->SetBounds(100, 50, 300, 200);
  form->SetColor(clGreen);
  auto* target = Make<TFill>(form, "Target", Bounds(20, 20, 100, 60));
  target->SetColor(clYellow);
  auto* menu = new TPopupMenu(form);
  for (const char* caption : {"&Open", "&Save"}) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    menu->Items()->Add(item);
  }
  target->SetPopupMenu(menu);
  form->Show();
  d.RunUntilIdle();

  bool probed = false;
  d.Click(40, 30, TMouseButton::mbRight);
  d.Probes.push_back([&] {
    probed = true;
    EXPECT_EQ(d.ShownAt(41, 31), ColorToRGB(clBtnHighlight)) << "the menu's edge";
    EXPECT_EQ(d.ShownAt(30, 25), ColorToRGB(clYellow)) << "the control beside the menu";
    EXPECT_EQ(d.ShownAt(250, 150), ColorToRGB(clGreen)) << "the form far from the menu";
    d.Move(45, 35);  // a highlight: only part of the menu is dirty now
  });
  d.Probes.push_back([&] {
    EXPECT_EQ(d.ShownAt(250, 150), ColorToRGB(clGreen)) << "the form far from the menu";
    d.Key(VK_ESCAPE);
  });
  d.RunUntilIdle();
  EXPECT_TRUE(probed);
  EXPECT_EQ(d.ShownAt(41, 31), ColorToRGB(clYellow)) << "the menu is gone";
  EXPECT_EQ(d.ShownAt(250, 150), ColorToRGB(clGreen));

  TComponent::Free(form);
  d.RunUntilIdle();
  InstallBackend(std::make_unique<THeadless>());
}

}  // namespace
