#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleText.h"
#include "qvbuttons/platform/controls/StdCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

constexpr int kLine = 13;

struct MemoTest : WindowTest {
  TMemo* memo = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    memo = Make<TMemo>(form, "Memo1", Bounds(10, 10, 100, 3 * kLine));
    memo->SetBorderStyle(TBorderStyle::bsNone);
  }
  // Whether the memo's row (0 = the top one shown) holds any text; the caret's column, the
  // last of the margin before the text area, does not count.
  bool RowInked(int row) {
    return !InkBounds(d, Bounds(13, 10 + row * kLine, 97, kLine), clWindow).IsEmpty();
  }
};

// Lines 0 to 9, the even ones "HHHH" and the odd ones empty, start at offsets 0, 5, 6, 11, 12,
// 17, 18, 23, 24 and 29; three rows show.
TEST_F(MemoTest, TheKeysMoveTheCaretAndTheRowsFollowIt) {
  memo->SetReadOnly(true);
  std::vector<std::string> lines;
  for (int i = 0; i < 10; ++i) lines.push_back(i % 2 == 0 ? "HHHH" : "");
  memo->Lines()->SetItems(lines);
  memo->SetFocus();
  constexpr TShiftState kCtrl{TShiftStateElem::ssCtrl};
  struct Step {
    int Key;
    TShiftState Shift;
    int Caret, TopRow;
  } steps[] = {
      {VK_DOWN, {}, 5, 0},    {VK_NEXT, {}, 12, 2},   {VK_NEXT, {}, 23, 5},
      {VK_DOWN, {}, 24, 6},   {VK_DOWN, {}, 29, 7},   {VK_DOWN, {}, 29, 7},  // the last row
      {VK_UP, {}, 24, 7},     {VK_PRIOR, {}, 17, 5},  {VK_PRIOR, {}, 6, 2},
      {VK_UP, {}, 5, 1},      {VK_RIGHT, {}, 6, 1},   {VK_END, {}, 10, 1},   // "HHHH" of line 2
      {VK_DOWN, {}, 11, 1},   {VK_DOWN, {}, 12, 2},   {VK_LEFT, {}, 11, 2},
      {VK_HOME, {}, 11, 2},   {VK_UP, {}, 6, 2},
      {VK_END, kCtrl, 29, 7}, {VK_HOME, kCtrl, 0, 0}, {VK_UP, {}, 0, 0},
  };
  for (const Step& s : steps) {
    d.Key(s.Key, s.Shift);
    d.RunUntilIdle();
    EXPECT_EQ(AccCaretOffset(memo), s.Caret) << "after key " << s.Key;
    EXPECT_EQ(memo->TopRow(), s.TopRow) << "after key " << s.Key;
    // Rows with an even line number hold text.
    EXPECT_EQ(RowInked(0), s.TopRow % 2 == 0);
    EXPECT_EQ(RowInked(1), s.TopRow % 2 == 1);
  }
  d.Key(VK_END, kCtrl);
  d.RunUntilIdle();
  memo->SetHeight(5 * kLine);  // a taller box needs fewer rows scrolled away
  EXPECT_EQ(memo->TopRow(), 5);
  memo->Lines()->SetItems({"one"});  // less text than the box: back at the top
  EXPECT_EQ(memo->TopRow(), 0);
  EXPECT_EQ(AccCaretOffset(memo), 3) << "the caret stays within the text";
}

