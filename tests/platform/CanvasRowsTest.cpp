// Copies and focus rectangles on rows of every width, at every position within a row and at odd
// origins and clips, checked pixel by pixel against the rules: the row loops work in blocks of
// pixels, and each block boundary is a place where a pixel could be lost or touched twice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Raster.h"

using namespace qv;

namespace {

bool InRegion(const TClipRegion& clip, int x, int y) {
  for (const TRect& r : clip)
    if (r.Contains({x, y})) return true;
  return false;
}

TPixel Background(int x, int y) { return 0x00100000u | TPixel(x << 8) | TPixel(y); }

TPixel At(const TBitmap& b, int x, int y) { return b.ScanLine(y)[x]; }

void Paint(TBitmap& b, TPixel (*colour)(int, int)) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = colour(x, y);
}

constexpr TColor kKey = clFuchsia;
constexpr TPixel kKeyPixel = PixelFromRGB(kKey);

// Source pixels are all different, except that every fifth one and both ends of each row are
// the key, and so is the middle row up to column 40: a run longer than the widest step a keyed
// copy takes at once, which it may skip.
TPixel SourcePixel(int x, int y) {
  if (x % 5 == 0 || x == 0 || x == 47 || (y == 1 && x < 40)) return kKeyPixel;
  return 0x00200000u | TPixel(x << 8) | TPixel(y);
}

TEST(CanvasRowsTest, OpaqueAndKeyedCopiesOfEveryWidthAndPlacementFollowThePixelRule) {
  TBitmap source(48, 3), dest(64, 5);
  Paint(source, SourcePixel);
  const TClipRegion whole{{0, 0, 64, 5}};
  const TClipRegion split{{0, 0, 13, 5}, {14, 1, 30, 3}, {33, 0, 64, 4}};
  for (const TClipRegion* clip : {&whole, &split}) {
    for (bool keyed : {false, true}) {
      for (int sx : {0, 3}) {
        for (int w = 1; w <= 45; ++w) {
          for (int dx = 0; dx <= 9; ++dx) {
            Paint(dest, Background);
            TOffsetCanvas canvas(dest, {1, 1}, *clip);
            canvas.DrawPart(dx, 0, &source, {sx, 0, sx + w, 3},
                            keyed ? std::optional<TColor>(kKey) : std::nullopt);
            for (int y = 0; y < dest.Height(); ++y) {
              for (int x = 0; x < dest.Width(); ++x) {
                // Surface (x, y) is canvas (x - 1, y - 1), source (x - 1 - dx + sx, y - 1).
                const int u = x - 1 - dx, v = y - 1;
                TPixel want = Background(x, y);
                if (u >= 0 && u < w && v >= 0 && v < 3 && InRegion(*clip, x, y)) {
                  const TPixel s = SourcePixel(u + sx, v);
                  if (!keyed || s != kKeyPixel) want = s;
                }
                if (At(dest, x, y) != want) {
                  FAIL() << "pixel " << x << "," << y << " of " << (keyed ? "a keyed" : "an opaque")
                         << " copy " << w << " wide from column " << sx << " to column " << dx
                         << (clip == &split ? " through the split clip" : "");
                }
              }
            }
          }
        }
      }
    }
  }
}

TEST(CanvasRowsTest, FocusRectanglesOfEverySizeAtOddOriginsAndClipsInvertTheirDotsOnce) {
  TBitmap b(48, 24);
  const TClipRegion whole{{0, 0, 48, 24}};
  const TClipRegion split{{0, 0, 7, 24}, {8, 3, 29, 11}, {30, 0, 48, 24}};
  const TPoint origins[] = {{0, 0}, {3, 1}, {2, 5}};
  const int sizes[] = {1, 2, 3, 5, 8, 9, 17, 30};
  for (const TClipRegion* clip : {&whole, &split}) {
    for (TPoint o : origins) {
      for (int w : sizes) {
        for (int h : sizes) {
          for (int left : {0, 1}) {
            Paint(b, [](int, int) { return TPixel(0x00FFFFFF); });
            TOffsetCanvas canvas(b, o, *clip);
            const TRect r{left, 1, left + w, 1 + h};
            canvas.DrawFocusRect(r);
            for (int y = 0; y < b.Height(); ++y) {
              for (int x = 0; x < b.Width(); ++x) {
                const int u = x - o.X, v = y - o.Y;  // canvas coordinates
                const bool frame =
                    u >= r.Left && u < r.Right && v >= r.Top && v < r.Bottom &&
                    (u == r.Left || u == r.Right - 1 || v == r.Top || v == r.Bottom - 1);
                const bool dot = frame && (u + v) % 2 == 0 && InRegion(*clip, x, y);
                if (At(b, x, y) != (dot ? 0u : 0x00FFFFFFu)) {
                  FAIL() << "pixel " << x << "," << y << " of a " << w << " x " << h
                         << " focus rectangle at column " << left << " with origin " << o.X << ","
                         << o.Y << (clip == &split ? " through the split clip" : "");
                }
              }
            }
            canvas.DrawFocusRect(r);
            for (int y = 0; y < b.Height(); ++y)
              for (int x = 0; x < b.Width(); ++x)
                if (At(b, x, y) != 0x00FFFFFFu) FAIL() << "the second call left " << x << "," << y;
          }
        }
      }
    }
  }
}

// Surfaces whose first pixel lies 1 to 7 pixels past a vector boundary, as a window's frame or
// a part of another buffer may: the row loops must load and store at any pixel's address.
struct OffsetSurface {
  static constexpr int kWidth = 45, kHeight = 3;
  std::vector<TPixel> Store = std::vector<TPixel>(kWidth * kHeight + 16);
  TSurface Surface;
  explicit OffsetSurface(int offset) {
    TPixel* base = Store.data();
    while (reinterpret_cast<std::uintptr_t>(base) % 32 != 0) ++base;
    Surface = {base + offset, kWidth, kHeight, kWidth};
  }
  TPixel& At(int x, int y) const { return Surface.Row(y)[x]; }
};

TEST(CanvasRowsTest, CopiesAndDotsWorkOnRowsStartingAtAnyPixelOfAVector) {
  for (int sOffset = 0; sOffset < 8; ++sOffset) {
    for (int dOffset = 1; dOffset < 8; ++dOffset) {
      OffsetSurface source(sOffset), dest(dOffset);
      const int w = OffsetSurface::kWidth, h = OffsetSurface::kHeight;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          source.At(x, y) = SourcePixel(x, y);
          dest.At(x, y) = Background(x, y);
        }
      const TClipRegion clip{dest.Surface.Bounds()};
      const raster::Target target{&dest.Surface, &clip};
      raster::Copy(target, source.Surface, source.Surface.Bounds(), dest.Surface.Bounds(), nullptr);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(dest.At(x, y), SourcePixel(x, y))
              << x << "," << y << " copied from offset " << sOffset << " to " << dOffset;
      raster::InvertDots(target, dest.Surface.Bounds(), 0);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          ASSERT_EQ(dest.At(x, y), SourcePixel(x, y) ^ ((x + y) % 2 == 0 ? 0x00FFFFFFu : 0u))
              << x << "," << y << " inverted at offset " << dOffset;
    }
  }
}

}  // namespace
