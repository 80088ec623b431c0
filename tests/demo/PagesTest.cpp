// The pages at work: their exclusive groups, the shape buttons, transparency, the tab order
// of page "Intro" and its "Close" button.
#include <gtest/gtest.h>

#include "ShowcaseFixture.h"

namespace {

using namespace showcase;

// Each test starts from the fixture's freshly created and shown window. Pixels are read from the
// window as drawn, so a control's page has to be on show before its colours are compared.
struct PagesTest : ShowcaseTest {
  void ShowPage(TQvSpeedButton* navigation) {
    ClickOn(navigation);
    // The click leaves the pointer over the navigation button; moving it out and letting the fades
    // finish keeps hot colours out of later pixel checks.
    LeaveAndSettle();
  }
  void ShowShapes() { ShowPage(Form2->QvSpeedButton63); }

  // A point of a shape button's face, away from its caption, and the same point of cell n of
  // the oval strip as Image1 shows it on the page.
  static constexpr int kFaceX = 50, kFaceY = 9;
  TColor Face(const TControl* shape) { return PixelIn(shape, kFaceX, kFaceY); }
  // Cells are 100 pixels wide and lie side by side, so cell 2 is sampled at x = 250, y = 9 of
  // Image1. The tests find the normal face in cell 0, the down or held face in cell 2 and the hot
  // face in cell 3.
  TColor StripCell(int n) { return PixelIn(Form2->Image1, 100 * n + kFaceX, kFaceY); }

