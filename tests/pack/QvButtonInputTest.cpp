// TQvButton input through the headless backend: mouse, Enter and Space, accelerators, default
// and cancel keys, the modal result, the popup menu, and click handlers that free the form.
#include <gtest/gtest.h>

#include <functional>

#include "QvButtonFixture.h"
#include "qvbuttons/platform/controls/Button.h"
#include "qvbuttons/platform/controls/Memo.h"

namespace qvbutton {
namespace {

using enum TShiftStateElem;

// The fixture's button lies at (10, 10), 100 x 23; (50, 20) is inside it and (250, 120) far
// outside. The form's client area starts at (40, 30) on the desktop.
constexpr TRect kButton{10, 10, 110, 33};

// Adds one button without a caption to the fixture's form and logs its clicks. Tests compare that
// log with Pushed() and with a frame pixel, so that the state, the drawing and the event are
// checked separately.
class QvButtonInputTest : public QvButtonTest {
 protected:
  TQvButton* b = nullptr;

  // The base SetUp has to run first, since it creates the form that Make uses as parent. Running
  // the loop at the end gets the first paint done before a test reads a pixel.
  void SetUp() override {
    QvButtonTest::SetUp();
    b = Make(form, "B", kButton);
    b->SetCaption("");
    Record(b);
    d.RunUntilIdle();
  }
  // Gives the focus a place that is not a button. Tab order 0 puts the edit ahead of b, so one Tab
  // from it arrives at the button.
  TEditLike* AddEdit() {
    auto* e = Make<TEditLike>(form, "Edit", Bounds(150, 10, 80, 20));
    e->SetTabOrder(0);
    return e;
  }
  // Reads the button's leftmost column, which is white while the button is raised and gray while
  // it is pressed.
  TColor LeftEdge() { return d.ColorAt(kButton.Left, 20); }
};

TEST_F(QvButtonInputTest, ALeftReleaseClicksWhereverThePointerIs) {
  d.Press(50, 20);
  d.RunUntilIdle();
  EXPECT_TRUE(b->Pushed());
  EXPECT_TRUE(b->Focused());
  EXPECT_EQ(LeftEdge(), Rgb(clGray));  // the pressed frame: shadow on the left
  // (250, 120) lies right of 110 and below 33, so the release happens well off the button and
  // still has to click.
  d.Move(250, 120);
  d.Release(250, 120);
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"click B"});
  EXPECT_FALSE(b->Pushed());
  EXPECT_EQ(LeftEdge(), Rgb(clWhite));

  // While the left button is held, the release of another button clicks.
  log.clear();
  d.Press(50, 20);
  d.Press(50, 20, TMouseButton::mbMiddle);
  d.Release(50, 20, TMouseButton::mbMiddle);
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"click B"});
  // The middle button's release has already ended the press, so this one must leave the log at a
  // single entry.
  d.Release(50, 20);
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"click B"});
}

TEST_F(QvButtonInputTest, ARightClickPressesNothingAndOpensTheContextMenuAtThePointer) {
  auto* menu = new TRecordingMenu(form, &log);
  b->SetPopupMenu(menu);
  d.Press(50, 20, TMouseButton::mbRight);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Pushed());
  EXPECT_EQ(LeftEdge(), Rgb(clWhite));
  d.Release(50, 20, TMouseButton::mbRight);
  d.RunUntilIdle();
  // The menu opens at the pointer in desktop coordinates: 40 + 50 = 90 and 30 + 20 = 50. The
  // missing "click B" shows that a right click does not run OnClick.
  EXPECT_EQ(log, Log{"popup 90,50"});
}

TEST_F(QvButtonInputTest, ADoubleClickIsTwoClicks) {
  d.DoubleClick(50, 20);
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"click B", "click B"}));
}

