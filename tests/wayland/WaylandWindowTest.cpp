// The Wayland window under a real compositor of the test's own (weston, headless): a form
// becomes a toplevel with our own title bar (weston draws no frames for its clients) and
// presents only what changed; windows open and close without a protocol error; the backend is
// chosen by the session, and without a compositor a program says why in one line and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/wayland/Wayland.h"
#include "qvbuttons/platform/controls/StdCtrls.h"
#include "qvbuttons/platform/core/Sanitizers.h"
#include "wayland/Weston.h"

using namespace qv;
using namespace wayland_test;
using namespace std::chrono_literals;

namespace {

const std::string kShowcase = std::string(QV_BINARY_DIR) + "/qvshowcase";

#if defined(QV_THREAD_SANITIZED) || defined(QV_ADDRESS_SANITIZED)
constexpr auto kQuickExit = 3000ms;
#else
constexpr auto kQuickExit = 1000ms;
#endif

std::vector<std::string> Self(const char* test) {
  return {"/proc/self/exe", "--gtest_also_run_disabled_tests",
          std::string("--gtest_filter=WaylandChild.") + test};
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The compositor's shell comes up a little after its socket: a client that finds it is one
// that can open windows.
std::unique_ptr<TWaylandBackend> ConnectWhenReady(const TWeston& weston) {
  setenv("XDG_RUNTIME_DIR", weston.RuntimeDir().c_str(), 1);
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  for (auto deadline = Clock::now() + kCommandLimit;; std::this_thread::sleep_for(20ms)) {
    try {
      return std::make_unique<TWaylandBackend>();
    } catch (const Exception& e) {
      if (Clock::now() > deadline) {
        ADD_FAILURE() << e.Message();
        return nullptr;
      }
    }
  }
}

// Run as a child: takes the backend a program gets by default and says which.
TEST(WaylandChild, DISABLED_TakeTheDefaultBackend) {
  std::printf("backend %s\n", std::string(Backend().Name()).c_str());
}

// Run as a child: shows a form and runs until the compositor goes.
TEST(WaylandChild, DISABLED_ShowAFormAndRun) {
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 200, 100);
  form->Show();
  std::printf("shown\n");
  std::fflush(stdout);
  for (;;) Application->HandleMessage();
}

class WaylandWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("weston")) return;
    weston_ = new TWeston;
  }
  static void TearDownTestSuite() {
    delete weston_;
    weston_ = nullptr;
  }
  void SetUp() override {
    if (!weston_) GTEST_SKIP() << "weston is not installed";
    ASSERT_TRUE(weston_->Ready()) << "weston did not start";
    auto backend = ConnectWhenReady(*weston_);
    ASSERT_TRUE(backend);
    wayland_ = backend.get();
    InstallBackend(std::move(backend));
  }
  void TearDown() override {
    if (wayland_) InstallBackend(std::make_unique<THeadless>());
    unsetenv("WAYLAND_DISPLAY");
  }
  // The form's window, once the compositor has shown it.
  TWindowId Mapped(TForm* form) {
    EXPECT_TRUE(PumpUntil([&] { return wayland_->Mapped(form->BackendWindow()); }))
        << "the compositor never showed the window";
    return form->BackendWindow();
  }

  static TWeston* weston_;
  TWaylandBackend* wayland_ = nullptr;
};
TWeston* WaylandWindowTest::weston_ = nullptr;

TEST_F(WaylandWindowTest, AFormIsAToplevelWithOurTitleBarThatPresentsOnlyWhatChanged) {
  EXPECT_FALSE(wayland_->ServerDecorations());  // weston leaves frames to its clients
  EXPECT_FALSE(wayland_->FractionalScale());
  auto* form = new TForm(nullptr);
  form->SetCaption("Wayland window test");
  form->SetBorderStyle(TFormBorderStyle::bsDialog);
  form->SetBounds(0, 0, 220, 120);
  auto* label = new TLabel(form);
  label->SetBounds(8, 56, 120, 16);
  label->SetCaption("Not clicked");
  label->SetParent(form);
  form->Show();
  const TWindowId w = Mapped(form);
  EXPECT_TRUE(wayland_->OwnTitleBar(w));
  EXPECT_TRUE(wayland_->LastDamage(w) == (TRect{0, 0, 220, 120})) << "the first picture is whole";
  // A change is presented alone, at the latest when the compositor's frame callback comes.
  const int before = wayland_->Commits(w);
  label->SetCaption("Clicked");
  EXPECT_TRUE(PumpUntil([&] { return wayland_->Commits(w) > before; }));
  const TRect damage = wayland_->LastDamage(w);
  EXPECT_FALSE(damage.Intersect(label->BoundsRect()).IsEmpty());
  EXPECT_LT(damage.Width() * damage.Height(), 220 * 120 / 4);
  // The positions are the program's: the compositor places the window and never says where.
  EXPECT_EQ(form->Left(), 0);
  // Hidden and shown again, it maps anew with its last picture, whole.
  form->Hide();
  PumpUntil([&] { return !wayland_->Mapped(w); });
  EXPECT_FALSE(wayland_->Mapped(w));
  const int hidden = wayland_->Commits(w);
  form->Show();
  EXPECT_TRUE(PumpUntil([&] { return wayland_->Mapped(w) && wayland_->Commits(w) > hidden; }));
  EXPECT_TRUE(wayland_->LastDamage(w) == (TRect{0, 0, 220, 120}));
  TComponent::Free(form);
}

