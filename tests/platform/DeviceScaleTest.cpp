// Drawing at a device's resolution: the mapping of logical pixels, the canvas at a scale (lines,
// text, glyphs), and whole windows whose frames are drawn at a scale.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "CanvasMaps.h"
#include "ControlsFixture.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace {

constexpr double kScales[] = {0.5, 1.25, 1.5, 1.75, 2, 2.5, 3, 1.3};

// Every device pixel lies in the mapped span of exactly one logical pixel, the one ToLogical
// names: hit tests in logical pixels find what is drawn under a device pixel.
TEST(DeviceScaleTest, ToLogicalNamesTheOneLogicalPixelWhoseSpanHoldsTheDevicePixel) {
  for (double factor : kScales) {
    const TDeviceScale s{factor};
    for (int d = -40; d < 400; ++d) {
      const int v = s.ToLogical(d);
      EXPECT_LE(s.ToDevice(v), d) << factor << " at " << d;
      EXPECT_GT(s.ToDevice(v + 1), d) << factor << " at " << d;
    }
  }
}

TEST(DeviceScaleTest, LinesAreWholeDevicePixelsAndMeasuresRoundUp) {
  const struct {
    double Factor;
    int Line;
  } lines[] = {{1, 1}, {1.25, 1}, {1.5, 2}, {1.75, 2}, {2, 2}, {2.5, 3}, {3, 3}, {0.5, 1}};
  for (const auto& c : lines) EXPECT_EQ(TDeviceScale{c.Factor}.LineWidth(), c.Line) << c.Factor;
  EXPECT_EQ(TDeviceScale{1.5}.MeasureToLogical(30), 20);
  EXPECT_EQ(TDeviceScale{1.5}.MeasureToLogical(31), 21);
  EXPECT_EQ(TDeviceScale{1.25}.MeasureToLogical(25), 20);
  EXPECT_EQ(TDeviceScale{2}.DeviceLength(632), 1264);
  EXPECT_EQ(TDeviceScale{1.5}.DeviceLength(423), 635);  // 634.5, rounded
}

TEST(DeviceScaleTest, ScaleForDpiTakesTheNearestQuarterAndRefusesWhatNoScreenHas) {
  const struct {
    double Dpi;
    double Scale;
  } cases[] = {{96, 1},  {120, 1.25}, {144, 1.5},  {168, 1.75}, {192, 2},      {240, 2.5},
               {288, 3}, {48, 0.5},   {960, 10},   {47.9, 0},   {960.5, 0},    {1e30, 0},
               {-96, 0}, {0, 0},      {108, 1.25}, {107.9, 1},  {1.0 / 0.0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.Dpi), c.Scale) << c.Dpi;
  EXPECT_EQ(ScaleForDpi(std::nan("")), 0);
  EXPECT_EQ(ParseScale("1.5"), 1.5);
  EXPECT_EQ(ParseScale("2"), 2);
  for (const char* bad : {"", "0", "0.4", "11", "1.5x", "inf", "nan", "-2"})
    EXPECT_EQ(ParseScale(bad), 0) << bad;
}

// ---------------------------------------------------------------------------------------------
// The canvas at a scale, on a bitmap of device pixels.

const canvasmaps::Legend kLegend = {
    {clWhite, '.'}, {clBlack, 'X'}, {clRed, 'r'}, {clBlue, 'b'}, {clLime, 'g'}};

struct ScaledCanvas {
  TBitmap Device;
  TOffsetCanvas Canvas;
  ScaledCanvas(double scale, TRect extent)
      : Device(TDeviceScale{scale}.DeviceLength(extent.Right),
               TDeviceScale{scale}.DeviceLength(extent.Bottom), clWhite),
        Canvas(Device, TDeviceScale{scale}, extent) {}
  std::vector<std::string> Map() { return canvasmaps::Map(Device, kLegend); }
};

