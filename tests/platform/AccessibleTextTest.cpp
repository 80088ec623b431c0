#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleText.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/controls/Label.h"
#include "qvbuttons/platform/controls/Memo.h"
#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

namespace {

using namespace fixture;

std::string Piece(const TControl* c, TAccTextRange r) {
  const std::u32string t = AccText(c);
  return text::EncodeUtf8(t.substr(static_cast<std::size_t>(r.Start),
                                   static_cast<std::size_t>(r.End - r.Start)));
}

// A memo too narrow for its first line, which wraps in two rows; offsets count code points
// ("é" is one).
struct AccessibleTextTest : WindowTest {
  TMemo* memo = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    memo = Make<TMemo>(form, "Memo", Bounds(0, 0, 120, 80));
    memo->Lines()->Add("Café au lait. Two words here");
    memo->Lines()->Add("End!");
    d.RunUntilIdle();
  }
};

TEST_F(AccessibleTextTest, PiecesByBoundaryCountCodePoints) {
  using enum TAccBoundary;
  struct Case {
    int offset;
    TAccBoundary boundary;
    int step;
    const char* piece;
  };
  const Case cases[] = {
      {3, Char, 0, "é"},           {3, Char, 1, " "},
      {1, WordStart, 0, "Café "},  {5, WordStart, 0, "au "},    {5, WordStart, -1, "Café "},
      {4, WordEnd, 0, " au"},      {0, WordStart, -1, ""},
      {2, SentenceStart, 0, "Café au lait. "}, {2, SentenceStart, 1, "Two words here\n"},
      {2, SentenceEnd, 1, " Two words here"},  {30, Paragraph, 0, "End!"},
      {2, Paragraph, 0, "Café au lait. Two words here\n"},
      {99, Char, 0, "!"},  // past the end: taken at the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(Piece(memo, AccTextPiece(memo, c.offset, c.boundary, c.step)), c.piece)
        << "offset " << c.offset << " boundary " << static_cast<int>(c.boundary) << " step "
        << c.step;
  EXPECT_EQ(Piece(memo, AccTextUnit(memo, 5, WordStart)), "au");
  EXPECT_EQ(Piece(memo, AccTextUnit(memo, 2, SentenceStart)), "Café au lait.");
}

TEST_F(AccessibleTextTest, LinesAreTheRowsAsShownAndCharactersHaveTheirPlace) {
  const TAccTextRange first = AccTextPiece(memo, 0, TAccBoundary::LineStart, 0);
  const TAccTextRange second = AccTextPiece(memo, 0, TAccBoundary::LineStart, 1);
  EXPECT_EQ(first.Start, 0);
  EXPECT_GT(first.End, 0);
  EXPECT_LT(first.End, 28) << "the first line wraps";
  EXPECT_EQ(second.Start, first.End);
  EXPECT_EQ(AccTextPiece(memo, 30, TAccBoundary::LineStart, 0).Start, 29);
  const TRect a = AccCharScreenRect(memo, 0), b = AccCharScreenRect(memo, 1);
  ASSERT_FALSE(a.IsEmpty());
  EXPECT_EQ(b.Left, a.Right);
  EXPECT_EQ(a.Top, b.Top);
  EXPECT_GT(AccCharScreenRect(memo, second.Start).Top, a.Top);
  EXPECT_EQ(AccOffsetAtScreen(memo, {b.Left + 1, b.Top + 1}), 1);
  EXPECT_EQ(AccCaretOffset(memo), 0);
  memo->SetBounds(0, 0, 120, 20);  // one row shown: scrolling leaves the caret where it is
  memo->SetTopRow(1);
  EXPECT_EQ(AccCaretOffset(memo), 0);
  EXPECT_TRUE(AccCharScreenRect(memo, 0).IsEmpty()) << "scrolled out of view";
}

TEST_F(AccessibleTextTest, ALabelsTextIsItsCaptionAsRead) {
  auto* label = Make<TLabel>(form, "Label", Bounds(0, 90, 80, 10));
  label->SetCaption("&Name:");
  EXPECT_TRUE(AccHasText(label));
  EXPECT_EQ(text::EncodeUtf8(AccText(label)), "Name:");
  EXPECT_FALSE(AccHasText(form));
  // A label tied to the memo names it, unless the program named the memo itself.
  EXPECT_EQ(AccName(memo), "");
  label->SetFocusControl(memo);
  EXPECT_EQ(AccLabelOf(memo), label);
  EXPECT_EQ(AccName(memo), "Name:");
  memo->SetAccessibleName("Notes");
  EXPECT_EQ(AccName(memo), "Notes");
  EXPECT_EQ(AccLabelOf(label), nullptr);
}

// What a reader hears of the text: each change as what went and what came, offsets and lengths
// in code points, and the caret wherever it moves.
struct TTextLog : TAccListener {
  std::vector<std::string> heard;
  void AccessibleEvent(const TAccEvent& e) override {
    if (e.Kind == TAccEventKind::TextChanged)
      heard.push_back((e.Value ? "insert " : "delete ") + std::to_string(e.Index) + "+" +
                      std::to_string(e.Length) + " '" + std::string(e.Text) + "'");
    else if (e.Kind == TAccEventKind::CaretMoved)
      heard.push_back("caret " + std::to_string(e.Index));
  }
};

TEST(AccTextReplacedTest, AChangeIsWhatWentThenWhatCameBetweenWhatBothShare) {
  struct Case {
    const char32_t *Before, *After;
    std::vector<std::string> Heard;
  };
  const Case cases[] = {
      {U"abc", U"abc", {}},
      {U"", U"new", {"insert 0+3 'new'"}},
      {U"gone", U"", {"delete 0+4 'gone'"}},
      {U"aa", U"aaa", {"insert 2+1 'a'"}},  // what both share counts once only
      {U"Café au lait", U"Café noir", {"delete 5+7 'au lait'", "insert 5+4 'noir'"}},
      {U"🙂x🙂", U"🙂y🙂", {"delete 1+1 'x'", "insert 1+1 'y'"}},
  };
  TTextLog log;
  SetAccessibleListener(&log);
  for (const Case& c : cases) {
    log.heard.clear();
    AccTextReplaced(nullptr, c.Before, c.After);
    EXPECT_EQ(log.heard, c.Heard) << text::EncodeUtf8(c.Before) << " -> " << text::EncodeUtf8(c.After);
  }
  SetAccessibleListener(nullptr);
}

TEST_F(AccessibleTextTest, AReaderHearsTheMemosTextChangeAndItsCaretMove) {
  memo->SetBounds(0, 0, 120, 20);  // one row shown: the rows follow the caret
  memo->SetFocus();
  const int second = AccTextPiece(memo, 0, TAccBoundary::LineStart, 1).Start;
  const int third = AccTextPiece(memo, 0, TAccBoundary::LineStart, 2).Start;
  TTextLog log;
  SetAccessibleListener(&log);
  d.Key(VK_DOWN);
  d.Key(VK_DOWN);
  d.Key(VK_DOWN);  // the last row is shown already
  d.RunUntilIdle();
  EXPECT_EQ(log.heard, (std::vector<std::string>{"caret " + std::to_string(second),
                                                 "caret " + std::to_string(third)}));
  EXPECT_EQ(memo->TopRow(), 2);
  // The program changes the lines: the text first, then the caret, which stays within it.
  log.heard.clear();
  memo->Lines()->Delete(0);
  EXPECT_EQ(log.heard,
            (std::vector<std::string>{"delete 0+29 'Café au lait. Two words here\n'", "caret 4"}));
  log.heard.clear();
  memo->Lines()->SetStrings(0, "Fin!");
  EXPECT_EQ(log.heard, (std::vector<std::string>{"delete 0+3 'End'", "insert 0+3 'Fin'"}));
  // A label's caption is its text.
  auto* label = Make<TLabel>(form, "Label", Bounds(0, 90, 80, 10));
  label->SetCaption("&Name:");
  log.heard.clear();
  label->SetCaption("&Names:");
  EXPECT_EQ(log.heard, (std::vector<std::string>{"insert 4+1 's'"}));
  SetAccessibleListener(nullptr);
  log.heard.clear();
  d.Key(VK_UP);
  memo->Lines()->Add("quiet");
  d.RunUntilIdle();
  EXPECT_TRUE(log.heard.empty()) << "nobody listens";
}

}  // namespace
