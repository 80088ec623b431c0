#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "ShowcaseFixture.h"

namespace {

using namespace showcase;

struct Navigation {
  TQvSpeedButton* TForm2::*Button;
  int Page;
  const char* Header;
};

const Navigation kNavigation[] = {
    {&TForm2::QvSpeedButton3, 1, "  QvSpeedButton - Standard features"},
    {&TForm2::QvSpeedButton4, 2, "  QvSpeedButton - Color games..."},
    {&TForm2::QvSpeedButton32, 3, "  QvSpeedButton - Word wrapping"},
    {&TForm2::QvSpeedButton6, 4, "  QvButton - Introduction"},
    {&TForm2::QvSpeedButton63, 5, "  QvSpeedButton - Shapes"},
    {&TForm2::QvSpeedButton2, 0, "  QvSpeedButton - Why I made it"},
};

struct NavigationTest : ShowcaseTest {
  // Exactly one navigation button is down, and the page it names is the one on show.
  void ExpectShowing(int page, TQvSpeedButton* down) {
    EXPECT_EQ(Page(), page);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PageControl(i)->Showing(), i == page) << "page " << i;
    for (const Navigation& n : kNavigation)
      EXPECT_EQ((Form2->*n.Button)->Down(), Form2->*n.Button == down) << (Form2->*n.Button)->Name();
  }
};

TEST_F(NavigationTest, TheWindowStartsOnItsFirstPageWithItsNavigationButtonDown) {
  EXPECT_EQ(Header(), "  QvSpeedButton - Why I made it");
  ExpectShowing(0, Form2->QvSpeedButton2);
  EXPECT_EQ(Application->MainForm(), Form2);
  EXPECT_EQ(Form2->Caption(), "Form2");
  EXPECT_EQ(Form2->ClientWidth(), 632);
  EXPECT_EQ(Form2->ClientHeight(), 423);
  const TWindowParams* window = d.WindowParams(Form2->BackendWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->FixedSize);
  EXPECT_TRUE(window->Centered);
  EXPECT_EQ(window->IconResource, "MAINICON");
  // Centred on the screen, whatever the stored position says.
  const TRect desktop = Screen->DesktopRect();
  EXPECT_EQ(Form2->Left(), desktop.Left + (desktop.Width() - 632) / 2);
  EXPECT_EQ(Form2->Top(), desktop.Top + (desktop.Height() - 423) / 2);
  // The down button wears its pressed colour; the one under it its panel's colour.
  EXPECT_EQ(PixelIn(Form2->QvSpeedButton2, 110, 11), Rgb(MakeColor(11899524)));
  EXPECT_EQ(PixelIn(Form2->QvSpeedButton3, 110, 11), Rgb(MakeColor(14603222)));
}

TEST_F(NavigationTest, EachNavigationButtonShowsItsPageAndRetitlesTheHeader) {
  for (const Navigation& n : kNavigation) {
    TQvSpeedButton* button = Form2->*n.Button;
    ClickOn(button);
    EXPECT_EQ(Header(), n.Header) << button->Name();
    ExpectShowing(n.Page, button);
  }
  EXPECT_TRUE(d.ErrorBoxes().empty());
}

TEST_F(NavigationTest, ClickingTheButtonThatIsDownKeepsPageHeaderAndButton) {
  ClickOn(Form2->QvSpeedButton32);
  ClickOn(Form2->QvSpeedButton32);
  EXPECT_EQ(Header(), "  QvSpeedButton - Word wrapping");
  ExpectShowing(3, Form2->QvSpeedButton32);
}

