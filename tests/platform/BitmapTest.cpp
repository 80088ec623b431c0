/*
 * Checks bitmaps and the picture that holds one: resizing, pixel access, transparency, copying,
 * and loading and saving files. Most tests draw or load something and compare the image as rows of
 * letters, one letter for a colour. The thread through the file tests is that a loaded bitmap
 * keeps its original bytes and saves exactly those until its pixels, size or format change, after
 * which it is encoded afresh.
 */
#include <gtest/gtest.h>

#include "CanvasMaps.h"
#include "DibFiles.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace {

using canvasmaps::Map;
using Rows = std::vector<std::string>;
const canvasmaps::Legend kLegend = {{clWhite, '.'}, {clBlack, 'X'}, {clRed, 'r'}, {clBlue, 'b'}};

// A file the writer would never produce (top-down, 124-byte header, 4 bits with a short
// palette), so writing it back byte for byte proves the bytes were kept.
std::vector<std::uint8_t> OddFile() {
  // Palette entries are 0xRRGGBB, so index 0 is red, 1 blue and 2 white. With a negative height
  // the first row is the top one: {0, 1, 2} shows as "rb." and {2, 2, 0} as "..r".
  return testdib::BuildFile({.Width = 3,
                             .Height = -2,
                             .Bits = 4,
                             .HeaderSize = 124,
                             .ClrUsed = 3,
                             .Palette = {0xFF0000, 0x0000FF, 0xFFFFFF},
                             .Rows = {{0, 1, 2}, {2, 2, 0}}});
}

TEST(BitmapTest, ResizeKeepsTheTopLeftAndNewPixelsAreWhite) {
  TBitmap b(3, 2);
  EXPECT_EQ(Map(b, kLegend), (Rows{"...", "..."}));
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect({0, 0, 3, 2});
  b.Canvas()->SetPixel(0, 0, clBlue);
  // From 3 x 2 to 4 x 3: the old pixels stay at the top left, while the added column and row come
  // up white and not in the brush's red.
  b.SetSize(4, 3);
  EXPECT_EQ(Map(b, kLegend), (Rows{"brr.", "rrr.", "...."}));
  b.SetWidth(2);
  b.SetHeight(1);
  EXPECT_EQ(Map(b, kLegend), (Rows{"br"}));
  b.Canvas()->FillRect({0, 0, 9, 9});  // the canvas follows the new size
  EXPECT_EQ(Map(b, kLegend), (Rows{"rr"}));
  b.SetSize(-5, 2);  // negative sizes count as 0
  EXPECT_TRUE(b.Empty());
}

TEST(BitmapTest, ScanLineOutsideTheImageIsRefused) {
  TBitmap b(2, 2);
  // Scan lines hold 0xRRGGBB, the reverse of TColor, where 0x0000FF is red.
  b.ScanLine(1)[1] = 0x0000FF;  // blue in the pixel format
  EXPECT_EQ(b.Canvas()->Pixel(1, 1), clBlue);
  EXPECT_THROW(b.ScanLine(2), EInvalidGraphic);
  // as_const picks the const overload, which has to check the range as well.
  EXPECT_THROW(std::as_const(b).ScanLine(-1), EInvalidGraphic);
}

TEST(BitmapTest, TransparentColourIsTheLowerLeftPixelOrTheFixedOne) {
  TBitmap b(2, 2);
  // In a 2 x 2 bitmap (0, 1) is the lower left pixel, the one automatic mode reads.
  b.Canvas()->SetPixel(0, 1, clRed);
  EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmAuto);
  EXPECT_EQ(b.TransparentColor(), clRed);
  b.SetTransparentMode(TTransparentMode::tmFixed);  // keeps the colour automatic mode gave
  b.Canvas()->SetPixel(0, 1, clBlue);
  EXPECT_EQ(b.TransparentColor(), clRed);
  b.SetTransparentColor(clBtnFace);
  EXPECT_EQ(b.TransparentColor(), clBtnFace);
  // clDefault is not stored as a colour: it switches back to automatic mode, which reads the
  // corner again and finds the blue painted meanwhile.
  b.SetTransparentColor(clDefault);
  EXPECT_EQ(b.TransparentMode(), TTransparentMode::tmAuto);
  EXPECT_EQ(b.TransparentColor(), clBlue);
}