// The caret is drawn just before the character it stands at, in its row, and a click puts it
// there.
TEST_F(MemoTest, TheCaretStandsAtItsCharacterAndAClickPutsItThere) {
  memo->Lines()->SetItems({"HHHH", "HH"});
  memo->SetFocus();
  d.RunUntilIdle();
  auto caretColumn = [&](int row) {
    const TRect ink = InkBounds(d, Bounds(10, 10 + row * kLine, 100, kLine), clWindow);
    return ink;
  };
  const TRect text = InkBounds(d, Bounds(12, 10, 98, kLine), clWindow);  // "HHHH" without the caret
  ASSERT_FALSE(text.IsEmpty());
  d.Key(VK_END);
  d.RunUntilIdle();
  EXPECT_EQ(AccCaretOffset(memo), 4);
  const TRect withCaret = InkBounds(d, Bounds(12, 10, 98, kLine), clWindow);
  EXPECT_GT(withCaret.Right, text.Right) << "the caret stands after the last H, clear of it";
  EXPECT_EQ(d.ColorAt(withCaret.Right - 1, 15), Rgb(clWindowText));
  EXPECT_EQ(d.ColorAt(withCaret.Right - 2, 15), Rgb(clWindow)) << "a column between";
  EXPECT_NE(d.ColorAt(11, 15), Rgb(clWindowText)) << "no longer at the row's start";
  d.Click(12 + 1, 10 + kLine + 5);  // on the first H of the second row, nearer its left
  d.RunUntilIdle();
  EXPECT_EQ(AccCaretOffset(memo), 5);
  EXPECT_EQ(caretColumn(1).Left, 11);
  EXPECT_EQ(InkBounds(d, Bounds(12, 10, 98, kLine), clWindow), text) << "gone from the first row";
}

TEST_F(MemoTest, TheWheelScrollsThreeRowsANotchAndLeavesAShortTextToItsParent) {
  Log log;
  auto* box = Make<TWindowRecorder>(form, "Box", Bounds(0, 0, 200, 100), &log);
  memo->SetParent(box);
  memo->Lines()->SetItems(std::vector<std::string>(10, "HHHH"));  // rows 0 to 7 can be on top
  struct Turn {
    int Notches;
    int TopRow;
  } turns[] = {{-1, 3}, {-1, 6}, {-1, 7}, {2, 1}, {1, 0}, {1, 0}};
  for (const Turn& t : turns) {
    d.Wheel(50, 20, t.Notches);
    d.RunUntilIdle();
    EXPECT_EQ(memo->TopRow(), t.TopRow) << "after " << t.Notches << " notches";
  }
  EXPECT_TRUE(log.empty()) << "the memo takes every turn, at its ends too";
  // A finer wheel turns by parts of a notch: two halves scroll as one notch does.
  memo->Perform(WM_MOUSEWHEEL, WheelWParam(-WHEEL_DELTA / 2, 0));
  EXPECT_EQ(memo->TopRow(), 0);
  memo->Perform(WM_MOUSEWHEEL, WheelWParam(-WHEEL_DELTA / 2, 0));
  EXPECT_EQ(memo->TopRow(), 3);
  d.Wheel(50, 20, -1000);  // more than the message holds: still down, to the end
  d.RunUntilIdle();
  EXPECT_EQ(memo->TopRow(), 7);

  memo->Lines()->SetItems({"one"});
  d.Wheel(50, 20, -1);
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Box: WM_MOUSEWHEEL"});
}

TEST_F(MemoTest, EnterAndEscapeStayInTheMemoAndTabLeavesIt) {
  int defaults = 0, cancels = 0;
  auto* ok = Make<TButton>(form, "OK", Bounds(120, 10, 60, 23));
  ok->SetDefault(true);
  ok->OnClick = [&](TObject*) { ++defaults; };
  auto* cancel = Make<TButton>(form, "Cancel", Bounds(120, 40, 60, 23));
  cancel->SetCancel(true);
  cancel->OnClick = [&](TObject*) { ++cancels; };
  d.Click(20, 20);  // a click focuses the memo
  d.RunUntilIdle();
  ASSERT_TRUE(memo->Focused());
  d.Key(VK_RETURN);
  d.Key(VK_ESCAPE);
  d.RunUntilIdle();
  EXPECT_EQ(defaults, 0);
  EXPECT_EQ(cancels, 0);
  d.Key(VK_TAB);
  d.RunUntilIdle();
  EXPECT_TRUE(ok->Focused());
}