  // Half a click: the button stays held after the event loop has drained, so its pressed face can
  // be read. Release has to follow on the same control to complete the click.
  void Press(const TControl* c) {
    const TPoint p = Centre(c);
    d.Move(p.X, p.Y);
    d.Press(p.X, p.Y);
    d.RunUntilIdle();
  }
  void Release(const TControl* c) {
    const TPoint p = Centre(c);
    d.Release(p.X, p.Y);
    d.RunUntilIdle();
  }
};

TEST_F(PagesTest, TheStockAndThePackColumnOfWhymadeAreGroupsOfTheirOwn) {
  auto downIn = [](const std::vector<TControl*>& column) {
    std::vector<std::string> down;
    for (TControl* c : column) {
      // Whatever is not a TSpeedButton is cast unchecked to TQvSpeedButton, so both panels may
      // hold buttons of these two classes only.
      const bool isDown = c->Is<TSpeedButton>() ? static_cast<TSpeedButton*>(c)->Down()
                                                : static_cast<TQvSpeedButton*>(c)->Down();
      if (isDown) down.push_back(c->Name());
    }
    return down;
  };
  std::vector<TControl*> stock, pack;
  for (int i = 0; i < Form2->Panel5->ControlCount(); ++i)
    stock.push_back(Form2->Panel5->Controls(i));
  for (int i = 0; i < Form2->Panel7->ControlCount(); ++i)
    pack.push_back(Form2->Panel7->Controls(i));
  // Neither column starts with a button down, so what is down later comes from the clicks below.
  EXPECT_TRUE(downIn(stock).empty());
  EXPECT_TRUE(downIn(pack).empty());

  ClickOn(Form2->SpeedButton3);
  ClickOn(Form2->QvSpeedButton11);
  EXPECT_EQ(downIn(stock), std::vector<std::string>{"SpeedButton3"});
  EXPECT_EQ(downIn(pack), std::vector<std::string>{"QvSpeedButton11"});
  // Moving the choice in one column must release SpeedButton3 but leave QvSpeedButton11 of the
  // other column alone.
  ClickOn(Form2->SpeedButton7);
  EXPECT_EQ(downIn(stock), std::vector<std::string>{"SpeedButton7"});
  EXPECT_EQ(downIn(pack), std::vector<std::string>{"QvSpeedButton11"});
  ClickOn(Form2->QvSpeedButton26);
  // The second click lands on a button that is already down and must not bring it up again.
  ClickOn(Form2->QvSpeedButton26);
  EXPECT_EQ(downIn(stock), std::vector<std::string>{"SpeedButton7"});
  EXPECT_EQ(downIn(pack), std::vector<std::string>{"QvSpeedButton26"});
  // The navigation column's group 1 is another parent's.
  EXPECT_TRUE(Form2->QvSpeedButton2->Down());
  EXPECT_EQ(Page(), 0);
}

TEST_F(PagesTest, TheOptionsOfShapesAreOneGroupAndShowTheirDownCell) {
  ShowShapes();
  TQvSpeedButton* options[] = {Form2->QvSpeedButton64, Form2->QvSpeedButton65,
                               Form2->QvSpeedButton66, Form2->QvSpeedButton67};
  EXPECT_TRUE(options[0]->Down());
  // Option 0 is down from the start, so its face matches cell 2, while option 2, still up, matches
  // cell 0.
  EXPECT_EQ(Face(options[0]), StripCell(2));
  EXPECT_EQ(Face(options[2]), StripCell(0));
  ClickOn(options[2]);
  // Clicking the down option again must leave it down, or the group would end up with no choice.
  ClickOn(options[2]);
  LeaveAndSettle();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(options[i]->Down(), i == 2) << i;
  EXPECT_EQ(Face(options[2]), StripCell(2));
  EXPECT_EQ(Face(options[0]), StripCell(0));
}

TEST_F(PagesTest, Button1AndButton2OfShapesLookPressedOnlyWhileHeld) {
  ShowShapes();
  for (TQvSpeedButton* b : {Form2->QvButton5, Form2->QvButton4}) {
    SCOPED_TRACE(b->Caption());
    // If the two cells had the same colour at the sampled point, the held and released faces could
    // not be told apart and the checks below would prove nothing.
    ASSERT_NE(StripCell(0), StripCell(2));
    Press(b);
    EXPECT_EQ(Face(b), StripCell(2));
    Release(b);
    EXPECT_EQ(Face(b), StripCell(3));  // still under the pointer: hot
    LeaveAndSettle();
    EXPECT_EQ(Face(b), StripCell(0));
    // These buttons do not latch: the click leaves no down state behind, and the option chosen in
    // the group beside them stays down.
    EXPECT_FALSE(b->Down());
  }
  EXPECT_TRUE(Form2->QvSpeedButton64->Down());
}

TEST_F(PagesTest, TheShapeButtonsGetTheirStripWhenTheWindowIsShown) {
  // SetUp has already shown the window, so it is freed and created again without Show to look at
  // the buttons before their strip arrives.
  Stop();
  Start(false);
  // The pointers are taken after the restart because Stop frees the former window, and its
  // controls must not be used any more.
  TQvSpeedButton* shapes[] = {Form2->QvSpeedButton64, Form2->QvSpeedButton65,
                              Form2->QvSpeedButton66, Form2->QvSpeedButton67,
                              Form2->QvButton4,       Form2->QvButton5};
  for (TQvSpeedButton* b : shapes) {
    EXPECT_EQ(b->NumGlyphs(), 0) << b->Name();
    EXPECT_TRUE(b->Glyph()->Empty()) << b->Name();
  }
  Form2->Show();
  d.RunUntilIdle();
  const std::vector<std::uint8_t> strip = Form2->Image1->Picture()->Bitmap()->SaveToBytes();
  for (TQvSpeedButton* b : shapes) {
    EXPECT_EQ(b->NumGlyphs(), 4) << b->Name();
    // 400 by 50 is the whole strip of four cells, each 100 wide; the byte comparison then shows
    // that every button carries the same image as Image1.
    EXPECT_EQ(b->Glyph()->Width(), 400) << b->Name();
    EXPECT_EQ(b->Glyph()->Height(), 50) << b->Name();
    EXPECT_EQ(b->Glyph()->SaveToBytes(), strip) << b->Name();
  }
}

// "Yes" lets the stretched clouds through its face; "No" paints its face over them. Apart
// from the frame and the black caption, each face point shows either what lies beneath the
// button (seen with the button hidden) or the face colour.
TEST_F(PagesTest, TheTransparentYesShowsTheCloudsAndTheOpaqueNoDoesNot) {
  ShowPage(Form2->QvSpeedButton3);
  // Both colours are resolved to RGB so that they can be compared with pixels read from the
  // window.
  const TColor face = Rgb(MakeColor(14935011)), caption = Rgb(clBlack);
  for (TQvSpeedButton* b : {Form2->QvSpeedButton29, Form2->QvSpeedButton30}) {
    SCOPED_TRACE(b->Caption());
    std::vector<TColor> beneath, shown;
    // Drains the event loop first, so that hiding or showing the button has taken effect on the
    // picture. The margin of 3 pixels leaves out the frame, and the fixed row order makes index i
    // the same point in both captures.
    auto capture = [&](std::vector<TColor>& into) {
      d.RunUntilIdle();
      for (int y = 3; y < b->Height() - 3; ++y)
        for (int x = 3; x < b->Width() - 3; ++x) into.push_back(PixelIn(b, x, y));
    };
    b->Hide();
    capture(beneath);
    b->Show();
    capture(shown);
    int through = 0, covered = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] == caption) continue;
      // A point counts only where the background differs from the face colour. Where beneath and
      // shown are both the face colour, transparent and opaque drawing look alike, so it adds to
      // neither count.
      through += shown[i] == beneath[i] && beneath[i] != face;
      covered += shown[i] == face && beneath[i] != face;
      if (b->Transparent())
        EXPECT_EQ(shown[i], beneath[i]) << i;
      else
        EXPECT_EQ(shown[i], face) << i;
    }
    // The clouds lie beneath both buttons.
    EXPECT_GT(b->Transparent() ? through : covered, static_cast<int>(shown.size()) / 2);
  }
}

