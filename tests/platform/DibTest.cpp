/*
 * Tests the bitmap codec from both sides: dib::Read and dib::ReadInfo against bytes laid out by
 * testdib, then dib::Write against fixed byte positions and against what dib::Read makes of its
 * output. DepthCases supplies the same small images to the reading and the round-trip tests. The
 * byte positions used below follow from a 14-byte file header: the information header starts at
 * 14, width is at 18, height at 22, planes at 26, bit count at 28, compression at 30, colours used
 * at 46, and the masks or palette at 54.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DibFiles.h"
#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Dib.h"

using namespace qv;

namespace {

using testdib::FileSpec;

// Written as 0xRRGGBB, the form FileSpec takes and decoded pixels have, so one constant serves as
// input and as expected result.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// A 3 x 2 image (odd width, so every depth pads its rows) in the file's own terms, and the
// pixels it must decode to.
struct DepthCase {
  int Bits;
  // Empty above 8 bits, where Rows holds colours instead of indices.
  std::vector<std::uint32_t> Palette;
  std::vector<std::vector<std::uint32_t>> Rows;
};

std::vector<DepthCase> DepthCases() {
  std::vector<std::uint32_t> pal16 = {0x000000, kRed, kGreen, kBlue, 0x123456, kWhite};
  pal16.resize(16, 0x808080);  // a full palette: the files say 0 colours used
  std::vector<std::uint32_t> pal256(256, 0);
  pal256[200] = kRed;
  pal256[7] = kBlue;
  pal256[255] = kWhite;
  // 0x123456 has three different channels, so swapping red and blue would show as 0x563412; pure
  // green could not reveal that.
  return {
      {1, {0x000000, kWhite}, {{1, 0, 1}, {0, 1, 1}}},
      {4, pal16, {{1, 2, 3}, {4, 5, 0}}},
      {8, pal256, {{200, 7, 255}, {255, 200, 7}}},
      {24, {}, {{kRed, kGreen, kBlue}, {0x123456, kWhite, 0x000001}}},
      {32, {}, {{kRed, kGreen, kBlue}, {0x123456, kWhite, 0x000001}}},
  };
}

// Looks up the palette for indexed depths only: at 4 bits, the value 4 in the second row gives
// 0x123456, while at 24 bits the value is already the colour.
std::uint32_t Expected(const DepthCase& c, int x, int y) {
  const std::uint32_t v = c.Rows[y][x];
  return c.Bits <= 8 ? c.Palette[v] : v;
}

// Pixels are row by row with the top row first, so x 2, y 1 is index 5. The size assertions come
// first because a wrong width would make that index meaningless; when they fail they leave this
// helper only, and the calling test goes on.
void ExpectPixels(const dib::Image& img, const DepthCase& c) {
  ASSERT_EQ(img.Width, 3);
  ASSERT_EQ(img.Height, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(img.Pixels[y * 3 + x], Expected(c, x, y))
          << "bits " << c.Bits << " at " << x << "," << y;
}

// The same rows are stored bottom-up for height 2 and top-down for height -2, and both must decode
// to the same pixels.
TEST(DibReadTest, DecodesEveryDepthInBothRowOrders) {
  for (const DepthCase& c : DepthCases()) {
    for (bool topDown : {false, true}) {
      FileSpec s{.Width = 3,
                 .Height = topDown ? -2 : 2,
                 .Bits = c.Bits,
                 .Palette = c.Palette,
                 .Rows = c.Rows};
      const dib::Image img = dib::Read(testdib::BuildFile(s));
      EXPECT_EQ(img.BitCount, c.Bits);
      ExpectPixels(img, c);
      // The image keeps its palette as TColor but its pixels as TPixel, so the file's colours are
      // converted before they are compared.
      std::vector<TColor> palette;
      for (std::uint32_t p : c.Palette) palette.push_back(RGBFromPixel(p));
      EXPECT_EQ(img.Palette, palette) << "bits " << c.Bits;
    }
  }
}

// Without a file header no offset points to the pixels. They must be found behind the 40-byte
// header and 16 palette entries, at byte 104, although the colours-used field is 0.
TEST(DibReadTest, ResourceFormHasNoFileHeader) {
  const DepthCase c = DepthCases()[1];
  FileSpec s{.Width = 3, .Height = 2, .Bits = 4, .Palette = c.Palette, .Rows = c.Rows};
  ExpectPixels(dib::ReadInfo(testdib::BuildInfo(s)), c);
}

TEST(DibReadTest, ShortPaletteAndIndicesBeyondItComeOutBlack) {
  // Three colours in a 4-bit file; index 9 has no entry.
  FileSpec s{.Width = 2,
             .Height = 1,
             .Bits = 4,
             .ClrUsed = 3,
             .Palette = {kRed, kGreen, kBlue},
             .Rows = {{2, 9}}};
  for (const dib::Image& img :
       {dib::Read(testdib::BuildFile(s)), dib::ReadInfo(testdib::BuildInfo(s))}) {
    EXPECT_EQ(img.Palette.size(), 3u);
    EXPECT_EQ(img.Pixels[0], kBlue);
    EXPECT_EQ(img.Pixels[1], 0u);
  }
}

// Masks may follow a 40-byte header or lie within a larger one. ReadInfo has to work out from the
// header alone where the pixels start, so it is held to the same result as Read.
TEST(DibReadTest, LargerHeadersAndColourMasks) {
  const std::vector<std::vector<std::uint32_t>> rows = {{kRed, 0x123456}};
  std::vector<FileSpec> specs = {
      {.Width = 2,
       .Height = 1,
       .Bits = 32,
       .Compression = 3,
       .MasksAfterHeader = true,
       .Rows = rows},
      {.Width = 2, .Height = 1, .Bits = 32, .Compression = 3, .HeaderSize = 108, .Rows = rows},
      {.Width = 2, .Height = -1, .Bits = 32, .Compression = 3, .HeaderSize = 124, .Rows = rows},
      {.Width = 2, .Height = 1, .Bits = 24, .HeaderSize = 124, .Rows = rows},
  };
  for (const FileSpec& s : specs) {
    const dib::Image img = dib::Read(testdib::BuildFile(s));
    EXPECT_EQ(img.Pixels, (std::vector<TPixel>{kRed, 0x123456})) << s.HeaderSize;
    EXPECT_EQ(dib::ReadInfo(testdib::BuildInfo(s)).Pixels, img.Pixels) << s.HeaderSize;
  }
}

TEST(DibReadTest, LastRowWithoutPaddingIsAccepted) {
  FileSpec s{.Width = 1, .Height = 2, .Bits = 24, .Rows = {{kRed}, {kBlue}}};
  auto file = testdib::BuildFile(s);
  // One 24-bit pixel takes 3 bytes of a 4-byte row, so the file shrinks from 62 to 61 bytes and
  // still holds every colour byte.
  file.pop_back();  // the top row is stored last; drop its one byte of padding
  EXPECT_EQ(dib::Read(file).Pixels, (std::vector<TPixel>{kRed, kBlue}));
}

// Malformed files: each case breaks one thing in a valid 8-bit or 32-bit file.
struct Malformed {
  const char* Name;
  // Edits the finished bytes in place, after BuildFile has computed its sizes and offsets, so
  // those fields keep their old values.
  std::function<void(std::vector<std::uint8_t>&)> Break;
  // Only a part of the expected exception text.
  const char* Message;
};

// Overwrites four existing bytes, lowest first: 40000 (0x9C40) becomes 40 9C 00 00. The vector
// must already reach at + 4.
void Set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

TEST(DibReadTest, MalformedFilesAreRefusedWithAReason) {
  const std::vector<Malformed> cases = {
      {"empty", [](auto& b) { b.clear(); }, "file header is truncated"},
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "BM"},
      {"file header only", [](auto& b) { b.resize(14); }, "information header is truncated"},
      {"header cut", [](auto& b) { b.resize(30); }, "information header is truncated"},
      {"core header", [](auto& b) { Set32(b, 14, 12); }, "header of 12 bytes"},
      {"zero width", [](auto& b) { Set32(b, 18, 0); }, "width 0"},
      {"negative width", [](auto& b) { Set32(b, 18, std::uint32_t(-4)); }, "width -4"},
      {"zero height", [](auto& b) { Set32(b, 22, 0); }, "height is zero"},
      {"huge side", [](auto& b) { Set32(b, 18, 40000); }, "too large"},
      {"huge area",
       [](auto& b) {
         // Both sides are below the 40000 of the previous case; here the product, 900 million
         // pixels, has to be refused.
         Set32(b, 18, 30000);
         Set32(b, 22, 30000);
       },
       "too large"},
      {"most negative height", [](auto& b) { Set32(b, 22, 0x80000000u); }, "too large"},
      {"no plane", [](auto& b) { b[26] = 0; }, "0 colour planes"},
      {"two planes", [](auto& b) { b[26] = 2; }, "2 colour planes"},
      {"16 bits", [](auto& b) { b[28] = 16; }, "bit count 16"},
      {"RLE", [](auto& b) { Set32(b, 30, 1); }, "compression 1"},
      {"bitfields on 8 bits", [](auto& b) { Set32(b, 30, 3); }, "compression 3"},
      {"palette too large", [](auto& b) { Set32(b, 46, 257); }, "257 colours"},
      {"palette cut", [](auto& b) { b.resize(14 + 40 + 100); }, "palette is truncated"},
      {"offset beyond", [](auto& b) { Set32(b, 10, 100000); }, "beyond the end"},
      {"offset in header", [](auto& b) { Set32(b, 10, 20); }, "inside the headers"},
      {"pixels cut",
       [](auto& b) {
         // Four bytes are a whole stored row, three indices and one of padding. Removing a single
         // byte would cost only padding.
         b.pop_back();
         b.pop_back();
         b.pop_back();
         b.pop_back();
       },
       "pixel data is truncated"},
  };
  FileSpec s{.Width = 3,
             .Height = 2,
             .Bits = 8,
             .Palette = std::vector<std::uint32_t>(256, 0),
             .Rows = {{1, 2, 3}, {4, 5, 6}}};
  for (const Malformed& m : cases) {
    // Built afresh for each case, so that no damage carries over to the next.
    auto file = testdib::BuildFile(s);
    m.Break(file);
    try {
      dib::Read(file);
      ADD_FAILURE() << m.Name << ": accepted";
    } catch (const EInvalidGraphic& e) {
      // Matching the text proves that the intended check refused the file, not another one that
      // the damage also trips.
      EXPECT_NE(std::string(e.what()).find(m.Message), std::string::npos)
          << m.Name << ": " << e.what();
    }
  }
}

TEST(DibReadTest, NonStandardMasksAndMissingMasksAreRefused) {
  FileSpec s{.Width = 1,
             .Height = 1,
             .Bits = 32,
             .Compression = 3,
             .MasksAfterHeader = true,
             .Rows = {{kRed}}};
  auto odd = testdib::BuildFile(s);
  Set32(odd, 54, 0xFF);  // red mask swapped for blue's
  EXPECT_THROW(dib::Read(odd), EInvalidGraphic);
  s.MasksAfterHeader = false;
  // With no pixels the file ends right after the header, so nothing there can be taken for masks.
  s.Rows.clear();
  EXPECT_THROW(dib::Read(testdib::BuildFile(s)), EInvalidGraphic);
}

// ---------------------------------------------------------------------------------------------
TEST(DibWriteTest, RoundTripsEveryDepthThroughItsPalette) {
  for (const DepthCase& c : DepthCases()) {
    dib::Image img = dib::Read(testdib::BuildFile(
        {.Width = 3, .Height = -2, .Bits = c.Bits, .Palette = c.Palette, .Rows = c.Rows}));
    const auto file = dib::Write(img);
    // Bottom-up (positive height) with a 40-byte header, at the original depth.
    EXPECT_EQ(file[14], 40);
    // The low 16 bits are enough to tell the directions apart: -2 would read as 65534.
    EXPECT_EQ(file[22] | (file[23] << 8), 2);
    EXPECT_EQ(file[28], c.Bits);
    const dib::Image back = dib::Read(file);
    EXPECT_EQ(back.BitCount, c.Bits);
    // Compares colours and not file bytes, because a palette with repeated colours allows more
    // than one index for a pixel.
    EXPECT_EQ(back.Pixels, img.Pixels);
    EXPECT_EQ(back.Palette, img.Palette);
  }
}

TEST(DibWriteTest, RowsArePaddedAndBottomRowComesFirst) {
  dib::Image img{.Width = 1, .Height = 2, .BitCount = 24, .Pixels = {kRed, kBlue}};
  const auto file = dib::Write(img);
  ASSERT_EQ(file.size(), 14u + 40 + 2 * 4);
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 54, file.end()),
            (std::vector<std::uint8_t>{0xFF, 0, 0, 0, 0, 0, 0xFF, 0}));  // blue row, then red
}

// Green is not in the red and blue palette, so 4 bits cannot hold the image without loss. Once the
// pixels are blue and red, the same image is written at 4 bits again.
TEST(DibWriteTest, ColourOutsideThePaletteFallsBackTo24Bits) {
  dib::Image img{
      .Width = 2, .Height = 1, .BitCount = 4, .Palette = {clRed, clBlue}, .Pixels = {kRed, kGreen}};
  const dib::Image back = dib::Read(dib::Write(img));
  EXPECT_EQ(back.BitCount, 24);
  EXPECT_EQ(back.Pixels, img.Pixels);
  img.Pixels = {kBlue, kRed};
  const auto indexed = dib::Write(img);
  EXPECT_EQ(indexed[28], 4);
  EXPECT_EQ(indexed[46], 2);  // a short palette is written with its count
  EXPECT_EQ(dib::Read(indexed).Pixels, img.Pixels);
}

TEST(DibWriteTest, RefusesAnEmptyOrInconsistentImage) {
  EXPECT_THROW(dib::Write(dib::Image{}), EInvalidGraphic);
  // A 2 x 2 image needs four pixels and has one.
  EXPECT_THROW(dib::Write(dib::Image{.Width = 2, .Height = 2, .Pixels = {0}}), EInvalidGraphic);
}

}  // namespace
