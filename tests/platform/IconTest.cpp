// The icon reader: what it makes of well-formed icons, and that it refuses malformed ones
// without reading outside the bytes.
#include <gtest/gtest.h>

#include <functional>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/graphics/Icon.h"

using namespace qv;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of v, low byte first, as icon files store their numbers; higher bits are
// dropped. Put32 relies on this byte order when it sends the low half first.
void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Overwrites four bytes already in b, low byte first, and leaves its length alone. The caller must
// see that at + 3 lies inside b, as nothing is checked here.
void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One image of an icon, as its pixels should come out: colours 0x00RRGGBB, and which pixels
// the mask makes transparent. Images of up to 8 bits get a palette of their distinct colours.
struct Picture {
  int Width = 0, Height = 0, Bits = 4;
  // Colours and Clear hold Width * Height entries each, and pixel (x, y) is at y * Width + x.
  // Alpha, when not empty, must be as long, because ImageBytes and Expected index it the same way.
  std::vector<std::uint32_t> Colours;  // rows top-down
  std::vector<bool> Clear;             // the mask
  std::vector<std::uint8_t> Alpha;     // 32 bits only: the stored alpha, empty for none
};

// Two alternating colours fit even a 1-bit palette, so the same pattern serves every depth. The
// mask clears the top row and the left column, which leaves an image one pixel wide wholly
// transparent.
Picture Checkered(int w, int h, int bits) {
  Picture p{w, h, bits, {}, {}, {}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.Colours.push_back((x + y) % 2 ? 0xFF0000 : 0x0000FF);
      p.Clear.push_back(x == 0 || y == 0);
    }
  return p;
}

// Builds the image as an icon stores it: a 40-byte header, the palette for up to 8 bits, the
// colour rows, then the 1-bit mask rows. The palette lists colours in order of first use, so a
// picture must not have more distinct colours than its depth can index.
Bytes ImageBytes(const Picture& p) {
  std::vector<std::uint32_t> palette;
  if (p.Bits <= 8)
    for (std::uint32_t c : p.Colours)
      if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
  Bytes b;
  Put32(b, 40);
  Put32(b, p.Width);
  // The stored height counts the colour rows and the mask rows together, so a picture 4 high is
  // written as 8.
  Put32(b, 2 * p.Height);
  Put16(b, 1);
  Put16(b, p.Bits);
  for (int i = 0; i < 4; ++i) Put32(b, 0);
  Put32(b, static_cast<std::uint32_t>(palette.size()));
  Put32(b, 0);
  for (std::uint32_t c : palette) Put32(b, c);  // blue, green, red, 0: the little-endian form
  // Rows are padded to whole 4-byte units. At 33 pixels of 1 bit, (33 + 31) / 32 * 4 gives 8
  // bytes; at 5 pixels of 24 bits, the 15 bytes in use become 16.
  const std::size_t stride = ((std::size_t(p.Width) * p.Bits + 31) / 32) * 4;
  const std::size_t maskStride = ((std::size_t(p.Width) + 31) / 32) * 4;
  Bytes colours(stride * p.Height), mask(maskStride * p.Height);
  for (int y = 0; y < p.Height; ++y) {
    // Rows are stored bottom-up while Picture keeps them top-down, so y = 0 goes into the last
    // stored row. The mask uses the same flipped row.
    const std::size_t row = std::size_t(p.Height - 1 - y);
    for (int x = 0; x < p.Width; ++x) {
      const std::size_t i = std::size_t(y) * p.Width + x;
      const std::uint32_t c = p.Colours[i];
      if (p.Bits <= 8) {
        auto index = static_cast<std::uint32_t>(std::find(palette.begin(), palette.end(), c) -
                                                palette.begin());
        const int perByte = 8 / p.Bits;
        // The leftmost pixel takes the highest bits of its byte. With 4 bits, x = 0 shifts its
        // index by 4 and x = 1 by 0; the |= needs the buffer to start out zeroed.
        colours[row * stride + x / perByte] |= index << (8 - p.Bits * (x % perByte + 1));
      } else {
        std::uint8_t* q = &colours[row * stride + x * (p.Bits / 8)];
        q[0] = c & 0xFF, q[1] = (c >> 8) & 0xFF, q[2] = (c >> 16) & 0xFF;
        // Without stored alpha the fourth byte is 0 in every pixel, and the mask alone must then
        // decide what is transparent.
        if (p.Bits == 32) q[3] = p.Alpha.empty() ? 0 : p.Alpha[i];
      }
      if (p.Clear[i]) mask[row * maskStride + x / 8] |= 0x80 >> (x % 8);
    }
  }
  b.insert(b.end(), colours.begin(), colours.end());
  b.insert(b.end(), mask.begin(), mask.end());
  return b;
}

