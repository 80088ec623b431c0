#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/StdCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

struct GroupBoxTest : WindowTest {
  void SetUp() override {
    WindowTest::SetUp();
    form->SetColor(clBtnFace);
  }
};

// The frame of a 100 x 60 box at the form's corner with a 13-pixel caption line: the grey
// line at row 13/2 - 1 = 5 and column 0, the white one a pixel further in on those sides; on
// the right and at the bottom the white line is the outer one.
TEST_F(GroupBoxTest, EtchedFrameStartsHalfATextLineDown) {
  auto* box = Make<TGroupBox>(form, "GroupBox1", Bounds(0, 0, 100, 60));
  box->SetCaption("");
  d.RunUntilIdle();
  const TColor grey = Rgb(clBtnShadow), white = Rgb(clBtnHighlight), face = Rgb(clBtnFace);
  EXPECT_EQ(d.ColorAt(50, 4), face);
  EXPECT_EQ(d.ColorAt(50, 5), grey);
  EXPECT_EQ(d.ColorAt(50, 6), white);
  EXPECT_EQ(d.ColorAt(0, 30), grey);
  EXPECT_EQ(d.ColorAt(1, 30), white);
  EXPECT_EQ(d.ColorAt(98, 30), grey);
  EXPECT_EQ(d.ColorAt(99, 30), white);
  EXPECT_EQ(d.ColorAt(50, 58), grey);
  EXPECT_EQ(d.ColorAt(50, 59), white);
  EXPECT_EQ(d.ColorAt(1, 59), white);
  EXPECT_EQ(d.ColorAt(0, 59), face);
  EXPECT_EQ(InkBounds(d, Bounds(2, 7, 96, 51), clBtnFace), TRect{});
}

TEST_F(GroupBoxTest, CaptionSitsInTheFrameWithItsBackgroundCleared) {
  auto* box = Make<TGroupBox>(form, "GroupBox1", Bounds(0, 0, 150, 60));
  box->SetCaption("Transparency");
  d.RunUntilIdle();
  TBitmap scratch;
  const int width = scratch.Canvas()->TextWidth("Transparency");
  // Along the frame's top line: grey up to the caption, then the caption's cell, then grey.
  EXPECT_EQ(d.ColorAt(4, 5), Rgb(clBtnShadow));
  const TRect ink = InkBounds(d, Bounds(8, 0, width, 13), clBtnFace);
  EXPECT_GE(ink.Left, 8);
  EXPECT_LE(ink.Right, 8 + width);
  int cleared = 0;
  for (int x = 8; x < 8 + width; ++x) cleared += d.ColorAt(x, 5) != Rgb(clBtnShadow);
  EXPECT_GT(cleared, width / 2) << "the line does not run through the caption";
  EXPECT_EQ(d.ColorAt(8 + width + 2, 5), Rgb(clBtnShadow));
}

TEST_F(GroupBoxTest, AlignedChildrenFillTheAreaBelowTheCaptionLine) {
  // As the showcase's image fills its 129 x 93 box.
  auto* box = Make<TGroupBox>(form, "GroupBox6", Bounds(0, 0, 129, 93));
  auto* image = Make<TBox>(box, "Image2", Bounds(0, 0, 5, 5));
  image->SetAlign(TAlign::alClient);
  EXPECT_EQ(image->BoundsRect(), Bounds(2, 15, 125, 76));
}

}  // namespace
