#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/controls/Button.h"
#include "qvbuttons/platform/core/Thread.h"

namespace {

using namespace fixture;

// E1, E3, Panel(P1, P2, P3), E2 in tab order; only E1, E3 and P1 can take the focus by Tab:
// the panel and P2 are no tab stops, P3 is disabled and E2 hidden.
struct FocusTest : WindowTest {
  Log log;
  TGraphicRecorder* g = nullptr;
  TWindowRecorder *e1, *e2, *e3, *p1, *p2, *p3;
  TWinControl* panel = nullptr;

  void SetUp() override {
    WindowTest::SetUp();
    g = Make<TGraphicRecorder>(form, "G", Bounds(0, 80, 10, 10), &log);
    e1 = Stop(Make<TWindowRecorder>(form, "E1", Bounds(0, 0, 20, 20), &log));
    panel = Make<TWinControl>(form, "Panel", Bounds(30, 0, 100, 50));
    p1 = Stop(Make<TWindowRecorder>(panel, "P1", Bounds(0, 0, 20, 20), &log));
    p2 = Make<TWindowRecorder>(panel, "P2", Bounds(30, 0, 20, 20), &log);
    p3 = Stop(Make<TWindowRecorder>(panel, "P3", Bounds(60, 0, 20, 20), &log));
    p3->SetEnabled(false);
    e2 = Stop(Make<TWindowRecorder>(form, "E2", Bounds(140, 0, 20, 20), &log));
    e2->Hide();
    e3 = Stop(Make<TWindowRecorder>(form, "E3", Bounds(170, 0, 20, 20), &log));
    // E3 was created last, so it starts behind E1, Panel and E2; this moves it to place 1 and
    // shifts Panel to 2. G has no place in the order because it is not a windowed control.
    e3->SetTabOrder(1);
    d.RunUntilIdle();
  }
  static TWindowRecorder* Stop(TWindowRecorder* w) {
    w->SetTabStop(true);
    return w;
  }
  std::string FocusedName() {
    TWinControl* f = Screen->ActiveControl();
    return f ? f->Name() : "none";
  }
};

TEST_F(FocusTest, TabAndShiftTabMoveThroughTheTabStopsInTabOrderAndWrap) {
  EXPECT_EQ(e3->TabOrder(), 1);
  EXPECT_EQ(panel->TabOrder(), 2);
  e1->SetFocus();
  std::vector<std::string> seen;
  // From E1 the three steps are E3, then P1 inside the panel, then past P2, P3 and E2 back to E1.
  for (int i = 0; i < 3; ++i) {
    d.Key(VK_TAB);
    d.RunUntilIdle();
    seen.push_back(FocusedName());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"E3", "P1", "E1"}));
  d.Key(VK_TAB, {TShiftStateElem::ssShift});
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "P1");
  EXPECT_EQ(form->ActiveControl(), p1);
  EXPECT_TRUE(p1->Focused());
}

TEST_F(FocusTest, ArrowsMoveAmongTheSiblingsOfTheFocusedControl) {
  p2->SetTabStop(true);
  p1->SetFocus();
  d.Key(VK_RIGHT);
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "P2");
  d.Key(VK_DOWN);  // P3 is disabled: back to P1, never out of the panel
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "P1");
  // From P1 the step to the left wraps to the panel's far end, where disabled P3 is skipped, and
  // lands on P2.
  d.Key(VK_LEFT);
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "P2");
}

TEST_F(FocusTest, AFocusChangeExitsTheOldControlTellsEveryControlAndEntersTheNewOne) {
  e1->SetFocus();
  log.clear();
  std::vector<std::string> events;
  e1->OnExit = [&](TObject*) { events.push_back("exit E1"); };
  e3->OnEnter = [&](TObject*) {
    events.push_back("enter E3 focused " + std::to_string(e3->Focused()));
  };
  e3->SetFocus();
  EXPECT_EQ(events, (std::vector<std::string>{"exit E1", "enter E3 focused 1"}));
  Log focusChanged;
  // Entries look like "E1: CM_EXIT", so the text before the colon is the control's name. Panel is
  // absent from the expected list because it is a plain TWinControl that logs nothing, and E3
  // comes last since the order follows creation, not tabbing.
  for (const std::string& s : log)
    if (s.find("CM_FOCUSCHANGED") != std::string::npos)
      focusChanged.push_back(s.substr(0, s.find(':')));
  // Every control of the form, graphic, nested, disabled and hidden ones included.
  EXPECT_EQ(focusChanged, (Log{"G", "E1", "P1", "P2", "P3", "E2", "E3"}));
  EXPECT_EQ(log.front(), "E1: CM_EXIT");
  EXPECT_EQ(log.back(), "E3: CM_ENTER");
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusRefuseIt) {
  EXPECT_FALSE(p3->CanFocus());
  EXPECT_FALSE(e2->CanFocus());
  EXPECT_THROW(p3->SetFocus(), EInvalidOperation);
  panel->Hide();
  EXPECT_FALSE(p1->CanFocus());
  // A loose windowed control belongs to no form and cannot be focused.
  TBox loose(nullptr);
  EXPECT_FALSE(loose.CanFocus());
}

