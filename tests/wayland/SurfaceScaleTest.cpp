// The scale of a surface as the compositor's events make it, and how its buffers are placed,
// without a compositor: neither compositor the tests run offers fractional scales.
#include <gtest/gtest.h>

#include "qvbuttons/platform/backend/wayland/SurfaceScale.h"

using namespace qv::wayland;

namespace {

TEST(WaylandSurfaceScaleTest, TheLargestOutputTheSurfaceIsOnUnlessTheCompositorPrefersAFraction) {
  TSurfaceScale s;
  EXPECT_EQ(s.Scale(1.0), 1.0);  // on no output yet: the desktop's
  s.Entered(1, 1);
  s.Entered(2, 2);
  EXPECT_EQ(s.Scale(1.0), 2.0);
  s.OutputScale(1, 3);  // an output's own scale changes while the surface is on it
  EXPECT_EQ(s.Scale(1.0), 3.0);
  s.OutputScale(7, 4);  // an output it is not on changes nothing
  EXPECT_EQ(s.Scale(1.0), 3.0);
  s.Left(1);
  EXPECT_EQ(s.Scale(1.0), 2.0);
  s.Left(2);
  EXPECT_EQ(s.Scale(2.0), 2.0);  // between outputs: the scale it had
  s.Entered(2, 2);
  s.Preferred(180);  // wp_fractional_scale_v1.preferred_scale, in 120ths
  EXPECT_EQ(s.Scale(1.0), 1.5);
  s.Preferred(150);
  EXPECT_EQ(s.Scale(1.0), 1.25);
  s.Fix(2.5);  // QV_SCALE
  EXPECT_EQ(s.Scale(1.0), 2.5);
}

TEST(WaylandSurfaceScaleTest, ABufferIsAWholeScaleOfItsWindowOrAViewportOrShownAsItIs) {
  struct Case {
    int LogicalW, LogicalH, BufferW, BufferH;
    bool Viewporter;
    TBufferPlacement Want;
  } cases[] = {
      {632, 423, 632, 423, true, {1, false}},
      {632, 423, 1264, 846, false, {2, false}},
      {632, 423, 1896, 1269, true, {3, false}},
      {632, 423, 948, 635, true, {1, true}},    // 1.5 through the viewport
      {632, 423, 948, 635, false, {1, false}},  // no viewporter: shown at the buffer's size
      {632, 423, 1264, 845, true, {1, true}},   // not twice in both directions
      {632, 423, 316, 211, false, {1, false}},  // smaller than the window
      {0, 0, 10, 10, true, {1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.BufferW << "x" << c.BufferH << " for " << c.LogicalW << "x" << c.LogicalH);
    EXPECT_EQ(PlaceBuffer(c.LogicalW, c.LogicalH, c.BufferW, c.BufferH, c.Viewporter), c.Want);
  }
}

}  // namespace
