// The showcase drawn at a desktop's scale: the window is its logical size times the scale, and
// it is drawn at the device's resolution, not the picture at 1 blown up.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "ShowcaseFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"

namespace {

using namespace showcase;

struct ScaleTest : ShowcaseTest {
  void TearDown() override {
    d.SetScale(1);
    ShowcaseTest::TearDown();
  }
};

TEST_F(ScaleTest, TheWindowAtTwoIsDrawnAtTwoNotThePictureAtOneDoubled) {
  TBitmap one;
  one.Assign(&d.Frame());
  ASSERT_EQ(one.Width(), 632);
  d.SetScale(2);
  d.RunUntilIdle();
  const TBitmap& two = d.Frame();
  ASSERT_EQ(two.Width(), 1264);
  ASSERT_EQ(two.Height(), 846);
  // Blocks of 2 x 2 device pixels that are not one pixel of the picture at 1 repeated: text set
  // at 22 pixels and glyphs land on other pixels than a blown-up picture's would.
  auto blocksDiffering = [&](const TRect& area) {
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) {
        const TPixel p = one.ScanLine(y)[x];
        bool same = true;
        for (int k = 0; k < 4; ++k)
          same = same && const_cast<TBitmap&>(two).ScanLine(2 * y + k / 2)[2 * x + k % 2] == p;
        count += !same;
      }
    return count;
  };
  EXPECT_GT(blocksDiffering({0, 0, one.Width(), one.Height()}), 2000);
  // The pack's faces too, which are composed off the screen before they are drawn.
  const TControl* face = Form2->QvSpeedButton3;
  const TPoint at = InWindow(face, 0, 0);
  EXPECT_GT(blocksDiffering(Bounds(at.X, at.Y, face->Width(), face->Height())), 30);
}

TEST_F(ScaleTest, AtAFractionTheWindowIsItsSizeTimesTheScaleRounded) {
  for (double scale : {1.5, 1.25, 1.75}) {
    d.SetScale(scale);
    d.RunUntilIdle();
    const TDeviceScale s{scale};
    EXPECT_EQ(d.Frame().Width(), s.DeviceLength(632)) << scale;
    EXPECT_EQ(d.Frame().Height(), s.DeviceLength(423)) << scale;
  }
}

// What a reader is told of a control's place is where it shows in display pixels: neighbouring
// navigation buttons' extents meet without a gap or an overlap, and a display point asked about
// finds the control whose extents hold it.
TEST_F(ScaleTest, AccessibleExtentsAreTheDevicePixelsTheControlShowsOn) {
  d.SetScale(1.75);
  d.RunUntilIdle();
  const TDeviceScale s{1.75};
  TControl* upper = Form2->QvSpeedButton3;
  TControl* lower = Form2->QvSpeedButton4;
  const TRect a = AccDeviceRect(upper), b = AccDeviceRect(lower);
  const TRect logical = AccScreenRect(upper);
  EXPECT_NEAR(a.Width(), logical.Width() * s.Factor, 1.0);
  ASSERT_EQ(AccScreenRect(lower).Top, logical.Bottom) << "the buttons touch at 1";
  EXPECT_EQ(b.Top, a.Bottom) << "a gap or an overlap at 1.75";
  for (int y = a.Top; y < b.Bottom; ++y) {
    const TPoint p{a.Left + 3, y};
    TControl* hit = AccControlAt(Form2, AccFromDevice(Form2, p));
    EXPECT_EQ(hit, y < a.Bottom ? upper : lower) << "display row " << y;
  }
}

// A window rescaled while it runs is the window started at its last scale, byte for byte, on
// every page: nothing measured at an earlier scale (an auto-sized label's height) stays.
TEST_F(ScaleTest, AWindowRescaledWhileItRunsIsTheWindowStartedAtItsLastScale) {
  const std::vector<std::vector<double>> journeys = {
      {2, 1}, {1, 2}, {1, 2, 1}, {2, 1.5, 2}, {1, 1.5}, {1.5, 1.25}};
  for (const std::vector<double>& scales : journeys)
    for (int page = 0; page < Form2->Notebook1->PageCount(); ++page) {
      std::ostringstream what;
      what << "page " << page << ", scales";
      for (double scale : scales) what << ' ' << scale;
      Stop();
      d.SetScale(scales.back());
      Start(true);
      Form2->Notebook1->SetPageIndex(page);
      d.RunUntilIdle();
      TBitmap started;
      started.Assign(&d.Frame());

      Stop();
      d.SetScale(scales.front());
      Start(true);
      Form2->Notebook1->SetPageIndex(page);
      for (double scale : scales) {
        d.SetScale(scale);
        d.RunUntilIdle();
      }
      const TBitmap& rescaled = d.Frame();
      ASSERT_EQ(rescaled.Width(), started.Width()) << what.str();
      ASSERT_EQ(rescaled.Height(), started.Height()) << what.str();
      int differing = 0;
      for (int y = 0; y < started.Height(); ++y)
        for (int x = 0; x < started.Width(); ++x)
          differing += const_cast<TBitmap&>(rescaled).ScanLine(y)[x] != started.ScanLine(y)[x];
      EXPECT_EQ(differing, 0) << what.str();
    }
}

}  // namespace