// Lays out the 6-byte directory header, one 16-byte entry per picture, then the images in the same
// order. The images are built first because each entry states its image's size and offset.
Bytes IconFile(const std::vector<Picture>& pictures) {
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<std::uint32_t>(pictures.size()));
  std::vector<Bytes> images;
  for (const Picture& p : pictures) images.push_back(ImageBytes(p));
  // The first image follows the last entry: at 22 for one picture, at 38 for two.
  std::size_t offset = 6 + 16 * pictures.size();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // The directory has one byte for each dimension, and 256 is written as 0.
    b.push_back(static_cast<std::uint8_t>(pictures[i].Width % 256));
    b.push_back(static_cast<std::uint8_t>(pictures[i].Height % 256));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, pictures[i].Bits);
    Put32(b, static_cast<std::uint32_t>(images[i].size()));
    Put32(b, static_cast<std::uint32_t>(offset));
    offset += images[i].size();
  }
  for (const Bytes& image : images) b.insert(b.end(), image.begin(), image.end());
  return b;
}

// Computes the pixels the reader should return, as 0xAARRGGBB. Stored alpha wins over the mask;
// without it a masked pixel gets 0 and the others 255. Masked pixels keep their colour, so the
// comparison covers that too.
std::vector<std::uint32_t> Expected(const Picture& p) {
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < p.Colours.size(); ++i) {
    std::uint32_t alpha = !p.Alpha.empty() ? p.Alpha[i] : p.Clear[i] ? 0 : 255;
    out.push_back(alpha << 24 | p.Colours[i]);
  }
  return out;
}

TEST(IconTest, ColoursComeFromTheImageAndTransparencyFromTheMask) {
  for (int bits : {1, 4, 8, 24, 32}) {
    // The widths try a single pixel, a partly filled byte, and a row that runs one pixel past 32,
    // which needs a second 4-byte unit in the mask.
    for (int width : {1, 5, 33}) {
      Picture p = Checkered(width, 3, bits);
      icon::Image image = icon::Read(IconFile({p}));
      EXPECT_EQ(image.Width, width);
      EXPECT_EQ(image.Height, 3);
      EXPECT_EQ(image.BitCount, bits);
      EXPECT_EQ(image.Pixels, Expected(p)) << bits << " bits, " << width << " wide";
    }
  }
}

TEST(IconTest, AThirtyTwoBitImageKeepsItsOwnAlpha) {
  Picture p = Checkered(4, 2, 32);
  // The values contradict the mask on purpose: the second pixel is masked but has alpha 64, and
  // the seventh is unmasked but has alpha 0. Only a reader that ignores the mask here returns them
  // unchanged.
  p.Alpha = {0, 64, 128, 255, 255, 255, 0, 1};
  EXPECT_EQ(icon::Read(IconFile({p})).Pixels, Expected(p));
}

TEST(IconTest, TheImageClosestToTheWantedSizeIsRead) {
  // Size counts before depth: the 16-pixel image is the deepest, yet 32 picks a 32-pixel one, and
  // of those two the one with 8 bits. For 20 the distances are 4, 12 and 28, so 16 wins.
  const std::vector<Picture> pictures = {Checkered(16, 16, 32), Checkered(48, 48, 4),
                                         Checkered(32, 32, 4), Checkered(32, 32, 8)};
  icon::Image image = icon::Read(IconFile(pictures), 32);
  EXPECT_EQ(image.Width, 32);
  EXPECT_EQ(image.BitCount, 8);
  EXPECT_EQ(icon::Read(IconFile(pictures), 20).Width, 16);
  EXPECT_EQ(icon::Read(IconFile(pictures), 256).Width, 48);
}