TEST(BitmapTest, AssignCopiesImageTransparencyAndFileBytes) {
  TBitmap src;
  src.LoadFromBytes(OddFile());
  src.SetTransparent(true);
  src.SetTransparentColor(clBlue);
  TBitmap copy(7, 7);
  copy.Assign(&src);
  EXPECT_EQ(Map(copy, kLegend), Map(src, kLegend));
  EXPECT_TRUE(copy.Transparent());
  // Nobody set the mode on src; giving it a transparent colour made it fixed, and the copy takes
  // that over.
  EXPECT_EQ(copy.TransparentMode(), TTransparentMode::tmFixed);
  EXPECT_EQ(copy.TransparentColor(), clBlue);
  EXPECT_EQ(copy.PixelFormat(), TPixelFormat::pf4bit);
  EXPECT_EQ(copy.Palette(), src.Palette());
  EXPECT_EQ(copy.SaveToBytes(), OddFile());
  copy.Canvas()->SetPixel(0, 0, clWhite);  // the copy is independent
  EXPECT_EQ(src.Canvas()->Pixel(0, 0), clRed);
  copy.Assign(nullptr);
  EXPECT_TRUE(copy.Empty());
  TFont font;
  // A font cannot be turned into a bitmap, so the assignment throws instead of being ignored.
  EXPECT_THROW(copy.Assign(&font), EConvertError);
}

TEST(BitmapTest, FileBytesAreWrittenBackUntilTheImageChanges) {
  TBitmap b;
  TMemoryStream in(OddFile());
  b.LoadFromStream(in);
  EXPECT_EQ(in.Position(), in.Size());
  EXPECT_EQ(Map(b, kLegend), (Rows{"rb.", "..r"}));
  // Reading, measuring and copying out leave the image as read.
  b.Canvas()->Pixel(0, 0);
  // DT_CALCRECT only measures the text into r and paints nothing, so it must not count as a
  // drawing.
  TRect r{0, 0, 50, 0};
  b.Canvas()->DrawText("abc", r, DT_CALCRECT);
  TBitmap other(3, 2);
  other.Canvas()->Draw(0, 0, &b);
  // The const overload cannot be written through, so it keeps the file bytes; the plain one gives
  // them up.
  std::as_const(b).ScanLine(0);
  TMemoryStream out;
  b.SaveToStream(out);
  EXPECT_EQ(out.Bytes(), OddFile());

  // A drawing re-encodes: bottom-up, 40-byte header, still 4 bits while the colours fit.
  b.Canvas()->SetPixel(2, 0, clRed);
  const auto redrawn = b.SaveToBytes();
  EXPECT_NE(redrawn, OddFile());
  // A BMP file header takes 14 bytes, so byte 14 starts the info header with its own size, and the
  // bit count follows 14 bytes later at 28.
  EXPECT_EQ(redrawn[14], 40);
  EXPECT_EQ(redrawn[28], 4);
  TBitmap back;
  back.LoadFromBytes(redrawn);
  EXPECT_EQ(Map(back, kLegend), (Rows{"rbr", "..r"}));
  // A colour outside the palette needs 24 bits.
  b.Canvas()->SetPixel(0, 1, clBlack);
  // Black is not among the file's red, blue and white, so the 4-bit palette no longer serves.
  back.LoadFromBytes(b.SaveToBytes());
  EXPECT_EQ(back.PixelFormat(), TPixelFormat::pf24bit);
  EXPECT_EQ(Map(back, kLegend), (Rows{"rbr", "X.r"}));
}