// Rectangles that share an edge share the device edge: at 1.5 a row of one-pixel-apart fills
// covers every device pixel once, some logical pixels two device pixels wide and some one.
TEST(ScaledCanvasTest, NeighbouringRectanglesMeetWithoutSeamsOrOverlaps) {
  ScaledCanvas s(1.5, {0, 0, 6, 2});
  const TColor colours[] = {clRed, clBlue, clLime};
  for (int i = 0; i < 3; ++i) {
    s.Canvas.Brush()->SetColor(colours[i]);
    s.Canvas.FillRect({2 * i, 0, 2 * i + 2, 2});
  }
  EXPECT_EQ(s.Map(), (std::vector<std::string>{"rrrbbbggg", "rrrbbbggg", "rrrbbbggg"}));
}

// A bevel's lines are LineWidth device pixels and keep to their side of the control: the top
// and left ones against the top-left edge, the bottom and right ones against the far edge,
// whether the far edge's logical pixel maps to one device pixel or two.
TEST(ScaledCanvasTest, OnePixelLinesAreWholeDevicePixelsAgainstTheirEdge) {
  ScaledCanvas s(1.5, {0, 0, 5, 5});  // 5 logical pixels: device 0 2 3 5 6 8
  TCanvas& c = s.Canvas;
  c.Pen()->SetColor(clBlack);
  c.MoveTo(0, 4);
  c.LineTo(0, 0);
  c.LineTo(4, 0);
  c.Pen()->SetColor(clBlue);
  c.LineTo(4, 4);
  c.LineTo(-1, 4);
  EXPECT_EQ(s.Map(), (std::vector<std::string>{
                         "XXXXXXbb",
                         "XXXXXXbb",
                         "XX....bb",
                         "XX....bb",
                         "XX....bb",
                         "XX....bb",
                         "bbbbbbbb",
                         "bbbbbbbb",
                     }));
  // The same frame as one-pixel fills, as 3-D edges draw it.
  ScaledCanvas f(1.5, {0, 0, 5, 5});
  f.Canvas.Brush()->SetColor(clBlack);
  f.Canvas.FillRect({0, 0, 4, 1});
  f.Canvas.FillRect({0, 0, 1, 4});
  f.Canvas.Brush()->SetColor(clBlue);
  f.Canvas.FillRect({4, 0, 5, 5});
  f.Canvas.FillRect({0, 4, 5, 5});
  EXPECT_EQ(f.Map(), s.Map());
}

TEST(ScaledCanvasTest, FrameRectAndRectangleOutlinesAreLineWidthInsideTheMappedRectangle) {
  ScaledCanvas s(2, {0, 0, 4, 3});
  s.Canvas.Brush()->SetColor(clRed);
  s.Canvas.FrameRect({0, 0, 4, 3});
  EXPECT_EQ(s.Map(), (std::vector<std::string>{"rrrrrrrr", "rrrrrrrr", "rr....rr", "rr....rr",
                                               "rrrrrrrr", "rrrrrrrr"}));
  ScaledCanvas r(2.5, {0, 0, 4, 3});
  r.Canvas.Pen()->SetColor(clBlack);
  r.Canvas.Brush()->SetColor(clRed);
  r.Canvas.Rectangle(0, 0, 4, 3);
  EXPECT_EQ(r.Map(),
            (std::vector<std::string>{"XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXrrrrXXX",
                                      "XXXrrrrXXX", "XXXXXXXXXX", "XXXXXXXXXX", "XXXXXXXXXX"}));
}

