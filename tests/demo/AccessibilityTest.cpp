// The showcase as assistive technology reads it, headless: the accessible tree's roles, names
// and states for every button, where they are, their actions, and the events a reader follows
// across a page change, a group click and a focus move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ShowcaseFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace {

using namespace showcase;

// Reduces a rectangle to its origin, so it can be compared with the points that ClientToScreen and
// ClientOrigin return.
TPoint TopLeft(const TRect& r) { return {r.Left, r.Top}; }

// Keeps a copy of every event in order of arrival. The queries ask only whether a matching event
// came at some time, so they show neither the order of events nor repeats.
struct Recorder : TAccListener {
  std::vector<TAccEvent> Events;
  void AccessibleEvent(const TAccEvent& e) override { Events.push_back(e); }
  // All four fields must match. For kinds that are not about a state, such as NameChanged or
  // ChildRemoved, the tests pass Showing and false, so those events have to carry these two values
  // as well.
  bool Heard(TAccEventKind kind, const TControl* c, TAccState state, bool value) const {
    return std::any_of(Events.begin(), Events.end(), [&](const TAccEvent& e) {
      return e.Kind == kind && e.Control == c && e.State == state && e.Value == value;
    });
  }
  bool HeardState(const TControl* c, TAccState state, bool value) const {
    return Heard(TAccEventKind::StateChanged, c, state, value);
  }
  // Matches any kind of event about the control, which suits checks that a control was left alone.
  bool HeardAbout(const TControl* c) const {
    return std::any_of(Events.begin(), Events.end(),
                       [&](const TAccEvent& e) { return e.Control == c; });
  }
};

// The listener set by Listen points at a member of this fixture, so it must not stay set once the
// fixture is gone.
struct AccessibilityTest : ShowcaseTest {
  Recorder recorder;
  // Called after the clicks that prepare a test, so that the recorder holds only what the step
  // under test raises.
  void Listen() { SetAccessibleListener(&recorder); }
  // The listener is taken away before the base class tears down, so nothing raised during that
  // reaches the recorder.
  void TearDown() override {
    SetAccessibleListener(nullptr);
    ShowcaseTest::TearDown();
  }
  // Asks for the states anew at each call: this is what holds now, while the recorder tells what
  // was announced on the way.
  static bool Has(const TControl* c, TAccState s) { return AccStates(c).Contains(s); }
  // The navigation buttons, by page index.
  std::vector<TQvSpeedButton*> Navigation() const {
    // Page order is not the order on the panel: QvSpeedButton6 opens page 4 and QvSpeedButton63
    // page 5, yet the second stands above the first.
    return {Form2->QvSpeedButton2,  Form2->QvSpeedButton3, Form2->QvSpeedButton4,
            Form2->QvSpeedButton32, Form2->QvSpeedButton6, Form2->QvSpeedButton63};
  }
};