TEST_F(MemoTest, LinesWrapAtSpacesInsideTheMarginsUnlessWordWrapIsOff) {
  memo->Lines()->SetItems({"aaa bbb ccc ddd eee fff ggg hhh"});
  EXPECT_GE(memo->RowCount(), 2);
  d.RunUntilIdle();
  const TRect ink = InkBounds(d, Bounds(10, 10, 100, 3 * kLine), clWindow);
  EXPECT_GE(ink.Left, 10 + 2);
  EXPECT_LE(ink.Right, 10 + 100 - 2);
  memo->SetWordWrap(false);
  EXPECT_EQ(memo->RowCount(), 1);
  d.RunUntilIdle();
  EXPECT_FALSE(RowInked(0) && RowInked(1));
  EXPECT_LE(InkBounds(d, Bounds(10, 10, 100, 3 * kLine), clWindow).Right, 10 + 100 - 2);
}

// At a scale the rows are broken for the font the memo is drawn with there, so that no row is
// wider than the text area and cut at its edge, and each is as tall as that font's line.
TEST_F(MemoTest, AtAScaleEachRowFitsTheTextAreaInTheFontItIsDrawnWith) {
  const std::string text =
      "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
      "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud "
      "exercitation ullamco laboris nisi ut aliquip ex ea commodo consequat.";
  memo->SetBounds(10, 10, 97, 200);
  memo->Lines()->SetItems({text});
  for (double scale : {1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
    SCOPED_TRACE(scale);
    d.SetScale(scale);
    d.RunUntilIdle();
    TCanvas* canvas = memo->Canvas();
    canvas->SetFont(memo->Font());
    const std::vector<TAccTextRow> rows = memo->AccessibleTextRows();
    ASSERT_GT(rows.size(), 3u);
    for (const TAccTextRow& row : rows) {
      std::string line = text.substr(std::size_t(row.Begin), row.Chars.size());
      line.erase(line.find_last_not_of(' ') + 1);
      EXPECT_LE(canvas->TextWidth(line), memo->ClientWidth() - 4) << line;
      ASSERT_FALSE(row.Chars.empty());
      EXPECT_EQ(row.Chars[0].Height(), canvas->TextHeight(line));
    }
  }
  d.SetScale(1);
  d.RunUntilIdle();
}

TEST_F(MemoTest, ACaretShowsAtTheTopRowWhileFocused) {
  memo->Lines()->SetItems({"", "text"});
  d.RunUntilIdle();
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 100, kLine), clWindow), TRect{});
  memo->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 100, kLine), clWindow), Bounds(11, 10, 1, kLine));
  EXPECT_EQ(d.ColorAt(11, 15), Rgb(clWindowText));
  Make<TMemo>(form, "Memo2", Bounds(120, 10, 50, 30))->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 100, kLine), clWindow), TRect{});
}

// The caret stands before the first letter, in the margin, not in the first letter's cell:
// showing it changes no pixel from the text area's first column on.
TEST_F(MemoTest, TheCaretStandsBeforeTheFirstLetterNotOverIt) {
  memo->Font()->SetName("MS Sans Serif");  // as on the showcase's first page
  memo->Font()->SetHeight(-11);
  memo->Lines()->SetItems({"I wrote"});
  d.RunUntilIdle();
  TBitmap without;
  without.Assign(&d.Frame());
  const TRect text = InkBounds(d, Bounds(10, 10, 100, kLine), clWindow);
  ASSERT_GE(text.Left, 12) << "the letters start in the text area";
  memo->SetFocus();
  d.RunUntilIdle();
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 100, kLine), clWindow).Left, 11);
  for (int y = 10; y < 10 + kLine; ++y) {
    EXPECT_EQ(d.ColorAt(11, y), Rgb(clWindowText)) << "the caret, row " << y;
    for (int x = 12; x < text.Right; ++x)
      ASSERT_EQ(d.ColorAt(x, y), without.Canvas()->Pixel(x, y)) << x << ", " << y;
  }
}

