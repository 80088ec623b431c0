// The real window under an X server of the test's own (Xvfb): what it shows is what the
// headless frame shows, pixel for pixel; real X input reaches the controls; the window carries
// its caption, its fixed size, its place in the middle of the screen and the program's icon;
// the error box shows and the loop goes on after it. Skipped where Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/x11/X11.h"
#include "qvbuttons/platform/controls/Memo.h"
#include "qvbuttons/platform/controls/Panel.h"
#include "qvbuttons/platform/controls/StdCtrls.h"
#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/core/Thread.h"
#include "qvbuttons/platform/graphics/Icon.h"
#include "qvbuttons/platform/windows/Menus.h"
#include "qvbuttons/platform/windows/WindowSystem.h"
#include "window/XServer.h"
#include "window/XUser.h"

using namespace qv;

namespace {

using namespace xserver;

// A screenshot: the window's pixels as 0x00RRGGBB, read from the PPM that import writes.
struct TShot {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
};

TShot Screenshot(std::uint64_t window) {
  std::string ppm =
      RunProgram({"import", "-window", std::to_string(window), "-depth", "8", "ppm:-"});
  std::istringstream in(ppm);
  std::string magic;
  int max = 0;
  TShot shot;
  in >> magic >> shot.Width >> shot.Height >> max;
  in.get();
  if (magic != "P6" || max != 255) return {};
  std::size_t at = static_cast<std::size_t>(in.tellg());
  if (ppm.size() < at + std::size_t(shot.Width) * shot.Height * 3) return {};
  for (int i = 0; i < shot.Width * shot.Height; ++i, at += 3)
    shot.Pixels.push_back(std::uint32_t(std::uint8_t(ppm[at])) << 16 |
                          std::uint32_t(std::uint8_t(ppm[at + 1])) << 8 |
                          std::uint8_t(ppm[at + 2]));
  return shot;
}

// Counts the pixels where the screenshot (each of our pixels covering scale x scale of its
// own) differs from the frame; the first difference goes into where.
// The frame is drawn in display pixels already: the window shows it pixel for pixel.
int Differences(const TShot& shot, const TBitmap& frame, std::string& where) {
  if (shot.Width != frame.Width() || shot.Height != frame.Height()) {
    where = "size " + std::to_string(shot.Width) + " x " + std::to_string(shot.Height);
    return -1;
  }
  int count = 0;
  for (int y = 0; y < shot.Height; ++y)
    for (int x = 0; x < shot.Width; ++x) {
      std::uint32_t want = frame.ScanLine(y)[x] & 0xFFFFFF;
      std::uint32_t got = shot.Pixels[std::size_t(y) * shot.Width + x];
      if (got != want && count++ == 0)
        where = std::string("(") + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  return count;
}

// A small dialog of stock controls: a panel with a caption, a label and two buttons; "Go"
// retitles the label.
struct TDialog {
  TForm* Form = nullptr;
  TLabel* Label = nullptr;
  TButton* Go = nullptr;
  TButton* Fail = nullptr;
  TPopupMenu* Menu = nullptr;  // the panel's
  int Clicks = 0;
  std::string Chosen;

  TDialog() {
    Form = new TForm(nullptr);
    Form->SetCaption("X11 window test");
    Form->SetBorderStyle(TFormBorderStyle::bsDialog);
    Form->SetPosition(TPosition::poScreenCenter);
    Form->SetBounds(0, 0, 220, 120);
    auto* panel = new TPanel(Form);
    panel->SetBounds(8, 8, 204, 40);
    panel->SetCaption("A panel");
    panel->SetParent(Form);
    Menu = new TPopupMenu(Form);
    for (const char* caption : {"&First", "&Second"}) {
      auto* item = new TMenuItem(Form);
      item->SetCaption(caption);
      item->OnClick = [this, caption](TObject*) { Chosen = caption; };
      Menu->Items()->Add(item);
    }
    panel->SetPopupMenu(Menu);
    Label = new TLabel(Form);
    Label->SetBounds(8, 56, 120, 16);
    Label->SetCaption("Not clicked");
    Label->SetParent(Form);
    Go = new TButton(Form);
    Go->SetBounds(8, 84, 75, 25);
    Go->SetCaption("&Go");
    Go->SetParent(Form);
    Go->OnClick = [this](TObject*) { Label->SetCaption("Clicked " + std::to_string(++Clicks)); };
    Fail = new TButton(Form);
    Fail->SetBounds(100, 84, 75, 25);
    Fail->SetCaption("Fail");
    Fail->SetParent(Form);
    Fail->OnClick = [](TObject*) { throw Exception("Whoops..."); };
    Form->Show();
  }
  ~TDialog() { TComponent::Free(Form); }
  TPoint GoCentre() const { return {Go->Left() + Go->Width() / 2, Go->Top() + Go->Height() / 2}; }
  TPoint FailCentre() const {
    return {Fail->Left() + Fail->Width() / 2, Fail->Top() + Fail->Height() / 2};
  }
};

// Runs the loop until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kEventLimit) {
  auto deadline = Clock::now() + limit;
  for (;;) {
    Application->ProcessMessages();
    if (done()) return true;
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void PumpFor(std::chrono::milliseconds time) {
  PumpUntil([] { return false; }, time);
}

// The headless frames of the dialog before and after a click on Go, drawn at the scale.
void HeadlessFrames(TBitmap& before, TBitmap& after, double scale) {
  THeadless& d = Headless();
  d.Reset();
  d.SetScale(scale);
  TDialog dialog;
  d.SetReference(dialog.Form);
  d.RunUntilIdle();
  before.Assign(&d.Frame());
  TPoint p = dialog.GoCentre();
  d.Click(p.X, p.Y);
  d.Move(p.X, 5);  // off the button, as the X pointer is moved below
  d.RunUntilIdle();
  after.Assign(&d.Frame());
  d.Reset();
  d.SetScale(1);
}

// The display pixel at the middle of a pixel of ours.
int DeviceMiddle(double scale, int v) {
  const TDeviceScale s{scale};
  return (s.ToDevice(v) + s.ToDevice(v + 1)) / 2;
}

class X11WindowTest : public ::testing::TestWithParam<double> {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    HeadlessFrames(before_, after_, GetParam());
    xvfb_ = std::make_unique<TXvfb>();
    ASSERT_FALSE(xvfb_->Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb_->Display().c_str(), 1);
    // No input method of the desktop the tests run on may take the keys the test sends.
    setenv("XMODIFIERS", "@im=none", 1);
    auto backend = std::make_unique<TX11Backend>(GetParam());
    x11_ = backend.get();
    InstallBackend(std::move(backend));
  }
  void TearDown() override {
    dialog_.reset();
    if (x11_) InstallBackend(std::make_unique<THeadless>());  // closes the display first
    xvfb_.reset();
  }

  std::string WindowId() {
    return std::to_string(x11_->NativeHandle(dialog_->Form->BackendWindow()));
  }
  // Moves the X pointer to a point of the form (our pixels) and clicks there.
  void XClick(TPoint p, int button = 1) { XClick(WindowId(), x11_->Scale(), p, button); }
  // A borderless memo with the focus on the dialog, its caret before the first letter.
  void ShowFocusedMemo() {
    dialog_ = std::make_unique<TDialog>();
    auto* memo = new TMemo(dialog_->Form);
    memo->SetBorderStyle(TBorderStyle::bsNone);
    memo->SetBounds(130, 56, 80, 20);
    memo->SetParent(dialog_->Form);
    memo->SetFocus();
  }
  // Whether the window shows the memo's caret now: 1 or 0, -1 when no picture was had.
  int CaretShown() {
    const double s = x11_->Scale();
    TShot shot = Screenshot(x11_->NativeHandle(dialog_->Form->BackendWindow()));
    if (shot.Pixels.empty()) return -1;
    return shot.Pixels[std::size_t(DeviceMiddle(s, 56 + 6)) * shot.Width +
                       DeviceMiddle(s, 130 + 1)] ==
                   (PixelFromRGB(ColorToRGB(clWindowText)) & 0xFFFFFF)
               ? 1
               : 0;
  }
  static void XClick(const std::string& window, double s, TPoint p, int button) {
    RunProgram({"xdotool", "mousemove", "--window", window, std::to_string(DeviceMiddle(s, p.X)),
                std::to_string(DeviceMiddle(s, p.Y)), "click", std::to_string(button),
                "mousemove", "--window", window, std::to_string(DeviceMiddle(s, p.X)), "5"});
  }
  void ExpectShows(const TBitmap& frame, const char* what) {
    std::string where;
    int differences = Differences(Screenshot(x11_->NativeHandle(dialog_->Form->BackendWindow())),
                                  frame, where);
    EXPECT_EQ(differences, 0) << what << ": first at " << where;
  }

  TBitmap before_, after_;
  std::unique_ptr<TXvfb> xvfb_;
  TX11Backend* x11_ = nullptr;
  std::unique_ptr<TDialog> dialog_;
};

TEST_P(X11WindowTest, TheWindowShowsTheHeadlessFrameAndTakesRealClicks) {
  dialog_ = std::make_unique<TDialog>();
  ASSERT_NE(x11_->NativeHandle(dialog_->Form->BackendWindow()), 0u);
  PumpFor(std::chrono::milliseconds(300));
  ExpectShows(before_, "before the click");

  XClick(dialog_->GoCentre());
  EXPECT_TRUE(PumpUntil([&] { return dialog_->Clicks == 1; })) << "the click did not arrive";
  PumpFor(std::chrono::milliseconds(200));
  ExpectShows(after_, "after the click");
}

// A loop that never waits still takes input: one whose every round paints and presents, and
// one whose every round only runs a posted message.
TEST_P(X11WindowTest, AClickArrivesWhileEveryRoundHasWorkToDo) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  auto& ws = TWindowSystem::Instance();
  const std::pair<const char*, std::function<void()>> kinds[] = {
      {"painting", [&] { dialog_->Label->Invalidate(); }},
      {"posted messages", [&] { ws.Post(dialog_->Label, WM_NULL, 0, 0); }},
  };
  for (const auto& [kind, work] : kinds) {
    const int clicks = dialog_->Clicks;
    XClick(dialog_->GoCentre());
    bool idle = false;
    for (auto deadline = Clock::now() + kEventLimit;
         dialog_->Clicks == clicks && Clock::now() < deadline;) {
      work();
      idle |= !ws.Round(0);
    }
    EXPECT_EQ(dialog_->Clicks, clicks + 1) << "busy with " << kind;
    EXPECT_FALSE(idle) << "a round with " << kind << " had nothing to do";
  }
}

TEST_P(X11WindowTest, RealKeysReachTheFocusedControlAndTheAccelerators) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  XClick(dialog_->GoCentre());  // focuses Go; the keys go to the window under the pointer
  ASSERT_TRUE(PumpUntil([&] { return dialog_->Clicks == 1; }));
  const char* keys[] = {"space", "Return", "alt+g", "g"};  // Go clicks on each
  for (const char* key : keys) {
    int before = dialog_->Clicks;
    RunProgram({"xdotool", "key", key});
    EXPECT_TRUE(PumpUntil([&] { return dialog_->Clicks == before + 1; })) << key;
  }
}