TEST_F(QvButtonInputTest, ADisabledButtonTakesTheFocusAndMouseEventsButNeverClicksOrGetsHot) {
  TEditLike* edit = AddEdit();
  b->SetHotTrackColor(clRed);
  b->SetEnabled(false);
  b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("down"); };
  b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  b->OnMouseEnter = [&](TObject*) { log.push_back("enter"); };
  b->OnMouseExit = [&](TObject*) { log.push_back("exit"); };

  d.Move(50, 20);
  d.RunUntilIdle();
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  d.Click(50, 20);
  d.Move(250, 120);
  d.RunUntilIdle();
  // The plain mouse events still arrive, while "enter", "exit" and "click B" are all absent.
  EXPECT_EQ(log, (Log{"down", "up"}));
  EXPECT_FALSE(b->Pushed());

  log.clear();
  edit->SetFocus();
  // The disabled button accepts the focus from Tab, so the keys that follow do reach it and have
  // to be ignored there.
  d.Key(VK_TAB);
  d.RunUntilIdle();
  EXPECT_TRUE(b->Focused());
  for (int key : {VK_RETURN, VK_SPACE}) d.Key(key);
  d.RunUntilIdle();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(b->Pushed());
}

TEST_F(QvButtonInputTest, EnterAndSpaceShowThePressedFaceWhileHeldAndClickOncePerPress) {
  b->SetFocus();
  for (int key : {VK_RETURN, VK_SPACE}) {
    SCOPED_TRACE(key);
    log.clear();
    d.KeyDown(key);
    // Further key downs without a key up between them, as a held key sends them. Three downs and
    // one up must give one click, and that click comes with the key up.
    d.KeyDown(key, {}, true);
    d.KeyDown(key, {}, true);
    d.RunUntilIdle();
    EXPECT_TRUE(b->Pushed());
    EXPECT_EQ(LeftEdge(), Rgb(clGray));
    EXPECT_TRUE(log.empty());
    d.KeyUp(key);
    d.RunUntilIdle();
    EXPECT_EQ(log, Log{"click B"});
    EXPECT_FALSE(b->Pushed());
    EXPECT_EQ(LeftEdge(), Rgb(clWhite));
  }
}

TEST_F(QvButtonInputTest, AKeyPressedElsewhereAndReleasedHereDoesNotClick) {
  TEditLike* edit = AddEdit();
  for (int key : {VK_SPACE, VK_RETURN}) {
    SCOPED_TRACE(key);
    edit->SetFocus();
    d.KeyDown(key);
    d.RunUntilIdle();
    // Moving the focus between key down and key up leaves the button with the release alone.
    // Without a press of its own it must not click.
    b->SetFocus();
    d.KeyUp(key);
    d.RunUntilIdle();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(b->Pushed());
  }
}

TEST_F(QvButtonInputTest, TheAcceleratorClicksAnEnabledVisibleButton) {
  TEditLike* edit = AddEdit();
  auto* other = Make(form, "Other", Bounds(10, 50, 100, 23));
  Record(other);
  b->SetCaption("&Save");
  edit->SetFocus();

  // The letter's case does not matter: both "s" and "S" with Alt match the S marked in "&Save",
  // one click each.
  d.Type("s", {ssAlt});
  d.Type("S", {ssAlt});
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"click B", "click B"}));
  EXPECT_FALSE(b->Pushed());

  log.clear();
  d.Type("s");  // the edit takes plain characters
  d.RunUntilIdle();
  EXPECT_TRUE(log.empty());

  other->SetFocus();  // a focused button takes none
  d.Type("s");
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"click B"});
}

TEST_F(QvButtonInputTest, AHiddenOrDisabledButtonLetsItsAcceleratorPassOn) {
  auto* later = Make(form, "Later", Bounds(10, 50, 100, 23));
  Record(later);
  // Both buttons claim G, so a click on Later shows that b turned the key down instead of
  // swallowing it.
  b->SetCaption("&Go");
  later->SetCaption("&Go");
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    log.clear();
    // The two calls block b for one reason at a time: first hidden but enabled, then visible but
    // disabled.
    b->SetVisible(!hide);
    b->SetEnabled(hide);
    d.Type("g", {ssAlt});
    d.RunUntilIdle();
    EXPECT_EQ(log, Log{"click Later"});
    EXPECT_FALSE(b->Pushed());
  }
}

