/*
 * Drives speed buttons with simulated mouse and keyboard input and compares the order of their
 * events with a log. Handlers note whether the button was down when they ran, so the log also
 * shows when the state changes relative to each event. The groups of tests cover single buttons,
 * buttons sharing a group index, the popup menu, handlers that free their button, and
 * accelerators. Input takes effect once the message loop has run, so the helpers drain it after
 * every step.
 */
#include <gtest/gtest.h>

#include "SpeedButtonFixture.h"

namespace {

using namespace speedfixture;

struct SpeedButtonInputTest : SpeedButtonTestBase {
  // Notes the button's Down state at its click too.
  void RecordWithDown(TQvSpeedButton* b) {
    Record(b);
    const std::string n = b->Name();
    // Must come after Record, which sets a plain click handler that this one replaces.
    b->OnClick = [this, n, b](TObject*) {
      log.push_back(n + " click" + (b->Down() ? " (down)" : " (up)"));
    };
  }
  // Moves the pointer to the spot before pressing, so hover events may land in the log as well;
  // tests that do not care about them strip them with Without.
  void PressAt(int x, int y, TMouseButton button = TMouseButton::mbLeft) {
    d.Move(x, y);
    d.Press(x, y, button);
    d.RunUntilIdle();
  }
  void ReleaseAt(int x, int y, TMouseButton button = TMouseButton::mbLeft) {
    d.Move(x, y);
    d.Release(x, y, button);
    d.RunUntilIdle();
  }
  // Removes each log entry containing the given text, wherever it stands in the entry.
  void Without(const std::string& what) {
    std::erase_if(log, [&](const std::string& s) { return s.find(what) != std::string::npos; });
  }
};

// ---------------------------------------------------------------------------------------------
// An ungrouped button: down from the press to the release of any mouse button.

TEST_F(SpeedButtonInputTest, UngroupedButtonIsDownWhilePressedAndClicksOnAReleaseInside) {
  struct Case {
    const char* name;
    TPoint releaseAt;
    Log expected;
  };
  // The down handler still sees the button up, because it runs before the press takes effect. The
  // click handler sees it down, and it is raised by the time the release has been handled. A
  // release at (250, 150) lies outside and gives no click.
  const Case cases[] = {
      {"release inside", {60, 25}, {"B down (was up)", "B click (down)", "B up"}},
      {"release outside", {250, 150}, {"B down (was up)", "B up"}},
  };
  auto* b = Make("B", Bounds(10, 10, 100, 23));
  RecordWithDown(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    PressAt(20, 20);
    EXPECT_TRUE(b->Down());
    ReleaseAt(c.releaseAt.X, c.releaseAt.Y);
    EXPECT_FALSE(b->Down());
    Without("enter");
    Without("exit");
    EXPECT_EQ(log, c.expected);
  }
}

// A right press fires OnMouseDown but does not push the button down, and its release gives no
// click. That release does raise an ungrouped button that code has put down.
TEST_F(SpeedButtonInputTest, OtherMouseButtonsFireTheirEventsButOnlyTheirReleaseRaises) {
  auto* b = Make("B", Bounds(10, 10, 100, 23));
  RecordWithDown(b);
  PressAt(20, 20, TMouseButton::mbRight);
  EXPECT_FALSE(b->Down());
  ReleaseAt(20, 20, TMouseButton::mbRight);

  b->SetDown(true);  // set by code: the release of any button raises it
  log.clear();
  PressAt(20, 20, TMouseButton::mbRight);
  EXPECT_TRUE(b->Down());
  ReleaseAt(20, 20, TMouseButton::mbRight);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(log, (Log{"B down (was down)", "B up"}));
}

// The second press reports the double click before its mouse-down and does not click again, so one
// OnClick is logged for the pair.
TEST_F(SpeedButtonInputTest, ADoubleClickClicksOnceThenDoubleClicksAndEndsUp) {
  auto* b = Make("B", Bounds(10, 10, 100, 23));
  RecordWithDown(b);
  d.Move(20, 20);
  d.DoubleClick(20, 20);
  d.RunUntilIdle();
  Without("enter");
  EXPECT_EQ(log, (Log{"B down (was up)", "B click (down)", "B up", "B dblclick", "B down (was up)",
                      "B up"}));
  EXPECT_FALSE(b->Down());
}

// ---------------------------------------------------------------------------------------------
// Groups.

struct SpeedButtonGroupTest : SpeedButtonInputTest {
  TQvSpeedButton* a = nullptr;
  TQvSpeedButton* b = nullptr;
  // Both buttons join group 1 before A is put down, so each group test starts with A down and B
  // up.
  void SetUp() override {
    SpeedButtonInputTest::SetUp();
    a = Make("A", Bounds(10, 10, 100, 23));
    b = Make("B", Bounds(10, 40, 100, 23));
    for (auto* x : {a, b}) {
      x->SetGroupIndex(1);
      RecordWithDown(x);
    }
    a->SetDown(true);
  }
};

// The group changes on the press, not on the click. Moving off before the release cancels only the
// click; B stays down and A stays up.
TEST_F(SpeedButtonGroupTest, PressingAnUpMemberRaisesTheDownOneAtOnceAndKeepsItsOwnState) {
  PressAt(20, 50);
  EXPECT_FALSE(a->Down());  // before any release
  EXPECT_TRUE(b->Down());
  ReleaseAt(250, 150);  // outside: no click, and the grouped button stays down
  EXPECT_TRUE(b->Down());
  Without("enter");
  Without("exit");
  EXPECT_EQ(log, (Log{"B down (was up)", "B up"}));
}

TEST_F(SpeedButtonGroupTest, PressingTheDownMemberRaisesItOnlyWithAllowAllUp) {
  for (bool allowAllUp : {false, true}) {
    SCOPED_TRACE(allowAllUp ? "AllowAllUp" : "not AllowAllUp");
    // The second round needs A down again whatever the first one left behind.
    a->SetDown(true);
    a->SetAllowAllUp(allowAllUp);
    log.clear();
    PressAt(20, 20);
    EXPECT_EQ(a->Down(), !allowAllUp);
    ReleaseAt(20, 20);
    EXPECT_EQ(a->Down(), !allowAllUp);
    EXPECT_FALSE(b->Down());
    Without("enter");
    Without("exit");
    EXPECT_EQ(log,
              (Log{"A down (was down)", allowAllUp ? "A click (up)" : "A click (down)", "A up"}));
  }
}

// Any write to Down in a group raises the other members, even a write of False. Switching one
// button off therefore also switches off another that was down.
TEST_F(SpeedButtonGroupTest, WritingDownInAGroupRaisesTheOtherDownMember) {
  b->SetDown(true);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  a->SetDown(true);
  EXPECT_FALSE(b->Down());
  // Two members down at once (GroupIndex joins without releasing): writing False on one
  // raises the other, and a third button's press raises both.
  auto* c = Make("C", Bounds(10, 70, 100, 23));
  // C is put down while it has no group, which leaves A alone, and joins afterwards. This order is
  // what brings two members down at the same time.
  c->SetDown(true);
  c->SetGroupIndex(1);
  ASSERT_TRUE(a->Down() && c->Down());
  a->SetDown(false);
  EXPECT_FALSE(a->Down() || b->Down() || c->Down());
  a->SetDown(true);
  // Taking C out of the group first lets it go down without raising A, so the double state can be
  // built once more for the press on B.
  c->SetGroupIndex(0);
  c->SetDown(true);
  c->SetGroupIndex(1);
  ASSERT_TRUE(a->Down() && c->Down());
  PressAt(20, 50);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down() || c->Down());
}