// Needs no form, since both functions work on the caption text alone.
TEST(AccessibleCaptionTest, TheCaptionAsReadAndItsAcceleratorAsAKeyBinding) {
  struct Case {
    const char* Caption;
    const char* Name;
    const char* Binding;
  };
  // One & marks the next character as accelerator, two stand for a literal &. In "&&&x" the first
  // two give "&" and the third marks x. A & at the end marks nothing, leading spaces are dropped
  // and the binding is in lower case. The accented letter is two bytes in UTF-8, and the binding
  // must carry both.
  const Case cases[] = {
      {"&Open", "Open", "<Alt>o"},
      {"Save &As", "Save As", "<Alt>a"},
      {"Fish && Chips", "Fish & Chips", ""},
      {"&&&x", "&x", "<Alt>x"},
      {"trailing&", "trailing", ""},
      {"  QvSpeedButton - Why I made it", "QvSpeedButton - Why I made it", ""},
      {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "<Alt>\xC3\xA9"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    EXPECT_EQ(AccessibleCaption(c.Caption), c.Name);
    EXPECT_EQ(AccessibleKeyBinding(c.Caption), c.Binding);
  }
}

TEST_F(AccessibilityTest, EveryButtonIsExposedWithItsRoleNameStatesAndClickAction) {
  std::vector<TAccNodeInfo> tree = AccDescribeTree(Form2);
  auto isButton = [](const TAccNodeInfo& n) {
    return n.Role == TAccRole::PushButton || n.Role == TAccRole::ToggleButton;
  };
  // The 73 pack buttons plus the 11 stock ones. Buttons on hidden pages count too: the tree holds
  // them, without the Showing state.
  EXPECT_EQ(std::count_if(tree.begin(), tree.end(), isButton), 73 + 11);
  // Every pack button, checked against the control itself.
  const std::vector<TControl*> pack = PackButtons();
  // A short or empty list would let the loop below pass while checking little or nothing.
  ASSERT_EQ(pack.size(), 73u);
  for (TControl* c : pack) {
    SCOPED_TRACE(c->Name());
    // Null for a TQvButton, which has no group and can take the focus. As grouped is then false,
    // speed->Down() below is not reached with a null pointer.
    auto* speed = dynamic_cast<TQvSpeedButton*>(c);
    const bool grouped = speed && speed->GroupIndex() != 0;
    EXPECT_EQ(AccRole(c), grouped ? TAccRole::ToggleButton : TAccRole::PushButton);
    EXPECT_EQ(AccName(c), AccessibleCaption(c->Caption()));
    EXPECT_FALSE(AccName(c).empty());
    EXPECT_EQ(AccActionCount(c), 1);
    EXPECT_TRUE(Has(c, TAccState::Sensitive));
    EXPECT_EQ(Has(c, TAccState::Checkable), grouped);
    EXPECT_EQ(Has(c, TAccState::Checked), grouped && speed->Down());
    EXPECT_EQ(Has(c, TAccState::Focusable), !speed);
    EXPECT_EQ(TopLeft(AccScreenRect(c)), c->ClientToScreen({0, 0}));
  }
  // The stock buttons: ten grouped speed buttons and the push button.
  for (TSpeedButton* b : {Form2->SpeedButton1, Form2->SpeedButton10}) {
    // The first and the last of the ten stand for the group. They can be checked because they have
    // a group index, and none is down at the start.
    EXPECT_EQ(AccRole(b), TAccRole::ToggleButton);
    EXPECT_TRUE(Has(b, TAccState::Checkable));
    EXPECT_FALSE(Has(b, TAccState::Checked));
  }
  EXPECT_EQ(AccName(Form2->SpeedButton10), "Button 10");
  EXPECT_EQ(AccRole(Form2->Button1), TAccRole::PushButton);
  EXPECT_TRUE(Has(Form2->Button1, TAccState::Focusable));
  EXPECT_EQ(AccActionCount(Form2->Button1), 1);

  // The showcase's own states at start.
  EXPECT_EQ(AccRole(Form2), TAccRole::Dialog);
  EXPECT_EQ(AccName(Form2), "Form2");
  EXPECT_TRUE(Has(Form2, TAccState::Active));
  // The notebook starts on page 0, so the navigation button of that page is the one that is down.
  EXPECT_TRUE(Has(Form2->QvSpeedButton2, TAccState::Checked));
  EXPECT_TRUE(Has(Form2->QvSpeedButton64, TAccState::Checked));  // "Option 1", on a hidden page
  EXPECT_FALSE(Has(Form2->QvSpeedButton64, TAccState::Showing));
  // Visible tells of the control's own setting and holds on a hidden page too; Showing needs the
  // page to be on show.
  EXPECT_TRUE(Has(Form2->QvSpeedButton64, TAccState::Visible));
  EXPECT_TRUE(Has(Form2->QvSpeedButton2, TAccState::Showing));
  EXPECT_EQ(AccName(Form2->QvButton2), "Close");
  EXPECT_FALSE(Has(Form2->QvButton2, TAccState::Default));
  // The four buttons under the panels are there but never on screen.
  for (TControl* covered : {Form2->QvSpeedButton47, Form2->QvSpeedButton50}) {
    // These buttons sit on the form itself, beneath its panels. QvSpeedButton47 spans x 24 to 174,
    // which Panel1 (0 to 120) and Panel2 (120 to 632) cover between them.
    EXPECT_TRUE(Has(covered, TAccState::Visible));
    EXPECT_FALSE(Has(covered, TAccState::Showing));
  }
  // The header, the pages, the text and the labels.
  EXPECT_EQ(AccRole(Form2->Panel3), TAccRole::Panel);
  EXPECT_EQ(AccName(Form2->Panel3), "QvSpeedButton - Why I made it");
  EXPECT_EQ(AccRole(PageControl(5)), TAccRole::Page);
  EXPECT_EQ(AccName(PageControl(5)), "Shapes");
  EXPECT_TRUE(Has(PageControl(0), TAccState::Showing));
  EXPECT_FALSE(Has(PageControl(5), TAccState::Showing));
  EXPECT_EQ(AccRole(Form2->Memo3), TAccRole::Text);
  EXPECT_TRUE(Has(Form2->Memo3, TAccState::ReadOnly));
  EXPECT_EQ(AccRole(Form2->Label12), TAccRole::Label);
  EXPECT_EQ(AccName(Form2->Label12), "Glyph image:");
  EXPECT_EQ(AccRole(Form2->Image1), TAccRole::Image);
  EXPECT_EQ(AccRole(Form2->GroupBox3), TAccRole::Grouping);
  EXPECT_EQ(AccName(Form2->GroupBox3), "Pre-defined color styles");
}

TEST_F(AccessibilityTest, TheTreeIsTheWindowTreeWithScreenRectangles) {
  ASSERT_EQ(AccForms(), std::vector<TControl*>{Form2});
  EXPECT_EQ(AccParent(Form2), nullptr);
  EXPECT_EQ(AccIndexInParent(Form2), 0);
  EXPECT_EQ(AccParent(Form2->QvSpeedButton3), Form2->Panel1);
  // The index is looked up and then used to find the same child again, so the test does not depend
  // on the button's place in the panel.
  const int index = AccIndexInParent(Form2->QvSpeedButton3);
  EXPECT_EQ(AccChild(Form2->Panel1, index), Form2->QvSpeedButton3);
  // The child count is one past the last index. That and a negative index give null.
  EXPECT_EQ(AccChild(Form2->Panel1, AccChildCount(Form2->Panel1)), nullptr);
  EXPECT_EQ(AccChild(Form2->Panel1, -1), nullptr);

  const TRect window = AccScreenRect(Form2);
  EXPECT_EQ(TopLeft(window), Form2->ClientOrigin());
  // The size is the form's client area, 632 by 423, and the rectangle starts at the client origin:
  // the window's frame is not part of it.
  EXPECT_EQ(window.Width(), 632);
  EXPECT_EQ(window.Height(), 423);
  const TRect nav = AccScreenRect(Form2->QvSpeedButton3);
  // Panel1 is 120 wide and its border takes 4, which leaves 116 for a button aligned to its top.
  EXPECT_EQ(nav.Width(), 116);
  EXPECT_EQ(nav.Height(), 23);
  EXPECT_EQ(AccScreenRect(Form2->QvSpeedButton4).Top, nav.Top + 23);
  // The point under a button names the button, on the page on show only.
  EXPECT_EQ(AccControlAt(Form2, {nav.Left + 3, nav.Top + 3}), Form2->QvSpeedButton3);
  const TRect option = AccScreenRect(Form2->QvSpeedButton64);
  // This is the middle of a 100 by 50 button. A control on a hidden page still has a rectangle, so
  // the search by point has to pass it over and find what is really shown there.
  EXPECT_NE(AccControlAt(Form2, {option.Left + 50, option.Top + 25}), Form2->QvSpeedButton64);
  EXPECT_EQ(AccControlAt(Form2, {window.Left - 1, window.Top}), nullptr);
}

TEST_F(AccessibilityTest, APageChangeRaisesTheEventsAReaderFollows) {
  Listen();
  ClickOn(Form2->QvSpeedButton3);
  ASSERT_EQ(Page(), 1);
  // Both sides of the change must be announced, the button and page that come and those that go; a
  // reader told of one side only would keep a stale state for the other.
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton3, TAccState::Checked, true));
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton2, TAccState::Checked, false));
  EXPECT_TRUE(recorder.HeardState(PageControl(1), TAccState::Showing, true));
  EXPECT_TRUE(recorder.HeardState(PageControl(0), TAccState::Showing, false));
  // The buttons of both pages with them, and the header's new name.
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton59, TAccState::Showing, true));
  // QvSpeedButton59 is on the page that comes and QvSpeedButton8 on the one that goes. Neither was
  // touched itself, so the change must be passed down to what the pages hold.
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton8, TAccState::Showing, false));
  EXPECT_TRUE(recorder.Heard(TAccEventKind::NameChanged, Form2->Panel3, TAccState::Showing, false));
  EXPECT_EQ(AccName(Form2->Panel3), "QvSpeedButton - Standard features");
  // The states read afterwards agree with the events.
  EXPECT_TRUE(Has(Form2->QvSpeedButton59, TAccState::Showing));
  EXPECT_FALSE(Has(Form2->QvSpeedButton8, TAccState::Showing));
}

