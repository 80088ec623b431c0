/*
 * Feeds PNG bytes built in memory by testpng::Build to TPngImage and checks the pixels, key colour
 * and saved bytes that come out. A Recipe becomes a file, LoadFromBytes decodes it, and PixelsOf
 * flattens the result into one vector that compares in a single step. Alpha is judged by its
 * effect: a clear pixel comes out as the key colour and a partly clear one as a blend, so a test
 * that depends on the background sets it before loading. The GraphicFileTest cases then take
 * bitmaps, PNGs and pictures through real files in a temporary directory and check the wording of
 * errors.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PngFiles.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Png.h"

using namespace qv;

namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<TPixel>;  // 0xRRGGBB, rows top-down

Pixels PixelsOf(const TBitmap& b) {
  Pixels out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.Surface().Row(y)[x] & 0xFFFFFF);
  return out;
}

constexpr TPixel kKey = 0xFF00FF;  // fuchsia, the key while no visible pixel has it

// One file and what it must decode to. Expected holds Width x Height pixels, with kKey standing
// wherever the file is fully clear, whatever colour is stored there: the clear pixel 9, 9, 9 of
// the first case still yields the key. In the Sub filter case the second pixel stores 5 and adds
// the 10 to its left, giving 0x0F.
struct DecodeCase {
  const char* Name;
  testpng::Recipe Recipe;
  Pixels Expected;  // against a black background
  bool Transparent;
};

// Every colour type, the depths that need expanding, both kinds of transparency chunk and an
// interlaced file: each comes out as the same pixels, alpha resolved.
const DecodeCase kDecodeCases[] = {
    {"rgba: opaque, clear, half white blended with black",
     {.Width = 3, .ColorType = 6, .Rows = {0, 255, 0, 0, 255, 9, 9, 9, 0, 255, 255, 255, 128}},
     {0xFF0000, kKey, 0x808080},
     true},
    {"grey 16 bits scales down", {.Width = 2, .Depth = 16, .ColorType = 0, .Rows = {0, 0xFF, 0xFF, 0x80, 0x00}},
     {0xFFFFFF, 0x808080},
     false},
    {"grey 1 bit expands", {.Width = 4, .Depth = 1, .ColorType = 0, .Rows = {0, 0b1010'0000}},
     {0xFFFFFF, 0, 0xFFFFFF, 0},
     false},
    {"grey and alpha", {.Width = 2, .ColorType = 4, .Rows = {0, 200, 255, 7, 0}}, {0xC8C8C8, kKey}, true},
    {"palette of 2 bits, one entry clear by tRNS",
     {.Width = 3, .Depth = 2, .ColorType = 3, .Palette = {255, 0, 0, 0, 255, 0, 0, 0, 255},
      .Trns = {255, 0}, .Rows = {0, 0b00'01'10'00}},
     {0xFF0000, kKey, 0x0000FF},
     true},
    {"rgb with a tRNS colour",
     {.Width = 2, .ColorType = 2, .Trns = {0, 1, 0, 2, 0, 3}, .Rows = {0, 1, 2, 3, 4, 5, 6}},
     {kKey, 0x040506},
     true},
    {"interlaced", {.Width = 1, .ColorType = 2, .Interlace = 1, .Rows = {0, 10, 20, 30}}, {0x0A141E}, false},
    {"two rows with the Sub filter",
     {.Width = 2, .Height = 2, .ColorType = 2, .Rows = {1, 10, 0, 0, 5, 0, 0, 0, 0, 0, 1, 0, 1, 0}},
     {0x0A0000, 0x0F0000, 0x000001, 0x000100},
     false},
};

TEST(PngImageTest, DecodesEveryColourTypeWithAlphaResolved) {
  for (const DecodeCase& c : kDecodeCases) {
    SCOPED_TRACE(c.Name);
    TPngImage image;
    // Black makes the blends easy to state: white at alpha 128 gives (255 * 128 + 127) / 255 =
    // 128, the 0x80 of the first case.
    image.SetBackgroundColor(clBlack);
    image.LoadFromBytes(testpng::Build(c.Recipe));
    EXPECT_EQ(image.Width(), int(c.Recipe.Width));
    EXPECT_EQ(image.Height(), int(c.Recipe.Height));
    EXPECT_EQ(PixelsOf(image), c.Expected);
    EXPECT_EQ(image.Transparent(), c.Transparent);
    if (c.Transparent) {
      EXPECT_EQ(image.TransparentColor(), RGBFromPixel(kKey));
    }
  }
}

TEST(PngImageTest, PartialAlphaBlendsWithTheBackgroundColourSetBeforeLoading) {
  // 25 % red over blue, and a system colour resolved as drawn.
  const auto file = testpng::Build({.Width = 1, .ColorType = 6, .Rows = {0, 255, 0, 0, 64}});
  TPngImage image;
  image.SetBackgroundColor(clBlue);
  image.LoadFromBytes(file);
  // Red is (255 * 64 + 127) / 255 = 64 = 0x40 and blue (255 * 191 + 127) / 255 = 191 = 0xBF. A
  // blended pixel is opaque afterwards, so partial alpha alone does not make the image
  // transparent.
  EXPECT_EQ(PixelsOf(image), (Pixels{0x4000BF}));
  EXPECT_FALSE(image.Transparent());
  image.SetBackgroundColor(clBtnFace);
  // The blend is fixed while decoding, so a new background needs the file loaded again.
  image.LoadFromBytes(file);
  const TPixel face = PixelFromRGB(ColorToRGB(clBtnFace));
  // The weights 64 and 191 add up to 255, and the 127 rounds to the nearest value instead of down.
  const auto blend = [](int front, int back) { return TPixel((front * 64 + back * 191 + 127) / 255); };
  EXPECT_EQ(PixelsOf(image), (Pixels{(blend(255, face >> 16 & 0xFF) << 16) |
                                     (blend(0, face >> 8 & 0xFF) << 8) | blend(0, face & 0xFF)}));
}

TEST(PngImageTest, TheKeyAvoidsColoursTheImageShows) {
  // A visible fuchsia pixel must not drop out with the clear one.
  TPngImage image;
  image.LoadFromBytes(testpng::Build(
      {.Width = 2, .ColorType = 6, .Rows = {0, 255, 0, 255, 255, 0, 0, 0, 0}}));
  const Pixels p = PixelsOf(image);
  ASSERT_TRUE(image.Transparent());
  // TransparentColor is a TColor, whose channel order differs from that of a pixel, hence the
  // conversion before comparing.
  const TPixel key = PixelFromRGB(image.TransparentColor());
  EXPECT_EQ(p[0], kKey);
  EXPECT_EQ(p[1], key);
  EXPECT_NE(key, kKey);

  // White shows through where the key pixel is skipped, while the visible fuchsia is drawn. Had
  // both pixels shared one key, both would be white here.
  TBitmap target(2, 1, clWhite);
  target.Canvas()->Draw(0, 0, &image);
  EXPECT_EQ(PixelsOf(target), (Pixels{kKey, 0xFFFFFF}));
}

TEST(PngImageTest, RefusesBadFilesAndKeepsTheImage) {
  const testpng::Recipe good{.Width = 2, .ColorType = 2, .Rows = {0, 1, 2, 3, 4, 5, 6}};
  const std::vector<std::uint8_t> file = testpng::Build(good);
  std::vector<std::uint8_t> badCrc = file;
  // The file ends with the 12 bytes of IEND, preceded by the 4 CRC bytes of IDAT, so size - 14 is
  // the third of those four.
  badCrc[badCrc.size() - 14] ^= 0x40;  // the image data chunk's CRC
  testpng::Recipe wide = good;
  wide.Width = png::kMaxSide + 1;
  testpng::Recipe many = good;  // within the side limit, beyond the total
  // The row data stays that of a 2 x 1 image, but the expected message quotes the dimensions, so
  // the refusal has to come from the header.
  many.Width = many.Height = 5000;
  testpng::Recipe depth = good;
  depth.Depth = 3;
  testpng::Recipe shortRows = good;
  // Leaves the filter byte and one pixel, where a row of two RGB pixels needs 7 bytes.
  shortRows.Rows.resize(4);
  // Side chunks after the header: one that claims 2 GB the file does not hold (libpng would
  // allocate the claim before reading), and one that holds more than the limit.
  const auto withChunkAfterHeader = [&](const std::vector<std::uint8_t>& chunk) {
    std::vector<std::uint8_t> out = file;
    // Offset 33 is the end of the header chunk: 8 signature bytes, then 4 length, 4 type, 13 data
    // and 4 CRC bytes.
    out.insert(out.begin() + 33, chunk.begin(), chunk.end());
    return out;
  };
  // The length field 0x7800000C is 2013265932, the figure the message must quote, though three
  // data bytes follow the type.
  const std::vector<std::uint8_t> claim = {0x78, 0, 0, 0x0C, 't', 'E', 'X', 't', 'a', 0, 'b'};
  std::vector<std::uint8_t> bigText;
  // One byte over the limit and otherwise well formed, with a correct CRC, so size is the one
  // reason to refuse it.
  testpng::Chunk(bigText, "tEXt", std::vector<std::uint8_t>(png::kMaxChunkBytes + 1, 'a'));
  // Message is a fragment that the exception text must contain, so that each file is refused for
  // its own reason and not for an earlier one.
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Message;
  } cases[] = {
      {"no signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "no PNG signature"},
      {"signature only", {file.begin(), file.begin() + 8}, "ends early"},
      {"cut inside the image data", {file.begin(), file.end() - 22}, "PNG file refused"},
      {"damaged checksum", badCrc, "CRC"},
      {"too wide", testpng::Build(wide), "PNG file refused"},
      {"too many pixels", testpng::Build(many), "5000 x 5000"},
      {"impossible depth", testpng::Build(depth), "PNG file refused"},
      {"rows too short", testpng::Build(shortRows), "PNG file refused"},
      {"a chunk claiming more than the file", withChunkAfterHeader(claim), "(tEXt) of 2013265932 bytes"},
      {"a side chunk beyond the limit", withChunkAfterHeader(bigText), "more than the 8388608"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TPngImage image;
    // A valid image goes in first, so the pixel check after the failed load can show that the old
    // content survived whole.
    image.LoadFromBytes(testpng::Build({.Width = 3, .ColorType = 0, .Rows = {0, 1, 2, 3}}));
    try {
      image.LoadFromBytes(c.Bytes);
      ADD_FAILURE() << "accepted";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(PixelsOf(image), (Pixels{0x010101, 0x020202, 0x030303}));
  }
}

TEST(PngImageTest, SavesTheFileReadUntilModifiedThenWritesItsOwn) {
  const auto file = testpng::Build({.Width = 3, .ColorType = 6, .Rows = {0, 255, 0, 0, 255, 0, 0, 0, 0, 1, 2, 3, 255}});
  TPngImage image;
  image.LoadFromBytes(file);
  // An unmodified image hands back the very bytes it was loaded from, not a fresh encoding of its
  // pixels.
  EXPECT_EQ(image.SaveToBytes(), file);

  // Drawing makes the loaded file outdated. Pixel 2 is an opaque one, so the clear pixel 1 remains
  // and the rewritten file must still load as transparent.
  image.Canvas()->SetPixel(2, 0, clGreen);
  const auto written = image.SaveToBytes();
  EXPECT_NE(written, file);
  TPngImage again;
  again.LoadFromBytes(written);
  EXPECT_EQ(PixelsOf(again), PixelsOf(image));
  EXPECT_TRUE(again.Transparent());
}

TEST(PngImageTest, ABitmapTakesItsPixelsAndTransparencyButNotItsFile) {
  TPngImage image;
  image.LoadFromBytes(testpng::Build({.Width = 2, .ColorType = 6, .Rows = {0, 9, 8, 7, 255, 0, 0, 0, 0}}));
  TBitmap bitmap;
  bitmap.Assign(&image);
  EXPECT_EQ(PixelsOf(bitmap), PixelsOf(image));
  EXPECT_TRUE(bitmap.Transparent());
  EXPECT_EQ(bitmap.TransparentColor(), image.TransparentColor());
  const auto saved = bitmap.SaveToBytes();
  ASSERT_GE(saved.size(), 2U);
  EXPECT_EQ(saved[0], 'B');  // a bitmap file, not the PNG it came from
  EXPECT_EQ(saved[1], 'M');

  try {
    // The image is unmodified, so SaveToBytes supplies a genuine PNG. TBitmap must refuse it with
    // a message that names the class able to read it.
    bitmap.LoadFromBytes(image.SaveToBytes());
    ADD_FAILURE() << "a TBitmap read a PNG";
  } catch (const EInvalidGraphic& e) {
    EXPECT_NE(e.Message().find("TPngImage"), std::string::npos) << e.Message();
  }
}

// ---------------------------------------------------------------------------------------------
class GraphicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running in parallel out of each other's
    // directories. Process ids are reused, so SetUp also clears what an earlier run may have left.
    dir_ = fs::temp_directory_path() /
           ("qv-graphic-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::vector<std::uint8_t>& bytes) const {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when Write returns.
    std::ofstream(Path(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  fs::path dir_;
};

TEST_F(GraphicFileTest, BitmapsAndPngsRoundTripThroughFiles) {
  TBitmap bitmap(2, 1, clRed);
  bitmap.SaveToFile(Path("a.bmp"));
  TBitmap back;
  back.LoadFromFile(Path("a.bmp"));
  EXPECT_EQ(PixelsOf(back), (Pixels{0xFF0000, 0xFF0000}));

  TPngImage png;
  png.Assign(&bitmap);
  // The image came from a bitmap and has no PNG file to repeat, so this save has to encode the
  // pixels.
  png.SaveToFile(Path("a.png"));
  TPngImage pngBack;
  pngBack.LoadFromFile(Path("a.png"));
  EXPECT_EQ(PixelsOf(pngBack), PixelsOf(bitmap));
}

TEST_F(GraphicFileTest, APictureTellsPngFromBitmapByContent) {
  Write("really-a-png.bmp", testpng::Build({.Width = 2, .ColorType = 6, .Rows = {0, 1, 2, 3, 255, 0, 0, 0, 0}}));
  TPicture picture;
  picture.LoadFromFile(Path("really-a-png.bmp"));
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(PixelsOf(*picture.Bitmap()), (Pixels{0x010203, kKey}));
  EXPECT_TRUE(picture.Bitmap()->Transparent());

  // TBitmap refuses PNG data, so loading out.bmp below proves that a real bitmap was written. The
  // clear pixel is stored there as plain key colour.
  picture.SaveToFile(Path("out.bmp"));
  TBitmap bitmap;
  bitmap.LoadFromFile(Path("out.bmp"));
  EXPECT_EQ(PixelsOf(bitmap), (Pixels{0x010203, kKey}));
}

TEST_F(GraphicFileTest, ErrorsNameTheFileAndWhatWentWrong) {
  Write("broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  // Turns a call into "Class: message". A call that throws nothing yields "no error", which holds
  // none of the fragments searched for and so fails the check.
  const auto message = [](auto&& call) {
    try {
      call();
    } catch (const Exception& e) {
      return std::string(e.ClassName()) + ": " + e.Message();
    }
    return std::string("no error");
  };
  TBitmap bitmap;
  TPicture picture;
  EXPECT_NE(message([&] { bitmap.LoadFromFile(Path("missing.bmp")); }).find("EReadError: Cannot open \"" + Path("missing.bmp") + "\": No such file"),
            std::string::npos);
  EXPECT_NE(message([&] { bitmap.LoadFromFile(dir_.string()); }).find("not a regular file"), std::string::npos);
  EXPECT_NE(message([&] { picture.LoadFromFile(Path("broken.png")); }).find("EInvalidGraphic: \"" + Path("broken.png") + "\": PNG file refused"),
            std::string::npos);
  EXPECT_NE(message([&] { bitmap.SaveToFile(Path("no/such/dir.bmp")); }).find("EWriteError: Cannot create"),
            std::string::npos);
  // The picture is still empty here because its one load, of broken.png, was refused.
  EXPECT_NE(message([&] { picture.SaveToFile(Path("empty.bmp")); }).find("the picture is empty"), std::string::npos);
}

}  // namespace
