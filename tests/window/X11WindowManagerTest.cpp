// The real window under a real window manager (openbox in an X server of the test's own): what
// the manager is told of each form, read back with xprop as it stands on the window, and
// where the manager puts the frame. A dialog's frame offers no minimise, maximise or resize; a
// main form is a normal window; owned and modal forms are dialogs that stay above their
// owner, a modal one in the modal state; a centred form centres its whole frame; the error
// box carries the program's name. Skipped where Xvfb or openbox is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <regex>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/x11/X11.h"
#include "qvbuttons/platform/controls/Button.h"
#include "qvbuttons/platform/core/Thread.h"
#include "window/XServer.h"
#include "window/XUser.h"

using namespace qv;

namespace {

using namespace xserver;

// openbox on the test's display, with a configuration folder of its own (empty: its defaults),
// ready once it frames a window.
class TOpenbox {
 public:
  explicit TOpenbox(const std::string& display) {
    char folder[] = "/tmp/qv-openbox-XXXXXX";
    if (!mkdtemp(folder)) return;
    folder_ = folder;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setenv("DISPLAY", display.c_str(), 1);
      setenv("XDG_CONFIG_HOME", folder, 1);
      setenv("HOME", folder, 1);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execlp("openbox", "openbox", "--sm-disable", nullptr);
      _exit(127);
    }
    TUser user(display);
    ready_ = user.Open() && user.ManagerFrames(5000);
  }
  ~TOpenbox() {
    if (pid_ > 0) EndChild(pid_);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  bool Ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  std::string folder_;
  bool ready_ = false;
};

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kEventLimit) {
  for (auto deadline = Clock::now() + limit;;) {
    Application->ProcessMessages();
    if (done()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// A property of a window as xprop prints it ("NAME(TYPE) = value" or "NAME:  not found.").
std::string Property(std::uint64_t window, const char* name) {
  return RunProgram({"xprop", "-id", std::to_string(window), name});
}

bool Holds(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// The numbers of a property's value, in order ("= 1, 2" or, for a window, "window id # 0x2").
std::vector<long> Numbers(const std::string& text) {
  std::vector<long> out;
  const std::size_t at = std::min(text.find('='), text.find('#'));
  const std::string value = at < text.size() ? text.substr(at) : std::string();
  std::regex number("-?(0x[0-9a-fA-F]+|[0-9]+)");
  for (std::sregex_iterator it(value.begin(), value.end(), number), end; it != end; ++it)
    out.push_back(std::stol(it->str(), nullptr, 0));
  return out;
}

// Where the manager put the window's client area, from xwininfo.
TPoint ClientOnScreen(std::uint64_t window) {
  const std::string info = RunProgram({"xwininfo", "-id", std::to_string(window)});
  std::smatch x, y;
  std::regex_search(info, x, std::regex("Absolute upper-left X: +(-?[0-9]+)"));
  std::regex_search(info, y, std::regex("Absolute upper-left Y: +(-?[0-9]+)"));
  return {x.empty() ? -1 : std::stoi(x[1]), y.empty() ? -1 : std::stoi(y[1])};
}

class X11WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed (scripts/setup installs it)";
    xvfb_ = std::make_unique<TXvfb>();
    ASSERT_FALSE(xvfb_->Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb_->Display().c_str(), 1);
    setenv("XMODIFIERS", "@im=none", 1);
    wm_ = std::make_unique<TOpenbox>(xvfb_->Display());
    ASSERT_TRUE(wm_->Ready()) << "openbox did not start";
    auto backend = std::make_unique<TX11Backend>(1);
    x11_ = backend.get();
    InstallBackend(std::move(backend));
  }
  void TearDown() override {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) TComponent::Free(*it);
    if (Application) Application->SetMainForm(nullptr);
    if (x11_) InstallBackend(std::make_unique<THeadless>());  // closes the display first
    wm_.reset();
    xvfb_.reset();
  }

  TForm* MakeForm(TComponent* owner, const char* caption, TFormBorderStyle border) {
    auto* f = new TForm(owner);
    f->SetCaption(caption);
    f->SetBorderStyle(border);
    f->SetBounds(100, 100, 300, 200);
    if (!owner) forms_.push_back(f);
    return f;
  }
  std::uint64_t Native(const TForm* f) { return x11_->NativeHandle(f->BackendWindow()); }
  static void ExpectNoResizing(std::uint64_t w) {
    const std::string allowed = Property(w, "_NET_WM_ALLOWED_ACTIONS");
    for (const char* action : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
      EXPECT_FALSE(Holds(allowed, (std::string("_NET_WM_ACTION_") + action).c_str()))
          << action << " offered: " << allowed;
  }
  // Waits until the manager has framed the window: it then states the actions it allows. The
  // manager needs nothing of the program for that, so once the window is made this may run
  // inside a modal loop.
  bool Managed(const TForm* f) {
    if (!PumpUntil([&] { return Native(f) != 0; })) return false;
    // A manager starved of the processor by a loaded machine may take a while to adopt the
    // window; the wait ends as soon as it has. The window is asked for each time: a form whose
    // role changed is given a new one.
    return PumpUntil(
        [&] {
          return Holds(Property(Native(f), "_NET_WM_ALLOWED_ACTIONS"), "_NET_WM_ACTION_CLOSE");
        },
        std::chrono::seconds(20));
  }

  std::unique_ptr<TXvfb> xvfb_;
  std::unique_ptr<TOpenbox> wm_;
  TX11Backend* x11_ = nullptr;
  std::vector<TForm*> forms_;
};

TEST_F(X11WindowManagerTest, ADialogMainFormIsANormalFixedWindowCentredByItsFrame) {
  TForm* main = MakeForm(nullptr, "Main dialog", TFormBorderStyle::bsDialog);
  main->SetPosition(TPosition::poScreenCenter);
  Application->SetMainForm(main);
  main->Show();
  ASSERT_TRUE(Managed(main)) << "openbox did not manage the window";
  const std::uint64_t w = Native(main);

  EXPECT_TRUE(Holds(Property(w, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL"));
  EXPECT_TRUE(Holds(Property(w, "WM_TRANSIENT_FOR"), "not found"));
  // Functions: move and close; decorations: border, title and window menu.
  EXPECT_EQ(Numbers(Property(w, "_MOTIF_WM_HINTS")), (std::vector<long>{3, 0x24, 0x1a, 0, 0}));
  const std::string size = Property(w, "WM_NORMAL_HINTS");
  EXPECT_TRUE(Holds(size, "minimum size: 300 by 200")) << size;
  EXPECT_TRUE(Holds(size, "maximum size: 300 by 200")) << size;
  // What openbox makes of it (it keeps minimise and full screen of a normal window whatever
  // the hints say).
  ExpectNoResizing(w);

  // The frame, not the client area, stands in the middle of the 1024 x 768 screen, and the
  // form knows where its client area is. A manager slow to tell the frame's size (a loaded
  // machine) has the window moved once it does, so this may take a moment.
  std::vector<long> extents;
  TPoint client;
  long frameLeft = 0, frameTop = 0;
  const bool centred = PumpUntil([&] {
    extents = Numbers(Property(w, "_NET_FRAME_EXTENTS"));  // left, right, top, bottom
    client = ClientOnScreen(w);
    if (extents.size() != 4) return false;
    frameLeft = client.X - extents[0];
    frameTop = client.Y - extents[2];
    return std::abs(2 * frameLeft + 300 + extents[0] + extents[1] - 1024) <= 2 &&
           std::abs(2 * frameTop + 200 + extents[2] + extents[3] - 768) <= 2 &&
           main->Left() == client.X && main->Top() == client.Y;
  });
  ASSERT_EQ(extents.size(), 4u);
  EXPECT_GT(extents[2], 0) << "openbox gave the frame no title bar";
  EXPECT_TRUE(centred) << "frame at " << frameLeft << ", " << frameTop << "; the form at "
                       << main->Left() << ", " << main->Top() << ", its window at " << client.X
                       << ", " << client.Y;
}

// An owned form is a dialog above its owner; a modal form above the form that was active, in
// the modal state; the error box carries the executable's name as its title.
TEST_F(X11WindowManagerTest, OwnedAndModalFormsAreDialogsAboveTheirOwner) {
  TForm* main = MakeForm(nullptr, "Main", TFormBorderStyle::bsSizeable);
  Application->SetMainForm(main);
  main->Show();
  ASSERT_TRUE(Managed(main));
  EXPECT_TRUE(Holds(Property(Native(main), "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_NORMAL"));
  EXPECT_TRUE(Holds(Property(Native(main), "_MOTIF_WM_HINTS"), "not found"))
      << "a sizeable form keeps every function of its frame";

  TForm* owned = MakeForm(main, "Owned", TFormBorderStyle::bsSizeable);
  owned->Show();
  ASSERT_TRUE(Managed(owned));
  auto transientFor = [&](const TForm* f) {
    return Numbers(Property(Native(f), "WM_TRANSIENT_FOR"));
  };
  EXPECT_TRUE(Holds(Property(Native(owned), "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
  EXPECT_EQ(transientFor(owned), std::vector<long>{static_cast<long>(Native(main))});
  EXPECT_FALSE(Holds(Property(Native(owned), "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));

  TForm* modal = MakeForm(nullptr, "Modal", TFormBorderStyle::bsDialog);
  std::string type, state;
  std::vector<long> above;
  QueueIdleCall([&] {
    if (Managed(modal)) {
      for (auto deadline = Clock::now() + kEventLimit;
           !Holds(state, "_NET_WM_STATE_MODAL") && Clock::now() < deadline;)
        state = Property(Native(modal), "_NET_WM_STATE");
      type = Property(Native(modal), "_NET_WM_WINDOW_TYPE");
      above = transientFor(modal);
      ExpectNoResizing(Native(modal));
    }
    modal->SetModalResult(mrOk);
  });
  EXPECT_EQ(modal->ShowModal(), mrOk);
  EXPECT_TRUE(Holds(type, "_NET_WM_WINDOW_TYPE_DIALOG")) << type;
  EXPECT_TRUE(Holds(state, "_NET_WM_STATE_MODAL")) << state;
  EXPECT_EQ(above, std::vector<long>{static_cast<long>(Native(owned))})
      << "not above the form that was active";

  std::string boxFound;
  QueueIdleCall([&] {
    boxFound = RunProgram({"xdotool", "search", "--sync", "--onlyvisible", "--name",
                           std::string("^") + program_invocation_short_name + "$"});
    if (TForm* box = Screen->ActiveForm()) box->SetModalResult(mrOk);
  });
  Application->ShowException(Exception("Whoops..."));
  EXPECT_FALSE(boxFound.empty()) << "no error box named " << program_invocation_short_name;
}

// A reader's active window follows the window manager: switching between two forms of the
// program and another program's window activates and deactivates each in turn.
TEST_F(X11WindowManagerTest, AReaderHearsTheWindowTheManagerActivates) {
  struct TActiveLog : TAccListener {
    std::vector<std::string> heard;
    void AccessibleEvent(const TAccEvent& e) override {
      if (e.Kind == TAccEventKind::StateChanged && e.State == TAccState::Active)
        heard.push_back(e.Control->Caption() + (e.Value ? " active" : " inactive"));
    }
  } reader;
  TForm* one = MakeForm(nullptr, "One", TFormBorderStyle::bsSizeable);
  TForm* two = MakeForm(nullptr, "Two", TFormBorderStyle::bsSizeable);
  Application->SetMainForm(one);
  one->Show();
  two->Show();
  ASSERT_TRUE(Managed(one) && Managed(two));
  TUser other(xvfb_->Display());
  ASSERT_TRUE(other.Open());
  const unsigned long otherWindow = other.OpenWindow("Other program");
  auto activate = [&](std::uint64_t window, const std::vector<std::string>& expected) {
    reader.heard.clear();
    RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(window)});
    return PumpUntil([&] { return reader.heard == expected; });
  };
  // What the manager did as the windows came is over before the reader listens.
  RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Native(two))});
  ASSERT_TRUE(PumpUntil([&] { return AccStates(two).Contains(TAccState::Active); }));
  PumpUntil([] { return false; }, std::chrono::milliseconds(300));
  SetAccessibleListener(&reader);
  EXPECT_TRUE(activate(Native(one), {"Two inactive", "One active"}))
      << testing::PrintToString(reader.heard);
  EXPECT_TRUE(activate(Native(two), {"One inactive", "Two active"}))
      << testing::PrintToString(reader.heard);
  EXPECT_TRUE(activate(otherWindow, {"Two inactive"})) << testing::PrintToString(reader.heard);
  EXPECT_FALSE(AccStates(one).Contains(TAccState::Active));
  EXPECT_FALSE(AccStates(two).Contains(TAccState::Active));
  EXPECT_TRUE(activate(Native(one), {"One active"})) << testing::PrintToString(reader.heard);
  EXPECT_TRUE(AccStates(one).Contains(TAccState::Active));
  SetAccessibleListener(nullptr);
}

// A keyboard user switching windows with the manager types into the window it activated: Space
// clicks the button focused in that form, not in the form the program activated last.
TEST_F(X11WindowManagerTest, KeysGoToTheFormTheManagerActivates) {
  std::vector<std::string> clicks;
  auto withButton = [&](const char* caption) {
    TForm* f = MakeForm(nullptr, caption, TFormBorderStyle::bsSizeable);
    auto* b = new TButton(f);
    b->SetParent(f);
    b->SetBounds(10, 10, 75, 23);
    b->SetCaption(caption);
    b->OnClick = [&clicks, caption](TObject*) { clicks.emplace_back(caption); };
    return f;
  };
  TForm* one = withButton("One");
  TForm* two = withButton("Two");
  Application->SetMainForm(one);
  one->Show();
  two->Show();
  ASSERT_TRUE(Managed(one) && Managed(two));
  for (TForm* f : {one, two, one}) {
    RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Native(f))});
    ASSERT_TRUE(PumpUntil([&] { return Screen->ActiveForm() == f; }))
        << f->Caption() << " activated by the manager did not become the active form";
    clicks.clear();
    RunProgram({"xdotool", "key", "space"});
    EXPECT_TRUE(PumpUntil([&] { return !clicks.empty(); }));
    EXPECT_EQ(clicks, std::vector<std::string>{f->Caption()});
  }
}

}  // namespace