TEST_F(AccessibilityTest, AGroupClickMovesCheckedWithinItsGroupOnly) {
  // The page must be on show for the next click to land on its button. This click comes before
  // Listen because it raises events about navigation buttons, which the check below wants to be
  // silent.
  ClickOn(Form2->QvSpeedButton63);  // page "Shapes"
  Listen();
  ClickOn(Form2->QvSpeedButton66);  // "Option 3"
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton66, TAccState::Checked, true));
  EXPECT_TRUE(recorder.HeardState(Form2->QvSpeedButton64, TAccState::Checked, false));
  EXPECT_TRUE(Has(Form2->QvSpeedButton66, TAccState::Checked));
  EXPECT_FALSE(Has(Form2->QvSpeedButton64, TAccState::Checked));
  // The navigation buttons have GroupIndex 1 just as the options do, but another parent. Their
  // silence shows that a group ends at its parent.
  for (TQvSpeedButton* nav : Navigation()) EXPECT_FALSE(recorder.HeardAbout(nav)) << nav->Name();
  // A button of no group is pressed while held, and says so.
  recorder.Events.clear();
  // Press and release are sent apart, with the loop run after each, so that the state in between
  // can be read.
  const TPoint p = Centre(Form2->QvButton5);
  d.Press(p.X, p.Y);
  d.RunUntilIdle();
  EXPECT_EQ(AccRole(Form2->QvButton5), TAccRole::PushButton);
  EXPECT_TRUE(Has(Form2->QvButton5, TAccState::Pressed));
  d.Release(p.X, p.Y);
  d.RunUntilIdle();
  EXPECT_FALSE(Has(Form2->QvButton5, TAccState::Pressed));
  EXPECT_TRUE(recorder.HeardState(Form2->QvButton5, TAccState::Pressed, true));
  EXPECT_TRUE(recorder.HeardState(Form2->QvButton5, TAccState::Pressed, false));
}