// Curved and slanted shapes have the outlines lines have: a rounded rectangle that rounds
// nothing and a polygon through a rectangle's corners draw exactly that rectangle's outline
// (the rounded one its fill too),
// LineWidth device pixels wide; an ellipse's outline is as wide at its sides; and with no pen
// each is one logical pixel short on the right and at the bottom, as a rectangle's fill.
TEST(ScaledCanvasTest, ShapesAreOutlinedLineWidthAndFilledLikeRectangles) {
  const TRect box{0, 0, 10, 7};
  auto draw = [&](double scale, auto shape, bool pen = true, bool brush = true) {
    ScaledCanvas s(scale, box);
    s.Canvas.Pen()->SetColor(clBlack);
    s.Canvas.Pen()->SetStyle(pen ? TPenStyle::psSolid : TPenStyle::psClear);
    s.Canvas.Brush()->SetColor(clRed);
    if (!brush) s.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    shape(s.Canvas);
    return s.Map();
  };
  for (double scale : {1.25, 1.5, 1.75, 2.0, 3.0}) {
    SCOPED_TRACE(scale);
    const auto rectangle = draw(scale, [&](TCanvas& c) { c.Rectangle(box); });
    EXPECT_EQ(draw(scale, [&](TCanvas& c) { c.RoundRect(0, 0, 10, 7, 0, 0); }), rectangle);
    const TPoint corners[] = {{0, 0}, {9, 0}, {9, 6}, {0, 6}};
    EXPECT_EQ(draw(
                  scale, [&](TCanvas& c) { c.Polygon(corners); }, true, false),
              draw(
                  scale, [&](TCanvas& c) { c.Rectangle(box); }, true, false));
    const auto fill = draw(scale, [&](TCanvas& c) { c.FillRect({0, 0, 9, 6}); });
    EXPECT_EQ(draw(
                  scale, [&](TCanvas& c) { c.RoundRect(0, 0, 10, 7, 0, 0); }, false),
              fill);
    EXPECT_EQ(draw(
                  scale, [&](TCanvas& c) { c.Rectangle(box); }, false),
              fill);
    // The ellipse's widest row: pen, fill, pen; LineWidth of pen on either side.
    const auto ellipse = draw(scale, [&](TCanvas& c) { c.Ellipse(0, 0, 10, 7); });
    const std::string& middle = ellipse[ellipse.size() / 2];
    const std::size_t left = middle.find('X'), right = middle.rfind('X');
    const int w = TDeviceScale{scale}.LineWidth();
    EXPECT_EQ(middle.find_first_not_of('X', left) - left, std::size_t(w)) << middle;
    EXPECT_EQ(right - middle.find_last_not_of('X', right), std::size_t(w)) << middle;
  }
}

// What is drawn over a mapped rectangle lands on its edges at every scale: a fill's outline
// a pixel outside the face (as the face painter fills its background) never reaches into it,
// a ring just inside a frame meets the frame on all four sides, LineWidth each, with nothing
// of the face left between them, and one-pixel rows filled one under the other (a gradient)
// leave no device row unfilled.
TEST(ScaledCanvasTest, OverlaysLandOnTheMappedEdges) {
  for (double scale : {1.25, 1.5, 1.75, 2.5}) {
    SCOPED_TRACE(scale);
    const TRect face{0, 0, 9, 7};
    const TDeviceScale k{scale};
    {
      ScaledCanvas s(scale, face);
      s.Canvas.Pen()->SetColor(clBlack);
      s.Canvas.Brush()->SetColor(clRed);
      s.Canvas.Rectangle(-1, -1, face.Right + 1, face.Bottom + 1);
      for (const std::string& row : s.Map())
        EXPECT_EQ(row.find_first_not_of('r'), std::string::npos) << row;
    }
    {
      // As the face painter draws: what lies inside first, then the frame and its ring.
      ScaledCanvas s(scale, face);
      s.Canvas.Brush()->SetColor(clLime);
      s.Canvas.FillRect({2, 2, face.Right - 2, face.Bottom - 2});
      s.Canvas.Pen()->SetColor(clBlack);
      s.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
      s.Canvas.Rectangle(face);
      s.Canvas.Pen()->SetColor(clBlue);
      s.Canvas.Rectangle(1, 1, face.Right - 1, face.Bottom - 1);
      // Across the middle, each way: the frame's LineWidth, the ring's LineWidth or more (a
      // logical pixel may map to more), then the inside to the ring and frame on the far side.
      const std::regex ringed(
          "X{" + std::to_string(k.LineWidth()) + "}b{" + std::to_string(k.LineWidth()) + ",}g+b{" +
          std::to_string(k.LineWidth()) + ",}X{" + std::to_string(k.LineWidth()) + "}");
      const auto map = s.Map();
      const std::string& across = map[map.size() / 2];
      std::string down;
      for (const std::string& row : map) down += row[row.size() / 2];
      EXPECT_TRUE(std::regex_match(across, ringed)) << across;
      EXPECT_TRUE(std::regex_match(down, ringed)) << down;
    }
    {
      ScaledCanvas s(scale, {0, 0, 4, 12});
      for (int y = 0; y < 12; ++y) {
        s.Canvas.Brush()->SetColor(y % 2 ? clRed : clBlue);
        s.Canvas.FillRect({0, y, 4, y + 1});
      }
      for (const std::string& row : s.Map()) EXPECT_EQ(row.find('.'), std::string::npos);
    }
  }
}

