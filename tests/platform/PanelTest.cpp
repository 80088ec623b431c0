/*
 * Checks how a panel draws its frame, places its caption and leaves room for aligned children, by
 * reading pixels and bounds back after each change. A frame is treated as a series of rings one
 * pixel wide, from the outside in: sunken border, outer bevel, border width, inner bevel. The same
 * order explains the space left to children, except that the sunken border reduces the client area
 * itself, so child positions do not include it.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

// Unlike any of the bevel colours, so a pixel of frame or text stands out from the panel's fill.
constexpr TColor kPanelColor = RGB(200, 100, 50);

struct FrameCase {
  const char* Name;
  TBevelCut Outer;
  TBevelCut Inner;
  int BevelWidth;
  int BorderWidth;
  TBorderStyle Border;
  std::vector<Ring> Rings;  // outermost first; the panel colour fills what is inside them
};

// The first colour is for the top and left edges, the second for the bottom and right. Swapping
// them turns a raised ring into a lowered one.
const Ring kRaised{clBtnHighlight, clBtnShadow};
const Ring kLowered{clBtnShadow, clBtnHighlight};
const Ring kBand{kPanelColor, kPanelColor};

// Bevel width repeats a bevel's ring and border width adds rings in the panel's colour: 2 lowered,
// 3 of band and 2 raised make the seven of the second case. The sunken border adds two rings of
// its own outside the rest, whatever the bevel width.
const FrameCase kFrameCases[] = {
    {"raised", TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, TBorderStyle::bsNone, {kRaised}},
    {"lowered twice as wide, a band, raised inside",
     TBevelCut::bvLowered,
     TBevelCut::bvRaised,
     2,
     3,
     TBorderStyle::bsNone,
     {kLowered, kLowered, kBand, kBand, kBand, kRaised, kRaised}},
    {"space then lowered",
     TBevelCut::bvSpace,
     TBevelCut::bvLowered,
     1,
     0,
     TBorderStyle::bsNone,
     {kBand, kLowered}},
    {"sunken border only",
     TBevelCut::bvNone,
     TBevelCut::bvNone,
     1,
     0,
     TBorderStyle::bsSingle,
     {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}}},
    {"sunken border around a raised bevel",
     TBevelCut::bvRaised,
     TBevelCut::bvNone,
     1,
     0,
     TBorderStyle::bsSingle,
     {{clBtnShadow, clBtnHighlight}, {cl3DDkShadow, cl3DLight}, kRaised}},
};

struct PanelTest : WindowTest {
  TPanel* MakePanel(const TRect& bounds) {
    auto* p = Make<TPanel>(form, "Panel1", bounds);
    // With a caption, its text would count as ink inside the rings.
    p->SetCaption("");
    p->SetColor(kPanelColor);
    return p;
  }
};

TEST_F(PanelTest, FramesDrawEachRingAndFillTheRestWithThePanelColour) {
  for (const FrameCase& c : kFrameCases) {
    SCOPED_TRACE(c.Name);
    const TRect bounds{10, 10, 70, 50};
    TPanel* p = MakePanel(bounds);
    p->SetBevelOuter(c.Outer);
    p->SetBevelInner(c.Inner);
    p->SetBevelWidth(c.BevelWidth);
    p->SetBorderWidth(c.BorderWidth);
    p->SetBorderStyle(c.Border);
    d.RunUntilIdle();
    ExpectRings(d, bounds, c.Rings);
    // Each ring is one pixel wide, so their number is also the inset of the area that must be
    // plain. An empty rectangle from InkBounds means that no pixel there differs from the panel's
    // colour.
    const int inside = static_cast<int>(c.Rings.size());
    EXPECT_EQ(InkBounds(d, Inset(bounds, inside), kPanelColor), TRect{}) << "inside the rings";
    TComponent::Free(p);
  }
}

TEST_F(PanelTest, DefaultsAreARaisedBevelOnButtonFaceWithACentredCaption) {
  TPanel p(nullptr);
  EXPECT_EQ(p.BevelOuter(), TBevelCut::bvRaised);
  EXPECT_EQ(p.BevelInner(), TBevelCut::bvNone);
  EXPECT_EQ(p.BevelWidth(), 1);
  EXPECT_EQ(p.BorderWidth(), 0);
  EXPECT_EQ(p.BorderStyle(), TBorderStyle::bsNone);
  EXPECT_EQ(p.Alignment(), TAlignment::taCenter);
  EXPECT_EQ(p.Color(), clBtnFace);
  EXPECT_FALSE(p.ParentColor());
  // Widths below their least are raised to it.
  p.SetBevelWidth(0);
  p.SetBorderWidth(-3);
  EXPECT_EQ(p.BevelWidth(), 1);
  EXPECT_EQ(p.BorderWidth(), 0);
}

TEST_F(PanelTest, AlignedChildrenShareWhatBorderBevelsAndBorderWidthLeave) {
  struct Case {
    const char* Name;
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    TBorderStyle Border;
    // The panel is 100 x 80. In the second case 2 + 6 + 2 = 10 is taken from each side, which
    // leaves 80 x 60. In the third the sunken border first cuts the client area to 96 x 76, and 6
    // from each side leaves 84 x 64.
    TRect Child;  // in the panel's client coordinates
  } cases[] = {
      {"border width only", TBevelCut::bvNone, TBevelCut::bvNone, 1, 6, TBorderStyle::bsNone,
       Bounds(6, 6, 88, 68)},
      {"two bevels of 2 and a border width", TBevelCut::bvRaised, TBevelCut::bvLowered, 2, 6,
       TBorderStyle::bsNone, Bounds(10, 10, 80, 60)},
      {"sunken border and a border width", TBevelCut::bvNone, TBevelCut::bvNone, 1, 6,
       TBorderStyle::bsSingle, Bounds(6, 6, 84, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TPanel* p = MakePanel(Bounds(0, 0, 100, 80));
    auto* child = Make<TBox>(p, "Child", Bounds(0, 0, 10, 10));
    child->SetPaintColor(clLime);
    // Aligned before the frame is set, so each setter below has to realign the child for its final
    // bounds to be right.
    child->SetAlign(TAlign::alClient);
    p->SetBevelOuter(c.Outer);
    p->SetBevelInner(c.Inner);
    p->SetBevelWidth(c.BevelWidth);
    p->SetBorderWidth(c.BorderWidth);
    p->SetBorderStyle(c.Border);
    d.RunUntilIdle();
    EXPECT_EQ(child->BoundsRect(), c.Child);
    // Child positions start inside the sunken border, while ColorAt counts from the form's corner,
    // so its two pixels are added back.
    const int edge = c.Border == TBorderStyle::bsSingle ? 2 : 0;
    EXPECT_EQ(d.ColorAt(c.Child.Left + edge, c.Child.Top + edge), Rgb(clLime));
    // The pixel just left of the child: the border width's band in the first and third cases, the
    // left edge of the lowered inner bevel in the second.
    EXPECT_EQ(d.ColorAt(c.Child.Left + edge - 1, c.Child.Top + edge + 5),
              Rgb(c.BorderWidth > 0 && c.Inner == TBevelCut::bvNone ? kPanelColor : clBtnShadow));
    TComponent::Free(p);
  }
}

TEST_F(PanelTest, ChangingTheFrameRealignsChildrenAndTheBorderChangesTheClientArea) {
  TPanel* p = MakePanel(Bounds(0, 0, 100, 80));
  p->SetBevelOuter(TBevelCut::bvNone);
  auto* child = Make<TBox>(p, "Child", Bounds(0, 0, 10, 10));
  child->SetAlign(TAlign::alClient);
  EXPECT_EQ(child->BoundsRect(), Bounds(0, 0, 100, 80));
  p->SetBorderWidth(4);
  // Read without running the driver first, so the setter itself must realign the child.
  EXPECT_EQ(child->BoundsRect(), Bounds(4, 4, 92, 72));
  p->SetBorderStyle(TBorderStyle::bsSingle);
  EXPECT_EQ(p->ClientWidth(), 96);
  EXPECT_EQ(p->ClientHeight(), 76);
  // The client area is now 96 x 76, and 4 from each side leaves 88 x 68. The corner stays at (4,
  // 4) because it is measured from inside the border.
  EXPECT_EQ(child->BoundsRect(), Bounds(4, 4, 88, 68));
  child->SetPaintColor(clLime);
  d.RunUntilIdle();
  // Two pixels of sunken border and four of border width put the child's first pixel here.
  EXPECT_EQ(d.ColorAt(6, 6), Rgb(clLime));
  EXPECT_EQ(d.ColorAt(0, 40), Rgb(clBtnShadow));
  p->SetBorderStyle(TBorderStyle::bsNone);
  d.RunUntilIdle();
  EXPECT_EQ(child->BoundsRect(), Bounds(4, 4, 92, 72));
  EXPECT_EQ(d.ColorAt(0, 40), Rgb(kPanelColor));
}

TEST_F(PanelTest, CaptionFollowsAlignmentAndIsCentredVertically) {
  const TRect bounds = Bounds(0, 0, 120, 31);
  TBitmap scratch;
  // Measured on a bitmap's canvas, so the expected positions hold as long as the panel draws its
  // caption in the same font.
  const int textWidth = scratch.Canvas()->TextWidth("HH");
  struct Case {
    TAlignment Alignment;
    // Right is one past the last column. The centred case allows one column more, since an odd
    // remainder cannot be split evenly.
    int Left, Right;  // the text cell: inside the one-pixel bevel
  } cases[] = {
      {TAlignment::taLeftJustify, 1, 1 + textWidth},
      {TAlignment::taRightJustify, 119 - textWidth, 119},
      {TAlignment::taCenter, (120 - textWidth) / 2, (120 + textWidth) / 2 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToName(c.Alignment));
    TPanel* p = MakePanel(bounds);
    p->SetCaption("HH");
    p->SetAlignment(c.Alignment);
    d.RunUntilIdle();
    // The inset skips the bevel, whose pixels would otherwise count as ink.
    const TRect ink = InkBounds(d, Inset(bounds, 1), kPanelColor);
    EXPECT_GE(ink.Left, c.Left);
    EXPECT_LE(ink.Right, c.Right);
    // Letters do not fill their cell to its edges, so the ink may be up to three pixels narrower
    // than the measured width.
    EXPECT_GE(ink.Width(), textWidth - 3);
    // One 13-pixel line in the 29 pixels inside the bevel starts at row 1 + 8.
    EXPECT_GE(ink.Top, 9);
    EXPECT_LE(ink.Bottom, 9 + 13);
    TComponent::Free(p);
  }
}

}  // namespace