// The default button, the cancel button, another pack button, an edit, the platform's push
// button, a foreign button class and a memo; each row focuses one of them and presses a key.
// A focused button keeps Enter to itself, but Escape cancels a dialog whatever is focused,
// unless the focused control takes Escape itself.
TEST_F(QvButtonInputTest, DefaultTakesEnterUnlessAButtonIsFocusedCancelTakesEscapeAlways) {
  TEditLike* edit = AddEdit();
  auto* def = Make(form, "Def", Bounds(10, 50, 100, 23));
  auto* can = Make(form, "Can", Bounds(10, 80, 100, 23));
  auto* tool = Make<TToolbutton>(form, "Tool", Bounds(150, 50, 80, 20));
  auto* stock = Make<TButton>(form, "Stock", Bounds(150, 80, 75, 25));
  auto* memo = Make<TMemo>(form, "Memo", Bounds(150, 110, 80, 30));
  def->SetDefault(true);
  can->SetCancel(true);
  Record(def);
  Record(can);
  struct Row {
    TWinControl* focus;
    int key;
    TShiftState shift;
    Log clicks;
  };
  const Row rows[] = {
      {edit, VK_RETURN, {}, {"click Def"}},
      {edit, VK_RETURN, {ssCtrl}, {"click Def"}},
      {edit, VK_RETURN, {ssAlt}, {"click Def"}},
      {edit, VK_ESCAPE, {}, {"click Can"}},
      {edit, VK_ESCAPE, {ssShift}, {}},
      {edit, VK_ESCAPE, {ssCtrl}, {}},
      {edit, VK_ESCAPE, {ssAlt}, {}},
      {b, VK_RETURN, {}, {"click B"}},
      {b, VK_ESCAPE, {}, {"click Can"}},
      {b, VK_ESCAPE, {ssShift}, {}},
      {def, VK_RETURN, {}, {"click Def"}},
      {def, VK_ESCAPE, {}, {"click Can"}},
      {can, VK_RETURN, {}, {"click Can"}},
      {can, VK_ESCAPE, {}, {"click Can"}},
      {tool, VK_RETURN, {}, {}},
      {tool, VK_ESCAPE, {}, {"click Can"}},
      {stock, VK_RETURN, {}, {}},
      {stock, VK_ESCAPE, {}, {"click Can"}},
      {memo, VK_RETURN, {}, {}},
      {memo, VK_ESCAPE, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.focus->Name()) + " key " + std::to_string(r.key) + " shift " +
                 std::to_string(r.shift.Bits()));
    log.clear();
    r.focus->SetFocus();
    d.Key(r.key, r.shift);
    d.RunUntilIdle();
    EXPECT_EQ(log, r.clicks);
    for (TQvButton* k : {b, def, can}) EXPECT_FALSE(k->Pushed()) << k->Name();
  }
}

TEST_F(QvButtonInputTest, AHiddenOrDisabledDefaultButtonLetsEnterPassOn) {
  AddEdit()->SetFocus();
  auto* later = Make(form, "Later", Bounds(10, 50, 100, 23));
  Record(later);
  b->SetDefault(true);
  // With two default buttons on the form, Enter has to go past the blocked one and click the other
  // exactly once.
  later->SetDefault(true);
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "disabled");
    log.clear();
    b->SetVisible(!hide);
    b->SetEnabled(hide);
    d.Key(VK_RETURN);
    d.RunUntilIdle();
    EXPECT_EQ(log, Log{"click Later"});
    EXPECT_FALSE(b->Pushed());
  }
}

