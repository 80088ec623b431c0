// The committed bitmaps and the icon: each is what the generator makes from its sources, and
// each has the format, size and transparent colour its users rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "qvbuttons/platform/graphics/Dib.h"
#include "qvbuttons/platform/graphics/Surface.h"

using namespace qv;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

const fs::path kSource = QV_SOURCE_DIR;

// A file that cannot be opened gives an empty vector, not an error. Tests that index the bytes
// directly therefore assert the size first.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Reads a little-endian number of up to four bytes, starting from its highest byte: 28 00 (hex)
// gives 0x0028, which is 40. Going past the end throws, because at() checks the index.
std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

// The order matters: bitmap and icon palettes are compared with it entry by entry, and the icon's
// mask check relies on black being index 0.
const std::vector<TColor> kStandard16 = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                         clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                         clBlue,  clFuchsia, clAqua,  clWhite};

// The paths are relative to the source directory, so they can be looked up directly among the
// generator's files, which are made relative to its output directory.
std::vector<fs::path> CommittedPictures() {
  std::vector<fs::path> files;
  for (const char* dir : {"resources", "demo/bitmaps"}) {
    // directory_iterator throws when the directory does not exist.
    if (!fs::exists(kSource / dir)) continue;
    for (const auto& entry : fs::directory_iterator(kSource / dir)) {
      auto ext = entry.path().extension();
      if (ext == ".bmp" || ext == ".ico") files.push_back(fs::relative(entry.path(), kSource));
    }
  }
  return files;
}

TEST(ResourceBitmapsTest, GeneratorRemakesEveryCommittedFileByteForByte) {
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path out = fs::temp_directory_path() / ("qvmkbitmaps-" + std::to_string(::getpid()));
  // Files left from an earlier run would otherwise count as made by the generator.
  fs::remove_all(out);
  std::string command = std::string("\"") + QV_MKBITMAPS + "\" \"" +
                        (kSource / "tools/mkbitmaps/art").string() + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::set<fs::path> made;
  for (const auto& entry : fs::recursive_directory_iterator(out))
    if (entry.is_regular_file()) made.insert(fs::relative(entry.path(), out));
  // Checks both directions: first that no committed picture lacks a source, then that each
  // generated file has an equal committed one. A generated file that was never committed reads as
  // empty and so fails the second loop.
  for (const auto& file : CommittedPictures())
    EXPECT_TRUE(made.count(file)) << file << " is committed but the generator does not make it";
  for (const auto& file : made)
    EXPECT_TRUE(ReadBytes(out / file) == ReadBytes(kSource / file))
        << file << " differs from what the generator makes: run the target 'bitmaps' and commit";
  fs::remove_all(out);
}

struct BitmapCase {
  const char* Path;
  int Width, Height, BitCount;
  // For QVOK.bmp, 36 pixels of 4 bits take 18 bytes, padded to 20, and 18 rows make 360; with 54
  // header bytes and 16 palette entries of 4 bytes that is 478.
  std::size_t FileBytes;
  std::optional<TColor> BottomLeft;  // the colour left out when drawn transparently
};

// 54 header bytes, then the palette, then rows padded to four bytes.
const BitmapCase kBitmaps[] = {
    {"resources/QVARROW.bmp", 5, 3, 4, 130, clWhite},
    {"resources/QVOK.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVCANCEL.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVHELP.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVYES.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVNO.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVCLOSE.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVABORT.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVRETRY.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVIGNORE.bmp", 36, 18, 4, 478, clOlive},
    {"resources/QVALL.bmp", 36, 19, 4, 498, clOlive},
    {"resources/TQVSPEEDBUTTON.bmp", 24, 24, 4, 406, clOlive},
    {"resources/TQVBUTTON.bmp", 24, 24, 4, 406, clOlive},
    {"demo/bitmaps/printer.bmp", 32, 16, 4, 374, clFuchsia},
    {"demo/bitmaps/arrow.bmp", 16, 16, 4, 246, clSilver},
    {"demo/bitmaps/tick.bmp", 36, 18, 4, 478, clOlive},
    {"demo/bitmaps/ovals-small.bmp", 400, 30, 8, 13078, RGB(252, 2, 252)},
    {"demo/bitmaps/globe.bmp", 64, 16, 24, 3126, RGB(212, 208, 200)},
    {"demo/bitmaps/ovals-large.bmp", 400, 50, 8, 21078, RGB(252, 2, 252)},
    {"demo/bitmaps/clouds.bmp", 96, 96, 8, 10294, std::nullopt},
};

// GoogleTest finds this through the namespace of BitmapCase and prints the path for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BitmapCase& c, std::ostream* os) { *os << c.Path; }

