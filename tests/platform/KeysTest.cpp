/*
 * Sends keys and characters through the headless driver and checks which controls see them, and in
 * what order. The recorder controls append the messages they get to one shared log, and a nonzero
 * result from a control's Answer means that it takes the message, which ends the offering. A test
 * queues input, lets the loop run until idle, and only then compares the log. The accelerator
 * tests add graphic controls to the same form and send characters instead of keys.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace {

using namespace fixture;

// A focused edit-like control, a default button that takes Enter, a cancel button that takes
// Escape, and a control after them that would take either.
struct KeysTest : WindowTest {
  Log log;
  TWindowRecorder *edit, *def, *cancel, *late;

  void SetUp() override {
    WindowTest::SetUp();
    edit = Make<TWindowRecorder>(form, "Edit", Bounds(0, 0, 50, 20), &log);
    edit->SetTabStop(true);
    def = Make<TWindowRecorder>(form, "Default", Bounds(0, 30, 50, 20), &log);
    def->Answer = [](TMessage& m) { return TWMKey(m).CharCode() == VK_RETURN ? 1 : 0; };
    cancel = Make<TWindowRecorder>(form, "Cancel", Bounds(60, 30, 50, 20), &log);
    cancel->Answer = [](TMessage& m) {
      TWMKey k(m);
      // Escape counts only with no shift key held, so a shifted one passes on to the next control.
      return k.CharCode() == VK_ESCAPE && KeyDataToShiftState(k.KeyData()).Empty() ? 1 : 0;
    };
    late = Make<TWindowRecorder>(form, "Late", Bounds(120, 30, 50, 20), &log);
    // Takes whatever it is offered, so an entry from it shows that the controls before it refused.
    late->Answer = [](TMessage&) { return 1; };
    edit->SetFocus();
    d.RunUntilIdle();
    log.clear();
  }
  // Keeps the entries that contain the text, in their order; KEYDOWN therefore matches both
  // CN_KEYDOWN and WM_KEYDOWN.
  Log Only(const std::string& what) {
    Log out;
    for (const std::string& s : log)
      if (s.find(what) != std::string::npos) out.push_back(s);
    return out;
  }
};

TEST_F(KeysTest, EnterAndEscapeAreOfferedToTheFormsControlsUntilOneTakesThem) {
  d.Key(VK_RETURN);
  d.RunUntilIdle();
  // Default takes the Enter, so neither Cancel nor Late is asked and Edit gets no WM_KEYDOWN.
  EXPECT_EQ(log, (Log{"Edit: CN_KEYDOWN", "Edit: CM_DIALOGKEY", "Default: CM_DIALOGKEY",
                      "Edit: CN_KEYUP"}));
  log.clear();
  d.Key(VK_ESCAPE);
  d.RunUntilIdle();
  EXPECT_EQ(Only("CM_DIALOGKEY"),
            (Log{"Edit: CM_DIALOGKEY", "Default: CM_DIALOGKEY", "Cancel: CM_DIALOGKEY"}));
  log.clear();
  d.Key(VK_ESCAPE, {TShiftStateElem::ssShift});  // the cancel control refuses a shifted Escape
  d.RunUntilIdle();
  EXPECT_EQ(Only("CM_DIALOGKEY").back(), "Late: CM_DIALOGKEY");
}

TEST_F(KeysTest, AControlThatWantsTheKeysGetsThemInsteadOfTheForm) {
  edit->DialogCode = DLGC_WANTALLKEYS | DLGC_WANTTAB;
  d.Key(VK_RETURN);
  d.Key(VK_TAB);
  d.RunUntilIdle();
  EXPECT_TRUE(Only("CM_DIALOGKEY").empty());
  EXPECT_EQ(Only("KEYDOWN"),
            (Log{"Edit: CN_KEYDOWN", "Edit: WM_KEYDOWN", "Edit: CN_KEYDOWN", "Edit: WM_KEYDOWN"}));
  EXPECT_TRUE(edit->Focused());
  edit->DialogCode = 0;
  // Gives Tab another stop to move to, now that Edit no longer claims the key.
  def->SetTabStop(true);
  d.Key(VK_TAB);
  d.RunUntilIdle();
  EXPECT_FALSE(edit->Focused());
}

TEST_F(KeysTest, KeyEventsRunBeforeTheNotificationAndMayCancelTheKey) {
  std::vector<std::string> order;
  edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState shift) {
    order.push_back("OnKeyDown " + std::to_string(key) +
                    (shift.Contains(TShiftStateElem::ssCtrl) ? " ctrl" : ""));
    if (key == 'X') key = 0;
  };
  edit->OnKeyUp = [&](TObject*, std::uint16_t& key, TShiftState) {
    order.push_back("OnKeyUp " + std::to_string(key));
  };
  d.KeyDown('A', {TShiftStateElem::ssCtrl});
  d.KeyDown('X');
  d.KeyUp('A');
  d.RunUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"OnKeyDown 65 ctrl", "OnKeyDown 88", "OnKeyUp 65"}));
  // The handler sets X to 0, so X leaves no entry at all; these three are A's.
  EXPECT_EQ(Only("KEY"), (Log{"Edit: CN_KEYDOWN", "Edit: WM_KEYDOWN", "Edit: CN_KEYUP"}));
}

// Accelerators: graphic controls with "&Open" and "&Cancel" take their letter.
struct AcceleratorTest : KeysTest {
  TGraphicRecorder *open, *close;
  void SetUp() override {
    KeysTest::SetUp();
    open = Accelerator("Open", "&Open");
    close = Accelerator("Close", "&Cancel");
    // Late would otherwise take a character that no accelerator matches, and it would never be
    // typed into Edit.
    late->Answer = nullptr;
    log.clear();
  }
  TGraphicRecorder* Accelerator(const std::string& name, const std::string& caption) {
    auto* a = Make<TGraphicRecorder>(form, name, Bounds(0, 60, 20, 20), &log);
    a->SetCaption(caption);
    // The caption is read when the message comes, and its marked letter decides: the control named
    // Close answers to c.
    a->Answer = [a](TMessage& m) { return IsAccel(TWMKey(m).Char(), a->Caption()) ? 1 : 0; };
    return a;
  }
};

TEST_F(AcceleratorTest, ACharacterTheFocusedControlDoesNotTakeReachesTheAccelerators) {
  std::vector<char32_t> pressed;
  edit->OnKeyPress = [&](TObject*, char32_t& k) { pressed.push_back(k); };
  d.Type("o");
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"Edit: CN_CHAR", "Open: CM_DIALOGCHAR"}));
  // The key press event has run although Open took the character and no WM_CHAR followed.
  EXPECT_EQ(pressed, std::vector<char32_t>{U'o'});
  log.clear();
  d.Type("c");
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"Edit: CN_CHAR", "Open: CM_DIALOGCHAR", "Close: CM_DIALOGCHAR"}));
  log.clear();
  d.Type("z");  // nobody's accelerator: offered to every control, then typed into the edit
  d.RunUntilIdle();
  EXPECT_EQ(log.back(), "Edit: WM_CHAR");
  // Four window recorders from KeysTest and the two graphic ones.
  EXPECT_EQ(Only("CM_DIALOGCHAR").size(), 6u);
}

TEST_F(AcceleratorTest, AControlThatTakesCharactersKeepsThemUnlessAltIsHeld) {
  edit->DialogCode = DLGC_WANTCHARS;
  d.Type("o");
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"Edit: CN_CHAR", "Edit: WM_CHAR"}));
  log.clear();
  d.Type("o", {TShiftStateElem::ssAlt});
  d.Type(" ", {TShiftStateElem::ssAlt});  // Alt+Space belongs to the window's system menu
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Open: CM_DIALOGCHAR"});
}

TEST_F(AcceleratorTest, AnAcceleratorMayFreeTheFormThatOffersIt) {
  auto* other = new TForm(nullptr);
  auto* a = Make<TGraphicRecorder>(other, "A", Bounds(0, 0, 10, 10), nullptr);
  a->SetCaption("&Quit");
  // Frees the form while its controls are being offered the character. With B still to come, the
  // offering has to notice that the form is gone.
  a->Answer = [other](TMessage&) {
    TComponent::Free(other);
    return 0;  // and says it did not take the character
  };
  Make<TGraphicRecorder>(other, "B", Bounds(0, 0, 10, 10), nullptr);
  other->Show();
  d.Type("q");
  d.RunUntilIdle();
  EXPECT_EQ(Screen->FormCount(), 1);
}

}  // namespace
