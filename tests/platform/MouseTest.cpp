/*
 * Sends simulated pointer input to a form and checks which control receives it and in what order.
 * Recorder controls append what they get to one shared log, and a test compares that log once the
 * driver has run until idle. Positions passed to the driver are relative to its reference window,
 * while those in the log are relative to the control that got the event. The hint tests extend the
 * mouse fixture and run once for each way of showing a popup.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace {

using namespace fixture;
using Style = TControlStyleElem;

struct MouseTest : WindowTest {
  // Recorders are given the address of this log, so clearing it between steps separates what each
  // step recorded while the controls stay in place.
  Log log;
  // A 40 x 20 control at (10, 10) on the form; the form is not a recorder, so a release that
  // goes to the form leaves no trace.
  TGraphicRecorder* Button(TControlStyle style) {
    auto* b = Make<TGraphicRecorder>(form, "B", Bounds(10, 10, 40, 20), &log);
    b->SetControlStyle(style);
    return b;
  }
};

// The cases add or remove a single style from this set, so a log that differs from the standard
// one can be traced to that style.
const TControlStyle kStandard{Style::csCaptureMouse, Style::csClickEvents, Style::csSetCaption,
                              Style::csDoubleClicks};

struct ClickCase {
  const char* Name;
  TControlStyle Style;
  // Both points are in the form's coordinates, Expected in the button's. With its corner at (10,
  // 10), a release at (20, 20) is logged as 10,10 and one at (100, 80) as 90,70.
  TPoint PressAt, ReleaseAt;
  TMouseButton Button;
  Log Expected;
};

TEST_F(MouseTest, ClickRulesUnderEachControlStyle) {
  const ClickCase cases[] = {
      {"release inside clicks before MouseUp",
       kStandard,
       {15, 15},
       {20, 20},
       TMouseButton::mbLeft,
       {"B: Down left 5,5", "B: Click", "B: Up left 10,10"}},
      {"release outside reaches the capturing control without a click",
       kStandard,
       {15, 15},
       {100, 80},
       TMouseButton::mbLeft,
       {"B: Down left 5,5", "B: Up left 90,70"}},
      {"without capture the release outside goes elsewhere",
       kStandard - Style::csCaptureMouse,
       {15, 15},
       {100, 80},
       TMouseButton::mbLeft,
       {"B: Down left 5,5"}},
      {"without click events there is no click",
       kStandard - Style::csClickEvents,
       {15, 15},
       {20, 20},
       TMouseButton::mbLeft,
       {"B: Down left 5,5", "B: Up left 10,10"}},
      {"a right click does not click",
       kStandard,
       {15, 15},
       {20, 20},
       TMouseButton::mbRight,
       {"B: Down right 5,5", "B: Up right 10,10"}},
      {"a press that began elsewhere does not click",
       kStandard,
       {100, 80},
       {20, 20},
       TMouseButton::mbLeft,
       {}},
      {"without standard events only the click is left",
       kStandard + Style::csNoStdEvents,
       {15, 15},
       {20, 20},
       TMouseButton::mbLeft,
       {"B: Click"}},
  };
  for (const ClickCase& c : cases) {
    log.clear();
    auto* b = Button(c.Style);
    d.Move(c.PressAt.X, c.PressAt.Y);
    d.Press(c.PressAt.X, c.PressAt.Y, c.Button);
    d.Move(c.ReleaseAt.X, c.ReleaseAt.Y);
    d.Release(c.ReleaseAt.X, c.ReleaseAt.Y, c.Button);
    d.RunUntilIdle();
    // Moving on and off the button also logs CM_MOUSE entries. They are dropped here because
    // Expected lists presses, clicks and releases; enter and leave have a test of their own.
    std::erase_if(log,
                  [](const std::string& s) { return s.find("CM_MOUSE") != std::string::npos; });
    EXPECT_EQ(log, c.Expected) << c.Name;
    // Whatever the style and wherever the release lands, no capture may outlast it, or later moves
    // would still go to this button.
    EXPECT_FALSE(b->MouseCapture()) << c.Name;
    // Every case puts its button in the same place, so this one has to go before the next is made.
    TComponent::Free(b);
  }
}

TEST_F(MouseTest, MovesWhileCapturedGoToTheCapturingControl) {
  auto* b = Button(kStandard);
  std::vector<TPoint> moves;
  b->OnMouseMove = [&](TObject*, TShiftState s, int x, int y) {
    // The handler should run just while the button is held, so a move that arrives without ssLeft
    // fails here.
    EXPECT_TRUE(s.Contains(TShiftStateElem::ssLeft));
    moves.push_back({x, y});
  };
  d.Press(15, 15);
  d.Move(150, 90);
  d.Release(150, 90);
  d.Move(160, 90);  // no longer captured: the form gets this one
  d.RunUntilIdle();
  // The form position (150, 90) less the button's corner (10, 10) gives (140, 80). A single entry
  // also shows that neither the press nor the release is reported as a move.
  EXPECT_EQ(moves, (std::vector<TPoint>{{140, 80}}));
}

TEST_F(MouseTest, DoubleClicksOnlyForControlsThatAskForThem) {
  auto* b = Button(kStandard);
  d.DoubleClick(15, 15);
  d.RunUntilIdle();
  std::erase_if(log, [](const std::string& s) { return s.find("CM_MOUSE") != std::string::npos; });
  // On the second press DblClick comes before the MouseDown, which is marked double, and its
  // release brings no second Click.
  EXPECT_EQ(log, (Log{"B: Down left 5,5", "B: Click", "B: Up left 5,5", "B: DblClick",
                      "B: Down left double 5,5", "B: Up left 5,5"}));

  // Presses far apart never pair.
  log.clear();
  d.Click(15, 15);
  d.Click(15, 15);
  d.RunUntilIdle();
  // DblClick contains the text Click as well, so it survives this filter and a wrong pairing would
  // show up in the comparison.
  std::erase_if(log, [](const std::string& s) { return s.find("Click") == std::string::npos; });
  EXPECT_EQ(log, (Log{"B: Click", "B: Click"}));

  // Without csDoubleClicks the second press of the pair is an ordinary one: its MouseDown has no
  // double mark and its release gives a Click of its own.
  b->SetControlStyle(kStandard - Style::csDoubleClicks);
  log.clear();
  d.DoubleClick(15, 15);
  d.RunUntilIdle();
  std::erase_if(log, [](const std::string& s) { return s.find("CM_MOUSE") != std::string::npos; });
  EXPECT_EQ(log, (Log{"B: Down left 5,5", "B: Click", "B: Up left 5,5", "B: Down left 5,5",
                      "B: Click", "B: Up left 5,5"}));
}

TEST_F(MouseTest, EnterAndLeaveFollowTheControlUnderThePointerDisabledOnesIncluded) {
  auto* panel = Make<TWindowRecorder>(form, "Panel", Bounds(100, 0, 100, 100), &log);
  auto* a = Make<TGraphicRecorder>(form, "A", Bounds(0, 0, 40, 40), &log);
  auto* b = Make<TGraphicRecorder>(panel, "B", Bounds(10, 10, 30, 30), &log);
  a->SetEnabled(false);
  (void)b;
  d.Move(5, 5);
  d.Move(6, 6);  // same control: nothing
  // B starts at (110, 10) on the form, so this point is inside both B and the panel. Just the
  // innermost control is entered: the panel logs nothing until the pointer reaches (150, 80),
  // which is outside B.
  d.Move(115, 15);
  d.Move(150, 80);
  d.LeaveWindow();
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"A: CM_MOUSEENTER", "A: CM_MOUSELEAVE", "B: CM_MOUSEENTER",
                      "B: CM_MOUSELEAVE", "Panel: CM_MOUSEENTER", "Panel: CM_MOUSELEAVE"}));

  // A control that appears under a still pointer is entered at the next round.
  log.clear();
  d.Move(150, 80);
  d.RunUntilIdle();
  // On the form C covers (140, 70) to (160, 90), so the pointer resting at (150, 80) is now over
  // it although no move is sent.
  auto* c = Make<TGraphicRecorder>(panel, "C", Bounds(40, 70, 20, 20), &log);
  (void)c;
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"Panel: CM_MOUSEENTER", "Panel: CM_MOUSELEAVE", "C: CM_MOUSEENTER"}));
}

TEST_F(MouseTest, PressesOnADisabledControlGoToItsParent) {
  auto* panel = Make<TWindowRecorder>(form, "Panel", Bounds(0, 0, 100, 100), &log);
  auto* g = Make<TGraphicRecorder>(panel, "G", Bounds(10, 10, 30, 30), &log);
  auto* w = Make<TWindowRecorder>(panel, "W", Bounds(50, 10, 30, 30), &log);
  g->SetEnabled(false);
  w->SetEnabled(false);
  d.Click(15, 15);
  d.Click(55, 15);
  d.RunUntilIdle();
  std::erase_if(log, [](const std::string& s) { return s.find("CM_MOUSE") != std::string::npos; });
  // The positions show who got the press. The panel sits at the form's corner and logs 15,15 and
  // 55,15; had the disabled children taken the presses, both would read 5,5.
  EXPECT_EQ(log, (Log{"Panel: Down left 15,15", "Panel: Click", "Panel: Up left 15,15",
                      "Panel: Down left 55,15", "Panel: Click", "Panel: Up left 55,15"}));
}

struct TRecordingMenu : TPopupMenu {
  using TPopupMenu::TPopupMenu;
  // Stores the position and opens nothing, so no menu has to be dismissed before the next click.
  void Popup(int x, int y) override { opened.push_back({x, y}); }
  std::vector<TPoint> opened;
};

TEST_F(MouseTest, ARightClickOpensThePopupMenuAtThePointerOfTheControlOrItsParent) {
  // Popup takes screen coordinates. Moving the form away from the screen's corner tells them apart
  // from the form's: (300, 200) plus the click at (15, 16) gives (315, 216).
  form->SetBounds(300, 200, 200, 100);
  d.RunUntilIdle();
  auto* panel = Make<TWindowRecorder>(form, "Panel", Bounds(0, 0, 100, 100), &log);
  auto* g = Make<TGraphicRecorder>(panel, "G", Bounds(10, 10, 30, 30), &log);
  auto* menu = new TRecordingMenu(form);
  g->SetPopupMenu(menu);
  d.Click(15, 15);  // a left click opens nothing
  d.Click(15, 16, TMouseButton::mbRight);
  d.RunUntilIdle();
  EXPECT_EQ(menu->opened, (std::vector<TPoint>{{315, 216}}));
  EXPECT_EQ(menu->PopupComponent(), g);

  menu->opened.clear();
  // The menu moves from G to its parent, so a right click on G now has to find it one level up.
  g->SetPopupMenu(nullptr);
  panel->SetPopupMenu(menu);
  d.Click(15, 15, TMouseButton::mbRight);
  d.RunUntilIdle();
  // The first right click is handled before this switch. The second must then add nothing, which
  // leaves one entry in the list.
  menu->SetAutoPopup(false);
  d.Click(15, 15, TMouseButton::mbRight);
  d.RunUntilIdle();
  EXPECT_EQ(menu->opened, (std::vector<TPoint>{{315, 215}}));
}

TEST_F(MouseTest, AClickHandlerMayFreeTheFormOfItsSender) {
  auto* other = new TForm(nullptr);
  other->SetBounds(0, 0, 100, 50);
  auto* b = Make<TGraphicRecorder>(other, "B", Bounds(0, 0, 50, 50), nullptr);
  // Destroys the form and the button while the button's own click is still being delivered. The
  // release that caused the click must not go on to MouseUp, which the handler below turns into a
  // failure.
  b->OnClick = [other](TObject*) { TComponent::Free(other); };
  b->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) {
    FAIL() << "MouseUp after free";
  };
  other->Show();
  // From here on the driver's positions count from this form's corner instead of the fixture's
  // form.
  d.SetReference(other);
  d.Click(10, 10);
  d.RunUntilIdle();
  // The one form left is the fixture's own.
  EXPECT_EQ(Screen->FormCount(), 1);
  // Closing and freeing through Release: the form goes at the next round, after the handler.
  auto* third = new TForm(nullptr);
  third->SetBounds(0, 0, 100, 50);
  auto* c = Make<TGraphicRecorder>(third, "C", Bounds(0, 0, 50, 50), nullptr);
  int ups = 0;
  c->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
  third->OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
  c->OnClick = [third](TObject*) { third->Close(); };
  third->Show();
  d.SetReference(third);
  d.Click(10, 10);
  d.RunUntilIdle();
  // Unlike the direct Free above, closing with caFree leaves the button alive until its handlers
  // are done, so MouseUp still arrives once.
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(Screen->FormCount(), 1);
}

TEST_F(MouseTest, TheCursorIsThatOfTheControlUnderThePointer) {
  auto* panel = Make<TWindowRecorder>(form, "Panel", Bounds(0, 0, 100, 100), nullptr);
  panel->SetCursor(crHandPoint);
  auto* g = Make<TGraphicRecorder>(panel, "G", Bounds(10, 10, 30, 30), nullptr);
  auto* arrow = Make<TGraphicRecorder>(panel, "Arrow", Bounds(50, 10, 30, 30), nullptr);
  arrow->SetCursor(crArrow);
  (void)g;
  d.Move(15, 15);
  d.RunUntilIdle();
  EXPECT_EQ(d.Cursor(), crHandPoint);  // the control has none of its own: its parent's
  d.Move(55, 15);
  d.RunUntilIdle();
  EXPECT_EQ(d.Cursor(), crArrow);
  // Outside the panel, whose right edge is at 100, so neither its cursor nor that of a child
  // applies.
  d.Move(150, 50);
  d.RunUntilIdle();
  EXPECT_EQ(d.Cursor(), crDefault);
  // The screen's cursor overrides that of any control and takes effect without another round. It
  // is set back below because Screen is shared with other tests.
  Screen->SetCursor(crHourGlass);
  EXPECT_EQ(d.Cursor(), crHourGlass);
  Screen->SetCursor(crDefault);
}

// Each case runs with the hint drawn over the form and in a popup window of its own.
struct HintTest : MouseTest, ::testing::WithParamInterface<bool> {
  void SetUp() override {
    MouseTest::SetUp();
    d.SetNativePopups(GetParam());
    // Short enough that the runs of 300 and 400 below last well past it.
    Application->SetHintPause(50);
  }
  void TearDown() override {
    // Application is shared between tests, so both pauses are put back here, even though just one
    // test changes the second.
    Application->SetHintPause(500);
    Application->SetHintHidePause(2500);
    MouseTest::TearDown();
  }
  // The hint opens 20 pixels below the pointer at (20, 15): its frame's corner is at (20, 35).
  bool HintShown() {
    // Tests the black frame and, one pixel further in, the hint's background, so a stray dark
    // pixel alone does not pass for a hint.
    return d.ColorAt(20, 35) == clBlack && d.ColorAt(21, 36) == ColorToRGB(clInfoBk);
  }
};

// Bool() runs each test with false, the hint drawn over the form, and with true, a popup window of
// its own.
INSTANTIATE_TEST_SUITE_P(, HintTest, ::testing::Bool(),
                         PopupWayName);

TEST_P(HintTest, AHintOpensBelowThePointerAfterThePauseAndClosesOnAPress) {
  auto* b = Button(kStandard);
  b->SetHint("Tip|A longer text for a status line");
  b->SetShowHint(true);
  d.Move(20, 15);
  d.RunUntilIdle();
  EXPECT_FALSE(HintShown());
  d.RunFor(400);
  EXPECT_TRUE(HintShown());
  d.Press(20, 15);
  d.Release(20, 15);
  // Longer than the pause of 50, so a hint that came back after the press would be caught.
  d.RunFor(200);
  EXPECT_FALSE(HintShown());
  EXPECT_EQ(d.ColorAt(21, 36), ColorToRGB(clBtnFace));
}

TEST_P(HintTest, OnlyControlsThatShowHintsOpenOneAndItClosesAfterTheHidePause) {
  auto* b = Button(kStandard);
  b->SetHint("Tip");
  d.Move(20, 15);
  d.RunFor(300);
  EXPECT_FALSE(HintShown());
  d.Move(150, 80);
  form->SetShowHint(true);  // the control takes its parent's setting (ParentShowHint)
  EXPECT_TRUE(b->ShowHint());
  Application->SetHintHidePause(100);
  d.Move(20, 15);
  // The hint opens about 50 after the move and closes 100 later, at about 150, so 120 falls while
  // it is open. The next run goes well past the end.
  d.RunFor(120);
  EXPECT_TRUE(HintShown());
  d.RunFor(400);
  EXPECT_FALSE(HintShown());
}

// Near the form's bottom edge the hint slides up inside the form it is drawn over; in a window
// of its own it opens below the pointer past the form's edge. The window system may close it.
TEST_P(HintTest, NearTheFormsEdgeTheHintStaysInItsArea) {
  auto* b = Make<TGraphicRecorder>(form, "Low", Bounds(10, 80, 40, 20), &log);
  b->SetHint("Tip");
  b->SetShowHint(true);
  d.Move(20, 90);
  d.RunFor(300);
  // The pointer's row 90 plus 20 gives 110, which is below the form's last row, 99.
  const int top = GetParam() ? 110 : -1;
  if (GetParam()) {
    auto popups = d.Popups();
    // Stops the test on a wrong count, since the lines below index the first popup.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].Kind, TPopupKind::Hint);
    EXPECT_EQ(popups[0].Parent, form->BackendWindow());
    EXPECT_EQ(popups[0].Bounds.Left, 20);
    EXPECT_EQ(popups[0].Bounds.Top, top);
    EXPECT_EQ(d.ColorAt(20, top), clBlack);
    EXPECT_EQ(d.ColorAt(21, top + 1), ColorToRGB(clInfoBk));
    d.DismissPopups();
    d.RunUntilIdle();
    EXPECT_TRUE(d.Popups().empty());
    // The point lies outside the form, so with the popup gone there is no window left to give it a
    // colour.
    EXPECT_EQ(d.ColorAt(21, top + 1), clNone);
  } else {
    EXPECT_EQ(d.ColorAt(20, 99), clBlack);  // its bottom edge on the form's
    EXPECT_EQ(d.ColorAt(21, 98), ColorToRGB(clInfoBk));
  }
}

}  // namespace