// A focus rectangle's dots are logical pixels: at a whole scale the picture at 1 with each
// pixel a block, at a fraction each dot covering its logical pixel's span along the edge.
TEST(ScaledCanvasTest, FocusDotsAreOneALogicalPixel) {
  const TRect r{1, 1, 12, 9};
  TBitmap one(14, 10, clWhite);
  one.Canvas()->DrawFocusRect(r);
  for (double scale : {2.0, 3.0}) {
    ScaledCanvas s(scale, {0, 0, 14, 10});
    s.Canvas.DrawFocusRect(r);
    for (int y = 0; y < s.Device.Height(); ++y)
      for (int x = 0; x < s.Device.Width(); ++x)
        ASSERT_EQ(s.Device.ScanLine(y)[x] & 0xFFFFFF,
                  one.ScanLine(int(y / scale))[int(x / scale)] & 0xFFFFFF)
            << scale << " at " << x << "," << y;
  }
  for (double scale : {1.25, 1.75}) {
    SCOPED_TRACE(scale);
    const TDeviceScale k{scale};
    ScaledCanvas s(scale, {0, 0, 14, 10});
    s.Canvas.DrawFocusRect(r);
    const int top = k.ToDevice(r.Top);
    for (int x = k.ToDevice(r.Left); x < k.ToDevice(r.Right); ++x) {
      const bool dot = (k.ToLogical(x) + r.Top) % 2 == 0;
      EXPECT_EQ((s.Device.ScanLine(top)[x] & 0xFFFFFF) == 0, dot) << x;
    }
    s.Canvas.DrawFocusRect(r);  // a second call takes every dot away again
    for (const std::string& row : s.Map()) EXPECT_EQ(row.find_first_not_of('.'), std::string::npos);
  }
}

// Text is set with the font at the device size, not blown up: the ink at a scale is the ink of
// the font resolved at that pixel size (MS Sans Serif's 16-pixel strike for -11 at 1.5), and
// measures are the device measures divided by the scale, rounded up. Where no strike is near
// (22 pixels at 2, 19 at 1.75) the outline fallback stands in, at the largest size whose text
// takes no more room than the bitmap face's at the scale: DejaVu Sans at 22 is wider.
TEST(ScaledCanvasTest, TextInkIsTheFontAtTheDevicePixelSize) {
  const struct {
    double Scale;
    const char* DeviceFamily;
    int DeviceHeight;  // 0: the fallback at a size of its own, below the device size
  } cases[] = {{1.5, "MS Sans Serif", -17},
               {2, "DejaVu Sans", 0},
               {1.25, "MS Sans Serif", -14},
               {1.75, "DejaVu Sans", 0}};
  const std::string sentence = "You wanted it, you get it! Now both buttons know how to wrap";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Scale);
    ScaledCanvas s(c.Scale, {0, 0, 60, 20});
    s.Canvas.Brush()->SetStyle(TBrushStyle::bsClear);
    s.Canvas.Font()->SetColor(clBlack);
    s.Canvas.TextOut(4, 2, "Hagfish");
    const TDeviceScale scale{c.Scale};
    TBitmap reference(s.Device.Width(), s.Device.Height(), clWhite);
    TCanvas* r = reference.Canvas();
    r->Brush()->SetStyle(TBrushStyle::bsClear);
    r->Font()->SetName(c.DeviceFamily);
    r->Font()->SetColor(clBlack);
    auto drawnAt = [&](int height) {
      r->Brush()->SetColor(clWhite);
      r->FillRect(reference.Surface().Bounds());
      r->Font()->SetHeight(height);
      r->TextOut(scale.ToDevice(4), scale.ToDevice(2), "Hagfish");
      return canvasmaps::Map(s.Device, kLegend) == canvasmaps::Map(reference, kLegend);
    };
    const int full = -scale.ToDevice(11);
    int height = c.DeviceHeight;
    if (height == 0)
      for (int h = full + 1; h < -5 && height == 0; ++h)
        if (drawnAt(h)) height = h;
    ASSERT_NE(height, 0) << "the ink is the fallback's at no size below " << -full;
    EXPECT_TRUE(drawnAt(height)) << "at " << height;
    EXPECT_EQ(s.Canvas.TextWidth("Hagfish"), scale.MeasureToLogical(r->TextWidth("Hagfish")));
    EXPECT_EQ(s.Canvas.TextHeight("H"), scale.MeasureToLogical(r->TextHeight("H")));
    // Text takes about the room it takes at 1: a sentence is at most a few pixels wider and
    // the line no taller, so a layout made at 1 keeps its lines.
    TBitmap one(10, 10);
    one.Canvas()->Font()->Assign(s.Canvas.Font());
    EXPECT_LE(s.Canvas.TextWidth(sentence), one.Canvas()->TextWidth(sentence) + 4);
    EXPECT_LE(s.Canvas.TextHeight("H"), one.Canvas()->TextHeight("H") + 1);
    // What DrawText measures it draws inside: no ink outside the rectangle it gave.
    TRect box{10, 3, 10, 3};
    s.Canvas.DrawText("Wide words", box, DT_CALCRECT | DT_SINGLELINE);
    ScaledCanvas t(c.Scale, {0, 0, 60, 20});
    t.Canvas.Font()->SetColor(clBlack);
    t.Canvas.DrawText("Wide words", box, DT_NOCLIP | DT_SINGLELINE);
    const TRect inside = scale.ToDevice(box);
    int outside = 0;
    for (int y = 0; y < t.Device.Height(); ++y)
      for (int x = 0; x < t.Device.Width(); ++x)
        if (!inside.Contains({x, y}) && t.Device.ScanLine(y)[x] != 0xFFFFFF) ++outside;
    EXPECT_EQ(outside, 0);
  }
}

