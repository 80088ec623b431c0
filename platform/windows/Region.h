#pragma once
// Region arithmetic on lists of disjoint rectangles, as the window tree clips with them.
//
// A region is banded when its rectangles lie in horizontal bands, top to bottom, every
// rectangle of a band sharing its top and bottom edges, and left to right within a band. Bands
// do not overlap, so the rectangles meeting a row range are one run of the list, found by
// binary search. SubtractRects returns banded regions; IntersectRect keeps them banded.
#include <span>

#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

// Removes r from the region, each rectangle it meets replaced by what is left of it.
void SubtractRect(TClipRegion& region, const TRect& r);
// Removes every rectangle of cuts (they may overlap and lie anywhere) from the region at once,
// in time that grows with the cuts and the pieces left, not with their product. The result is
// banded and covers the same pixels whatever the order of the cuts; a region no cut meets is
// left as it was.
void SubtractRects(TClipRegion& region, std::span<const TRect> cuts);
void IntersectRect(TClipRegion& region, const TRect& r);
// The part of a banded region inside r, banded: only the bands that meet r are walked.
TClipRegion BandedIntersection(const TClipRegion& banded, const TRect& r);
TRect RegionBounds(const TClipRegion& region);
// Whether the region is banded as above, without empty rectangles.
bool IsBanded(const TClipRegion& region);

}  // namespace qv