TEST_F(QvButtonInputTest, WithoutAFocusedControlOrAFormTheDefaultButtonStillClicks) {
  // The form itself has the focus: its buttons take no focus by Tab.
  b->SetTabStop(false);
  b->SetDefault(true);
  b->SetModalResult(mrOk);
  form->SetFocus();
  // Stops the test here if some control did take the focus, because Enter would then travel
  // another way than the one meant.
  ASSERT_EQ(form->ActiveControl(), nullptr);
  d.Key(VK_RETURN);
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"click B"});
  EXPECT_EQ(form->ModalResult(), mrOk);

  // A button owned by nothing and placed nowhere has no form to ask, and none to end.
  log.clear();
  auto* loose = new TQvButton(nullptr);
  loose->SetName("Loose");
  Record(loose);
  loose->SetCancel(true);
  loose->SetModalResult(mrCancel);
  // The message is handed straight to the button, as it has no form to pass it on. The result 1
  // reports the key as handled.
  EXPECT_EQ(loose->Perform(CM_DIALOGKEY, VK_ESCAPE, 0), 1);
  EXPECT_EQ(log, Log{"click Loose"});
  EXPECT_FALSE(loose->Pushed());
  // The button has no owner that would free it, so the test does.
  TComponent::Free(loose);
}

TEST_F(QvButtonInputTest, AClickRunsOnClickThenWritesTheModalResultThenOpensTheMenu) {
  auto* menu = new TRecordingMenu(form, &log);
  b->SetPopupMenu(menu);
  b->SetModalResult(mrRetry);
  // Replaces the handler set by Record, so that the log shows what the form's result was at the
  // moment of the click.
  b->OnClick = [&](TObject*) {
    log.push_back("click, form result " + std::to_string(form->ModalResult()));
  };
  menu->OnPopup = [&] {
    log.push_back("menu, form result " + std::to_string(form->ModalResult()));
  };
  // The form's result is 0 inside OnClick and 4, the value of mrRetry, when the menu is about to
  // open, so it was written between the two. The menu position is 40 + 10 = 50 and 30 + 33 = 63.
  d.Click(50, 20);
  d.RunUntilIdle();
  // The menu's top-left corner is the button's bottom-left corner on the desktop.
  EXPECT_EQ(log, (Log{"click, form result 0", "menu, form result 4", "popup 50,63"}));
}