TEST_F(FocusTest, HidingOrDestroyingTheFocusedControlTakesTheFocusAway) {
  p1->SetFocus();
  panel->Hide();
  // The form itself takes over as the screen's active control, while its own ActiveControl becomes
  // null.
  EXPECT_EQ(Screen->ActiveControl(), form);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  e3->SetFocus();
  TComponent::Free(e3);
  EXPECT_EQ(Screen->ActiveControl(), nullptr);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  d.Key(VK_TAB);  // the form has the keys now
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "E1");
}

TEST_F(FocusTest, AFormShownLaterFocusesItsActiveControlOrItsFirstTabStop) {
  TForm other(nullptr);
  auto* a = Stop(Make<TWindowRecorder>(&other, "A", Bounds(0, 0, 10, 10), nullptr));
  auto* b = Stop(Make<TWindowRecorder>(&other, "B", Bounds(20, 0, 10, 10), nullptr));
  other.Show();
  EXPECT_EQ(Screen->ActiveForm(), &other);
  EXPECT_TRUE(a->Focused());
  other.Hide();
  EXPECT_EQ(Screen->ActiveForm(), form);
  // Set while the form is hidden, the choice shows at the next Show, where it wins over the first
  // tab stop, A.
  other.SetActiveControl(b);
  other.Show();
  EXPECT_TRUE(b->Focused());
  other.Hide();
}

// A reader is told that the window the desktop focuses is the active one: the program's own
// active form until the desktop has said anything, then the desktop's word alone.
TEST_F(FocusTest, AReaderIsToldTheWindowTheDesktopFocusesIsActive) {
  struct TActiveLog : TAccListener {
    Log heard;
    void AccessibleEvent(const TAccEvent& e) override {
      if (e.Kind == TAccEventKind::StateChanged && e.State == TAccState::Active)
        heard.push_back(e.Control->Name() + (e.Value ? " active" : " inactive"));
    }
  } reader;
  auto active = [](const TForm* f) { return AccStates(f).Contains(TAccState::Active); };
  TForm other(nullptr);
  other.SetName("Other");
  SetAccessibleListener(&reader);
  other.Show();
  EXPECT_TRUE(active(&other));
  struct Step {
    TForm* Window;
    bool Activated;
    Log Heard;
  };
  const Step steps[] = {
      {form, true, {"Other inactive", "Form1 active"}},  // the desktop's word counts now
      {&other, false, {}},                                 // not the window it focused
      {form, false, {"Form1 inactive"}},                   // another program's window took it
      {&other, true, {"Other active"}},
  };
  for (const Step& s : steps) {
    reader.heard.clear();
    d.SetReference(s.Window);
    s.Activated ? d.Activate() : d.Deactivate();
    d.RunUntilIdle();
    EXPECT_EQ(reader.heard, s.Heard) << s.Window->Name() << (s.Activated ? " got" : " lost");
  }
  e1->SetFocus();  // the program's focus in the other window does not activate it
  d.RunUntilIdle();
  EXPECT_TRUE(active(&other));
  EXPECT_FALSE(active(form));
  d.SetReference(form);
  SetAccessibleListener(nullptr);
}

// The window manager switching windows (its keys, its title bar) moves the keys with it: to the
// control the activated form had focused last. A form shut off by a modal one does not take them.
TEST_F(FocusTest, KeysFollowTheFormTheDesktopActivates) {
  TForm other(nullptr);
  other.SetName("Other");
  Stop(Make<TWindowRecorder>(&other, "A", Bounds(0, 0, 10, 10), nullptr));
  auto* b = Stop(Make<TWindowRecorder>(&other, "B", Bounds(20, 0, 10, 10), nullptr));
  other.Show();
  b->SetFocus();
  e1->SetFocus();  // the program moves to its first form, which remembers E1
  ASSERT_EQ(Screen->ActiveForm(), form);
  // The desktop says the window it takes the focus from lost it, then that the other got it.
  auto activate = [&](TForm* from, TForm* to) {
    d.SetReference(from);
    d.Deactivate();
    d.RunUntilIdle();
    d.SetReference(to);
    d.Activate();
    d.RunUntilIdle();
  };
  d.SetReference(&other);
  d.Activate();  // a focus the desktop gives before it took it from the active form: not followed
  d.RunUntilIdle();
  EXPECT_EQ(Screen->ActiveForm(), form);
  activate(form, &other);
  EXPECT_EQ(Screen->ActiveForm(), &other);
  EXPECT_EQ(FocusedName(), "B");
  d.Key(VK_TAB);
  d.RunUntilIdle();
  EXPECT_EQ(FocusedName(), "A") << "Tab moves on in the activated form";
  activate(&other, form);
  EXPECT_EQ(Screen->ActiveForm(), form);
  EXPECT_EQ(FocusedName(), "E1");

  TForm dialog(nullptr);
  auto* ok = Make<TButton>(&dialog, "OK", Bounds(10, 10, 75, 23));
  ok->SetModalResult(mrOk);
  ok->SetDefault(true);
  // While the dialog is up, the desktop moves from it to the other form; Enter is still the
  // dialog's (were it the other form's, the loop would stall and end as cancelled).
  QueueIdleCall([&] {
    d.SetReference(&dialog);
    d.Deactivate();
    QueueIdleCall([&] {
      d.SetReference(&other);
      d.Activate();
      d.Key(VK_RETURN);
    });
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(Screen->ActiveForm(), form);
  d.SetReference(form);
}

}  // namespace