// Text arrives as characters, the keyboard's own symbols through the input method: Latin,
// accented, non-Latin, and a dead accent composed with the letter after it. The keys get those
// symbols from xmodmap, as a keyboard layout would give them.
TEST_P(X11WindowTest, TypedTextArrivesAsCharactersAccentedNonLatinAndComposed) {
  dialog_ = std::make_unique<TDialog>();
  std::u32string typed;
  dialog_->Go->OnKeyPress = [&](TObject*, char32_t& c) { typed += c; };
  PumpFor(std::chrono::milliseconds(300));
  XClick(dialog_->GoCentre());
  ASSERT_TRUE(PumpUntil([&] { return dialog_->Clicks == 1; }));
  RunProgram({"xmodmap", "-e", "keycode 200 = eacute Eacute", "-e", "keycode 201 = Cyrillic_zhe",
              "-e", "keycode 202 = EuroSign", "-e", "keycode 203 = dead_acute"});
  PumpFor(std::chrono::milliseconds(100));  // the new map reaches the program
  RunProgram({"xdotool", "key", "--delay", "20", "a", "shift+z", "eacute", "shift+Eacute",
              "Cyrillic_zhe", "EuroSign", "dead_acute", "e"});
  const std::u32string want = U"aZ\u00e9\u00c9\u0436\u20ac\u00e9";
  EXPECT_TRUE(PumpUntil([&] { return typed.size() >= want.size(); }));
  EXPECT_EQ(typed, want);
}

