#include "tools/mkbitmaps/Icon.h"

#include <stdexcept>

#include "tools/mkbitmaps/Encode.h"

namespace art {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kHeightOffset = 8;      // within the information header
constexpr std::size_t kImageSizeOffset = 20;  // within the information header

void Put16(Bytes& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void Poke32(Bytes& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

// See-through pixels are black in the colour bits, so that the usual "AND, then XOR"
// composition leaves the background untouched there.
IndexedPicture OpaqueColours(IndexedPicture picture) {
  for (int& index : picture.Indices)
    if (index == kTransparent) index = 0;
  return picture;
}

// The mask: one bit per pixel, rows bottom-up and padded to four bytes like the colours.
Bytes Mask(const IndexedPicture& picture) {
  std::size_t stride = (picture.Width + 31) / 32 * 4;
  Bytes mask(stride * picture.Height, 0);
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t* row = &mask[(picture.Height - 1 - y) * stride];
    for (int x = 0; x < picture.Width; ++x)
      if (picture.At(x, y) == kTransparent) row[x / 8] |= 0x80 >> (x % 8);
  }
  return mask;
}

}  // namespace

Bytes MakeIcon(const IndexedPicture& picture) {
  if (picture.Width > 255 || picture.Height > 255) throw std::runtime_error("icon too large");
  Bytes file = EncodeBitmap(ToImage(OpaqueColours(picture)));
  Bytes image(file.begin() + kFileHeaderSize, file.end());
  Bytes mask = Mask(picture);
  std::size_t bitsSize = image.size() - 40 - 16 * 4;
  Poke32(image, kHeightOffset, 2 * picture.Height);
  Poke32(image, kImageSizeOffset, static_cast<std::uint32_t>(bitsSize + mask.size()));
  image.insert(image.end(), mask.begin(), mask.end());

  Bytes ico;
  Put16(ico, 0);  // reserved
  Put16(ico, 1);  // an icon, not a cursor
  Put16(ico, 1);  // one image
  ico.push_back(static_cast<std::uint8_t>(picture.Width));
  ico.push_back(static_cast<std::uint8_t>(picture.Height));
  ico.push_back(16);  // colours
  ico.push_back(0);   // reserved
  Put16(ico, 1);      // planes
  Put16(ico, 4);      // bits per pixel
  Put32(ico, static_cast<std::uint32_t>(image.size()));
  Put32(ico, static_cast<std::uint32_t>(ico.size() + 4));  // the image follows this entry
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

}  // namespace art