TEST(BitmapTest, EveryWayOfChangingPixelsDropsTheFileBytes) {
  // The plain ScanLine call counts as a change although nothing is written, because the caller
  // could write through the pointer at any later time.
  const std::vector<std::function<void(TBitmap&)>> changes = {
      [](TBitmap& b) {
        b.Canvas()->FillRect({0, 0, 1, 1});
      },
      [](TBitmap& b) { b.Canvas()->MoveTo(0, 0), b.Canvas()->LineTo(2, 0); },
      [](TBitmap& b) { b.ScanLine(0); },
      [](TBitmap& b) { b.SetWidth(4); },
      [](TBitmap& b) { b.SetPixelFormat(TPixelFormat::pf32bit); },
      [](TBitmap& b) {
        TBitmap g(1, 1);
        b.Canvas()->Draw(0, 0, &g);
      },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    TBitmap b;
    b.LoadFromBytes(OddFile());
    int notified = 0;
    // Hooked up after loading, so that the load's own notification cannot satisfy the check.
    b.OnChange = [&](TObject*) { ++notified; };
    changes[i](b);
    EXPECT_NE(b.SaveToBytes(), OddFile()) << i;
    EXPECT_GE(notified, 1) << i;
  }
}

TEST(BitmapTest, EmptyBitmapWritesNothingAndReadsBackEmpty) {
  TBitmap b(2, 2);
  b.LoadFromBytes({});
  EXPECT_TRUE(b.Empty());
  EXPECT_TRUE(b.SaveToBytes().empty());
}

TEST(BitmapTest, MalformedFileIsRefusedAndLeavesTheBitmapAsItWas) {
  TBitmap b(2, 1);
  auto broken = OddFile();
  // The two headers alone take 14 + 124 = 138 bytes, so 60 bytes end in the middle of the second
  // one.
  broken.resize(60);
  EXPECT_THROW(b.LoadFromBytes(broken), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(Map(b, kLegend), (Rows{".."}));
}

TEST(BitmapTest, LoadsTheMarkerResourceByName) {
  TBitmap b;
  b.LoadFromResourceName("QVARROW");
  EXPECT_EQ(Map(b, kLegend), (Rows{"XXXXX", ".XXX.", "..X.."}));
  EXPECT_EQ(b.PixelFormat(), TPixelFormat::pf4bit);
  try {
    b.LoadFromResourceName("NOSUCHTHING");
    FAIL() << "loaded a missing resource";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Resource NOSUCHTHING not found");
  }
}

// ---------------------------------------------------------------------------------------------
TEST(PictureTest, HoldsItsOwnCopyAndReportsChanges) {
  TPicture pic;
  int changes = 0;
  pic.OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(pic.Graphic(), nullptr);
  // Asking an empty picture for its bitmap creates one and keeps it, so the next call returns the
  // same object.
  TBitmap* created = pic.Bitmap();
  EXPECT_TRUE(created->Empty());
  EXPECT_EQ(pic.Bitmap(), created);

  TBitmap src(2, 1);
  src.Canvas()->SetPixel(1, 0, clRed);
  pic.Assign(&src);
  src.Canvas()->SetPixel(1, 0, clBlue);
  EXPECT_EQ(pic.Bitmap()->Canvas()->Pixel(1, 0), clRed);
  // Assign may have notified already, so only the increase from here on is checked.
  const int before = changes;
  pic.Bitmap()->Canvas()->SetPixel(0, 0, clBlack);  // drawing on the held bitmap
  EXPECT_GT(changes, before);

  TPicture other;
  other.Assign(&pic);
  EXPECT_EQ(other.Width(), 2);
  EXPECT_NE(other.Bitmap(), pic.Bitmap());
  EXPECT_EQ(other.Bitmap()->Canvas()->Pixel(0, 0), clBlack);
  other.Assign(nullptr);
  EXPECT_EQ(other.Graphic(), nullptr);
}

}  // namespace