// A keyed glyph at a fractional scale: where the key drops out is decided by the nearest
// source pixel, so the shape keeps its hard edge and no blend ever brings in the key colour;
// at a whole scale every pixel becomes a block.
TEST(ScaledCanvasTest, KeyedGlyphsKeepTheirEdgesAndNeverShowTheKey) {
  TBitmap glyph(4, 4, clFuchsia);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect({1, 0, 3, 4});
  glyph.Canvas()->SetPixel(1, 1, clBlue);
  for (double scale : {1.5, 1.25, 2.0}) {
    SCOPED_TRACE(scale);
    ScaledCanvas s(scale, {0, 0, 4, 4});
    s.Canvas.DrawPart(0, 0, &glyph, {0, 0, 4, 4}, clFuchsia);
    const TDeviceScale k{scale};
    for (int y = 0; y < s.Device.Height(); ++y)
      for (int x = 0; x < s.Device.Width(); ++x) {
        const int lx = k.ToLogical(x);
        const bool keyed = lx == 0 || lx == 3;
        const TPixel p = s.Device.ScanLine(y)[x] & 0xFFFFFF;
        EXPECT_EQ(p == 0xFFFFFF, keyed) << x << "," << y;
        EXPECT_NE(p, PixelFromRGB(ColorToRGB(clFuchsia))) << x << "," << y;
      }
  }
  ScaledCanvas whole(2, {0, 0, 4, 4});
  whole.Canvas.DrawPart(0, 0, &glyph, {0, 0, 4, 4}, clFuchsia);
  EXPECT_EQ(whole.Map(),
            (std::vector<std::string>{"..rrrr..", "..rrrr..", "..bbrr..", "..bbrr..", "..rrrr..",
                                      "..rrrr..", "..rrrr..", "..rrrr.."}));
}

