#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/controls/Buttons.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/controls/Memo.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"

using namespace qv;

namespace {

using namespace fixture;

constexpr TShiftState kCtrl{TShiftStateElem::ssCtrl};
constexpr TShiftState kCtrlShift{TShiftStateElem::ssCtrl, TShiftStateElem::ssShift};

// A column of four grouped speed buttons made out of their top-to-bottom order (C sits
// highest), each showing its own page; B is down. Two pages hold a focusable control.
struct TabStripKeysTest : WindowTest {
  Log clicks;
  TSpeedButton *a, *b, *c, *d4;
  TPanel* pages[4];
  TWindowRecorder *fieldA, *fieldB;

  TSpeedButton* Tab(const std::string& name, int top, int page) {
    auto* s = Make<TSpeedButton>(form, name, Bounds(0, top, 30, 10));
    s->SetGroupIndex(1);
    s->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState, int, int) {
      clicks.push_back(name + " press");
    };
    s->OnClick = [this, name, page](TObject*) {
      clicks.push_back(name + " click");
      for (int i = 0; i < 4; ++i) pages[i]->SetVisible(i == page);
    };
    return s;
  }
  void SetUp() override {
    WindowTest::SetUp();
    for (int i = 0; i < 4; ++i) {
      pages[i] = Make<TPanel>(form, "Page" + std::to_string(i), Bounds(40, 0, 150, 90));
      pages[i]->SetVisible(i == 1);
    }
    fieldA = Make<TWindowRecorder>(pages[0], "FieldA", Bounds(5, 5, 40, 20), &log);
    fieldB = Make<TWindowRecorder>(pages[1], "FieldB", Bounds(5, 5, 40, 20), &log);
    for (auto* f : {fieldA, fieldB}) f->SetTabStop(true);
    b = Tab("B", 20, 1);
    a = Tab("A", 10, 0);
    d4 = Tab("D", 30, 3);
    c = Tab("C", 0, 2);
    b->SetDown(true);
    fieldB->SetFocus();
    d.RunUntilIdle();
  }
  Log log;
};

TEST_F(TabStripKeysTest, TheKeysClickTheNeighbourInPositionOrderAsTheMouseDoes) {
  // C (top 0), A (10), B (20), D (30); B is down.
  struct Step {
    int key;
    TShiftState shift;
    const char* downAfter;
  };
  const Step steps[] = {
      {VK_TAB, kCtrl, "D"},      {VK_TAB, kCtrl, "C"},  // wraps round
      {VK_TAB, kCtrlShift, "D"}, {VK_NEXT, kCtrl, "C"}, {VK_NEXT, kCtrl, "A"},
      {VK_PRIOR, kCtrl, "C"},
  };
  for (const Step& s : steps) {
    d.Key(s.key, s.shift);
    d.RunUntilIdle();
    std::string down;
    for (auto* k : {a, b, c, d4})
      if (k->Down()) down += k->Name();
    EXPECT_EQ(down, s.downAfter) << "after key " << s.key;
  }
  EXPECT_EQ(clicks.size(), 12u);
  EXPECT_EQ(clicks[0], "D press");
  EXPECT_EQ(clicks[1], "D click");
}

TEST_F(TabStripKeysTest, HiddenAndDisabledMembersAreSkippedAndOtherKeysAreLeftAlone) {
  d4->SetVisible(false);
  c->SetEnabled(false);
  d.Key(VK_TAB, kCtrl);  // D hidden, C disabled: A
  d.RunUntilIdle();
  EXPECT_TRUE(a->Down());
  for (auto [key, shift] : {std::pair{VK_NEXT, TShiftState{}}, std::pair{VK_TAB, TShiftState{}},
                            std::pair{VK_NEXT, TShiftState{TShiftStateElem::ssCtrl,
                                                           TShiftStateElem::ssAlt}}}) {
    d.Key(key, shift);
    d.RunUntilIdle();
  }
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(clicks, (Log{"A press", "A click"}));
}

