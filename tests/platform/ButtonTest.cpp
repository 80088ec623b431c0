/*
 * Drives push buttons in a headless window with mouse and keyboard input, then checks which
 * buttons were clicked and how they are painted. Buttons made by the fixture append their name to
 * a shared list when clicked, so the list shows both the count and the order of clicks. Input is
 * queued and takes effect when the loop runs, so tests call RunUntilIdle before they look at state
 * or pixels.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/StdCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

// The face colour inverted, as the focus rectangle leaves every other pixel of its frame.
constexpr TColor kInvertedFace = RGB(255 - 212, 255 - 208, 255 - 200);

struct ButtonTest : WindowTest {
  std::vector<std::string> clicks;
  TWindowRecorder* edit = nullptr;  // a focusable control that is not a button

  void SetUp() override {
    WindowTest::SetUp();
    edit = Make<TWindowRecorder>(form, "Edit", Bounds(150, 70, 40, 20));
    edit->SetTabStop(true);
  }
  TButton* MakeButton(const std::string& name, TRect bounds) {
    auto* b = Make<TButton>(form, name, bounds);
    b->SetCaption(name);
    b->OnClick = [this, b](TObject*) { clicks.push_back(b->Name()); };
    return b;
  }
};

TEST_F(ButtonTest, TheMouseClicksOnAReleaseInsideAfterAPressInside) {
  TButton* b = MakeButton("OK", Bounds(10, 10, 75, 23));
  d.Press(20, 20);
  d.RunUntilIdle();
  EXPECT_TRUE(b->Focused());
  EXPECT_TRUE(b->Pressed());
  // Focused, so inside its dark frame; pressed, so a flat shadow line instead of the bevel.
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clWindowFrame));
  EXPECT_EQ(d.ColorAt(11, 11), Rgb(clBtnShadow));
  // The button covers x from 10 to 85, so 150 is outside. The press is kept in mind but no longer
  // shown, and moving back in resumes it.
  d.Move(150, 10);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(d.ColorAt(11, 11), Rgb(clBtnHighlight));
  d.Move(20, 20);
  d.Release(20, 20);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
  d.Press(20, 20);
  d.Move(150, 10);
  d.Release(150, 10);
  d.DoubleClick(20, 20);  // two quick clicks are two clicks
  d.RunUntilIdle();
  // One click from the first press, none from the release outside and two from the double click
  // make three.
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK", "OK", "OK"}));
}

TEST_F(ButtonTest, SpaceClicksOnItsRelease) {
  TButton* b = MakeButton("OK", Bounds(10, 10, 75, 23));
  b->SetFocus();
  d.KeyDown(VK_SPACE);
  // A second key down with no key up between, as from a held key, must neither click nor end the
  // press.
  d.KeyDown(VK_SPACE, {}, true);
  d.RunUntilIdle();
  EXPECT_TRUE(b->Pressed());
  EXPECT_TRUE(clicks.empty());
  d.KeyUp(VK_SPACE);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(clicks, std::vector<std::string>{"OK"});
  // Losing the focus while Space is held forgets the press.
  d.KeyDown(VK_SPACE);
  d.RunUntilIdle();
  edit->SetFocus();
  d.KeyUp(VK_SPACE);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Pressed());
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, EnterClicksTheFocusedButtonElseTheDefaultOneAndEscapeTheCancelOne) {
  TButton* ok = MakeButton("OK", Bounds(10, 10, 75, 23));
  ok->SetDefault(true);
  TButton* cancel = MakeButton("Cancel", Bounds(10, 40, 75, 23));
  cancel->SetCancel(true);
  TButton* other = MakeButton("Other", Bounds(10, 70, 75, 23));
  // Enter goes to the focused button before the default one, so Other wins over OK. Escape goes to
  // Cancel wherever the focus is.
  struct Step {
    TWinControl* Focus;
    int Key;
    const char* Clicked;  // null: none
  } steps[] = {
      {edit, VK_RETURN, "OK"},      {edit, VK_ESCAPE, "Cancel"},   {other, VK_RETURN, "Other"},
      {other, VK_ESCAPE, "Cancel"}, {cancel, VK_RETURN, "Cancel"}, {ok, VK_RETURN, "OK"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Focus->Name() + " " + std::to_string(s.Key));
    clicks.clear();
    s.Focus->SetFocus();
    d.Key(s.Key);
    d.RunUntilIdle();
    EXPECT_EQ(clicks, std::vector<std::string>{s.Clicked});
  }
  clicks.clear();
  edit->SetFocus();
  d.Key(VK_RETURN, {TShiftStateElem::ssShift});
  // The focus is still on the edit, so this Enter would reach OK as the default button if it were
  // enabled.
  ok->SetEnabled(false);
  d.Key(VK_RETURN);
  d.RunUntilIdle();
  EXPECT_TRUE(clicks.empty()) << "neither with Shift nor on a disabled button";
}

TEST_F(ButtonTest, TheDarkFrameMarksTheButtonEnterWouldClick) {
  TButton* ok = MakeButton("OK", Bounds(10, 10, 75, 23));
  ok->SetDefault(true);
  TButton* other = MakeButton("Other", Bounds(10, 40, 75, 23));
  edit->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clWindowFrame));
  EXPECT_EQ(d.ColorAt(11, 11), Rgb(clBtnHighlight));
  EXPECT_EQ(d.ColorAt(10, 40), Rgb(clBtnHighlight)) << "no frame: the raised bevel";
  // The frame leaves the default button as soon as another button has the focus, since Enter would
  // now click that one.
  other->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clBtnHighlight));
  EXPECT_EQ(d.ColorAt(10, 40), Rgb(clWindowFrame));
  // The focused button's focus rectangle, four pixels in: every other pixel inverted.
  const TColor a = d.ColorAt(14, 44), b = d.ColorAt(15, 44);
  // The inverted face is (255 - 212, 255 - 208, 255 - 200) = (43, 47, 55). Which of two neighbours
  // is inverted depends on where the pattern starts, so either may be, but not both.
  EXPECT_TRUE((a == kInvertedFace) != (b == kInvertedFace));
  EXPECT_TRUE(a == Rgb(clBtnFace) || b == Rgb(clBtnFace));
  edit->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(14, 44), Rgb(clBtnFace));
  EXPECT_EQ(d.ColorAt(15, 44), Rgb(clBtnFace));
}

TEST_F(ButtonTest, ItsAcceleratorClicksIt) {
  MakeButton("Apply", Bounds(10, 10, 75, 23))->SetCaption("&Apply");
  edit->SetFocus();
  // The accelerator works although the edit has the focus, and regardless of case. Alt+X matches
  // no caption and adds no click.
  d.Type("a", {TShiftStateElem::ssAlt});
  d.Type("x", {TShiftStateElem::ssAlt});
  d.RunUntilIdle();
  EXPECT_EQ(clicks, std::vector<std::string>{"Apply"});
}

TEST_F(ButtonTest, AClickWritesTheModalResultThatEndsShowModal) {
  // The dialog has no owner, so the test frees it itself at the end.
  auto* dlg = new TForm(nullptr);
  dlg->SetBounds(0, 0, 200, 100);
  auto* ok = Make<TButton>(dlg, "OK", Bounds(10, 10, 75, 23));
  ok->SetModalResult(mrOk);
  auto* ignore = Make<TButton>(dlg, "Ignore", Bounds(10, 40, 75, 23));
  ignore->SetModalResult(mrIgnore);
  ignore->SetCancel(true);
  // Starts at a value that is not mrOk, so a handler that never ran would show.
  TModalResult seenInHandler = -1;
  ok->OnClick = [&](TObject*) { seenInHandler = dlg->ModalResult(); };
  // Queued beforehand because ShowModal does not return until a button has written a result;
  // without waiting input it would not come back.
  d.Click(20, 20);
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(seenInHandler, mrOk) << "written before OnClick, which may still change it";
  d.Key(VK_ESCAPE);
  EXPECT_EQ(dlg->ShowModal(), mrIgnore);
  TComponent::Free(dlg);
}

TEST_F(ButtonTest, AClickHandlerMayFreeItsButton) {
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Space" : "mouse");
    TButton* b = MakeButton("Close", Bounds(10, 10, 75, 23));
    // The button is gone before its own click processing has finished, so nothing after OnClick
    // may touch it. This holds for both paths, the mouse release and the release of Space.
    b->OnClick = [](TObject* sender) { TComponent::Free(static_cast<TButton*>(sender)); };
    if (byKey) {
      b->SetFocus();
      d.Key(VK_SPACE);
    } else {
      d.Click(20, 20);
    }
    d.RunUntilIdle();
    // The freed button has left the form, so the next round can use the name again.
    EXPECT_EQ(form->FindComponent("Close"), nullptr);
  }
}

}  // namespace