// Membership needs both the same parent and the same index. One button has the right index on
// another parent, one the right parent with another index, and neither may be raised when B goes
// down.
TEST_F(SpeedButtonGroupTest, AGroupIsTheSpeedButtonsOfOneParentWithTheSameIndex) {
  auto* other = new TPatterned(form);
  other->SetBounds(150, 0, 150, 200);
  other->SetParent(panel);
  auto* elsewhere = Make("Elsewhere", Bounds(10, 10, 100, 23), other);
  auto* otherGroup = Make("OtherGroup", Bounds(10, 100, 100, 23));
  auto* derived = Make<TCountingButton>("Derived", Bounds(10, 130, 100, 23));
  elsewhere->SetGroupIndex(1);
  otherGroup->SetGroupIndex(2);
  derived->SetGroupIndex(1);
  for (auto* x : {elsewhere, otherGroup}) x->SetDown(true);
  derived->SetDown(true);
  EXPECT_FALSE(a->Down());  // a derived class is a member too

  b->SetDown(true);
  EXPECT_FALSE(derived->Down());
  EXPECT_TRUE(elsewhere->Down());
  EXPECT_TRUE(otherGroup->Down());
}

// The left click puts B down and raises A; the right click after it must change nothing, although
// a right release would raise an ungrouped button.
TEST_F(SpeedButtonGroupTest, ReleasesNeverChangeAGroupedButton) {
  for (TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight}) {
    PressAt(20, 50, button);
    ReleaseAt(20, 50, button);
  }
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
}