// A modal dialog over its owner, and many windows opened and closed: a protocol error would
// end this process with one line.
TEST_F(WaylandWindowTest, WindowsOpenAndCloseAHundredTimesWithoutAProtocolError) {
  auto* owner = new TForm(nullptr);
  owner->SetBounds(0, 0, 300, 200);
  owner->Show();
  Mapped(owner);
  for (int run = 0; run < 100; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    auto* dialog = new TForm(owner);
    dialog->SetCaption("Dialog " + std::to_string(run));
    dialog->SetBorderStyle(TFormBorderStyle::bsDialog);
    dialog->SetBounds(0, 0, 120 + run, 80);
    dialog->Show();
    if (run % 10 == 0) Mapped(dialog);  // the others close before or after their first frame
    Application->ProcessMessages();
    if (run % 3 == 0) {
      dialog->Hide();
      Application->ProcessMessages();
      dialog->Show();
    }
    TComponent::Free(dialog);
    if (HasFailure()) break;
  }
  EXPECT_TRUE(PumpUntil([&] { return wayland_->Mapped(owner->BackendWindow()); }));
  TComponent::Free(owner);
}

// An output of scale 2: the window takes it once its surface enters the output, draws its frame
// again at twice the pixels and shows it at buffer scale 2, its own title bar too; QV_SCALE
// keeps its own.
TEST(WaylandScaleTest, AWindowTakesTheScaleOfItsOutputUnlessQvScaleFixesOne) {
  if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  TWeston weston({"--scale=2"});
  ASSERT_TRUE(weston.Ready());
  for (const char* fixed : {static_cast<const char*>(nullptr), "1"}) {
    SCOPED_TRACE(fixed ? "QV_SCALE=1" : "the output's");
    if (fixed) setenv("QV_SCALE", fixed, 1);
    auto owned = ConnectWhenReady(weston);
    ASSERT_TRUE(owned);
    TWaylandBackend* wayland = owned.get();
    InstallBackend(std::move(owned));
    const double want = fixed ? 1.0 : 2.0;
    EXPECT_EQ(wayland->DesktopScale(), want);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 100);
    form->Show();
    const TWindowId w = form->BackendWindow();
    EXPECT_TRUE(PumpUntil([&] { return wayland->Mapped(w); }));
    EXPECT_EQ(wayland->WindowScale(w), want);
    const TRect whole{0, 0, static_cast<int>(200 * want), static_cast<int>(100 * want)};
    EXPECT_TRUE(PumpUntil([&] { return wayland->LastDamage(w) == whole; }))
        << wayland->LastDamage(w).Right << "x" << wayland->LastDamage(w).Bottom;
    TComponent::Free(form);
    InstallBackend(std::make_unique<THeadless>());
    unsetenv("QV_SCALE");
  }
  unsetenv("WAYLAND_DISPLAY");
}

// ---------------------------------------------------------------------------------------------
// The choice of backend and the one line without a compositor, for the default backend and for
// the showcase, which says so itself.

