// Clip regions: the list keeps its rectangles in order whether they fit inside the object or
// not, copies and moves keep them, and the region arithmetic of the window system covers
// exactly the pixels it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

namespace {

std::vector<TRect> Rects(const TClipRegion& region) { return {region.begin(), region.end()}; }

// How many of the region's rectangles hold the pixel: 1 inside, 0 outside, never more.
int Covering(const TClipRegion& region, TPoint p) {
  int n = 0;
  for (const TRect& r : region) n += r.Contains(p);
  return n;
}

TEST(ClipRegionTest, BandsAreTopToBottomAndLeftToRight) {
  EXPECT_TRUE(IsBanded({}));
  EXPECT_TRUE(IsBanded({{0, 0, 5, 2}, {7, 0, 9, 2}, {0, 2, 9, 4}}));
  EXPECT_FALSE(IsBanded({{7, 0, 9, 2}, {0, 0, 5, 2}}));  // right to left
  EXPECT_FALSE(IsBanded({{0, 0, 5, 2}, {7, 0, 9, 3}}));  // a band of two heights
  EXPECT_FALSE(IsBanded({{0, 2, 9, 4}, {0, 0, 5, 2}}));  // bottom to top
  EXPECT_FALSE(IsBanded({{0, 0, 5, 2}, {5, 1, 9, 1}}));  // an empty rectangle
}

// Whether two regions hold the same pixels of the area, each pixel once.
void ExpectSamePixels(const TClipRegion& got, const TClipRegion& want, const TRect& area) {
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      ASSERT_EQ(Covering(got, {x, y}), std::min(Covering(want, {x, y}), 1)) << x << "," << y;
}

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

// Many cuts at once against the same cuts one by one, on regions of one rectangle and of many
// (what cutting leaves), with cuts that overlap, touch, cover it all or miss it.
TEST(ClipRegionTest, SubtractingManyRectanglesAtOnceLeavesBandsOverTheSamePixels) {
  const TRect area{-10, -10, 60, 50};
  TClipRegion pieces{{0, 0, 40, 30}};
  SubtractRect(pieces, {10, 5, 20, 25});
  SubtractRect(pieces, {15, 0, 30, 10});
  struct Case {
    const char* name;
    TClipRegion region;
    std::vector<TRect> cuts;
  };
  const Case cases[] = {
      {"no cut", {{0, 0, 40, 30}}, {}},
      {"cuts that miss", {{0, 0, 40, 30}}, {{40, 0, 50, 30}, {-5, 30, 45, 35}, {5, 5, 5, 20}}},
      {"one inside", {{0, 0, 40, 30}}, {{10, 10, 20, 20}}},
      {"overlapping", {{0, 0, 40, 30}}, {{5, 5, 25, 15}, {10, 0, 15, 30}, {20, 10, 45, 12}}},
      {"touching, in a row",
       {{0, 0, 40, 30}},
       {{0, 0, 10, 10}, {10, 0, 20, 10}, {30, 0, 40, 10}, {0, 10, 10, 20}}},
      {"the whole", {{0, 0, 40, 30}}, {{-5, -5, 20, 40}, {20, -5, 45, 40}}},
      {"a grid of buttons",
       {{0, 0, 40, 30}},
       {{0, 0, 8, 3}, {9, 0, 17, 3}, {18, 0, 26, 3}, {0, 4, 8, 7}, {9, 4, 17, 7}, {18, 4, 26, 7}}},
      {"many pieces", pieces, {{0, 0, 12, 12}, {25, 5, 35, 28}, {5, 20, 50, 22}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TClipRegion oneByOne = c.region, atOnce = c.region;
    for (const TRect& r : c.cuts) SubtractRect(oneByOne, r);
    SubtractRects(atOnce, c.cuts);
    ExpectSamePixels(atOnce, oneByOne, area);
    const bool missed = std::all_of(c.cuts.begin(), c.cuts.end(), [&](const TRect& r) {
      return r.Intersect(RegionBounds(c.region)).IsEmpty();
    });
    if (missed)
      EXPECT_EQ(atOnce, c.region);  // left as it was
    else
      EXPECT_TRUE(IsBanded(atOnce));
  }
}

// Random cuts on a small area, with a fixed seed, against the same cuts one by one; and the
// bands of the result found by a rectangle against the plain intersection.
TEST(ClipRegionTest, RandomCutsAndBandedIntersectionsAgreeWithThePlainArithmetic) {
  std::mt19937 random(25);
  auto coordinate = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  auto rect = [&] {
    const int x = coordinate(-4, 30), y = coordinate(-4, 22);
    return TRect{x, y, x + coordinate(0, 14), y + coordinate(0, 10)};
  };
  const TRect area{-5, -5, 40, 30};
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    TClipRegion oneByOne{{0, 0, 32, 24}};
    std::vector<TRect> cuts(static_cast<std::size_t>(coordinate(1, 12)));
    for (TRect& c : cuts) c = rect();
    for (const TRect& c : cuts) SubtractRect(oneByOne, c);
    TClipRegion atOnce{{0, 0, 32, 24}};
    SubtractRects(atOnce, cuts);
    ExpectSamePixels(atOnce, oneByOne, area);
    ASSERT_TRUE(IsBanded(atOnce));
    const TRect r = rect();
    TClipRegion plain = atOnce;
    IntersectRect(plain, r);
    const TClipRegion banded = BandedIntersection(atOnce, r);
    EXPECT_EQ(banded, plain);  // the same rectangles, in the same order
  }
}

}  // namespace
