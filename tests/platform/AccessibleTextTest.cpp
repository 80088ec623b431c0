#include <gtest/gtest.h>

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
  memo->SetBounds(0, 0, 120, 20);  // one row shown: scrolling moves the caret
  memo->SetTopRow(1);
  EXPECT_EQ(AccCaretOffset(memo), second.Start);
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

}  // namespace