// The menu is drawn into the frame the window shows: everywhere else the window shows what it
// showed before; a real click on an item chooses it.
TEST_P(X11WindowTest, APopupMenuShowsOverTheWindowAndTakesARealClick) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  const TPoint at{20, 20};  // on the panel
  const std::string window = WindowId();
  const double s = x11_->Scale();
  const TDeviceScale scale{s};
  std::atomic<bool> seen = false;
  std::thread chooser([&] {
    for (auto deadline = Clock::now() + kEventLimit; !seen && Clock::now() < deadline;) {
      TShot shot = Screenshot(std::stoull(window));
      auto pixel = [&](int x, int y) {
        return shot.Pixels[std::size_t(DeviceMiddle(s, y)) * shot.Width + DeviceMiddle(s, x)];
      };
      if (shot.Pixels.empty() ||
          pixel(at.X + 1, at.Y + 1) != PixelFromRGB(ColorToRGB(clBtnHighlight)))
        continue;
      seen = true;
      // The menu's extent, from the last device pixel of its dark outer edge (a bevel's lines
      // are whole device pixels each, so they may take more than their logical pixels);
      // outside it nothing changed.
      const TPixel dark = PixelFromRGB(ColorToRGB(cl3DDkShadow));
      auto device = [&](int x, int y) { return shot.Pixels[std::size_t(y) * shot.Width + x]; };
      auto outerEdge = [&](int from, int limit, auto sample) {
        int d = from;
        while (d < limit && sample(d) != dark) ++d;
        while (d < limit && sample(d) == dark) ++d;
        return scale.ToLogical(d - 1) + 1;
      };
      const int rowY = DeviceMiddle(s, at.Y + 5), columnX = DeviceMiddle(s, at.X + 5);
      TRect menu{at.X, at.Y,
                 outerEdge(DeviceMiddle(s, at.X + 1), before_.Width(),
                           [&](int d) { return device(d, rowY); }),
                 outerEdge(DeviceMiddle(s, at.Y + 1), before_.Height(),
                           [&](int d) { return device(columnX, d); })};
      // Rows of 17 pixels, or the caption's height and 4: at 1.5 the 8-point font is set in 20
      // device pixels, 14 logical ones, so a row takes 18.
      const int row = s == 1.5 ? 18 : 17;
      EXPECT_EQ(menu.Height(), 2 * 3 + 2 * row);
      int changed = 0;
      const TRect shown = scale.ToDevice(menu);
      for (int y = 0; y < before_.Height(); ++y)
        for (int x = 0; x < before_.Width(); ++x)
          if (!shown.Contains({x, y}) &&
              shot.Pixels[std::size_t(y) * shot.Width + x] != (before_.ScanLine(y)[x] & 0xFFFFFF))
            ++changed;
      EXPECT_EQ(changed, 0) << "pixels changed outside the menu " << menu.Width() << " x "
                            << menu.Height();
      XClick(window, s, {at.X + 20, at.Y + 3 + 17 + 8}, 1);
    }
  });
  XClick(at, 3);
  EXPECT_TRUE(PumpUntil([&] { return !dialog_->Chosen.empty(); })) << "nothing was chosen";
  chooser.join();
  EXPECT_TRUE(seen) << "the menu never showed";
  EXPECT_EQ(dialog_->Chosen, "&Second");
}

