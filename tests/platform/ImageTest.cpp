/*
 * Checks how an image control draws and sizes itself from its picture. The fixture puts a 40 x 40
 * control at (10, 10) on a grey form and gives it a 2 x 2 bitmap of four colours, so a sampled
 * pixel tells which bitmap pixel, or the form, shows there. Tests that look at colours must run
 * the loop until idle after a change, so that the window is repainted before it is sampled.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

// Red, lime / blue, yellow: the lower-left pixel, blue, is the bitmap's transparent colour.
void FourColours(TBitmap& b) {
  b.SetSize(2, 2);
  b.ScanLine(0)[0] = PixelFromRGB(clRed);
  b.ScanLine(0)[1] = PixelFromRGB(clLime);
  b.ScanLine(1)[0] = PixelFromRGB(clBlue);
  b.ScanLine(1)[1] = PixelFromRGB(clYellow);
}

struct ImageTest : WindowTest {
  TImage* image = nullptr;
  void SetUp() override {
    WindowTest::SetUp();
    form->SetColor(clGray);
    image = Make<TImage>(form, "Image1", Bounds(10, 10, 40, 40));
    FourColours(*image->Picture()->Bitmap());
  }
  // The colour at each quadrant's centre of the image, in the order of FourColours.
  std::vector<TColor> Quadrants() {
    // The control covers 10 to 49 both ways, so its quadrants meet at 30 and have their centres at
    // 20 and 40.
    return {d.ColorAt(20, 20), d.ColorAt(40, 20), d.ColorAt(20, 40), d.ColorAt(40, 40)};
  }
};

TEST_F(ImageTest, StretchFillsTheControlByNearestNeighbour) {
  image->SetStretch(true);
  d.RunUntilIdle();
  EXPECT_EQ(Quadrants(), (std::vector<TColor>{clRed, clLime, clBlue, clYellow}));
  // Each bitmap pixel grows to 20 x 20, so 29 is the last position of the first and 30 the first
  // of the second. Any blending would show at this seam.
  EXPECT_EQ(d.ColorAt(29, 29), Rgb(clRed));
  EXPECT_EQ(d.ColorAt(30, 30), Rgb(clYellow));
}

TEST_F(ImageTest, WithoutStretchThePictureSitsAtTheCornerOrInTheCentre) {
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clRed));
  EXPECT_EQ(d.ColorAt(11, 11), Rgb(clYellow));
  EXPECT_EQ(d.ColorAt(20, 20), Rgb(clGray));
  image->SetCenter(true);
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clGray));
  // Centred, the picture starts at 10 + (40 - 2) / 2 = 29 and covers 29 and 30.
  EXPECT_EQ(d.ColorAt(29, 29), Rgb(clRed));
  EXPECT_EQ(d.ColorAt(30, 30), Rgb(clYellow));
}

TEST_F(ImageTest, TransparentLeavesOutTheBitmapsTransparentColour) {
  image->SetStretch(true);
  image->SetTransparent(true);
  d.RunUntilIdle();
  EXPECT_EQ(Quadrants(), (std::vector<TColor>{clRed, clLime, clGray, clYellow}));
  image->SetTransparent(false);
  d.RunUntilIdle();
  EXPECT_EQ(Quadrants(), (std::vector<TColor>{clRed, clLime, clBlue, clYellow}));
  // A new picture is drawn the same way.
  image->SetTransparent(true);
  TBitmap other;
  FourColours(other);
  image->Picture()->SetGraphic(&other);
  d.RunUntilIdle();
  EXPECT_EQ(Quadrants()[2], Rgb(clGray));
}

TEST_F(ImageTest, AutoSizeTakesThePicturesSize) {
  image->SetAutoSize(true);
  EXPECT_EQ(image->BoundsRect(), Bounds(10, 10, 2, 2));
  TBitmap wide(5, 3);
  image->Picture()->SetGraphic(&wide);
  EXPECT_EQ(image->BoundsRect(), Bounds(10, 10, 5, 3));
  image->Picture()->SetGraphic(nullptr);  // no picture: the size stays
  EXPECT_EQ(image->BoundsRect(), Bounds(10, 10, 5, 3));
}

}  // namespace