// ---------------------------------------------------------------------------------------------
// Popup menu and click.

TEST_F(SpeedButtonInputTest, AClickOpensThePopupMenuAtTheBottomLeftCornerBeforeOnClick) {
  // The menu opens at the button's left edge and just below it: 50 + 10 gives 60 across, and 40 +
  // 20 + 23 gives 83 down.
  auto* b = Make("B", Bounds(10, 20, 100, 23));
  RecordWithDown(b);
  auto* menu = new TRecordingMenu(form, &log);
  b->SetPopupMenu(menu);
  PressAt(30, 30);
  ReleaseAt(30, 30);
  Without("enter");
  // The form's client area lies at (50, 40) on the screen.
  EXPECT_EQ(log, (Log{"B down (was up)", "popup 60,83", "B click (down)", "B up"}));

  b->SetPopupMenu(nullptr);
  log.clear();
  PressAt(30, 30);
  ReleaseAt(30, 30);
  EXPECT_EQ(log, (Log{"B down (was up)", "B click (down)", "B up"}));
}

// After OnClick returns, the button may no longer exist, so the code that fired it must not touch
// its members. Both ways to a click, the mouse and the accelerator, are tried because each has its
// own steps left to do after the handler.
TEST_F(SpeedButtonInputTest, AnOnClickHandlerMayFreeItsOwnButton) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "accelerator" : "mouse");
    auto* b = Make("B", Bounds(10, 10, 100, 23));
    b->SetCaption("&Close");
    b->SetPopupMenu(new TRecordingMenu(form, &log));
    b->OnClick = [b](TObject*) { TComponent::Free(b); };
    // Watches the button without owning it, so the test can ask whether it is gone without using
    // the dead pointer.
    TControlRef ref(b);
    if (byKey) {
      d.Type("c");
      d.RunUntilIdle();
    } else {
      PressAt(20, 20);
      ReleaseAt(20, 20);
    }
    EXPECT_FALSE(ref.Alive());
    d.RunUntilIdle();
  }
}

// Here the button disappears in the middle of a press. The release that follows finds no button at
// that place and must do no harm.
TEST_F(SpeedButtonInputTest, AnOnMouseDownHandlerMayFreeItsOwnButton) {
  auto* b = Make("B", Bounds(10, 10, 100, 23));
  b->OnMouseDown = [b](TObject*, TMouseButton, TShiftState, int, int) { TComponent::Free(b); };
  TControlRef ref(b);
  PressAt(20, 20);
  ReleaseAt(20, 20);
  EXPECT_FALSE(ref.Alive());
}