TEST_P(X11WindowTest, TheWindowHasItsCaptionFixedSizeCentreAndIcon) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  const TDeviceScale s{x11_->Scale()};
  const int w = s.DeviceLength(220), h = s.DeviceLength(120);
  std::string id = WindowId();
  EXPECT_EQ(RunProgram({"xdotool", "getwindowname", id}), "X11 window test\n");
  std::string geometry = RunProgram({"xdotool", "getwindowgeometry", id});
  EXPECT_NE(geometry.find("Position: " + std::to_string((1024 - w) / 2) + "," +
                          std::to_string((768 - h) / 2)),
            std::string::npos)
      << geometry;
  EXPECT_EQ(dialog_->Form->Left(), s.ToLogical((1024 - w) / 2));
  std::string size = std::to_string(w) + " by " + std::to_string(h);
  std::string hints = RunProgram({"xprop", "-id", id, "WM_NORMAL_HINTS"});
  EXPECT_NE(hints.find("minimum size: " + size), std::string::npos) << hints;
  EXPECT_NE(hints.find("maximum size: " + size), std::string::npos) << hints;
  // The icon property: width, height, then the pixels as ARGB, as the icon reader gives them.
  icon::Image icon = icon::Read(FindResource("MAINICON").Bytes);
  std::string property = RunProgram({"xprop", "-id", id, "-notype", "32c", "_NET_WM_ICON"});
  std::ostringstream expected;
  expected << "_NET_WM_ICON = 32, 32, " << icon.Pixels[0] << ", " << icon.Pixels[1];
  EXPECT_EQ(property.substr(0, expected.str().size()), expected.str());
}