TEST_F(AccessibilityTest, AFocusMoveIsHeardAndGrabbingTheFocusFocuses) {
  ClickOn(Form2->QvSpeedButton6);  // page "Intro"
  // Gives Tab a known start. It comes before Listen so that only the move made by the key is
  // recorded.
  ASSERT_TRUE(AccGrabFocus(Form2->QvButton1));
  Listen();
  d.Key(VK_TAB);
  d.RunUntilIdle();
  // QvButton1 has tab order 0 and QvButton6 has 1, so one Tab goes from the first to the second.
  // The loss is announced as well as the gain.
  EXPECT_TRUE(
      recorder.Heard(TAccEventKind::FocusChanged, Form2->QvButton1, TAccState::Focused, false));
  EXPECT_TRUE(
      recorder.Heard(TAccEventKind::FocusChanged, Form2->QvButton6, TAccState::Focused, true));
  EXPECT_TRUE(Has(Form2->QvButton6, TAccState::Focused));
  EXPECT_FALSE(Has(Form2->QvButton1, TAccState::Focused));

  EXPECT_TRUE(AccGrabFocus(Form2->QvButton2));
  EXPECT_TRUE(Has(Form2->QvButton2, TAccState::Focused));
  EXPECT_FALSE(AccGrabFocus(Form2->QvSpeedButton6));  // a speed button never takes the focus
  EXPECT_FALSE(AccGrabFocus(Form2->Panel3));
}