// A picture without a key at a fraction: colours blend where two source pixels meet and stay
// exact away from the edge between them.
TEST(ScaledCanvasTest, PicturesAtAFractionBlendTheirColoursAtEdgesOnly) {
  TBitmap picture(6, 2, clRed);
  picture.Canvas()->Brush()->SetColor(clBlue);
  picture.Canvas()->FillRect({3, 0, 6, 2});
  ScaledCanvas s(1.5, {0, 0, 6, 2});
  s.Canvas.Draw(0, 0, &picture);
  const TPixel red = PixelFromRGB(ColorToRGB(clRed)), blue = PixelFromRGB(ColorToRGB(clBlue));
  std::vector<TPixel> row(s.Device.ScanLine(1), s.Device.ScanLine(1) + s.Device.Width());
  for (TPixel& p : row) p &= 0xFFFFFF;
  ASSERT_EQ(row.size(), 9u);
  EXPECT_EQ(row[0], red);
  EXPECT_EQ(row[1], red);
  EXPECT_EQ(row[8], blue);
  EXPECT_EQ(row[7], blue);
  int blends = 0;
  for (TPixel p : row) blends += p != red && p != blue;
  EXPECT_GE(blends, 1);
  EXPECT_LE(blends, 2);
}

// ---------------------------------------------------------------------------------------------
// Whole windows at a scale: the frame is in device pixels, controls side by side leave no
// seams and overlap nowhere, and a device pixel hits the control drawn on it.

struct ScaledWindowTest : fixture::WindowTest {
  void TearDown() override {
    d.SetScale(1);
    d.RunUntilIdle();
    fixture::WindowTest::TearDown();
  }
};

// A change of the desktop's scale reaches every window, not only the one scripted input goes to.
TEST_F(ScaledWindowTest, EveryWindowTakesTheNewScale) {
  TForm other(nullptr);
  other.SetBounds(0, 0, 50, 30);
  other.Show();
  d.SetScale(2);
  d.RunUntilIdle();
  for (TForm* f : {form, &other}) {
    d.SetReference(f);
    EXPECT_EQ(d.Frame().Width(), 2 * f->ClientWidth()) << f->Name();
  }
  d.SetReference(form);
}

TEST_F(ScaledWindowTest, NeighboursLeaveNoSeamsAndHitsLandOnTheControlDrawnThere) {
  // Graphic controls and windows of odd widths side by side, each in a colour of its own.
  std::vector<TControl*> row;
  std::vector<TColor> colours;
  int x = 3;
  for (int i = 0; i < 12; ++i) {
    const int w = 3 + i % 5;
    const TColor colour = MakeColor(0x102030 + 0x0B0000 * i);
    // The name is appended to, not prefixed: GCC 12 warns falsely of an overlap in "B" + string.
    std::string name = i % 2 ? "B" : "F";
    name += std::to_string(i);
    TControl* c =
        i % 2
            ? static_cast<TControl*>(fixture::Make<fixture::TBox>(form, name, Bounds(x, 10, w, 7)))
            : fixture::Make<fixture::TFill>(form, name, Bounds(x, 10, w, 7));
    if (auto* b = dynamic_cast<fixture::TBox*>(c)) b->SetPaintColor(colour);
    c->SetColor(colour);
    row.push_back(c);
    colours.push_back(colour);
    x += w;
  }
  for (double scale : {1.25, 1.75, 1.5}) {
    SCOPED_TRACE(scale);
    d.SetScale(scale);
    d.RunUntilIdle();
    const TDeviceScale s{scale};
    ASSERT_EQ(d.Frame().Width(), s.DeviceLength(form->Width()));
    const int y = s.ToDevice(13);
    for (int dx = s.ToDevice(3); dx < s.ToDevice(x); ++dx) {
      const TColor seen = d.ColorAt(dx, y);
      const TControl* hit = form->ControlAtPos({s.ToLogical(dx), s.ToLogical(y)}, true, true);
      ASSERT_NE(hit, nullptr) << dx;
      const auto at = std::find(row.begin(), row.end(), hit) - row.begin();
      ASSERT_LT(at, static_cast<long>(row.size())) << dx;
      EXPECT_EQ(seen, colours[at]) << "device pixel " << dx << " shows another control";
    }
    EXPECT_EQ(d.ColorAt(s.ToDevice(3) - 1, y), ColorToRGB(clBtnFace));
    EXPECT_EQ(d.ColorAt(s.ToDevice(x), y), ColorToRGB(clBtnFace));
  }
}

}  // namespace
