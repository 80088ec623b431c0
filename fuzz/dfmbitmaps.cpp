// Feeds arbitrary bytes to qvdfmbitmaps' rewriting as the description, with a few bitmap files
// to match the stored bitmaps against: two of one format that differ in their pixels, and two
// of other depths. A refusal is a BadDescription; anything else is a finding: a crash, an
// out-of-bounds read, or a description written that, rewritten from the same files, changes.
#include "tools/dfmbitmaps/DfmBitmaps.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace qv;
using namespace qvtools::dfmbitmaps;

namespace {

// A bitmap file of that format: with a palette, every third pixel is the colour given and the
// others white; without, each pixel is one more than the one before it.
BitmapFile Made(const char* name, int width, int height, int bits, TColor colour) {
  dib::Image image;
  image.Width = width;
  image.Height = height;
  image.BitCount = bits;
  if (bits == 1) image.Palette = {clBlack, clWhite};
  if (bits > 1 && bits <= 8) image.Palette = {clBlack, clWhite, clRed, clLime};
  for (int i = 0; i < width * height; ++i)
    image.Pixels.push_back(bits <= 8 ? PixelFromRGB(i % 3 ? clWhite : colour)
                                     : PixelFromRGB(colour) + TPixel(i));
  return ReadBitmapFile(name, dib::Write(image));
}

std::vector<BitmapFile> Files() {
  return {Made("a.bmp", 4, 2, 24, clMaroon), Made("b.bmp", 4, 2, 24, clNavy),
          Made("mono.bmp", 9, 3, 1, clBlack), Made("four.bmp", 3, 3, 4, clRed)};
}

std::string Rewrite(std::string_view description) {
  static const std::vector<BitmapFile> files = Files();
  return Rewriter(files).Rewrite(description);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string written;
  try {
    written = Rewrite(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const BadDescription&) {
    return 0;
  }
  if (Rewrite(written) != written) std::abort();
  return 0;
}