class StoredBitmap : public testing::TestWithParam<BitmapCase> {};

TEST_P(StoredBitmap, HasItsFormatSizeAndTransparentColour) {
  const BitmapCase& c = GetParam();
  Bytes file = ReadBytes(kSource / c.Path);
  // Stops here on a missing or truncated file, before the header fields are read at fixed offsets.
  ASSERT_EQ(file.size(), c.FileBytes);
  EXPECT_EQ(Le(file, 14, 4), 40u) << "information header size";
  // The height is signed in this format, and a negative one means the rows are stored from the top
  // down.
  EXPECT_GT(static_cast<std::int32_t>(Le(file, 22, 4)), 0) << "rows must be bottom-up";
  EXPECT_EQ(Le(file, 26, 2), 1u) << "planes";
  EXPECT_EQ(Le(file, 30, 4), 0u) << "must be uncompressed";

  dib::Image image = dib::Read(file);
  EXPECT_EQ(image.Width, c.Width);
  EXPECT_EQ(image.Height, c.Height);
  EXPECT_EQ(image.BitCount, c.BitCount);
  // Four bits give 16 entries and eight give 256; a 24-bit bitmap holds its colours in the pixels
  // and has no palette.
  std::size_t paletteSize = c.BitCount <= 8 ? std::size_t(1) << c.BitCount : 0;
  EXPECT_EQ(image.Palette.size(), paletteSize);
  if (c.BitCount == 4) {
    EXPECT_EQ(image.Palette, kStandard16);
  }
  if (c.BottomLeft) {
    // The decoded Pixels begin with the top row, so the start of the last row is the bottom-left
    // corner: index 17 * 36 = 612 for a 36 by 18 bitmap.
    EXPECT_EQ(image.Pixels[std::size_t(c.Height - 1) * c.Width], PixelFromRGB(*c.BottomLeft));
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them to be
// unique, so ovals-small becomes ovals_small and no two files in the table may share a stem.
INSTANTIATE_TEST_SUITE_P(All, StoredBitmap, testing::ValuesIn(kBitmaps),
                         [](const testing::TestParamInfo<BitmapCase>& param) {
                           std::string name = fs::path(param.param.Path).stem().string();
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

dib::Image ReadImage(const char* path) { return dib::Read(ReadBytes(kSource / path)); }

TEST(ResourceBitmapsTest, DropDownMarkerIsTheBlackTriangle) {
  dib::Image arrow = ReadImage("resources/QVARROW.bmp");
  // One letter for each pixel, top row first: B is black and w is white.
  const char* rows[] = {"BBBBB", "wBBBw", "wwBww"};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(arrow.Pixels[y * 5 + x], PixelFromRGB(rows[y][x] == 'B' ? clBlack : clWhite))
          << "at " << x << "," << y;
}

// Which colours a rectangle of an image uses.
std::set<TPixel> ColoursIn(const dib::Image& image, int left, int width) {
  std::set<TPixel> colours;
  // Covers the full height. left + width must not exceed the image's width, or the index runs on
  // into the next row.
  for (int y = 0; y < image.Height; ++y)
    for (int x = left; x < left + width; ++x) colours.insert(image.Pixels[y * image.Width + x]);
  return colours;
}

// Each two-cell strip: its picture in its own colour on the left, and on the right only the
// grey-and-white outline on the background.
TEST(ResourceBitmapsTest, TwoCellStripsShowThePictureThenItsEmbossedOutline) {
  struct Strip {
    const char* Path;
    TColor Main, Background;
  };
  const Strip strips[] = {
      {"resources/QVOK.bmp", clGreen, clOlive},
      {"resources/QVYES.bmp", clGreen, clOlive},
      {"resources/QVCANCEL.bmp", clRed, clOlive},
      {"resources/QVABORT.bmp", clRed, clOlive},
      {"resources/QVHELP.bmp", clTeal, clOlive},
      {"resources/QVNO.bmp", clRed, clOlive},
      {"resources/QVCLOSE.bmp", clBlack, clOlive},
      {"resources/QVRETRY.bmp", clGreen, clOlive},
      {"resources/QVIGNORE.bmp", clGreen, clOlive},
      {"resources/QVALL.bmp", clGreen, clOlive},
      {"demo/bitmaps/tick.bmp", clGreen, clOlive},
      {"demo/bitmaps/printer.bmp", clBlack, clFuchsia},
  };
  for (const Strip& s : strips) {
    SCOPED_TRACE(s.Path);
    dib::Image image = ReadImage(s.Path);
    // The two cells are equally wide, so the 32 pixels of printer.bmp give cells of 16.
    int cell = image.Width / 2;
    // The left cell only has to contain its main colour, while the right one must use exactly the
    // three outline colours: an extra colour fails, and so does a missing one.
    EXPECT_TRUE(ColoursIn(image, 0, cell).count(PixelFromRGB(s.Main)));
    std::set<TPixel> outline = {PixelFromRGB(clGray), PixelFromRGB(clWhite),
                                PixelFromRGB(s.Background)};
    EXPECT_EQ(ColoursIn(image, cell, cell), outline);
  }
}

TPixel At(const dib::Image& image, int x, int y) { return image.Pixels[y * image.Width + x]; }

// Copies a vertical band into a packed array whose row length is width, so the pixel at column x
// of the band lies at y * width + x.
std::vector<TPixel> CellPixels(const dib::Image& image, int left, int width) {
  std::vector<TPixel> pixels;
  for (int y = 0; y < image.Height; ++y)
    for (int x = left; x < left + width; ++x) pixels.push_back(At(image, x, y));
  return pixels;
}

// How many pixels of a line are not the key, and whether they form one unbroken run.
struct Run {
  int Length = 0;
  bool Unbroken = true;
};
// For the line key, A, A, key, A the result is Length 3 and Unbroken false: Length counts across
// gaps. A line of nothing but the key gives 0 and counts as unbroken.
Run ShapeRun(const std::vector<TPixel>& line, TPixel key) {
  Run run;
  bool ended = false;
  for (TPixel p : line) {
    if (p == key) {
      // Key pixels before the shape begins leave this false; only a gap after the first shape
      // pixel can end the run.
      ended = run.Length > 0;
      continue;
    }
    if (ended) run.Unbroken = false;
    ++run.Length;
  }
  return run;
}

// The shaped buttons take the outline of the oval: the see-through colour must be one palette
// entry, lie only around each oval (never inside it), and the oval must fill most of its cell.
TEST(ResourceBitmapsTest, OvalStripsAreFourFullOvalsOnOneSeeThroughColour) {
  const TPixel key = PixelFromRGB(RGB(252, 2, 252));
  for (const char* path : {"demo/bitmaps/ovals-small.bmp", "demo/bitmaps/ovals-large.bmp"}) {
    SCOPED_TRACE(path);
    dib::Image image = ReadImage(path);
    // Compares palette colours as TColor, whereas the checks below compare pixels with the
    // converted key.
    EXPECT_EQ(std::count(image.Palette.begin(), image.Palette.end(), RGB(252, 2, 252)), 1);
    const int cell = image.Width / 4, h = image.Height;
    std::set<std::vector<TPixel>> distinctCells;
    for (int left = 0; left < image.Width; left += cell) {
      std::vector<TPixel> pixels = CellPixels(image, left, cell);
      for (int y = 0; y < h; ++y) {
        // Cuts one row out of the packed cell. A see-through pixel inside the oval would split the
        // row's run in two.
        std::vector<TPixel> row(pixels.begin() + y * cell, pixels.begin() + (y + 1) * cell);
        EXPECT_TRUE(ShapeRun(row, key).Unbroken) << "cell at " << left << ", row " << y;
      }
      std::vector<TPixel> middleRow(pixels.begin() + h / 2 * cell,
                                    pixels.begin() + (h / 2 + 1) * cell);
      std::vector<TPixel> middleColumn;
      for (int y = 0; y < h; ++y) middleColumn.push_back(pixels[y * cell + cell / 2]);
      // With cells 100 wide, the middle row needs at least 90 shape pixels; the middle column
      // needs 24 of 30 in the small strip and 40 of 50 in the large one.
      EXPECT_GE(ShapeRun(middleRow, key).Length, cell * 9 / 10);
      EXPECT_GE(ShapeRun(middleColumn, key).Length, h * 8 / 10);
      EXPECT_TRUE(ShapeRun(middleColumn, key).Unbroken);
      // The first and last pixels are the top-left and bottom-right corners of the cell, which lie
      // outside the oval.
      EXPECT_EQ(pixels.front(), key);
      EXPECT_EQ(pixels.back(), key);
      // Equal cells collapse into one entry of the set, so a size below four means that two states
      // look the same.
      distinctCells.insert(pixels);
    }
    EXPECT_EQ(distinctCells.size(), 4u) << "normal, disabled, down and hot must differ";
  }
}

TEST(ResourceBitmapsTest, GlobeCellsDifferAndShareTheFaceColourAround) {
  dib::Image globe = ReadImage("demo/bitmaps/globe.bmp");
  const TPixel face = PixelFromRGB(RGB(212, 208, 200));
  std::set<std::vector<TPixel>> cells;
  for (int left = 0; left < 64; left += 16) {
    // Row 15 is the last one, so this is the cell's bottom-left corner; the next check takes a
    // point that must belong to the picture.
    EXPECT_EQ(At(globe, left, 15), face);
    EXPECT_NE(At(globe, left + 6, 6), face);
    cells.insert(CellPixels(globe, left, 16));
  }
  EXPECT_EQ(cells.size(), 4u);
}

// The texture lies behind black captions: a light sky with white clouds.
TEST(ResourceBitmapsTest, CloudTextureIsLightBlueAndWhite) {
  dib::Image clouds = ReadImage("demo/bitmaps/clouds.bmp");
  int bluish = 0, whitish = 0;
  for (TPixel p : clouds.Pixels) {
    TColor c = RGBFromPixel(p);
    EXPECT_GE(GetBValue(c), 224);
    EXPECT_GE(GetRValue(c), 150);
    // Each comparison adds 0 or 1. No pixel counts as both: a red of 240 or more leaves at most 15
    // for blue to exceed it by, not 48.
    bluish += GetBValue(c) - GetRValue(c) >= 48;
    whitish += GetRValue(c) >= 240;
  }
  // Of the 9216 pixels, more than 1152 must be clearly blue and more than 288 nearly white.
  EXPECT_GT(bluish, 96 * 96 / 8);
  EXPECT_GT(whitish, 96 * 96 / 32);
}

TEST(ResourceBitmapsTest, ProgramIconIsOne32By32SixteenColourImageWithAMask) {
  Bytes ico = ReadBytes(kSource / "resources/MAINICON.ico");
  // A 6-byte file header and one 16-byte directory entry come before the image. Its 744 bytes are
  // a 40-byte header, 64 of palette, 32 rows of 16 bytes for the colours and 32 rows of 4 for the
  // mask.
  ASSERT_EQ(ico.size(), 6u + 16u + 744u);
  EXPECT_EQ(Le(ico, 0, 2), 0u);
  EXPECT_EQ(Le(ico, 2, 2), 1u) << "type: icon";
  EXPECT_EQ(Le(ico, 4, 2), 1u) << "one image";
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[8], 16) << "colours";
  EXPECT_EQ(Le(ico, 10, 2), 1u) << "planes";
  EXPECT_EQ(Le(ico, 12, 2), 4u) << "bits per pixel";
  EXPECT_EQ(Le(ico, 14, 4), 744u) << "image bytes";
  ASSERT_EQ(Le(ico, 18, 4), 22u) << "image offset";

  // From here on offsets count from the image's own header, not from the start of the file.
  Bytes image(ico.begin() + 22, ico.end());
  EXPECT_EQ(Le(image, 0, 4), 40u);
  EXPECT_EQ(Le(image, 4, 4), 32u);
  EXPECT_EQ(Le(image, 8, 4), 64u) << "height counts the colour bits and the mask";
  EXPECT_EQ(Le(image, 12, 2), 1u);
  EXPECT_EQ(Le(image, 14, 2), 4u);
  EXPECT_EQ(Le(image, 16, 4), 0u);
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t* entry = &image[40 + 4 * i];  // blue, green, red, 0
    EXPECT_EQ(RGB(entry[2], entry[1], entry[0]), kStandard16[i]) << "palette entry " << i;
  }

  // Every masked-out pixel is black in the colour bits, and the picture has both kinds.
  constexpr std::size_t kBits = 40 + 64, kMask = kBits + 32 * 16;
  int seeThrough = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The mask has one bit per pixel, the highest bit leftmost: x = 10 is bit 0x20 of the row's
      // second byte. Colour bits and mask store their rows in the same bottom-up order, so one y
      // serves both, and a reported y counts from the bottom.
      bool masked = image[kMask + y * 4 + x / 8] & (0x80 >> (x % 8));
      // Two pixels share a byte, the left one in the upper four bits: x = 5 reads the lower half
      // of byte 2.
      int index = (image[kBits + y * 16 + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      if (masked) {
        ++seeThrough;
        // Classic icon drawing combines the colour bits with the background by XOR where the mask
        // is set, so any index other than black would change the background instead of leaving it
        // visible.
        EXPECT_EQ(index, 0) << "at " << x << "," << y;
      }
    }
  EXPECT_GT(seeThrough, 0);
  // The see-through part must stay below half of the 1024 pixels, so an almost empty picture
  // fails.
  EXPECT_LT(seeThrough, 32 * 32 / 2);
}

}  // namespace
