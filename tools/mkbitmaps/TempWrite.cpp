/*
 * Lays an image out in memory as an uncompressed bitmap file: file header, information header,
 * palette, then the pixel rows. Put16 and Put32 append numbers low byte first, as the format
 * requires.
 */
#include "tools/mkbitmaps/TempWrite.h"

#include <algorithm>

namespace {
void Put16(std::vector<std::uint8_t>& b, unsigned v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); }
void Put32(std::vector<std::uint8_t>& b, unsigned v) { Put16(b, v & 0xFFFF); Put16(b, v >> 16); }
}  // namespace

std::vector<std::uint8_t> TempWrite(const dib::Image& image) {
  int colours = image.BitCount <= 8 ? int(image.Palette.size()) : 0;
  // Rows are padded to whole groups of 32 bits: 17 pixels of 4 bits are 68 bits, which take 12
  // bytes.
  int stride = (image.Width * image.BitCount + 31) / 32 * 4;
  unsigned offset = 14 + 40 + colours * 4, size = offset + stride * image.Height;
  std::vector<std::uint8_t> b;
  b.push_back('B'); b.push_back('M'); Put32(b, size); Put32(b, 0); Put32(b, offset);
  Put32(b, 40); Put32(b, image.Width); Put32(b, image.Height); Put16(b, 1); Put16(b, image.BitCount);
  Put32(b, 0); Put32(b, stride * image.Height); Put32(b, 0); Put32(b, 0); Put32(b, 0); Put32(b, 0);
  for (TColor c : image.Palette) { b.push_back(GetBValue(c)); b.push_back(GetGValue(c)); b.push_back(GetRValue(c)); b.push_back(0); }
  // A positive height in the header means that the bottom row is stored first.
  for (int y = image.Height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride);
    for (int x = 0; x < image.Width; ++x) {
      TPixel p = image.Pixels[y * image.Width + x];
      TColor c = RGBFromPixel(p);
      int index = int(std::find(image.Palette.begin(), image.Palette.end(), c) - image.Palette.begin());
      // Two pixels share a byte, the left one in the high half: indices 3 and 10 give 0x3A.
      if (image.BitCount == 4) row[x / 2] |= (x % 2 ? index : index << 4);
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}