// ---------------------------------------------------------------------------------------------
// The accelerator.

struct SpeedButtonAccelTest : SpeedButtonInputTest {
  TQvSpeedButton* first = nullptr;
  TQvSpeedButton* second = nullptr;
  // Both buttons carry the same accelerator, so the log shows which of them took the character and
  // whether it was passed on.
  void SetUp() override {
    SpeedButtonInputTest::SetUp();
    first = Make("First", Bounds(10, 10, 100, 23));
    second = Make("Second", Bounds(10, 40, 100, 23));
    for (auto* x : {first, second}) {
      x->SetCaption("&Open");
      RecordWithDown(x);
    }
    d.Move(250, 150);  // the pointer away from every button
    d.RunUntilIdle();
    log.clear();
  }
  void TypeChar(const char* ch) {
    d.Type(ch);
    d.RunUntilIdle();
  }
};

// The accelerator imitates a whole click: the button is down while OnClick runs and up again
// afterwards, but no mouse events are fired. Upper and lower case both match, and the second
// button stays silent because the first has used up the character.
TEST_F(SpeedButtonAccelTest, TheAcceleratorPressesClicksAndRaisesTheFirstButtonThatMayTakeIt) {
  first->SetPopupMenu(new TRecordingMenu(form, &log));
  for (const char* ch : {"o", "O"}) {
    SCOPED_TRACE(ch);
    log.clear();
    TypeChar(ch);
    // The menu position is 50 + 10 across and 40 + 10 + 23 down, the same corner as for a mouse
    // click.
    EXPECT_EQ(log, (Log{"popup 60,73", "First click (down)"}));  // consumed by the first
    EXPECT_FALSE(first->Down());
  }
  log.clear();
  TypeChar("x");
  EXPECT_EQ(log, Log{});
}

TEST_F(SpeedButtonAccelTest, ADisabledOrHiddenButtonOrOneOnAHiddenParentLeavesTheCharacter) {
  auto* hiddenPanel = new TPatterned(form);
  hiddenPanel->SetParent(panel);
  hiddenPanel->SetVisible(false);
  // Each entry blocks the first button in its own way and can undo it again, so the cases do not
  // influence one another.
  const std::pair<const char*, std::function<void(bool)>> blockers[] = {
      {"disabled", [&](bool on) { first->SetEnabled(!on); }},
      {"hidden", [&](bool on) { first->SetVisible(!on); }},
      {"parent not showing", [&](bool on) { first->SetParent(on ? hiddenPanel : panel); }},
  };
  for (const auto& [name, block] : blockers) {
    SCOPED_TRACE(name);
    block(true);
    log.clear();
    TypeChar("o");
    // The character is passed over by the blocked button and reaches the next one with the same
    // accelerator.
    EXPECT_EQ(log, (Log{"Second click (down)"}));
    block(false);
  }
}

// The button shows as down during its click and then returns to its earlier state, whether that
// was up or down. The other members are not put back.
TEST_F(SpeedButtonAccelTest, InAGroupTheAcceleratorLeavesTheButtonAsItWas) {
  auto* other = Make("Other", Bounds(10, 70, 100, 23));
  // Second stays outside the group; it has the same accelerator but must not see the character.
  for (auto* x : {first, other}) x->SetGroupIndex(1);
  other->SetDown(true);
  TypeChar("o");
  EXPECT_FALSE(first->Down());
  EXPECT_FALSE(other->Down());  // raised by the press and not restored
  EXPECT_EQ(log, (Log{"First click (down)"}));

  first->SetDown(true);
  log.clear();
  TypeChar("o");
  EXPECT_TRUE(first->Down());
  EXPECT_EQ(log, (Log{"First click (down)"}));
}

}  // namespace
