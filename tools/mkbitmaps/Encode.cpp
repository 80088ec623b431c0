#include "tools/mkbitmaps/Encode.h"

#include <stdexcept>
#include <string>

namespace art {

std::vector<std::uint8_t> EncodeBitmap(const dib::Image& image) {
  std::vector<std::uint8_t> file = dib::Write(image);
  constexpr std::size_t kBitCountOffset = 14 + 14;  // file header, then into the info header
  int written = file.at(kBitCountOffset) | (file.at(kBitCountOffset + 1) << 8);
  if (written != image.BitCount)
    throw std::runtime_error("a " + std::to_string(image.BitCount) + "-bit picture came out with " +
                             std::to_string(written) + " bits: a pixel is not in its palette");
  return file;
}

}  // namespace art