TEST_P(X11WindowTest, AnExceptionShowsTheErrorBoxAndTheLoopGoesOn) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  // The box runs a loop of its own on this thread: a helper closes it with a real key press.
  // The box's window is in the tree before it is mapped, and focus cannot go to a window that is
  // not yet viewable, so the helper tries again until its key has gone to the box.
  std::atomic<bool> boxSeen = false;
  std::thread closer([&] {
    auto deadline = Clock::now() + 2 * kEventLimit;
    while (Clock::now() < deadline && !boxSeen) {
      // Found by its title, the application's, which is the executable's name; its name is a
      // UTF-8 string, which xwininfo reads.
      std::string tree = RunFor({"xwininfo", "-root", "-tree"}, {}, kCommandLimit).Out;
      std::size_t title = tree.find('"' + std::string(program_invocation_short_name) + '"');
      if (title != std::string::npos) {
        std::size_t start = tree.rfind("0x", title);
        std::string box = tree.substr(start, tree.find(' ', start) - start);
        boxSeen =
            RunFor({"xdotool", "windowfocus", "--sync", box, "key", "Return"}, {}, kCommandLimit)
                .Code == 0;
      }
      if (!boxSeen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!boxSeen) xvfb_->Kill();  // a box nobody can close would hold the test for ever
  });
  XClick(dialog_->FailCentre());
  PumpUntil([&] { return boxSeen.load(); });
  closer.join();
  ASSERT_TRUE(boxSeen) << "no error box appeared";
  XClick(dialog_->GoCentre());
  EXPECT_TRUE(PumpUntil([&] { return dialog_->Clicks == 1; })) << "the loop did not go on";
}

