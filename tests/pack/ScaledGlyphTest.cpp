// Glyph strips a program draws for larger scales: which strip a window at a scale draws, that
// it is drawn pixel for pixel where the scales match, and that its key keeps hard edges.
#include <gtest/gtest.h>

#include <map>

#include "SpeedButtonFixture.h"
#include "qvbuttons/pack/QvButton.h"

namespace {

using namespace speedfixture;

// One cell side pixels square: a frame of the key (its lower-left pixel) around a square of
// colour, or of a checker of colour and other where other is given.
std::unique_ptr<TBitmap> Cell(int side, TColor colour, TColor other = clNone) {
  auto b = std::make_unique<TBitmap>(side, side, clFuchsia);
  const int edge = side / 8;
  for (int y = edge; y < side - edge; ++y)
    for (int x = edge; x < side - edge; ++x)
      b->Canvas()->SetPixel(x, y, other != clNone && (x + y) % 2 ? other : colour);
  return b;
}

struct ScaledGlyphTest : SpeedButtonTestBase {
  void TearDown() override {
    d.SetScale(1);
    d.RunUntilIdle();
    SpeedButtonTestBase::TearDown();
  }
  // How many device pixels of each colour the control shows at the scale.
  std::map<TColor, int> Colours(const TControl* c, double scale) {
    d.SetScale(scale);
    d.RunUntilIdle();
    const TDeviceScale s{scale};
    const TPoint origin = c->ClientOrigin(), window = form->ClientOrigin();
    const TRect r =
        s.ToDevice(Bounds(origin.X - window.X, origin.Y - window.Y, c->Width(), c->Height()));
    std::map<TColor, int> seen;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) ++seen[d.ColorAt(x, y)];
    return seen;
  }
};

// At 1 the glyph is the program's strip at 1 as ever; above 1 the strip for the smallest scale
// at or above the window's, else the largest. Both buttons take them alike.
TEST_F(ScaledGlyphTest, AWindowAtAScaleDrawsTheStripForTheNearestScaleAtOrAboveIt) {
  auto* speed = Make("Speed", Bounds(10, 10, 60, 40));
  auto* button = Make<TQvButton>("Button", Bounds(80, 10, 60, 40));
  const auto one = Cell(16, clRed), two = Cell(32, clBlue), three = Cell(48, clLime);
  for (TControl* c : {static_cast<TControl*>(speed), static_cast<TControl*>(button)}) {
    auto* s = dynamic_cast<TQvSpeedButton*>(c);
    auto* b = dynamic_cast<TQvButton*>(c);
    s ? s->SetGlyph(one.get()) : b->SetGlyph(one.get());
    s ? s->SetScaledGlyph(3, three.get()) : b->SetScaledGlyph(3, three.get());
    s ? s->SetScaledGlyph(2, two.get()) : b->SetScaledGlyph(2, two.get());
  }
  const struct {
    double Scale;
    TColor Drawn;
  } cases[] = {{1, clRed},    {1.25, clBlue}, {1.5, clBlue}, {2, clBlue},
               {2.5, clLime}, {3, clLime},    {4, clLime}};
  for (const TControl* c : {static_cast<TControl*>(speed), static_cast<TControl*>(button)})
    for (const auto& k : cases) {
      SCOPED_TRACE(c->Name() + " at " + std::to_string(k.Scale));
      std::map<TColor, int> seen = Colours(c, k.Scale);
      for (TColor colour : {clRed, clBlue, clLime})
        EXPECT_EQ(seen[ColorToRGB(colour)] > 0, colour == k.Drawn) << colour;
    }
  // Taking a strip away, or the kind's stock glyph, leaves the strip at 1 scaled up.
  speed->SetScaledGlyph(2, nullptr);
  speed->SetScaledGlyph(3, nullptr);
  EXPECT_GT(Colours(speed, 2)[ColorToRGB(clRed)], 0);
  button->SetKind(TQvButtonKind::bkOK);
  EXPECT_EQ(button->ScaledGlyph(2), nullptr);
  for (double bad : {1.0, 0.5, 11.0, std::nan("")})
    EXPECT_THROW(speed->SetScaledGlyph(bad, two.get()), EInvalidOperation) << bad;
}

// Where the window's scale is the strip's, each of the strip's pixels is one device pixel: a
// checker of single pixels shows whole, which no glyph blown up could; at a fraction above
// it the strip is scaled down, its key dropping out with hard edges and never showing.
TEST_F(ScaledGlyphTest, TheStripIsDrawnPixelForPixelAtItsScaleAndFilteredBelowIt) {
  auto* speed = Make("Speed", Bounds(10, 10, 60, 40));
  const auto one = Cell(16, clRed), two = Cell(32, clBlue, clLime);
  speed->SetGlyph(one.get());
  speed->SetScaledGlyph(2, two.get());
  std::map<TColor, int> strip;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ++strip[RGBFromPixel(two->ScanLine(y)[x] & 0xFFFFFF)];
  std::map<TColor, int> seen = Colours(speed, 2);
  EXPECT_EQ(seen[ColorToRGB(clBlue)], strip[ColorToRGB(clBlue)]);
  EXPECT_EQ(seen[ColorToRGB(clLime)], strip[ColorToRGB(clLime)]);
  EXPECT_EQ(seen[ColorToRGB(clFuchsia)], 0);
  for (double scale : {1.25, 1.5, 1.75}) {
    SCOPED_TRACE(scale);
    seen = Colours(speed, scale);
    EXPECT_EQ(seen[ColorToRGB(clFuchsia)], 0);
    EXPECT_EQ(seen[ColorToRGB(clRed)], 0);
    // The glyph covers about its logical square at the scale, no more and no less.
    int glyph = 0;
    for (const auto& [colour, count] : seen)
      if (colour != ColorToRGB(clBtnFace) && colour != ColorToRGB(clWhite) &&
          colour != ColorToRGB(clBlack) && colour != ColorToRGB(clBtnShadow))
        glyph += count;
    const double side = 12 * scale;  // the square inside the key's frame, 16 - 2 * 2
    EXPECT_NEAR(glyph, side * side, 4 * side) << glyph;
  }
}

}  // namespace
