/*
 * Checks a label's sizing, painting, accelerator key and reading direction. Sizes are compared
 * with text measured on a scratch bitmap, and painting is judged by sampling pixels or finding the
 * bounds of what differs from the background. Size changes can be read at once, while pixels and
 * typed keys need the loop to run until idle first.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/StdCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

// Measures with the font of a new bitmap's canvas, so the result matches a label only while the
// label's own font gives the same widths.
int TextWidth(std::string_view s) {
  TBitmap scratch;
  return scratch.Canvas()->TextWidth(s);
}

constexpr int kLine = 13;  // MS Sans Serif, Height -11

struct LabelTest : WindowTest {
  // The bounds are set last, so that a label that does not size itself keeps them.
  TLabel* MakeLabel(const std::string& caption, TRect bounds = Bounds(10, 10, 50, 20),
                    bool autoSize = true) {
    auto* l = new TLabel(form);
    l->SetName("Label1");
    l->SetAutoSize(autoSize);
    l->SetParent(form);
    l->SetCaption(caption);
    // An auto-sized label takes only the position from bounds and keeps the size it gave itself;
    // the width and height passed in are ignored.
    l->SetBoundsRect(autoSize ? Bounds(bounds.Left, bounds.Top, l->Width(), l->Height()) : bounds);
    return l;
  }
};

TEST_F(LabelTest, AutoSizeFitsTheTextAndFollowsEveryChange) {
  TLabel* l = MakeLabel("Glyph image:");
  EXPECT_EQ(l->BoundsRect(), Bounds(10, 10, TextWidth("Glyph image:"), kLine));
  l->SetCaption("...what else?");
  EXPECT_EQ(l->Width(), TextWidth("...what else?"));
  // The accelerator mark is not drawn, so it takes no room.
  l->SetCaption("&Name");
  EXPECT_EQ(l->Width(), TextWidth("Name"));
  l->SetCaption("");
  // An empty caption still keeps the height of one line.
  EXPECT_EQ(l->Height(), kLine);
  TFont big;
  big.SetHeight(-16);
  l->SetCaption("Header");
  l->SetFont(&big);
  EXPECT_EQ(l->Height(), 20);
}

TEST_F(LabelTest, ARightJustifiedAutoSizedLabelKeepsItsRightEdge) {
  TLabel* l = MakeLabel("wide wide wide", Bounds(10, 10, 50, 20));
  l->SetAlignment(TAlignment::taRightJustify);
  // Taken after the alignment is set, since the edge that must stay is the one the label has when
  // its caption shrinks.
  const int right = l->Left() + l->Width();
  l->SetCaption("x");
  EXPECT_EQ(l->Left() + l->Width(), right);
  EXPECT_EQ(l->Width(), TextWidth("x"));
}

TEST_F(LabelTest, AWrappingAutoSizedLabelKeepsItsWidthAndGrowsDownward) {
  TLabel* l = MakeLabel("", Bounds(10, 10, 60, 20));
  l->SetWordWrap(true);
  // MakeLabel dropped the 60 passed above because the label sizes itself, so the width is set
  // again once wrapping is on.
  l->SetWidth(60);
  l->SetCaption("one two three four five six seven");
  EXPECT_EQ(l->Width(), 60);
  EXPECT_GE(l->Height(), 3 * kLine);
  EXPECT_EQ(l->Height() % kLine, 0);
  l->SetAutoSize(false);
  // With auto-sizing off, the shorter caption no longer shrinks the label, which stays at least
  // three lines high.
  l->SetCaption("one");
  EXPECT_EQ(l->BoundsRect(), Bounds(10, 10, 60, l->Height()));
  EXPECT_GE(l->Height(), 3 * kLine);
}

TEST_F(LabelTest, AnOpaqueLabelFillsItsRectangleAndATransparentOneOnlyDrawsText) {
  form->SetColor(clAqua);
  TLabel* l = MakeLabel("Hi", Bounds(10, 10, 60, 20), false);
  l->SetColor(clYellow);
  d.RunUntilIdle();
  // The label covers x 10 to 69 and y 10 to 29, so this point is inside it but well clear of the
  // short text.
  EXPECT_EQ(d.ColorAt(65, 25), Rgb(clYellow));
  EXPECT_FALSE(InkBounds(d, Bounds(10, 10, 60, 20), clYellow).IsEmpty());
  l->SetTransparent(true);
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(65, 25), Rgb(clAqua));
  // The text is still there, on the parent's colour.
  const TRect ink = InkBounds(d, Bounds(10, 10, 60, 20), clAqua);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 10 + TextWidth("Hi"));
}

TEST_F(LabelTest, LayoutPlacesTheTextAtTheTopMiddleOrBottom) {
  struct Case {
    TTextLayout Layout;
    int Top;  // of the line, in the 40-pixel label
  } cases[] = {{TTextLayout::tlTop, 0},
               {TTextLayout::tlCenter, (40 - kLine) / 2},
               {TTextLayout::tlBottom, 40 - kLine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToName(c.Layout));
    TLabel* l = MakeLabel("H", Bounds(10, 10, 40, 40), false);
    l->SetLayout(c.Layout);
    d.RunUntilIdle();
    const TRect ink = InkBounds(d, Bounds(10, 10, 40, 40), l->Color());
    // The ink need only lie within its line, as an H does not fill the line's height. In the
    // centre case the line starts at 10 + (40 - 13) / 2 = 23 and ends before 36.
    EXPECT_GE(ink.Top, 10 + c.Top);
    EXPECT_LE(ink.Bottom, 10 + c.Top + kLine);
    // The next label goes in the same place, so this one must be gone before its pixels are
    // sampled.
    TComponent::Free(l);
  }
}

TEST_F(LabelTest, ItsAcceleratorFocusesItsFocusControl) {
  auto* target = Make<TMemo>(form, "Memo1", Bounds(100, 10, 80, 40));
  auto* other = Make<TMemo>(form, "Memo2", Bounds(100, 55, 80, 40));
  TLabel* l = MakeLabel("&Name");
  other->SetFocus();
  d.Type("n", {TShiftStateElem::ssAlt});
  d.RunUntilIdle();
  EXPECT_TRUE(other->Focused()) << "no focus control: nothing happens";

  l->SetFocusControl(target);
  // The capital letter is typed here and the small one above, as the accelerator ignores case.
  d.Type("N", {TShiftStateElem::ssAlt});
  d.RunUntilIdle();
  EXPECT_TRUE(target->Focused());

  other->SetFocus();
  l->SetShowAccelChar(false);
  d.Type("n", {TShiftStateElem::ssAlt});
  d.RunUntilIdle();
  EXPECT_TRUE(other->Focused()) << "without ShowAccelChar the caption has no accelerator";

  TComponent::Free(target);
  // Freeing the target must clear the label's reference to it, or the label would be left with a
  // dangling pointer.
  EXPECT_EQ(l->FocusControl(), nullptr);
}

TEST_F(LabelTest, BiDiModeIsStoredAndTurnsParentBiDiModeOff) {
  TLabel* l = MakeLabel("x");
  EXPECT_TRUE(l->ParentBiDiMode());
  l->SetBiDiMode(TBiDiMode::bdLeftToRight);
  EXPECT_FALSE(l->ParentBiDiMode());
}

// The label's own BiDiMode sets the paragraph's direction: "A" then alef reads left to right
// under bdLeftToRight, alef first (on the left) under the right-to-left modes, and with the
// parent's mode the first strong letter (A) decides. The alignment stays left.
TEST_F(LabelTest, BiDiModeSetsTheParagraphDirection) {
  const auto pixels = [&](TLabel*) {
    d.RunUntilIdle();
    std::vector<TColor> out;
    for (int y = 10; y < 10 + kLine; ++y)
      for (int x = 10; x < 40; ++x) out.push_back(d.ColorAt(x, y));
    return out;
  };
  TLabel* l = MakeLabel("A \xD7\x90", Bounds(10, 10, 30, kLine), false);
  // The string holds A, a space and alef in UTF-8. A is the first strong letter, so this picture
  // equals the left-to-right one.
  const auto inherited = pixels(l);
  l->SetBiDiMode(TBiDiMode::bdLeftToRight);
  EXPECT_EQ(pixels(l), inherited);
  l->SetBiDiMode(TBiDiMode::bdRightToLeftReadingOnly);
  const auto rightToLeft = pixels(l);
  EXPECT_NE(rightToLeft, inherited);
  // With the letters swapped, each direction must give the picture the other gave before: alef
  // first read left to right looks like A first read right to left. Equal pixels also show that
  // the text stays at the left edge.
  l->SetCaption("\xD7\x90 A");
  l->SetBiDiMode(TBiDiMode::bdLeftToRight);
  EXPECT_EQ(pixels(l), rightToLeft);
  l->SetBiDiMode(TBiDiMode::bdRightToLeft);
  EXPECT_EQ(pixels(l), inherited);
}

}  // namespace
