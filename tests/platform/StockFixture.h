#pragma once
// Helpers for the stock controls' tests: reading what a shown form presents.
#include "ControlsFixture.h"

namespace stock {

// Where the frame differs from a background colour inside r: the bounding box of the "ink".
inline TRect InkBounds(THeadless& d, const TRect& r, TColor background) {
  const TColor bg = ColorToRGB(background);
  TRect ink;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (d.ColorAt(x, y) != bg) ink = ink.Union({x, y, x + 1, y + 1});
  return ink;
}

inline TColor Rgb(TColor c) { return ColorToRGB(c); }

inline TRect Inset(const TRect& r, int d) {
  return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

// A ring of a 3-D frame: its top-left colour takes the left column and the top row up to the
// last pixel but one; its bottom-right colour the right column and the bottom row, corners
// at the top right and bottom left included.
struct Ring {
  TColor TopLeft;
  TColor BottomRight;
};

inline void ExpectRing(THeadless& d, const TRect& r, Ring ring, const std::string& where) {
  SCOPED_TRACE(where);
  const int mx = (r.Left + r.Right) / 2, my = (r.Top + r.Bottom) / 2;
  const TColor tl = Rgb(ring.TopLeft), br = Rgb(ring.BottomRight);
  EXPECT_EQ(d.ColorAt(mx, r.Top), tl) << "top row";
  EXPECT_EQ(d.ColorAt(r.Left, my), tl) << "left column";
  EXPECT_EQ(d.ColorAt(r.Left, r.Top), tl) << "top-left corner";
  EXPECT_EQ(d.ColorAt(r.Right - 1, my), br) << "right column";
  EXPECT_EQ(d.ColorAt(mx, r.Bottom - 1), br) << "bottom row";
  EXPECT_EQ(d.ColorAt(r.Right - 1, r.Top), br) << "top-right corner";
  EXPECT_EQ(d.ColorAt(r.Left, r.Bottom - 1), br) << "bottom-left corner";
}

// Rings from the outside of r inwards.
inline void ExpectRings(THeadless& d, const TRect& r, const std::vector<Ring>& rings) {
  for (std::size_t k = 0; k < rings.size(); ++k)
    ExpectRing(d, Inset(r, static_cast<int>(k)), rings[k], "ring " + std::to_string(k));
}

}  // namespace stock