// The click writes the form's result before the menu opens: the menu still takes its keys and
// clicks, and the form ends with the result once the menu has closed.
TEST_F(QvButtonInputTest, AButtonsMenuWorksInAModalFormItsClickIsEnding) {
  struct Row {
    const char* how;
    std::function<void(THeadless&)> close;  // the input that closes the menu
    Log chosen;
  };
  const Row rows[] = {
      {"Escape", [](THeadless& h) { h.Key(VK_ESCAPE); }, {"menu opened"}},
      {"Down, Enter",
       [](THeadless& h) {
         h.Key(VK_DOWN);
         h.Key(VK_RETURN);
       },
       {"menu opened", "chose Again"}},
      // The menu opens at the button's bottom-left corner, (10, 33): its first row is below.
      {"a click on the item", [](THeadless& h) { h.Click(30, 42); }, {"menu opened", "chose Again"}},
      {"a click outside", [](THeadless& h) { h.Click(180, 90); }, {"menu opened"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    log.clear();
    auto* dlg = new TForm(nullptr);
    dlg->SetBounds(40, 30, 200, 100);  // over the fixture's form: the script's clicks reach it
    auto* retry = Make(dlg, "Retry", kButton);
    retry->SetModalResult(mrRetry);
    auto* menu = new TPopupMenu(dlg);
    auto* again = new TMenuItem(menu);
    again->SetCaption("Again");
    again->OnClick = [&](TObject*) { log.push_back("chose Again"); };
    menu->Items()->Add(again);
    menu->OnPopup = [&](TObject*) { log.push_back("menu opened"); };
    retry->SetPopupMenu(menu);
    d.Click(50, 20);
    row.close(d);
    EXPECT_EQ(dlg->ShowModal(), mrRetry);
    EXPECT_EQ(log, row.chosen);
    EXPECT_FALSE(d.InputWaiting());
    TComponent::Free(dlg);
    d.RunUntilIdle();
  }
}

TEST_F(QvButtonInputTest, AModalResultEndsTheModalLoopOfTheButtonsForm) {
  auto* dlg = new TForm(nullptr);
  dlg->SetBounds(40, 30, 200, 100);  // over the fixture's form: the script's clicks reach it
  auto* keep = Make(dlg, "Keep", kButton);
  auto* cancel = Make(dlg, "Cancel", Bounds(10, 50, 100, 23));
  Record(keep);
  Record(cancel);
  cancel->SetModalResult(mrCancel);
  // With mrNone a click on Keep leaves the modal loop running, so the second click still gets its
  // turn.
  keep->SetModalResult(mrNone);
  // Both clicks are scripted before ShowModal and are delivered by its loop, which would otherwise
  // have nothing to end it. (50, 60) falls inside Cancel, whose rows run from 50 to 72.
  d.Click(50, 20);
  d.Click(50, 60);
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_EQ(log, (Log{"click Keep", "click Cancel"}));
  TComponent::Free(dlg);
}

// A "Close" button: its OnClick frees the form with the button, its menu and its modal result
// target, whichever way the click came.
TEST_F(QvButtonInputTest, AClickHandlerMayFreeTheFormWhateverStartedTheClick) {
  // A label for the failure trace and the action that sets off the click; rows that need the focus
  // or a default or cancel role set it up themselves.
  struct Row {
    const char* how;
    std::function<void(THeadless&, TQvButton*)> click;
  };
  const Row rows[] = {
      {"mouse", [](THeadless& h, TQvButton*) { h.Click(50, 20); }},
      {"Enter", [](THeadless& h, TQvButton* c) { c->SetFocus(), h.Key(VK_RETURN); }},
      {"Space", [](THeadless& h, TQvButton* c) { c->SetFocus(), h.Key(VK_SPACE); }},
      {"accelerator", [](THeadless& h, TQvButton*) { h.Type("c", {ssAlt}); }},
      {"default", [](THeadless& h, TQvButton* c) { c->SetDefault(true), h.Key(VK_RETURN); }},
      {"cancel", [](THeadless& h, TQvButton* c) { c->SetCancel(true), h.Key(VK_ESCAPE); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    auto* dlg = new TForm(nullptr);
    dlg->SetBounds(40, 30, 200, 100);
    auto* edit = Make<TEditLike>(dlg, "Edit", Bounds(150, 10, 40, 20));
    auto* close = Make(dlg, "Close", kButton);
    close->SetCaption("&Close");
    close->SetModalResult(mrOk);
    close->SetPopupMenu(new TRecordingMenu(dlg, &log));
    // Freeing the form also frees the button whose handler is running, so the log entry comes
    // first and nothing follows Free.
    close->OnClick = [&, dlg](TObject*) {
      log.push_back("closing");
      TComponent::Free(dlg);
    };
    dlg->Show();
    // Script coordinates now count from the dialog's client area, so (50, 20) hits its Close
    // button.
    d.SetReference(dlg);
    d.RunUntilIdle();
    edit->SetFocus();
    // Tells whether the form still exists; the plain dlg pointer cannot be asked once the form is
    // freed.
    TControlRef alive(dlg);
    log.clear();
    r.click(d, close);
    d.RunUntilIdle();
    EXPECT_FALSE(alive.Alive());
    // A "popup" entry here would mean that the click went on to the menu after its form was gone.
    EXPECT_EQ(log, Log{"closing"});
    EXPECT_TRUE(d.ErrorBoxes().empty());
    // Reached with a live form only when the click failed to free it; cleaning up keeps that
    // dialog out of the next row.
    if (alive.Alive()) TComponent::Free(dlg);
    // The dialog is gone, so coordinates go back to the fixture's form.
    d.SetReference(form);
  }
}

}  // namespace
}  // namespace qvbutton
