// The keyboard under sway, whose seat takes keys from wtype's virtual keyboard (the compositor
// hands over wtype's keymap, as it would a layout the user switched to): virtual keys, typed
// text, a dead key composed with the letter after it, and the repeat of a held key, which the
// client makes itself on Wayland. And sway draws the frame (no title bar of ours) and asks the
// window to close.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <memory>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/wayland/Wayland.h"
#include "wayland/Sway.h"

using namespace qv;
using namespace wayland_test;
using namespace std::chrono_literals;

namespace {

TEST(WaylandSeatTest, KeysComposeAndRepeatAsTheKeymapSaysAndTheCloseRequestCloses) {
  if (!TSway::Available() || !OnPath("wtype")) GTEST_SKIP() << "sway or wtype is not installed";
  TSway sway;
  ASSERT_TRUE(sway.Ready()) << "sway did not start";
  setenv("XDG_RUNTIME_DIR", sway.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", sway.Socket().c_str(), 1);
  setenv("LANG", "en_US.UTF-8", 1);  // the compose table of the user's locale
  auto owned = std::make_unique<TWaylandBackend>();
  TWaylandBackend* wayland = owned.get();
  InstallBackend(std::move(owned));
  EXPECT_TRUE(wayland->ServerDecorations());

  auto* form = new TForm(nullptr);
  form->SetCaption("Wayland keys");
  form->SetBounds(0, 0, 200, 100);
  std::u32string typed;
  std::vector<int> keys;
  form->OnKeyPress = [&](TObject*, char32_t& c) { typed += c; };
  form->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  EXPECT_FALSE(wayland->OwnTitleBar(form->BackendWindow()));

  // wtype's keyboard appears as it starts: the first key waits until the seat has told us.
  std::atomic<bool> finished{false};
  std::thread user([&] {
    sway.Run({"wtype", "-s", "300", "aZ", "-k", "dead_acute", "e", "-k", "Return", "-P", "b", "-s",
              "1000", "-p", "b", "-s", "200"});
    finished = true;
  });
  EXPECT_TRUE(PumpUntil([&] { return finished.load(); }, 8s));
  user.join();
  PumpUntil([] { return false; }, 100ms);
  ASSERT_GE(typed.size(), 4u);
  EXPECT_EQ(typed.substr(0, 4), U"aZ\u00e9b");
  // Held for a second at sway's 25 a second after 600 ms: about ten repeats.
  const auto repeats = std::count(typed.begin() + 3, typed.end(), U'b') - 1;
  EXPECT_GE(repeats, 5);
  EXPECT_LE(repeats, 15);
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(keys[0], 'A');
  EXPECT_NE(std::find(keys.begin(), keys.end(), VK_RETURN), keys.end());
  // The compositor's close request closes the form as its close box would.
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  EXPECT_TRUE(sway.Run({"swaymsg", "[title=\"Wayland keys\"] kill"}));
  EXPECT_TRUE(PumpUntil([&] { return closed; }));
  TComponent::Free(form);
  InstallBackend(std::make_unique<THeadless>());
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