// X ends a program whose display has gone; nothing on the way out may wait for that display.
TEST_P(X11WindowTest, TheProgramEndsWhenItsDisplayGoesAway) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  EXPECT_EXIT(
      {
        alarm(20);  // a program that hangs instead fails by the signal
        xvfb_->Kill();
        PumpFor(kEventLimit);
        std::exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

// A thread that sleeps a while and then hands a call to the main thread.
class TWaker : public TThread {
 public:
  explicit TWaker(int ms = 300) : TThread(true), ms_(ms) {}
  ~TWaker() override { StopAndWait(); }
  std::atomic<bool> Ran = false;

 protected:
  int ms_;
  void Execute() override {
    SleepEx(ms_, false);
    Synchronize([this] { Ran = true; });
  }
};

TEST_P(X11WindowTest, TheIdleLoopSleepsUntilSynchronizeWakesIt) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(300));
  TWaker waker;
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  waker.Resume();
  auto start = Clock::now();
  while (!waker.Ran && Clock::now() - start < kEventLimit) Application->HandleMessage();
  getrusage(RUSAGE_SELF, &after);
  EXPECT_TRUE(waker.Ran);
  auto cpu = [](const rusage& u) {
    return u.ru_utime.tv_sec * 1'000'000 + u.ru_utime.tv_usec + u.ru_stime.tv_sec * 1'000'000 +
           u.ru_stime.tv_usec;
  };
  // Three tenths of a second asleep: a loop that polled instead would have used most of them.
  EXPECT_LT(cpu(after) - cpu(before), 100'000) << "microseconds of processor time while idle";
}

// Hand-overs one after another, every second one after a pause: each must wake the loop again,
// whether it sleeps by then or is still busy with the call before. The loop's wake-up is
// watched for edges and never read, so a write that raised no new edge would leave the loop
// asleep until its wait ran out, here a second for every call lost.
class TRelay : public TThread {
 public:
  static constexpr int kCalls = 40;
  TRelay() : TThread(true) {}
  ~TRelay() override { StopAndWait(); }
  std::atomic<int> Served = 0;

 protected:
  void Execute() override {
    for (int i = 0; i < kCalls && !Terminated(); ++i) {
      if (i % 2 == 0) SleepEx(3, false);
      Synchronize([this] { ++Served; });
    }
  }
};

TEST_P(X11WindowTest, EveryHandOverWakesTheSleepingLoopAgain) {
  dialog_ = std::make_unique<TDialog>();
  PumpFor(std::chrono::milliseconds(100));
  auto& ws = TWindowSystem::Instance();
  TRelay relay;
  relay.Resume();
  const auto start = Clock::now();
  while (relay.Served < TRelay::kCalls && Clock::now() - start < kEventLimit) ws.Round(1000);
  EXPECT_EQ(relay.Served, TRelay::kCalls);
}

// The memo's caret on a quick clock (100 ms each way, shown for good after 800 ms without
// input): the window shows it blinking, then steady; from then on the idle loop is woken only
// by what wakes it (here one Synchronize), not by the caret.
// The wheel is buttons 4 and 5 of the X server's pointer.
TEST_P(X11WindowTest, TheWheelScrollsTheMemoUnderThePointer) {
  dialog_ = std::make_unique<TDialog>();
  auto* memo = new TMemo(dialog_->Form);
  memo->SetBorderStyle(TBorderStyle::bsNone);
  memo->SetBounds(130, 56, 80, 26);
  memo->SetParent(dialog_->Form);
  memo->Lines()->SetItems(std::vector<std::string>(10, "line"));
  PumpFor(std::chrono::milliseconds(300));
  XClick({150, 60}, 5);
  EXPECT_TRUE(PumpUntil([&] { return memo->TopRow() == 3; })) << "down: " << memo->TopRow();
  XClick({150, 60}, 4);
  EXPECT_TRUE(PumpUntil([&] { return memo->TopRow() == 0; })) << "up: " << memo->TopRow();
}

TEST_P(X11WindowTest, TheCaretBlinksInTheWindowThenStaysAndTheLoopSleeps) {
  const int blink = Application->CaretBlinkTime(), stop = Application->CaretBlinkStop();
  Application->SetCaretBlinkTime(100);
  Application->SetCaretBlinkStop(800);
  ShowFocusedMemo();
  auto caretShown = [&] { return CaretShown(); };
  PumpFor(std::chrono::milliseconds(50));
  std::set<int> seen;
  for (auto end = Clock::now() + std::chrono::milliseconds(600); Clock::now() < end;) {
    seen.insert(caretShown());
    PumpFor(std::chrono::milliseconds(30));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1})) << "the caret did not blink";
  PumpFor(std::chrono::milliseconds(1000));
  for (int i = 0; i < 3; ++i, PumpFor(std::chrono::milliseconds(120)))
    EXPECT_EQ(caretShown(), 1) << "the caret stays shown";
  TWaker waker(500);
  waker.Resume();
  int rounds = 0;
  while (!waker.Ran) {
    Application->HandleMessage();
    ++rounds;
  }
  EXPECT_LE(rounds, 2) << "rounds of the loop in half a second of idling";
  Application->SetCaretBlinkTime(blink);
  Application->SetCaretBlinkStop(stop);
}