TEST_F(TabStripKeysTest, FocusHiddenByTheClickGoesToWhatCameIntoViewOrStaysOnTheForm) {
  d.Key(VK_PRIOR, kCtrl);  // to A, whose page holds FieldA
  d.RunUntilIdle();
  EXPECT_TRUE(fieldA->Focused());
  d.Key(VK_PRIOR, kCtrl);  // to C, whose page holds nothing focusable
  d.RunUntilIdle();
  EXPECT_TRUE(pages[2]->Visible());
  EXPECT_TRUE(form->Focused());
  d.Key(VK_PRIOR, kCtrl);  // the form had the focus: it keeps it
  d.RunUntilIdle();
  EXPECT_TRUE(d4->Down());
  EXPECT_TRUE(form->Focused());
}

// A reader hears the tab of the page shown whenever the form itself has the focus.
TEST_F(TabStripKeysTest, AReaderIsToldAFocusedFormsFocusIsOnItsDownTab) {
  struct TFocusLog : TAccListener {
    Log heard;
    void AccessibleEvent(const TAccEvent& e) override {
      if (e.Kind == TAccEventKind::FocusChanged)
        heard.push_back(e.Control->Name() + (e.Value ? " focused" : " left"));
    }
  } reader;
  SetAccessibleListener(&reader);
  d.Key(VK_TAB, kCtrl);  // to D, whose page holds nothing focusable: FieldB hidden
  d.Key(VK_TAB, kCtrl);  // to C, the form keeping the focus
  d.RunUntilIdle();
  EXPECT_EQ(reader.heard, (Log{"FieldB left", "D focused", "D left", "C focused"}));
  EXPECT_TRUE(AccStates(c).Contains(TAccState::Focused));
  EXPECT_FALSE(AccStates(d4).Contains(TAccState::Focused));
  EXPECT_FALSE(AccStates(form).Contains(TAccState::Focused));
  // The mouse, or the program, changing the tab while the form has the focus moves it too.
  reader.heard.clear();
  d.Click(15, 15);  // A
  d.RunUntilIdle();
  ASSERT_TRUE(a->Down());
  ASSERT_TRUE(form->Focused()) << "a click on a tab leaves the focus where it was";
  d4->SetDown(true);
  d.RunUntilIdle();
  SetAccessibleListener(nullptr);
  EXPECT_EQ(reader.heard, (Log{"C left", "A focused", "A left", "D focused"}));
  EXPECT_TRUE(AccStates(d4).Contains(TAccState::Focused));
  EXPECT_FALSE(AccStates(a).Contains(TAccState::Focused));
}

TEST_F(TabStripKeysTest, AFocusedMemoLeavesCtrlPageDownToTheStrip) {
  auto* memo = Make<TMemo>(pages[1], "Memo", Bounds(5, 30, 100, 30));
  for (int i = 0; i < 20; ++i) memo->Lines()->Add("line " + std::to_string(i));
  memo->SetFocus();
  d.RunUntilIdle();
  d.Key(VK_NEXT, kCtrl);
  d.RunUntilIdle();
  EXPECT_TRUE(d4->Down());
}

TEST_F(TabStripKeysTest, TheFirstGroupInCreationOrderWithADownMemberIsTheStrip) {
  auto* column = Make<TPanel>(form, "Column", Bounds(0, 50, 30, 40));
  auto* x = Make<TSpeedButton>(column, "X", Bounds(0, 0, 30, 10));
  auto* y = Make<TSpeedButton>(column, "Y", Bounds(0, 10, 30, 10));
  for (auto* s : {x, y}) s->SetGroupIndex(1);
  x->SetDown(true);
  d.Key(VK_TAB, kCtrl);  // both groups have a member down: B's was made first
  d.RunUntilIdle();
  EXPECT_TRUE(d4->Down());
  EXPECT_TRUE(x->Down());
  d4->SetAllowAllUp(true);
  d4->SetDown(false);  // B's group has none down now
  d.Key(VK_TAB, kCtrl);
  d.RunUntilIdle();
  EXPECT_TRUE(y->Down());
  EXPECT_FALSE(d4->Down());
}

TEST_F(TabStripKeysTest, AClickThatFreesTheFormEndsTheStep) {
  d4->OnClick = [this](TObject*) {
    TComponent::Free(form);
    form = nullptr;
  };
  d.Key(VK_TAB, kCtrl);
  d.RunUntilIdle();
  EXPECT_EQ(form, nullptr);
}

}  // namespace