TEST(WaylandChoiceTest, TheSessionChoosesAndWithoutACompositorEveryProgramSaysWhyInOneLine) {
  if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  TWeston weston;
  ASSERT_TRUE(weston.Ready());
  ASSERT_TRUE(ConnectWhenReady(weston));
  unsetenv("WAYLAND_DISPLAY");
  const std::string runtime = "XDG_RUNTIME_DIR=" + weston.RuntimeDir();
  const std::string mute = weston.RuntimeDir() + "/qv-mute";
  TMuteCompositor hung(mute);
  ASSERT_TRUE(hung.Listening());
  TFaultyCompositor faulty(weston.RuntimeDir() + "/qv-faulty");
  struct Refusal {
    const char* What;
    std::vector<std::string> Env;
    std::string Why;
  } refusals[] = {
      {"a WAYLAND_DISPLAY naming no compositor",
       {runtime, "WAYLAND_DISPLAY=qv-none", "DISPLAY=", "QV_BACKEND="},
       "No Wayland compositor at qv-none"},
      {"a compositor that does not answer",
       {runtime, "WAYLAND_DISPLAY=qv-mute", "DISPLAY=", "QV_BACKEND="},
       "The Wayland compositor at qv-mute does not answer within 500 ms"},
      {"a compositor that sends a protocol error",
       {runtime, "WAYLAND_DISPLAY=qv-faulty", "DISPLAY=", "QV_BACKEND="},
       "The Wayland compositor at qv-faulty sent a protocol error (wl_registry@2: error 7: the "
       "test's own error)"},
      {"X11 asked for without a DISPLAY",
       {runtime, "WAYLAND_DISPLAY=wayland-0", "DISPLAY=", "QV_BACKEND=x11"},
       "DISPLAY is not set"},
      {"a backend that does not exist",
       {runtime, "WAYLAND_DISPLAY=wayland-0", "QV_BACKEND=quartz"},
       "QV_BACKEND=quartz names no backend (wayland or x11)"},
      {"no session at all",
       {"XDG_RUNTIME_DIR=", "WAYLAND_DISPLAY=", "DISPLAY=", "QV_BACKEND="},
       "DISPLAY is not set"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.What);
    for (const auto& program : {Self("DISABLED_TakeTheDefaultBackend"), {kShowcase}}) {
      SCOPED_TRACE(program.back());
      TRun run = RunFor(program, c.Env, 5s);
      EXPECT_EQ(run.Code, 1) << run.Err;
      EXPECT_LT(run.Took, kQuickExit);
      EXPECT_EQ(Lines(run.Err), 1) << run.Err;
      EXPECT_NE(run.Err.find(c.Why), std::string::npos) << run.Err;
    }
  }
  struct Choice {
    const char* What;
    std::vector<std::string> Env;
    const char* Backend;
  } choices[] = {
      {"WAYLAND_DISPLAY",
       {runtime, "WAYLAND_DISPLAY=wayland-0", "DISPLAY=", "QV_BACKEND="},
       "wayland"},
      {"the default socket", {runtime, "WAYLAND_DISPLAY=", "DISPLAY=", "QV_BACKEND="}, "wayland"},
      {"Wayland asked for", {runtime, "WAYLAND_DISPLAY=", "QV_BACKEND=wayland"}, "wayland"},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.What);
    TRun run = RunFor(Self("DISABLED_TakeTheDefaultBackend"), c.Env, 10s);
    EXPECT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find(std::string("backend ") + c.Backend), std::string::npos) << run.Out;
  }
  // The showcase runs under the compositor without a word.
  TRun run = RunFor({kShowcase}, {runtime, "WAYLAND_DISPLAY=wayland-0", "DISPLAY="}, 2s);
  EXPECT_EQ(run.Code, -1) << "it ended by itself: " << run.Err;
  EXPECT_EQ(run.Err, "");
}

// With an X server beside a compositor that does not answer, the session falls back to X11
// unless Wayland is asked for.
TEST(WaylandChoiceTest, WithoutACompositorAnXSessionTakesX11UnlessWaylandIsAskedFor) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TXvfb x;
  ASSERT_FALSE(x.Display().empty());
  const std::string display = "DISPLAY=" + x.Display();
  TRun fallback = RunFor(Self("DISABLED_TakeTheDefaultBackend"),
                         {display, "WAYLAND_DISPLAY=qv-none", "QV_BACKEND="}, 10s);
  EXPECT_EQ(fallback.Code, 0) << fallback.Err;
  EXPECT_NE(fallback.Out.find("backend x11"), std::string::npos) << fallback.Out;
  TRun forced = RunFor(Self("DISABLED_TakeTheDefaultBackend"),
                       {display, "WAYLAND_DISPLAY=qv-none", "QV_BACKEND=wayland"}, 5s);
  EXPECT_EQ(forced.Code, 1);
  EXPECT_EQ(Lines(forced.Err), 1) << forced.Err;
  EXPECT_NE(forced.Err.find("No Wayland compositor at qv-none"), std::string::npos) << forced.Err;
}

// A compositor that goes away ends the program with one line, as a lost X server does.
TEST(WaylandChoiceTest, ALostCompositorEndsTheProgramWithOneLine) {
  if (!OnPath("weston")) GTEST_SKIP() << "weston is not installed";
  TWeston weston;
  ASSERT_TRUE(weston.Ready());
  ASSERT_TRUE(ConnectWhenReady(weston));
  unsetenv("WAYLAND_DISPLAY");
  std::thread killer([&] {
    std::this_thread::sleep_for(1500ms);
    weston.Kill();
  });
  TRun run = RunFor(Self("DISABLED_ShowAFormAndRun"),
                    {"XDG_RUNTIME_DIR=" + weston.RuntimeDir(), "WAYLAND_DISPLAY=wayland-0",
                     "DISPLAY=", "QV_BACKEND="},
                    10s);
  killer.join();
  EXPECT_NE(run.Out.find("shown"), std::string::npos);
  EXPECT_EQ(run.Code, 1) << run.Err;
  EXPECT_EQ(Lines(run.Err), 1) << run.Err;
  EXPECT_NE(run.Err.find("the connection to the Wayland compositor was lost"), std::string::npos)
      << run.Err;
}

}  // namespace
