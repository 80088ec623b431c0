/*
 * Turns images into bitmap file bytes and builds 8-bit palettes, throwing when a picture's colours
 * and its bit count do not fit together.
 */
#include "tools/mkbitmaps/Encode.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

#include "qvbuttons/platform/graphics/Surface.h"

using namespace qv;

namespace art {

std::vector<std::uint8_t> EncodeBitmap(const dib::Image& image) {
  std::vector<std::uint8_t> file = dib::Write(image);
  constexpr std::size_t kBitCountOffset = 14 + 14;  // file header, then into the info header
  // The field is little-endian, so the second byte is the high one; at() throws if the writer
  // returned too short a file.
  int written = file.at(kBitCountOffset) | (file.at(kBitCountOffset + 1) << 8);
  if (written != image.BitCount)
    throw std::runtime_error("a " + std::to_string(image.BitCount) + "-bit picture came out with " +
                             std::to_string(written) + " bits: a pixel is not in its palette");
  return file;
}

void AttachUsedColours(dib::Image& image) {
  constexpr std::size_t kEntries = 256;
  image.BitCount = 8;
  image.Palette.clear();
  std::unordered_set<TPixel> seen;
  for (TPixel p : image.Pixels)
    if (seen.insert(p).second) image.Palette.push_back(RGBFromPixel(p));
  // This check must come before the resize, which would cut 300 colours down to 256 without a
  // word.
  if (image.Palette.size() > kEntries)
    throw std::runtime_error("an 8-bit picture uses " + std::to_string(image.Palette.size()) +
                             " colours");
  image.Palette.resize(kEntries, clBlack);
}

}  // namespace art