// The button pressed goes down at once, as every grouped speed button does; a release that
// gives no click (the pointer was dragged off it) puts the column back as it was.
TEST_F(NavigationTest, APressReleasedOutsideItsButtonLeavesTheNavigationAsItWas) {
  struct Outside {
    const char* Where;
    TPoint At;
  };
  const Outside cases[] = {
      {"on the page", Centre(Form2->Notebook1)},
      {"on another navigation button", Centre(Form2->QvSpeedButton63)},
      {"beyond the window", {700, 40}},
  };
  for (const Outside& o : cases) {
    SCOPED_TRACE(o.Where);
    ClickOn(Form2->QvSpeedButton4);
    const TPoint on = Centre(Form2->QvSpeedButton3);
    d.Move(on.X, on.Y);
    d.Press(on.X, on.Y);
    d.RunUntilIdle();
    ASSERT_TRUE(Form2->QvSpeedButton3->Down());
    ASSERT_FALSE(Form2->QvSpeedButton4->Down());
    d.Move(o.At.X, o.At.Y);
    d.Release(o.At.X, o.At.Y);
    d.RunUntilIdle();
    EXPECT_EQ(Header(), "  QvSpeedButton - Color games...");
    ExpectShowing(2, Form2->QvSpeedButton4);
    LeaveAndSettle();
    EXPECT_EQ(PixelIn(Form2->QvSpeedButton4, 110, 11), Rgb(MakeColor(11899524)));
    EXPECT_EQ(PixelIn(Form2->QvSpeedButton3, 110, 11), Rgb(MakeColor(14603222)));
  }
  // A press released inside still shows its page.
  ClickOn(Form2->QvSpeedButton3);
  ExpectShowing(1, Form2->QvSpeedButton3);
}

TEST_F(NavigationTest, TheSectionHeadersChangeNothing) {
  ClickOn(Form2->QvSpeedButton4);
  ClickOn(Form2->QvSpeedButton1);
  ClickOn(Form2->QvSpeedButton5);
  EXPECT_EQ(Header(), "  QvSpeedButton - Color games...");
  ExpectShowing(2, Form2->QvSpeedButton4);
  EXPECT_FALSE(Form2->QvSpeedButton1->Down());
  EXPECT_FALSE(Form2->QvSpeedButton5->Down());
}

// The message loop itself runs here: the error box appears and the next click still works.
TEST_F(NavigationTest, ATagThatNamesNoPageRaisesWhoopsAndLeavesPageAndHeader) {
  for (int tag : {6, -1}) {
    SCOPED_TRACE(tag);
    d.Reset();
    ClickOn(Form2->QvSpeedButton3);
    Form2->QvSpeedButton63->SetTag(tag);
    const TPoint bad = Centre(Form2->QvSpeedButton63), next = Centre(Form2->QvSpeedButton4);
    d.Click(bad.X, bad.Y);
    d.Click(next.X, next.Y);
    d.CloseBox();
    Application->Run();
    EXPECT_EQ(d.ErrorBoxes(), std::vector<std::string>{"Whoops..."});
    EXPECT_EQ(Header(), "  QvSpeedButton - Color games...");
    EXPECT_EQ(Page(), 2);
  }
}

TEST_F(NavigationTest, AWrongTagLeavesPageAndHeaderAsTheyWere) {
  // 2^32 would name page 0 if it were cut to 32 bits.
  for (std::intptr_t tag : {std::intptr_t(7), std::intptr_t(1) << 32}) {
    d.Reset();
    ClickOn(Form2->QvSpeedButton6);
    Form2->QvSpeedButton3->SetTag(tag);
    ClickOn(Form2->QvSpeedButton3);
    EXPECT_EQ(d.ErrorBoxes(), std::vector<std::string>{"Whoops..."}) << tag;
    EXPECT_EQ(Header(), "  QvButton - Introduction") << tag;
    EXPECT_EQ(Page(), 4) << tag;
  }
}

TEST_F(NavigationTest, BtnClickFromAnotherClassRaisesTheInvalidCastAndChangesNothing) {
  EXPECT_THROW(Form2->BtnClick(Form2->Panel1), EInvalidCast);
  EXPECT_EQ(Header(), "  QvSpeedButton - Why I made it");
  EXPECT_EQ(Page(), 0);
}

