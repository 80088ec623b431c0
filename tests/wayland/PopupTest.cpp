// Popup windows under weston, headless, beside a form that has our own title bar: each is
// placed where it asks relative to the form's client area (past the form's edges too), a
// submenu relative to its menu, an anchor beyond the form is kept inside it as the protocol
// requires, and they close innermost first without a protocol error (which would end this
// process with one line).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/wayland/Wayland.h"
#include "wayland/Weston.h"

using namespace qv;
using namespace wayland_test;

namespace {

struct TPopupCase {
  const char* What;
  TPopupKind Kind;
  bool OfTheMenu;  // a submenu of the first case's popup, else a popup of the form
  TRect Anchor;
  TPoint Placed;  // relative to the parent's client area
};

// Takes the backend's events until the popup's place comes; other events are dropped.
std::optional<TPoint> PlaceOf(TBackend& b, TWindowId popup) {
  TInputEvent e;
  for (auto deadline = Clock::now() + kEventLimit; Clock::now() < deadline; b.WaitEvent(5))
    while (b.PollEvent(e))
      if (e.Kind == TInputKind::PopupPlaced && e.Window == popup) return e.Pos;
  return std::nullopt;
}

TEST(WaylandPopupTest, PopupsArePlacedBesideTheirParentAndCloseInnermostFirst) {
  if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  TWeston weston;
  ASSERT_TRUE(weston.Ready()) << "weston did not start";
  setenv("XDG_RUNTIME_DIR", weston.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  std::unique_ptr<TWaylandBackend> owned;
  for (auto deadline = Clock::now() + kCommandLimit; !owned && Clock::now() < deadline;) {
    try {
      owned = std::make_unique<TWaylandBackend>();
    } catch (const Exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the shell comes up late
    }
  }
  ASSERT_TRUE(owned);
  TWaylandBackend* wayland = owned.get();
  InstallBackend(std::move(owned));
  ASSERT_TRUE(wayland->NativePopups());

  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 200, 100);
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  ASSERT_TRUE(wayland->OwnTitleBar(form->BackendWindow()));

  const TPopupCase cases[] = {
      {"a menu past the form's bottom edge",
       TPopupKind::Menu,
       false,
       {150, 70, 150, 70},
       {150, 70}},
      {"its submenu beside its row", TPopupKind::Menu, true, {3, 20, 77, 40}, {77, 20}},
      {"a hint at a point of the form", TPopupKind::Hint, false, {30, 40, 30, 40}, {30, 40}},
      // The anchor, a pixel high as an anchor must be, ends at the form's edge.
      {"a hint asked for below the form: at its edge",
       TPopupKind::Hint,
       false,
       {30, 130, 30, 130},
       {30, 99}},
  };
  constexpr int kWidth = 80, kHeight = 57;
  std::vector<TPixel> pixels(kWidth * kHeight, 0x00d4d0c8);
  const TSurface picture{pixels.data(), kWidth, kHeight, kWidth};
  std::vector<TWindowId> open;
  for (const TPopupCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TWindowId parent = c.OfTheMenu ? open.front() : form->BackendWindow();
    const TWindowId popup = wayland->CreatePopup({parent, c.Kind, c.Anchor, kWidth, kHeight});
    ASSERT_NE(popup, 0u);
    open.push_back(popup);
    const std::optional<TPoint> placed = PlaceOf(*wayland, popup);
    ASSERT_TRUE(placed) << "the compositor never placed it";
    EXPECT_EQ(placed->X, c.Placed.X);
    EXPECT_EQ(placed->Y, c.Placed.Y);
    wayland->Present(popup, picture, picture.Bounds());
    EXPECT_TRUE(PumpUntil([&] { return wayland->Mapped(popup); })) << "it never showed";
  }
  for (auto it = open.rbegin(); it != open.rend(); ++it) wayland->DestroyWindow(*it);
  EXPECT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  TComponent::Free(form);
  InstallBackend(std::make_unique<THeadless>());
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