// Only the active window shows a caret: another program's window taking the desktop's focus
// hides it and stops the blink (an inactive program is not woken for it); the focus coming
// back shows it and starts the blink again.
TEST_F(MemoTest, TheCaretShowsOnlyWhileItsFormIsTheActiveWindow) {
  const int blink = Application->CaretBlinkTime();
  Application->SetCaretBlinkTime(40);
  memo->SetFocus();
  d.RunUntilIdle();
  auto shown = [&] { return d.ColorAt(11, 15) == Rgb(clWindowText); };
  EXPECT_TRUE(shown());
  d.Deactivate();
  d.RunUntilIdle();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(memo->Focused()) << "the focus stays with the memo";
  d.Reset();
  d.SetReference(form);
  d.RunFor(150);
  EXPECT_TRUE(d.Presentations().empty()) << "the caret blinks in an inactive window";
  EXPECT_FALSE(shown());
  d.Activate();
  d.RunUntilIdle();
  EXPECT_TRUE(shown());
  int changes = 0;
  bool last = true;
  for (auto end = Backend().NowMs() + 200; Backend().NowMs() < end;) {
    d.RunFor(10);
    if (shown() != last) ++changes, last = !last;
  }
  EXPECT_GE(changes, 2) << "the blink starts again";
  Application->SetCaretBlinkTime(blink);
}

// The blink on a quick clock (40 ms each way, shown for good after 300 ms without input): the
// caret alternates and only its column is presented; it stops shown, after which nothing is
// presented any more; a key starts it again; it stops with the focus.
TEST_F(MemoTest, TheCaretBlinksUntilTheMemoHasHadNoInputForAWhile) {
  const int blink = Application->CaretBlinkTime(), stop = Application->CaretBlinkStop();
  Application->SetCaretBlinkTime(40);
  Application->SetCaretBlinkStop(300);
  memo->SetFocus();
  d.RunUntilIdle();
  auto shown = [&] { return d.ColorAt(11, 15) == Rgb(clWindowText); };
  auto blinks = [&](int ms) {
    int changes = 0;
    bool last = shown();
    for (auto end = Backend().NowMs() + ms; Backend().NowMs() < end;) {
      d.RunFor(10);
      if (shown() != last) ++changes, last = !last;
    }
    return changes;
  };
  EXPECT_TRUE(shown());
  d.Reset();
  EXPECT_GE(blinks(200), 2);
  for (const TRect& r : d.Presentations()) EXPECT_EQ(r, Bounds(11, 10, 1, kLine));
  d.RunFor(200);  // past the stop
  EXPECT_TRUE(shown());
  d.Reset();
  d.RunFor(150);
  EXPECT_TRUE(d.Presentations().empty()) << "the loop still repaints for the caret";
  d.Key(VK_SHIFT);
  d.RunUntilIdle();
  EXPECT_GE(blinks(150), 2) << "input starts the blink again";
  Make<TMemo>(form, "Memo2", Bounds(120, 10, 50, 30))->SetFocus();
  d.RunUntilIdle();
  d.Reset();
  d.RunFor(150);
  EXPECT_FALSE(shown());
  for (const TRect& r : d.Presentations())  // the other memo's caret blinks now
    EXPECT_TRUE(r.Intersect(Bounds(10, 10, 100, 3 * kLine)).IsEmpty())
        << "a memo without the focus blinks";
  Application->SetCaretBlinkTime(blink);
  Application->SetCaretBlinkStop(stop);
}

TEST_F(MemoTest, ASingleBorderIsASunkenEdgeOutsideTheClientArea) {
  memo->SetBorderStyle(TBorderStyle::bsSingle);
  memo->SetParentColor(true);  // as the showcase's memos take their page's colour
  form->SetColor(clAqua);
  EXPECT_EQ(memo->ClientWidth(), 96);
  EXPECT_EQ(memo->ClientHeight(), 3 * kLine - 4);
  d.RunUntilIdle();
  ExpectRings(d, Bounds(10, 10, 100, 3 * kLine),
              {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}});
  EXPECT_EQ(d.ColorAt(60, 30), Rgb(clAqua));
}

}  // namespace
