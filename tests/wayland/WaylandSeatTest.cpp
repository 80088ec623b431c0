// The seat under sway, whose headless seat takes keys from wtype's virtual keyboard (the
// compositor hands over wtype's keymap, as it would a layout the user switched to) and a pointer
// device and an input method of the test's own: virtual keys, typed text, a dead key composed
// with the letter after it, the repeat of a held key, which the client makes itself on Wayland;
// the pointer in client coordinates; committed text; the compositor's close request; our own
// title bar where it is asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/windows/Messages.h"
#include "wayland/InputMethod.h"
#include "wayland/Sway.h"
#include "wayland/VirtualPointer.h"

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

// A form that counts the wheel's turns as its controls hear them.
class TWheelForm : public TForm {
 public:
  TWheelForm() : TForm(nullptr) {}
  int Delta = 0;

 protected:
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_MOUSEWHEEL) Delta += static_cast<std::int16_t>(m.WParam >> 16);
    TForm::WndProc(m);
  }
};

// Where sway put the window of that title on its output: the rectangle's corner, from its tree.
TPoint PlaceOf(const TSway& sway, const std::string& title) {
  std::string ipc;
  for (const auto& entry : std::filesystem::directory_iterator(sway.RuntimeDir()))
    if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) ipc = entry.path();
  const std::string script =
      "import json,sys\n"
      "def walk(n):\n"
      "  if n.get('name') == sys.argv[1]: print(n['rect']['x'], n['rect']['y']); sys.exit(0)\n"
      "  for k in n.get('nodes', []) + n.get('floating_nodes', []): walk(k)\n"
      "walk(json.load(sys.stdin))\n";
  TRun run = RunFor({"sh", "-c", "swaymsg -t get_tree | python3 -c \"$0\" \"$1\"", script, title},
                    {"SWAYSOCK=" + ipc}, kCommandLimit);
  TPoint p{-1, -1};
  std::sscanf(run.Out.c_str(), "%d %d", &p.X, &p.Y);
  return p;
}

// The pointer on a seat that the compositor gives a device later: it enters where it is, moves,
// presses and releases in client coordinates with the buttons held, and its wheel turns by
// notches, away from the user positive.
TEST(WaylandSeatTest, ThePointerMovesClicksAndTurnsTheWheelInClientCoordinates) {
  if (!TSway::Available() || !OnPath("python3")) GTEST_SKIP() << "sway is not installed";
  TSway sway;
  ASSERT_TRUE(sway.Ready()) << "sway did not start";
  setenv("XDG_RUNTIME_DIR", sway.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", sway.Socket().c_str(), 1);
  auto owned = std::make_unique<TWaylandBackend>();
  TWaylandBackend* wayland = owned.get();
  InstallBackend(std::move(owned));
  auto* form = new TWheelForm;
  form->SetCaption("Wayland pointer");
  form->SetBounds(0, 0, 200, 100);
  TPoint moved{-1, -1}, down{-1, -1}, up{-1, -1};
  bool leftHeldWhileDown = false, leftHeldAfterUp = true;
  form->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moved = {x, y}; };
  form->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    if (b == TMouseButton::mbLeft) down = {x, y};
    leftHeldWhileDown = s.Contains(TShiftStateElem::ssLeft);
  };
  form->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    if (b == TMouseButton::mbLeft) up = {x, y};
    leftHeldAfterUp = s.Contains(TShiftStateElem::ssLeft);
  };
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  const TPoint at = PlaceOf(sway, "Wayland pointer");
  ASSERT_GE(at.X, 0) << "sway does not list the window";

  TVirtualPointer pointer(sway.Socket(), 1024, 768);
  ASSERT_TRUE(pointer.Ready()) << "sway offers no virtual pointer";
  PumpUntil([] { return false; }, 200ms);  // the seat tells of its new device
  pointer.MoveTo(at.X + 30, at.Y + 20);
  EXPECT_TRUE(PumpUntil([&] { return moved == TPoint{30, 20}; })) << moved.X << "," << moved.Y;
  pointer.MoveTo(at.X + 50, at.Y + 40);
  EXPECT_TRUE(PumpUntil([&] { return moved == TPoint{50, 40}; })) << moved.X << "," << moved.Y;
  pointer.Button(BTN_LEFT, true);
  pointer.Button(BTN_LEFT, false);
  EXPECT_TRUE(PumpUntil([&] { return up == TPoint{50, 40}; }));
  EXPECT_EQ(down, (TPoint{50, 40}));
  EXPECT_TRUE(leftHeldWhileDown);
  EXPECT_FALSE(leftHeldAfterUp);
  pointer.Wheel(-2);  // two notches away from the user
  EXPECT_TRUE(PumpUntil([&] { return form->Delta == 2 * WHEEL_DELTA; })) << form->Delta;
  pointer.Wheel(1);
  EXPECT_TRUE(PumpUntil([&] { return form->Delta == WHEEL_DELTA; })) << form->Delta;
  TComponent::Free(form);
  InstallBackend(std::make_unique<THeadless>());
  unsetenv("WAYLAND_DISPLAY");
}