TEST_F(PagesTest, FocusMovesThroughIntroInItsStoredTabOrder) {
  ShowPage(Form2->QvSpeedButton6);
  // Six Tabs starting here must come back to QvButton1, so the recorded names cover one full
  // round.
  Form2->QvButton1->SetFocus();
  std::vector<std::string> order;
  for (int i = 0; i < 6; ++i) {
    d.Key(VK_TAB);
    d.RunUntilIdle();
    // The dash stands for no focused control, which then shows up as a mismatch in the list
    // instead of a null dereference.
    order.push_back(Form2->ActiveControl() ? Form2->ActiveControl()->Name() : "-");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"QvButton6", "Memo3", "QvButton2", "QvButton3",
                                             "Button1", "QvButton1"}));
}

TEST_F(PagesTest, CloseOnIntroEndsTheProgram) {
  ShowPage(Form2->QvSpeedButton6);
  const TPoint close = Centre(Form2->QvButton2);
  // Unlike ClickOn, this does not drain the event loop afterwards; what the click sets off is left
  // to the loop in Run.
  d.Click(close.X, close.Y);
  Application->Run();  // returns once the window has closed
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(d.ErrorBoxes().empty());
}

TEST_F(PagesTest, AHiddenPageKeepsItsDownButtons) {
  ClickOn(Form2->QvSpeedButton10);
  ClickOn(Form2->SpeedButton6);
  ShowShapes();
  ClickOn(Form2->QvSpeedButton66);
  // Returns to the first page, where the two buttons clicked at the start must still be down after
  // being hidden.
  ShowPage(Form2->QvSpeedButton2);
  EXPECT_TRUE(Form2->QvSpeedButton10->Down());
  EXPECT_TRUE(Form2->SpeedButton6->Down());
  ShowShapes();
  EXPECT_TRUE(Form2->QvSpeedButton66->Down());
  // QvSpeedButton64 is the option that is down in a new window, so a page that fell back to its
  // initial state when hidden would fail here.
  EXPECT_FALSE(Form2->QvSpeedButton64->Down());
  EXPECT_EQ(Face(Form2->QvSpeedButton66), StripCell(2));
  EXPECT_EQ(Face(Form2->QvSpeedButton64), StripCell(0));
}

}  // namespace