TEST(IconTest, TheProgramIconReads) {
  TResourceLookup r = FindResource("MAINICON");
  ASSERT_TRUE(r.Found);
  icon::Image image = icon::Read(r.Bytes);
  EXPECT_EQ(image.Width, 32);
  EXPECT_EQ(image.Height, 32);
  EXPECT_EQ(image.BitCount, 4);
  // A 4-bit image has no alpha of its own, so the mask can yield only fully clear or fully opaque
  // pixels.
  for (std::uint32_t p : image.Pixels) EXPECT_TRUE(p >> 24 == 0 || p >> 24 == 255);
}

// Spoil changes a fresh copy of a valid icon in one respect, so that a refusal can be put down to
// that change.
struct Malformed {
  const char* Name;
  std::function<void(Bytes&)> Spoil;
};

TEST(IconTest, MalformedIconsAreRefused) {
  // One 8 x 4 image of 4 bits: directory at 0, its entry at 6, its header at 22.
  const Bytes good = IconFile({Checkered(8, 4, 4)});
  // In the entry, the image's size is at + 8 and its offset at + 12. The good image takes 40 + 8 +
  // 16 + 16 = 80 bytes, which makes the file 102 bytes long.
  const std::size_t entry = 6, header = 22;
  const Malformed cases[] = {
      {"too short for the header", [](Bytes& b) { b.resize(5); }},
      {"a cursor, not an icon", [](Bytes& b) { b[2] = 2; }},
      {"reserved field set", [](Bytes& b) { b[0] = 1; }},
      {"no image", [](Bytes& b) { b[4] = 0; }},
      {"more entries than the directory holds", [](Bytes& b) { b[4] = 200; }},
      {"image beyond the end", [&](Bytes& b) { Set32(b, entry + 12, 0xFFFFFFF0u); }},
      {"image longer than the file", [&](Bytes& b) { Set32(b, entry + 8, 0xFFFFFFFFu); }},
      {"empty image", [&](Bytes& b) { Set32(b, entry + 8, 0); }},
      {"image inside the directory", [&](Bytes& b) { Set32(b, entry + 12, 2); }},
      {"PNG image",
       [&](Bytes& b) {
         b[header] = 0x89, b[header + 1] = 'P', b[header + 2] = 'N', b[header + 3] = 'G';
       }},
      {"header larger than the image", [&](Bytes& b) { Set32(b, header, 100000); }},
      {"header too small", [&](Bytes& b) { Set32(b, header, 12); }},
      {"width differs from the directory", [&](Bytes& b) { Set32(b, header + 4, 9); }},
      {"height not twice the directory's", [&](Bytes& b) { Set32(b, header + 8, 4); }},
      {"negative height", [&](Bytes& b) { Set32(b, header + 8, static_cast<std::uint32_t>(-8)); }},
      {"two planes", [&](Bytes& b) { b[header + 12] = 2; }},
      {"16 bits", [&](Bytes& b) { b[header + 14] = 16; }},
      {"compressed", [&](Bytes& b) { Set32(b, header + 16, 2); }},
      {"palette too large", [&](Bytes& b) { Set32(b, header + 32, 17); }},
      {"mask truncated",
       [&](Bytes& b) {
         b.pop_back();
         // The entry's size is lowered to match the shortened file. Otherwise the image would
         // already be refused for reaching past the end, and the missing mask byte would go
         // untested.
         Set32(b, entry + 8, static_cast<std::uint32_t>(b.size() - header));
       }},
  };
  // The unspoiled icon has to read without an error, or the refusals below would prove nothing.
  ASSERT_NO_THROW(icon::Read(good));
  for (const Malformed& c : cases) {
    Bytes b = good;
    c.Spoil(b);
    EXPECT_THROW(icon::Read(b), EInvalidGraphic) << c.Name;
  }
}

TEST(IconTest, EveryTruncationOfAnIconIsRefused) {
  // With two images the file is 38 + 80 + 88 = 206 bytes long. Prefixes of 118 bytes or more hold
  // the first image whole and must be refused all the same.
  const Bytes good = IconFile({Checkered(8, 4, 4), Checkered(3, 3, 32)});
  for (std::size_t n = 0; n < good.size(); ++n) {
    Bytes b(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(icon::Read(b), EInvalidGraphic) << n << " bytes";
  }
}

}  // namespace
