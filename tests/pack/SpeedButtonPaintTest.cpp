/*
 * Paints a speed button over a patterned parent and judges the result pixel by pixel. SetUp moves
 * the pointer away, places the button and drains the loop; the tests then change properties, run
 * until idle and read the screen back. ParentShows compares a pixel with the pattern expected
 * there, Mismatches collects the points that break a predicate, and CountOf counts one exact
 * colour. Reading before RunUntilIdle would still see the face from before an invalidation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SpeedButtonFixture.h"

namespace {

using namespace speedfixture;
using enum TQvSpeedButtonStyle;

constexpr int kLeft = 20, kTop = 30, kW = 100, kH = 23;
constexpr TColor kFace = MakeColor(0xC08040);
constexpr TColor kGlyphInk = MakeColor(0x10E010);

// Which pixels of a face (in button coordinates) let the parent show.
using ShowsParent = std::function<bool(int x, int y)>;

bool Never(int, int) { return false; }

// The three pixels at each corner that a rounded outline of 6 x 6 leaves alone.
bool RoundedCorner(int x, int y) {
  // Distances to the nearest side and to the nearer of top and bottom fold the four corners into
  // one: (98, 0) gives cx = 1, cy = 0 and is a corner pixel, (98, 1) gives 1 and 1 and is not.
  const int cx = std::min(x, kW - 1 - x), cy = std::min(y, kH - 1 - y);
  return (cy == 0 && cx <= 1) || (cy == 1 && cx == 0);
}

// Both ends are inclusive: Inside(1, 1, kW - 2, kH - 2) spans 1 to 98 by 1 to 21 and leaves out a
// frame one pixel wide.
ShowsParent Inside(int left, int top, int right, int bottom) {
  return [=](int x, int y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

struct SpeedButtonPaintTest : SpeedButtonTestBase {
  TQvSpeedButton* b = nullptr;

  void SetUp() override {
    SpeedButtonTestBase::SetUp();
    d.Move(290, 190);
    b = Make("B", Bounds(kLeft, kTop, kW, kH));
    b->SetCaption("");  // it took the name
    b->SetColor(kFace);
    d.RunUntilIdle();
  }
  TColor Face(int x, int y) { return At(kLeft + x, kTop + y); }
  bool ParentShows(int x, int y) { return Face(x, y) == PatternAt(kLeft + x, kTop + y); }
  // The pixels of the face where the parent shows and should not, or should and does not.
  std::vector<TPoint> Mismatches(const ShowsParent& expected) {
    std::vector<TPoint> wrong;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (ParentShows(x, y) != expected(x, y)) wrong.push_back({x, y});
    return wrong;
  }
  int CountOf(TColor c) {
    int n = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) n += Face(x, y) == c;
    return n;
  }
};

std::string Describe(const std::vector<TPoint>& points) {
  std::string s = std::to_string(points.size()) + " pixels";
  for (std::size_t i = 0; i < points.size() && i < 5; ++i)
    s += " (" + std::to_string(points[i].X) + "," + std::to_string(points[i].Y) + ")";
  return s;
}

TEST_F(SpeedButtonPaintTest, EachStyleLetsTheParentShowExactlyWhereItsFaceLeavesTheSurface) {
  struct Case {
    TQvSpeedButtonStyle style;
    bool transparent;
    ShowsParent parent;
  };
  // The transparent bounds state the frame widths: one pixel on each side for bsNormal and
  // bsEncarta, one at left and top but two at right and bottom for bsOld, two all round for
  // bsModern.
  const Case cases[] = {
      {bsNormal, false, Never},
      {bsEncarta, false, Never},
      {bsOld, false, Never},
      {bsModern, false, RoundedCorner},
      // Transparent: no fill; the frames and outlines alone are drawn.
      {bsNormal, true, Inside(1, 1, kW - 2, kH - 2)},
      {bsEncarta, true, Inside(1, 1, kW - 2, kH - 2)},
      {bsOld, true, Inside(1, 1, kW - 3, kH - 3)},
      {bsModern, true,
       [](int x, int y) { return RoundedCorner(x, y) || Inside(2, 2, kW - 3, kH - 3)(x, y); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumToName(c.style)) + (c.transparent ? " transparent" : " opaque"));
    b->SetStyle(c.style);
    b->SetTransparent(c.transparent);
    d.RunUntilIdle();
    const auto wrong = Mismatches(c.parent);
    EXPECT_TRUE(wrong.empty()) << Describe(wrong);
  }
}

TEST_F(SpeedButtonPaintTest, OpaqueFacesShowTheirColoursAndFrames) {
  b->SetStyle(bsNormal);
  d.RunUntilIdle();
  EXPECT_EQ(Face(50, 11), kFace);
  EXPECT_EQ(Face(0, 0), clWhite);
  EXPECT_EQ(Face(kW - 1, kH - 1), clBlack);
  b->SetStyle(bsModern);
  d.RunUntilIdle();
  EXPECT_EQ(Face(50, 0), clBlack);  // the rounded outline in ShadowColor
  EXPECT_EQ(Face(1, 11), kFace);    // the inner ring in the face colour
}

TEST_F(SpeedButtonPaintTest, AShapeFaceShowsOnlyItsGlyphAndCaption) {
  TBitmap glyph(16, 16);  // white ground, taken as transparent from the lower-left pixel
  glyph.Canvas()->Brush()->SetColor(kGlyphInk);
  glyph.Canvas()->FillRect(Bounds(5, 5, 6, 6));
  b->SetGlyph(&glyph);
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    // The first pass leaves "Wide" behind, and its red pixels would fail the glyph-only check of
    // the second.
    b->SetCaption("");
    b->SetStyle(bsShape);
    b->SetTransparent(transparent);
    d.RunUntilIdle();
    EXPECT_EQ(CountOf(kGlyphInk), 36);
    // The expectation reads the screen itself: a pixel must be either glyph ink or the parent's
    // pattern, wherever the glyph was placed.
    auto wrong = Mismatches([&](int x, int y) { return Face(x, y) != kGlyphInk; });
    EXPECT_TRUE(wrong.empty()) << Describe(wrong);

    b->SetCaption("Wide");
    b->Font()->SetColor(clRed);
    d.RunUntilIdle();
    EXPECT_GT(CountOf(clRed), 10);
    wrong =
        Mismatches([&](int x, int y) { return Face(x, y) != kGlyphInk && Face(x, y) != clRed; });
    EXPECT_TRUE(wrong.empty()) << Describe(wrong);
  }
}

TEST_F(SpeedButtonPaintTest, AnExactFuchsiaFaceShowsTheParentOnlyOnAKeyedFace) {
  b->SetColor(clFuchsia);
  b->SetLightColor(clFuchsia);  // the whole gradient in the key colour
  b->SetStyle(bsModern);
  d.RunUntilIdle();
  // Pixels that equal the key colour exactly drop out of a keyed face, so the middle and the ring
  // vanish while the black outline stays.
  EXPECT_TRUE(ParentShows(50, 11));
  EXPECT_TRUE(ParentShows(1, 11));  // the ring is drawn in the face colour too
  EXPECT_EQ(Face(50, 0), clBlack);

  b->SetStyle(bsNormal);  // opaque and not keyed: the colour itself shows
  d.RunUntilIdle();
  EXPECT_EQ(Face(50, 11), clFuchsia);
}

TEST_F(SpeedButtonPaintTest, TheCaptionUsesTheHotTrackFontOnlyWhileHotAndAskedFor) {
  b->SetCaption("WWWW");
  b->Font()->SetColor(clRed);
  TFont hot;
  hot.SetColor(clBlue);
  b->SetHotTrackFont(&hot);
  struct Case {
    bool useHotTrackFont, inside;
    TColor ink;
  };
  const Case cases[] = {
      {true, false, clRed}, {true, true, clBlue}, {false, true, clRed}, {false, false, clRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.useHotTrackFont) + std::to_string(c.inside));
    b->SetUseHotTrackFont(c.useHotTrackFont);
    d.Move(c.inside ? kLeft + 50 : 290, c.inside ? kTop + 10 : 190);
    d.RunUntilIdle();
    // Writing UseHotTrackFont repaints nothing by itself, so this invalidation brings the chosen
    // font to the screen.
    b->Invalidate();
    d.RunUntilIdle();
    EXPECT_GT(CountOf(c.ink), 10);
    EXPECT_EQ(CountOf(c.ink == clRed ? clBlue : clRed), 0);
  }
}

TEST_F(SpeedButtonPaintTest, APopupMenuAddsTheDropDownMarkerFromTheNextPaint) {
  TPopupMenu menu(form);
  // The frame already holds black pixels from ShadowColor, so the marker can only be measured as a
  // difference.
  const int before = CountOf(clBlack);
  b->SetPopupMenu(&menu);
  d.RunUntilIdle();
  EXPECT_EQ(CountOf(clBlack), before);
  b->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(CountOf(clBlack), before + 9);  // the marker: a black triangle of 5 + 3 + 1
  // The menu is a local that dies with this test body, so the button must let go of it first.
  b->SetPopupMenu(nullptr);
}

TEST_F(SpeedButtonPaintTest, ALoadingOrHiddenButtonDrawsNothing) {
  b->IncludeState(TComponentStateElem::csLoading);
  b->Invalidate();  // the parent repaints beneath; the button adds nothing
  d.RunUntilIdle();
  EXPECT_TRUE(ParentShows(50, 11));
  // A direct call goes round the invalidation and shows that Paint itself holds back while
  // loading.
  b->Paint();
  d.RunUntilIdle();
  EXPECT_TRUE(ParentShows(50, 11));
  b->ExcludeState(TComponentStateElem::csLoading);
  b->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(Face(50, 11), kFace);

  b->SetVisible(false);
  d.RunUntilIdle();
  b->Paint();
  d.RunUntilIdle();
  EXPECT_TRUE(ParentShows(50, 11));
}

}  // namespace