TEST_F(AccessibilityTest, TheClickActionRunsLaterAsAMouseClickDoes) {
  TQvSpeedButton* colours = Form2->QvSpeedButton4;
  // True means that the click was accepted, not that it has run: the page changes when the loop
  // gets to it.
  ASSERT_TRUE(AccDoAction(colours, 0));
  EXPECT_EQ(Page(), 0) << "the click waits for the loop";
  d.RunUntilIdle();
  EXPECT_EQ(Page(), 2);
  EXPECT_TRUE(colours->Down());
  // The caption itself keeps its leading spaces, which the accessible name drops.
  EXPECT_EQ(Header(), "  QvSpeedButton - Color games...");
  // Only an action that exists, on a control that can be clicked now.
  EXPECT_FALSE(AccDoAction(colours, 1));
  // A control with one action takes index 0 and nothing else; the panel has no action at all.
  EXPECT_FALSE(AccDoAction(Form2->Panel3, 0));
  EXPECT_FALSE(AccDoAction(Form2->QvSpeedButton3, -1));
  EXPECT_FALSE(AccDoAction(Form2->QvButton2, 0)) << "'Close' is on a hidden page";
  Form2->QvSpeedButton3->SetEnabled(false);
  EXPECT_FALSE(Has(Form2->QvSpeedButton3, TAccState::Sensitive));
  EXPECT_FALSE(AccDoAction(Form2->QvSpeedButton3, 0));
  // A control freed before its click runs is not clicked.
  auto* doomed = new TQvSpeedButton(Form2);
  doomed->SetParent(Form2->Panel1);
  doomed->SetCaption("Doomed");
  int clicks = 0;
  doomed->OnClick = [&](TObject*) { ++clicks; };
  // The loop is emptied here and not run again between the request and the free, so the click is
  // still waiting when its button goes.
  d.RunUntilIdle();
  ASSERT_TRUE(AccDoAction(doomed, 0));
  TComponent::Free(doomed);
  d.RunUntilIdle();
  EXPECT_EQ(clicks, 0);
}

TEST_F(AccessibilityTest, APopupMenuIsAnnouncedAndADisabledButtonIsNotSensitive) {
  TQvButton* button = Form2->QvButton3;
  EXPECT_FALSE(Has(button, TAccState::HasPopup));
  auto* menu = new TPopupMenu(Form2);
  button->SetPopupMenu(menu);
  EXPECT_TRUE(Has(button, TAccState::HasPopup));
  // Freeing the menu must also end the button's link to it, as the next check reads the state
  // through the button.
  TComponent::Free(menu);
  EXPECT_FALSE(Has(button, TAccState::HasPopup));

  Listen();
  button->SetEnabled(false);  // the button's own flag: the platform's stays on
  EXPECT_FALSE(Has(button, TAccState::Sensitive));
  EXPECT_FALSE(Has(button, TAccState::Enabled));
  EXPECT_TRUE(recorder.HeardState(button, TAccState::Sensitive, false));
  // A disabled parent disables what it holds.
  Form2->Panel1->SetEnabled(false);
  EXPECT_FALSE(Has(Form2->QvSpeedButton3, TAccState::Sensitive));
  // The button's own setting was never changed, so enabling the parent is enough to make it
  // sensitive again.
  Form2->Panel1->SetEnabled(true);
  EXPECT_TRUE(Has(Form2->QvSpeedButton3, TAccState::Sensitive));
}