// The four buttons stored on the window itself lie beneath the two panels: whatever page is
// on show and wherever the pointer goes, none of them is seen or reached.
TEST_F(NavigationTest, TheFourCoveredButtonsNeverReachTheScreen) {
  const TColor marker = MakeColor(0x00123456);
  int entered = 0;
  std::vector<TQvSpeedButton*> covered = {Form2->QvSpeedButton47, Form2->QvSpeedButton48,
                                          Form2->QvSpeedButton49, Form2->QvSpeedButton50};
  for (TQvSpeedButton* b : covered) {
    EXPECT_EQ(b->Parent(), Form2);
    b->SetColor(marker);
    b->OnMouseEnter = [&](TObject*) { ++entered; };
  }
  for (const Navigation& n : kNavigation) {
    ClickOn(Form2->*n.Button);
    for (TQvSpeedButton* b : covered) {
      const TPoint p = Centre(b);
      d.Move(p.X, p.Y);
      d.RunUntilIdle();
      EXPECT_FALSE(b->MouseInside());
    }
    const TBitmap& frame = d.Frame();
    int seen = 0;
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) seen += d.ColorAt(x, y) == marker;
    EXPECT_EQ(seen, 0) << "page " << n.Page;
  }
  EXPECT_EQ(entered, 0);
}

int ThreadCount() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

// Waits for the detached threads of ended tickers to leave the process.
bool ThreadCountFallsTo(int n) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ThreadCount() > n) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(NavigationTest, ClosingTheWindowEndsTheLoopAndEveryButtonWithItsTicker) {
  std::vector<TControl*> buttons = PackButtons();
  ASSERT_EQ(buttons.size(), 73u);
  std::vector<TControlRef> alive(buttons.begin(), buttons.end());
  // A fade gives a navigation button's ticker a thread of its own; the first one also starts
  // whatever the platform keeps for starting threads.
  auto hoverAndLeave = [&](TQvSpeedButton* b) {
    const TPoint p = Centre(b);
    d.Move(p.X, p.Y);
    LeaveAndSettle();
  };
  hoverAndLeave(Form2->QvSpeedButton2);
  const int withOneTicker = ThreadCount();
  for (const Navigation& n : kNavigation) hoverAndLeave(Form2->*n.Button);
  EXPECT_EQ(ThreadCount(), withOneTicker + 5);

  d.CloseBox();
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  TComponent::Free(Form2);  // the program's halt frees the window with the application
  Form2 = nullptr;
  for (const TControlRef& r : alive) EXPECT_FALSE(r.Alive());
  EXPECT_TRUE(ThreadCountFallsTo(withOneTicker - 1));
}

}  // namespace

namespace {

// The navigation column is a tab strip for the keyboard: Ctrl+Tab and Ctrl+PageDown walk it
// down in the order of the buttons on the screen (Shapes above the QvButton section's
// Introduction), wrapping round, Ctrl+Shift+Tab and Ctrl+PageUp back up, from wherever the
// focus is.
TEST_F(NavigationTest, TheKeyboardWalksTheNavigationColumnAsATabStrip) {
  const TShiftState ctrl{TShiftStateElem::ssCtrl};
  const TShiftState ctrlShift{TShiftStateElem::ssCtrl, TShiftStateElem::ssShift};
  const int order[] = {0, 1, 2, 4, 3, 5};  // kNavigation's entries top to bottom, wrapping
  for (int i : order) {
    const Navigation& n = kNavigation[i];
    d.Key(VK_TAB, ctrl);
    d.RunUntilIdle();
    EXPECT_EQ(Header(), n.Header);
    ExpectShowing(n.Page, Form2->*n.Button);
  }
  d.Key(VK_PRIOR, ctrl);  // from the first page back round to the last: Introduction
  d.RunUntilIdle();
  ExpectShowing(4, Form2->QvSpeedButton6);
  EXPECT_NE(Screen->ActiveControl(), nullptr);  // the Introduction page's first button
  d.Key(VK_TAB);
  d.RunUntilIdle();
  d.Key(VK_TAB, ctrlShift);  // from a focused button of the page
  d.RunUntilIdle();
  ExpectShowing(5, Form2->QvSpeedButton63);
  d.Key(VK_NEXT, ctrl);
  d.RunUntilIdle();
  ExpectShowing(4, Form2->QvSpeedButton6);
}

}  // namespace
