// Clip regions: the list keeps its rectangles in order whether they fit inside the object or
// not, copies and moves keep them, and the region arithmetic of the window system covers
// exactly the pixels it should.
#include <gtest/gtest.h>

#include <vector>

#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

namespace {

std::vector<TRect> Rects(const TClipRegion& region) { return {region.begin(), region.end()}; }

TEST(ClipRegionTest, KeepsItsRectanglesInOrderAtEveryLength) {
  for (int n = 0; n <= 9; ++n) {
    SCOPED_TRACE(n);
    TClipRegion region;
    std::vector<TRect> expected;
    for (int i = 0; i < n; ++i) {
      region.push_back({i, 0, i + 1, 1});
      expected.push_back({i, 0, i + 1, 1});
    }
    EXPECT_EQ(region.size(), std::size_t(n));
    EXPECT_EQ(region.empty(), n == 0);
    EXPECT_EQ(Rects(region), expected);

    const TClipRegion copy = region;
    EXPECT_EQ(copy, region);
    TClipRegion moved = std::move(region);
    EXPECT_EQ(Rects(moved), expected);
    EXPECT_TRUE(region.empty());  // NOLINT(bugprone-use-after-move): a moved-from region is empty

    // Cleared, it takes a short list again.
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved.push_back({5, 5, 6, 6});
    EXPECT_EQ(Rects(moved), (std::vector<TRect>{{5, 5, 6, 6}}));
    EXPECT_NE(moved, copy);
  }
}

TEST(ClipRegionTest, EqualityComparesTheRectanglesInOrder) {
  const TClipRegion ab{{0, 0, 1, 1}, {2, 2, 3, 3}};
  EXPECT_EQ(ab, (TClipRegion{{0, 0, 1, 1}, {2, 2, 3, 3}}));
  EXPECT_NE(ab, (TClipRegion{{2, 2, 3, 3}, {0, 0, 1, 1}}));
  EXPECT_NE(ab, (TClipRegion{{0, 0, 1, 1}}));
  EXPECT_EQ(TClipRegion{}, TClipRegion{});
}

// A window with holes cut in it (children above it, say), pixel by pixel against the cuts.
TEST(ClipRegionTest, SubtractingAndIntersectingCoverExactlyTheRightPixels) {
  const TRect window{0, 0, 40, 30};
  const TRect holes[] = {
      {5, 5, 10, 10}, {20, 2, 30, 8}, {8, 8, 25, 12}, {-5, 25, 45, 27}, {35, 0, 36, 30}};
  const TRect keep{3, 1, 38, 29};
  TClipRegion region{window};
  for (const TRect& h : holes) SubtractRect(region, h);
  IntersectRect(region, keep);
  ASSERT_GT(region.size(), 4u);  // enough pieces to leave the inline storage
  for (int y = -1; y <= 30; ++y)
    for (int x = -1; x <= 40; ++x) {
      bool expected = window.Contains({x, y}) && keep.Contains({x, y});
      for (const TRect& h : holes) expected = expected && !h.Contains({x, y});
      int covering = 0;
      for (const TRect& r : region) covering += r.Contains({x, y});
      EXPECT_EQ(covering, expected ? 1 : 0) << x << "," << y;  // disjoint pieces
    }
  EXPECT_EQ(RegionBounds(region), (TRect{3, 1, 38, 29}));
}

}  // namespace