// Our own title bar, asked for where sway would draw none: a press on its caption starts the
// compositor's move, which follows the pointer; a click on its close box closes the form.
TEST(WaylandSeatTest, OurTitleBarMovesTheWindowAndItsCloseBoxClosesIt) {
  if (!TSway::Available() || !OnPath("python3")) GTEST_SKIP() << "sway is not installed";
  TSway sway;
  ASSERT_TRUE(sway.Ready()) << "sway did not start";
  setenv("XDG_RUNTIME_DIR", sway.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", sway.Socket().c_str(), 1);
  setenv("QV_DECORATIONS", "client", 1);
  auto owned = std::make_unique<TWaylandBackend>();
  unsetenv("QV_DECORATIONS");
  TWaylandBackend* wayland = owned.get();
  InstallBackend(std::move(owned));
  auto* form = new TForm(nullptr);
  form->SetCaption("Wayland title bar");
  form->SetBounds(0, 0, 200, 100);
  bool closed = false, clicked = false;
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { clicked = true; };
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  EXPECT_TRUE(wayland->OwnTitleBar(form->BackendWindow()));
  const TPoint at = PlaceOf(sway, "Wayland title bar");  // the title bar's corner
  ASSERT_GE(at.X, 0) << "sway does not list the window";

  TVirtualPointer pointer(sway.Socket(), 1024, 768);
  ASSERT_TRUE(pointer.Ready()) << "sway offers no virtual pointer";
  PumpUntil([] { return false; }, 200ms);
  pointer.MoveTo(at.X + 50, at.Y + 10);
  PumpUntil([] { return false; }, 100ms);
  pointer.Button(BTN_LEFT, true);
  PumpUntil([] { return false; }, 100ms);
  for (int step = 1; step <= 10; ++step)
    pointer.MoveTo(at.X + 50 + 10 * step, at.Y + 10 + 5 * step);
  pointer.Button(BTN_LEFT, false);
  PumpUntil([] { return false; }, 200ms);
  const TPoint moved = PlaceOf(sway, "Wayland title bar");
  EXPECT_EQ(moved, (TPoint{at.X + 100, at.Y + 50})) << moved.X << "," << moved.Y;
  EXPECT_FALSE(clicked) << "the title bar's press reached the form";

  const TRect box = wayland::TitleBarCloseBox(200);
  pointer.MoveTo(moved.X + box.Left + 6, moved.Y + box.Top + 6);
  pointer.Button(BTN_LEFT, true);
  pointer.Button(BTN_LEFT, false);
  EXPECT_TRUE(PumpUntil([&] { return closed; }));
  TComponent::Free(form);
  InstallBackend(std::make_unique<THeadless>());
  unsetenv("WAYLAND_DISPLAY");
}

// Text an input method commits reaches the window with the keyboard focus as its characters.
TEST(WaylandSeatTest, TextAnInputMethodCommitsIsTyped) {
  if (!TSway::Available()) GTEST_SKIP() << "sway is not installed";
  TSway sway;
  ASSERT_TRUE(sway.Ready()) << "sway did not start";
  setenv("XDG_RUNTIME_DIR", sway.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", sway.Socket().c_str(), 1);
  TInputMethod method(sway.Socket());
  ASSERT_TRUE(method.Ready()) << "sway offers no input method";
  auto owned = std::make_unique<TWaylandBackend>();
  TWaylandBackend* wayland = owned.get();
  InstallBackend(std::move(owned));
  auto* form = new TForm(nullptr);
  form->SetCaption("Wayland text input");
  form->SetBounds(0, 0, 200, 100);
  std::u32string typed;
  form->OnKeyPress = [&](TObject*, char32_t& c) { typed += c; };
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return wayland->Mapped(form->BackendWindow()); }));
  // The input method commits once the compositor has enabled the window's text input.
  std::atomic<bool> committed{false};
  std::thread helper([&] { committed = method.Commit("\u65e5\u672c", 5s); });
  EXPECT_TRUE(PumpUntil([&] { return typed == U"\u65e5\u672c"; }, 8s))
      << typed.size() << " characters";
  helper.join();
  EXPECT_TRUE(committed);
  TComponent::Free(form);
  InstallBackend(std::make_unique<THeadless>());
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