// The caret shows only while the window has the desktop's focus: another window taking it
// hides the caret, and it shows again once the focus comes back.
TEST_P(X11WindowTest, TheCaretHidesWhileAnotherWindowHasTheFocus) {
  ShowFocusedMemo();
  const auto window = x11_->NativeHandle(dialog_->Form->BackendWindow());
  auto caretShown = [&] { return CaretShown() == 1; };
  TUser user(xvfb_->Display());
  ASSERT_TRUE(user.Open());
  // While shown the caret blinks, so it is looked for until it shows; while hidden it must
  // stay so for longer than a blink.
  for (int round = 0; round < 2; ++round) {
    user.Focus(window);
    EXPECT_TRUE(PumpUntil(caretShown)) << "round " << round << ": no caret in the active window";
    user.Focus(0);
    PumpFor(std::chrono::milliseconds(100));
    bool seen = false;
    for (auto end = Clock::now() + std::chrono::milliseconds(700); Clock::now() < end;) {
      seen = seen || caretShown();
      PumpFor(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(seen) << "round " << round << ": the caret shows in an inactive window";
  }
}

// At the scale of an ordinary display and at that of a dense one.
// (The name is appended to, not prefixed: GCC 12 warns falsely of an overlap in "x" + string.)
INSTANTIATE_TEST_SUITE_P(Scale, X11WindowTest, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& param) {
                           std::string name = "x";
                           return name += std::to_string(int(param.param * 100));
                         });

// The dialog (220 x 120, centred on the screen) on servers whose screen or work area is smaller,
// the work area set on the root as a window manager sets it.
TEST(X11PlacementTest, ACentredWindowStaysInTheWorkAreaWithItsTopLeftCornerFirst) {
  if (!OnPath("Xvfb") || !OnPath("xprop") || !OnPath("xdotool"))
    GTEST_SKIP() << "Xvfb, xprop or xdotool is not installed";
  struct Case {
    const char* What;
    const char* Screen;
    const char* WorkArea;  // nullptr: none set
    int Scale;
    TPoint At;  // the window's position in the server's pixels
  } cases[] = {
      {"a screen smaller than the window", "200x100x24", nullptr, 1, {0, 0}},
      {"a work area below a panel", "1024x768x24", "0, 40, 1024, 728", 1,
       {(1024 - 220) / 2, 40 + (728 - 120) / 2}},
      {"a small screen below a panel", "200x100x24", "0, 20, 200, 80", 1, {0, 20}},
      {"a small screen beside a dock, scaled", "400x300x24", "30, 0, 370, 300", 2, {30, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TXvfb x({}, c.Screen);
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    if (c.WorkArea)
      RunProgram({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
                  c.WorkArea});
    auto backend = std::make_unique<TX11Backend>(c.Scale);
    TX11Backend* x11 = backend.get();
    InstallBackend(std::move(backend));
    {
      TDialog dialog;
      PumpFor(std::chrono::milliseconds(200));
      const std::string id = std::to_string(x11->NativeHandle(dialog.Form->BackendWindow()));
      const std::string geometry = RunProgram({"xdotool", "getwindowgeometry", id});
      EXPECT_NE(geometry.find("Position: " + std::to_string(c.At.X) + "," +
                              std::to_string(c.At.Y) + " "),
                std::string::npos)
          << geometry;
      EXPECT_EQ(dialog.Form->Left(), c.At.X / c.Scale);
      EXPECT_EQ(dialog.Form->Top(), c.At.Y / c.Scale);
    }
    InstallBackend(std::make_unique<THeadless>());  // closes the display first
  }
}

// A desktop that writes a new Xft.dpi while the program runs: the window takes the new size and
// shows the frame drawn at the new scale, as the headless backend draws it there.
TEST(X11ScaleTest, ANewXftDpiWhileTheProgramRunsRescalesTheWindow) {
  if (!OnPath("Xvfb") || !OnPath("xrdb")) GTEST_SKIP() << "Xvfb or xrdb is not installed";
  TBitmap before, after;
  HeadlessFrames(before, after, 1.5);
  TXvfb x({"-dpi", "96"});
  ASSERT_FALSE(x.Display().empty());
  setenv("DISPLAY", x.Display().c_str(), 1);
  setenv("XMODIFIERS", "@im=none", 1);
  unsetenv("QV_SCALE");
  ASSERT_EQ(std::system("echo 'Xft.dpi: 96' | xrdb -merge"), 0);
  auto backend = std::make_unique<TX11Backend>();
  TX11Backend* x11 = backend.get();
  InstallBackend(std::move(backend));
  {
    TDialog dialog;
    PumpFor(std::chrono::milliseconds(200));
    const auto window = x11->NativeHandle(dialog.Form->BackendWindow());
    ASSERT_EQ(Screenshot(window).Width, 220);
    ASSERT_EQ(std::system("echo 'Xft.dpi: 144' | xrdb -merge"), 0);
    EXPECT_TRUE(PumpUntil([&] {
      const TShot shot = Screenshot(window);
      std::string where;
      return x11->Scale() == 1.5 && Differences(shot, before, where) == 0;
    })) << "the window was not drawn again at 1.5";
    EXPECT_EQ(dialog.Form->Width(), 220);  // the logical size stays
  }
  InstallBackend(std::make_unique<THeadless>());
}

TEST(X11ScaleTest, TheScaleFollowsTheOverrideThenXftDpiThenTheScreen) {
  struct Case {
    const char* Override;
    const char* Resources;
    double ScreenDpi;
    double Scale;
  } cases[] = {
      {nullptr, nullptr, 96, 1},
      {nullptr, nullptr, 191.5, 2},
      {nullptr, nullptr, 192, 2},
      {nullptr, "Xft.dpi:\t192\n", 96, 2},
      {nullptr, "Xcursor.size:\t24\nXft.dpi:\t288\nXft.hinting:\t1\n", 96, 3},
      {nullptr, "Xft.dpi:\t144\n", 192, 1.5},  // the desktop's setting wins over the screen's
      {nullptr, "Xft.antialias:\t1\n", 192, 2},
      // Every density a desktop offers, to the nearest quarter.
      {nullptr, "Xft.dpi:\t120\n", 96, 1.25},
      {nullptr, "Xft.dpi:\t168\n", 96, 1.75},
      {nullptr, "Xft.dpi:\t240\n", 96, 2.5},
      {nullptr, "Xft.dpi:\t110\n", 96, 1.25},
      {nullptr, "Xft.dpi:\t100\n", 96, 1},
      // No density a screen has: drawn at 1, whatever the screen says.
      {nullptr, "Xft.dpi:\t1e30\n", 192, 1},
      {nullptr, "Xft.dpi:\tinf\n", 192, 1},
      {nullptr, "Xft.dpi:\tnan\n", 192, 1},
      {nullptr, "Xft.dpi:\t2000\n", 96, 1},
      {nullptr, "Xft.dpi:\t-96\n", 96, 1},
      {nullptr, "Xft.dpi:\t0\n", 192, 1},
      {nullptr, "Xft.dpi:\t47\n", 96, 1},
      {nullptr, "Xft.dpi:\t960\n", 96, 10},
      {"2", "Xft.dpi:\t96\n", 96, 2},
      {"1", "Xft.dpi:\t192\n", 192, 1},
      {"1.5", nullptr, 96, 1.5},  // fractions are taken as they are
      {"1.3", nullptr, 96, 1.3},
      {"", "Xft.dpi:\t192\n", 96, 2},
      {"0", nullptr, 192, 2},  // not a scale: ignored
      {"99", nullptr, 96, 1},
      {"2x", nullptr, 96, 1},
      {"nan", nullptr, 96, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopScale(c.Override, c.Resources, c.ScreenDpi), c.Scale)
        << (c.Override ? c.Override : "-") << " / " << (c.Resources ? c.Resources : "-") << " / "
        << c.ScreenDpi;
}

}  // namespace