TEST_F(AccessibilityTest, AnIdNamesItsControlOnlyWhileTheControlLives) {
  auto* button = new TQvSpeedButton(Form2);
  button->SetParent(Form2->Panel1);
  // The id is kept in a variable because the button cannot be asked for it once it is freed.
  const std::uint32_t id = button->AccessibleId();
  EXPECT_NE(id, 0u);
  EXPECT_EQ(button->AccessibleId(), id);
  EXPECT_EQ(FindAccessible(id), button);
  // The removal is announced about the parent, Panel1, since the button itself is going away.
  Listen();
  TComponent::Free(button);
  EXPECT_EQ(FindAccessible(id), nullptr);
  EXPECT_TRUE(
      recorder.Heard(TAccEventKind::ChildRemoved, Form2->Panel1, TAccState::Showing, false));
  // The new button may well be given the memory of the freed one, so an id taken from the address
  // could come back.
  auto* next = new TQvSpeedButton(Form2);
  EXPECT_NE(next->AccessibleId(), id) << "ids are not reused";
  TComponent::Free(next);
  // Zero stands for no control, which is why a real id must differ from it.
  EXPECT_EQ(FindAccessible(0), nullptr);
}

TEST_F(AccessibilityTest, AControlWithoutCaptionIsNamedByItsProgram) {
  Listen();
  // The description names the showcase's images and memos; without that name, the hint does.
  EXPECT_EQ(AccName(Form2->Image1), "Glyph of the shaped buttons");
  EXPECT_EQ(AccName(Form2->Image2), "Clouds behind the transparent buttons");
  EXPECT_EQ(AccName(Form2->Memo1), "Why I made it");
  EXPECT_EQ(AccName(Form2->Memo3), "About QvButton");
  EXPECT_EQ(AccName(Form2->Memo4), "About word wrapping");
  // An empty accessible name counts as none, which lets the hint take over. The casts give the
  // list one element type.
  for (TControl* c : {static_cast<TControl*>(Form2->Image1), static_cast<TControl*>(Form2->Memo3)})
    c->SetAccessibleName("");
  // The image has no text of its own: its hint names it, its AccessibleName wins.
  Form2->Image1->SetHint("Oval strip|The four faces of a shaped button");
  // The part of the hint before the '|' becomes the name and the part after it the description.
  EXPECT_EQ(AccName(Form2->Image1), "Oval strip");
  EXPECT_EQ(AccDescription(Form2->Image1), "The four faces of a shaped button");
  Form2->Image1->SetAccessibleName("Glyph of the shaped buttons");
  EXPECT_EQ(AccName(Form2->Image1), "Glyph of the shaped buttons");
  EXPECT_TRUE(recorder.Heard(TAccEventKind::NameChanged, Form2->Image1, TAccState::Showing, false));
  EXPECT_TRUE(
      recorder.Heard(TAccEventKind::DescriptionChanged, Form2->Image1, TAccState::Showing, false));
  // A hint without '|' is the description of a control with a caption, and the name of one
  // without.
  Form2->QvButton2->SetHint("Closes the showcase");
  EXPECT_EQ(AccName(Form2->QvButton2), "Close");
  EXPECT_EQ(AccDescription(Form2->QvButton2), "Closes the showcase");
  Form2->Memo3->SetHint("About the focusable button");
  EXPECT_EQ(AccName(Form2->Memo3), "About the focusable button");
  // The hint has already served as the name here, so it is not given a second time as description.
  EXPECT_EQ(AccDescription(Form2->Memo3), "");
}

}  // namespace
