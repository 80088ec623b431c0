#pragma once
// Reading icon files: a directory of images of different sizes, each stored as a bitmap in
// resource form whose height counts two pictures, the colour image and, below it in the bytes,
// a one-bit transparency mask.
//
// Every read checks every count, size and offset against the bytes it was given before it
// touches them: a malformed or truncated file is refused with an EInvalidGraphic that names
// what is wrong, and nothing outside the bytes is ever read.
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

namespace icon {

struct Image {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;                   // of the stored colour image: 1, 4, 8, 24 or 32
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, rows top-down
};

// Reads the image whose size is closest to preferredSize pixels (the one with more colours
// among equally close ones). Accepted: uncompressed 1-, 4-, 8-, 24- and 32-bit images of 1 to
// 256 pixels a side whose header agrees with the directory about the size. A 32-bit image
// keeps its own alpha channel; where that is empty, and for all other depths, the mask decides:
// a set bit is transparent (alpha 0), a clear one opaque (alpha 255). Refused: a wrong header
// or type, an empty directory, entries outside the file, images stored as PNG, other bit
// counts, compressions or plane counts, a palette larger than the bit count allows, and
// images whose palette, colour bits or mask the entry does not hold.
Image Read(std::span<const std::uint8_t> file, int preferredSize = 32);

}  // namespace icon

}  // namespace qv
