/*
 * Draws small pictures on in-memory bitmaps through TCanvas and compares them with pictures
 * written as rows of characters, or with single pixels where a whole picture would be too large.
 * Most tests start with Make, which has to run before the canvas pointer is used; calling it again
 * gives a new white surface with a black pen and a red brush. Pixels then turns the bitmap into
 * characters through the shared legend, so a stray colour shows as '?' and fails the comparison.
 * The keyed copies need more colours and pass Map a legend of their own. Text is checked against
 * the text engine's measurements instead of a fixed picture.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CanvasMaps.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

namespace {

using canvasmaps::Filled;
using canvasmaps::Map;
using Rows = std::vector<std::string>;

// Background '.', pen 'X' (black), brush 'r' (red).
const canvasmaps::Legend kLegend = {{clWhite, '.'}, {clBlack, 'X'}, {clRed, 'r'}, {clBlue, 'b'}};

struct CanvasTest : ::testing::Test {
  // The canvas pointer below is taken from this bitmap, so whoever replaces the bitmap must fetch
  // the pointer again, as Make does.
  std::unique_ptr<TBitmap> bmp;
  TCanvas* c = nullptr;
  void Make(int w, int h) {
    bmp = Filled(w, h, clWhite);
    c = bmp->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clRed);
  }
  Rows Pixels() { return Map(*bmp, kLegend); }
};

TEST_F(CanvasTest, LineToPaintsItsStartButNotItsEndInEveryDirection) {
  // The ends cover the four axis directions, the four diagonals, and one shallow and one steep
  // slope.
  const TPoint ends[] = {{9, 5}, {1, 5}, {5, 9}, {5, 1}, {9, 9},
                         {1, 1}, {9, 1}, {1, 9}, {8, 6}, {2, 9}};
  for (TPoint end : ends) {
    Make(11, 11);
    c->MoveTo(5, 5);
    c->LineTo(end.X, end.Y);
    EXPECT_EQ(c->PenPos(), end);
    EXPECT_EQ(c->Pixel(5, 5), clBlack) << end.X << "," << end.Y;
    EXPECT_EQ(c->Pixel(end.X, end.Y), clWhite) << end.X << "," << end.Y;
    int painted = 0;
    for (const std::string& row : Pixels()) painted += std::count(row.begin(), row.end(), 'X');
    // With the start painted and the end left out, a line has as many pixels as its longer side
    // has steps: from (5, 5) to (2, 9) that is max(3, 4) = 4. A gap or a doubled step would change
    // the count.
    EXPECT_EQ(painted, std::max(std::abs(end.X - 5), std::abs(end.Y - 5))) << end.X << "," << end.Y;
  }
}

TEST_F(CanvasTest, DiagonalAndShallowLinesStepOnePixelAtATime) {
  Make(8, 4);
  c->MoveTo(0, 0);
  // The end (4, 4) lies below the four rows, so the visible part is (0, 0) to (3, 3). Its pixel
  // (2, 2) is shared with the second line, which is why row 2 shows four marks and not five.
  c->LineTo(4, 4);
  c->MoveTo(0, 3);
  c->LineTo(8, 1);  // one row up per four pixels, halves rounding up: runs of 2, 4, 2
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{"X.......",
                            ".X....XX",
                            "..XXXX..",
                            "XX.X...."}));
  // clang-format on
}

TEST_F(CanvasTest, LinesFarOutsideTheSurfaceStillDrawTheirVisiblePart) {
  Make(8, 8);
  c->MoveTo(-1000000000, 3);
  c->LineTo(1000000000, 3);
  // The two ends are 4294967285 apart on each axis, more than a 32-bit int holds, so the line
  // arithmetic needs a wider type. Both coordinates are equal at each end, which puts the visible
  // part exactly on x == y.
  c->MoveTo(INT_MIN + 5, INT_MIN + 5);
  c->LineTo(INT_MAX - 5, INT_MAX - 5);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(c->Pixel(x, 3), clBlack) << x;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c->Pixel(i, i), clBlack) << i;
}

TEST_F(CanvasTest, HugeShapesDrawTheirVisiblePart) {
  Make(4, 3);
  // The outline runs far outside the 4 x 3 surface, so just the red inside is seen.
  c->Ellipse(-1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(Pixels(), Rows(3, "rrrr"));
  // With a clear brush the round rectangle can add nothing but its outline, so the red left by the
  // ellipse shows whether a pixel was touched.
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->RoundRect(0, 0, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
  EXPECT_EQ(c->Pixel(0, 0), clRed);  // the round corner's far end is off the surface
}

TEST_F(CanvasTest, RectangleOutlinesFirstAndLastColumnAndRowAndFillsInside) {
  // clang-format off
  const Rows expected = {"........",
                         ".XXXXX..",
                         ".XrrrX..",
                         ".XrrrX..",
                         ".XXXXX..",
                         "........"};
  // clang-format on
  Make(8, 6);
  // Right and bottom are exclusive: the outline runs through columns 1 to 5 and rows 1 to 4.
  c->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Pixels(), expected);
  Make(8, 6);
  c->Rectangle(6, 5, 1, 1);  // corners in the other order
  EXPECT_EQ(Pixels(), expected);
}

TEST_F(CanvasTest, ClearBrushKeepsTheInsideAndClearPenFillsOnePixelShort) {
  Make(8, 6);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Pixels(),
            (Rows{"........", ".XXXXX..", ".X...X..", ".X...X..", ".XXXXX..", "........"}));
  // A second Make also brings back the solid red brush, so this half tests the clear pen alone.
  Make(8, 6);
  c->Pen()->SetStyle(TPenStyle::psClear);
  // Without a pen the fill covers columns 1 to 4 and rows 1 to 3: the column and row where the
  // right and bottom outline would have been stay white, and the left and top ones are filled.
  c->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Pixels(),
            (Rows{"........", ".rrrr...", ".rrrr...", ".rrrr...", "........", "........"}));
}

TEST_F(CanvasTest, FillRectExcludesRightAndBottomAndIgnoresThePen) {
  Make(6, 4);
  // Of columns and rows -3 to 1, the surface shows 0 and 1. A black pixel in the result would mean
  // that the pen had been used.
  c->FillRect({-3, -3, 2, 2});
  c->FillRect({4, 1, 4, 3});  // empty
  c->FillRect({5, 3, 3, 1});  // inverted: empty
  EXPECT_EQ(Pixels(), (Rows{"rr....", "rr....", "......", "......"}));
}

TEST_F(CanvasTest, InvertingPenTwiceRestoresAndInvertsEachOutlinePixelOnce) {
  Make(6, 5);
  // Inverting white gives black, so the outline shows as 'X'. A corner painted by two sides would
  // be inverted twice and show as '.', which is how the picture proves that each pixel is touched
  // once.
  c->Pen()->SetMode(TPenMode::pmNot);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Rectangle(0, 0, 6, 5);
  EXPECT_EQ(Pixels(), (Rows{"XXXXXX", "X....X", "X....X", "X....X", "XXXXXX"}));
  c->Rectangle(0, 0, 6, 5);
  EXPECT_EQ(Pixels(), Rows(5, "......"));
}

TEST_F(CanvasTest, RoundRectCutsThreePixelsAtEachCornerForASixPixelEllipse) {
  Make(10, 8);
  // The first row loses two pixels at each end and the second row one, which makes the three cut
  // pixels per corner; the outline then passes through (1, 1).
  c->RoundRect(0, 0, 10, 8, 6, 6);
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{"..XXXXXX..",
                            ".XrrrrrrX.",
                            "XrrrrrrrrX",
                            "XrrrrrrrrX",
                            "XrrrrrrrrX",
                            "XrrrrrrrrX",
                            ".XrrrrrrX.",
                            "..XXXXXX.."}));
  // clang-format on
}

TEST_F(CanvasTest, RoundRectWithoutPenFillsTheSameShapeOnePixelSmaller) {
  Make(11, 9);
  c->Pen()->SetStyle(TPenStyle::psClear);
  // The 11 x 9 box without a pen fills what a 10 x 8 box with a pen covers, with the same three
  // pixels cut from each corner, and leaves the last column and row white.
  c->RoundRect(0, 0, 11, 9, 6, 6);
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{"..rrrrrr...",
                            ".rrrrrrrr..",
                            "rrrrrrrrrr.",
                            "rrrrrrrrrr.",
                            "rrrrrrrrrr.",
                            "rrrrrrrrrr.",
                            ".rrrrrrrr..",
                            "..rrrrrr...",
                            "..........."}));
  // clang-format on
}

TEST_F(CanvasTest, RoundRectOfAFaceLeavesItsCornersUntouched) {
  // The face painter's outline: a 100 x 23 face with a clear brush over a blue face.
  bmp = Filled(100, 23, clBlue);
  // The bitmap was replaced without Make because the background must be blue, so the pointer has
  // to be fetched again here.
  c = bmp->Canvas();
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Pen()->SetColor(clBlack);
  c->RoundRect(0, 0, 100, 23, 6, 6);
  const TPoint untouched[] = {{0, 0}, {1, 0}, {0, 1}};
  const TPoint outline[] = {{2, 0}, {1, 1}, {0, 2}, {50, 0}, {0, 11}};
  for (int mx : {0, 1})
    for (int my : {0, 1}) {
      // Mirrors a point of the top left corner into the corner chosen by mx and my, on columns 0
      // to 99 and rows 0 to 22: (2, 0) becomes (97, 22) when both are set. One list of points thus
      // checks all four corners.
      auto at = [&](TPoint p) { return TPoint{mx ? 99 - p.X : p.X, my ? 22 - p.Y : p.Y}; };
      for (TPoint p : untouched)
        EXPECT_EQ(c->Pixel(at(p).X, at(p).Y), clBlue) << at(p).X << "," << at(p).Y;
      for (TPoint p : outline)
        EXPECT_EQ(c->Pixel(at(p).X, at(p).Y), clBlack) << at(p).X << "," << at(p).Y;
    }
  EXPECT_EQ(c->Pixel(1, 2), clBlue);  // inside stays
}

TEST_F(CanvasTest, EllipseOutlineIsClosedAndOnePixelWide) {
  Make(6, 6);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Ellipse(0, 0, 6, 6);
  EXPECT_EQ(Pixels(), (Rows{"..XX..", ".X..X.", "X....X", "X....X", ".X..X.", "..XX.."}));
}

TEST_F(CanvasTest, AxisAlignedPolygonCoversWhatTheRectangleCovers) {
  Make(8, 6);
  // Polygon corners are pixels that get painted, while a rectangle's right and bottom are
  // exclusive. The corner (5, 4) therefore matches the rectangle that ends at 6, 5.
  const TPoint box[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
  c->Polygon(box);
  auto polygon = Pixels();
  Make(8, 6);
  c->Rectangle(1, 1, 6, 5);
  EXPECT_EQ(polygon, Pixels());
}

TEST_F(CanvasTest, PolylineLeavesOutItsLastPoint) {
  Make(5, 3);
  // The corner (4, 0) is painted because the second segment starts there; each segment leaves out
  // its own end.
  const TPoint path[] = {{0, 0}, {4, 0}, {4, 2}};
  c->Polyline(path);
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{"XXXXX", "....X", "....."}));  // (4, 2) stays white
}

TEST_F(CanvasTest, FocusRectangleInvertsEveryOtherFramePixelAndTwiceRestores) {
  // The dots are the frame pixels whose x + y is even: (1, 1) and (3, 1) in the top row, (1, 3)
  // and (7, 3) at the sides.
  Make(9, 7);
  // clang-format on
  c->DrawFocusRect({1, 1, 8, 6});
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{".........",
                            ".X.X.X.X.",
                            ".........",
                            ".X.....X.",
                            ".........",
                            ".X.X.X.X.",
                            "........."}));
  // clang-format on
  c->DrawFocusRect({1, 1, 8, 6});
  EXPECT_EQ(Pixels(), Rows(7, "........."));
}

// ---------------------------------------------------------------------------------------------

TEST_F(CanvasTest, ClippingFollowsTheRegionAndTheOrigin) {
  Make(12, 10);
  // The origin and the clip rectangles are in surface pixels, while drawing and ClipRect use
  // canvas coordinates. The rectangles span {3, 2, 11, 9} together, and taking off the origin (3,
  // 2) gives {0, 0, 8, 7}. That box also holds pixels in neither rectangle, which must stay white.
  TOffsetCanvas oc(*bmp, {3, 2}, {{3, 2, 8, 6}, {9, 7, 11, 9}});
  EXPECT_EQ(oc.ClipRect(), (TRect{0, 0, 8, 7}));
  oc.Brush()->SetColor(clRed);
  oc.FillRect({-100, -100, 100, 100});
  // In canvas coordinates: surface columns 4 and 5 of rows 3 and 4, where the blue fill ends up.
  oc.IntersectClipRect({1, 1, 3, 3});
  EXPECT_EQ(oc.ClipRect(), (TRect{1, 1, 3, 3}));
  oc.Brush()->SetColor(clBlue);
  oc.FillRect({-100, -100, 100, 100});
  // Brings back both original rectangles; otherwise the pixel at (0, 0) would still be clipped and
  // the line below would be cut short.
  oc.ResetClip();
  EXPECT_EQ(oc.Pixel(0, 0), clRed);
  // This is surface pixel (2, 2), which exists on the bitmap, so the answer comes from the clip
  // and not from the bitmap's edge.
  EXPECT_EQ(oc.Pixel(-1, 0), clNone);  // outside the clip
  // Canvas row 3 is surface row 5, which crosses the first rectangle alone, so the line shows in
  // columns 3 to 7.
  oc.MoveTo(0, 3);
  oc.LineTo(9, 3);
  // clang-format off
  EXPECT_EQ(Pixels(), (Rows{"............",
                            "............",
                            "...rrrrr....",
                            "...rbbrr....",
                            "...rbbrr....",
                            "...XXXXX....",
                            "............",
                            ".........rr.",
                            ".........rr.",
                            "............"}));
  // clang-format on
}

TEST_F(CanvasTest, SetPixelAndPixelAreClippedToTheSurface) {
  Make(3, 2);
  c->SetPixel(2, 1, clRed);
  // Column 3 is one past the right edge: the write must be dropped, not wrapped into another row,
  // and reading it back gives clNone.
  c->SetPixel(3, 1, clRed);
  c->SetPixel(-1, 0, clRed);
  EXPECT_EQ(c->Pixel(2, 1), clRed);
  EXPECT_EQ(c->Pixel(3, 1), clNone);
  EXPECT_EQ(Pixels(), (Rows{"...", "..r"}));
  EXPECT_EQ(GetDeviceCaps(c, BITSPIXEL), 32);
}

// ---------------------------------------------------------------------------------------------
constexpr TColor kNearFuchsia = RGB(255, 0, 254);

// The near-key colour differs from the key by one step of blue, so a comparison that is not exact
// would drop it too.
std::unique_ptr<TBitmap> KeyedSource() {
  // Top row: key, near-key, red; bottom row: red, key, blue. The lower-left pixel is red.
  auto src = std::make_unique<TBitmap>(3, 2);
  const TColor colors[2][3] = {{clFuchsia, kNearFuchsia, clRed}, {clRed, clFuchsia, clBlue}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) src->Canvas()->SetPixel(x, y, colors[y][x]);
  return src;
}

TEST_F(CanvasTest, KeyedDrawSkipsExactlyTheTransparentColour) {
  const canvasmaps::Legend legend = {
      {clWhite, '.'}, {clFuchsia, 'f'}, {kNearFuchsia, 'n'}, {clRed, 'r'}, {clBlue, 'b'}};
  auto src = KeyedSource();
  Make(5, 3);
  // Transparency is still off, so the key colour is copied like the others.
  c->Draw(1, 1, src.get());
  EXPECT_EQ(Map(*bmp, legend), (Rows{".....", ".fnr.", ".rfb."}));
  src->SetTransparent(true);
  src->SetTransparentColor(clFuchsia);
  Make(5, 3);
  c->Draw(1, 1, src.get());
  EXPECT_EQ(Map(*bmp, legend), (Rows{".....", "..nr.", ".r.b."}));
  src->SetTransparentMode(TTransparentMode::tmAuto);  // the lower-left red drops out instead
  Make(5, 3);
  // Column -1 cuts off the source's first column. Of the rest, the red at the top right is now the
  // transparent colour, and the former key is drawn as 'f'.
  c->Draw(-1, 0, src.get());
  EXPECT_EQ(Map(*bmp, legend), (Rows{"n....", "fb...", "....."}));
}

TEST_F(CanvasTest, StretchDrawScalesByNearestPixelAndKeeps) {
  const canvasmaps::Legend legend = {
      {clWhite, '.'}, {clFuchsia, 'f'}, {kNearFuchsia, 'n'}, {clRed, 'r'}, {clBlue, 'b'}};
  auto src = KeyedSource();
  Make(7, 4);
  // Three by two pixels become six by four, so each source pixel turns into a 2 x 2 block.
  c->StretchDraw({0, 0, 6, 4}, src.get());
  EXPECT_EQ(Map(*bmp, legend), (Rows{"ffnnrr.", "ffnnrr.", "rrffbb.", "rrffbb."}));
  src->SetTransparent(true);
  src->SetTransparentColor(clFuchsia);
  Make(7, 4);
  c->StretchDraw({1, 0, 7, 4}, src.get());
  EXPECT_EQ(Map(*bmp, legend), (Rows{"...nnrr", "...nnrr", ".rr..bb", ".rr..bb"}));
}

TEST_F(CanvasTest, CopyRectWithinOneCanvasCopiesTheAreaAsItWas) {
  Make(6, 1);
  const TColor colors[] = {clRed, clBlue, clBlack, clWhite, clRed, clBlue};
  for (int x = 0; x < 6; ++x) c->SetPixel(x, 0, colors[x]);
  // Source and target overlap by three pixels. Copying from left to right in place would read
  // pixels already overwritten and spread the first red over the whole target.
  c->CopyRect({1, 0, 5, 1}, c, {0, 0, 4, 1});
  EXPECT_EQ(Pixels(), (Rows{"rrbX.b"}));
}

// ---------------------------------------------------------------------------------------------
TEST_F(CanvasTest, TextGoesThroughTheFontEngineInTheFontColour) {
  Make(80, 20);
  c->Font()->SetColor(clBlue);
  // Resolved from the canvas font's own name, height and style, so both sides measure with the
  // same face.
  const text::Face& face =
      text::Resolve({c->Font()->Name(), c->Font()->Height(), c->Font()->Style()});
  EXPECT_EQ(c->TextWidth("Hello"), text::TextWidth(face, "Hello"));
  EXPECT_EQ(c->TextExtent("Hello"), (TSize{c->TextWidth("Hello"), text::LineHeight(face)}));
  // A clear brush leaves the cell's background white, so every changed pixel is ink.
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->TextOut(2, 1, "Hello");
  EXPECT_EQ(c->PenPos(), (TPoint{2 + c->TextWidth("Hello"), 1}));
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) {
      const TColor p = c->Pixel(x, y);
      if (p == clBlue) ++ink;
      const bool inCell =
          x >= 2 && x < 2 + c->TextWidth("Hello") && y >= 1 && y < 1 + c->TextHeight("H");
      if (!inCell)
        EXPECT_EQ(p, clWhite) << x << "," << y;
      else
        EXPECT_TRUE(p == clWhite || p == clBlue) << x << "," << y;
    }
  // Without this, a TextOut that drew nothing would pass the pixel loop.
  EXPECT_GT(ink, 10);
}

TEST_F(CanvasTest, OpaqueTextOutFillsItsCellAndDrawTextMeasuresWithoutDrawing) {
  Make(60, 20);
  c->Brush()->SetColor(clRed);
  c->TextOut(0, 0, "Hi");
  // The cell's last pixel is at the bottom right, and the column after it must stay white.
  EXPECT_EQ(c->Pixel(c->TextWidth("Hi") - 1, c->TextHeight("Hi") - 1), clRed);
  EXPECT_EQ(c->Pixel(c->TextWidth("Hi"), 0), clWhite);
  Make(60, 20);
  // The height of 0 is replaced by the measured one. Width 60 is the limit for wrapping, and the
  // text is expected to fit on one line.
  TRect r{0, 0, 60, 0};
  const int h = c->DrawText("Hi there", r, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(h, c->TextHeight("H"));
  EXPECT_EQ(r, (TRect{0, 0, c->TextWidth("Hi there"), h}));
  EXPECT_EQ(Pixels(), Rows(20, std::string(60, '.')));
}

}  // namespace
