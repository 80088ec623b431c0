#pragma once
// Reading and writing device-independent bitmap files: uncompressed, 1, 4, 8, 24 and 32 bits
// per pixel, with their palettes, bottom-up or top-down. Every read checks every size and
// offset against the bytes it was given: a malformed or truncated file is refused with an
// EInvalidGraphic naming what is wrong, never read out of bounds.
#include <cstdint>
#include <span>
#include <vector>

#include "qvbuttons/platform/Types.h"
#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

namespace dib {

struct Image {
  int Width = 0;
  int Height = 0;
  int BitCount = 24;            // as stored: 1, 4, 8, 24 or 32
  std::vector<TColor> Palette;  // explicit colours, for 1, 4 and 8 bits
  std::vector<TPixel> Pixels;   // Width * Height, rows top-down
};

// A bitmap file ("BM", file header, 40-byte or larger information header, palette, bits).
// Accepted: 1, 4, 8, 24 and 32 bits uncompressed, and 32 bits with the standard colour masks
// (red 0xFF0000, green 0xFF00, blue 0xFF; any alpha is ignored). A palette of 0 colours used
// means the full palette of the bit count; a palette index with no entry reads as black, as a
// display shows it. The last row may lack its padding. Refused: a width or height of 0, a
// negative width, a plane count other than 1, more than 32768 pixels on a side or 64M pixels
// in all (before anything is allocated), other bit counts, compressions and masks, and every
// header, palette or pixel array that the bytes do not hold.
Image Read(std::span<const std::uint8_t> file);
// Bitmap-resource form: the same without the 14-byte file header.
Image ReadInfo(std::span<const std::uint8_t> info);

// Writes a bitmap file, bottom-up, with a 40-byte information header. For 1, 4 and 8 bits each
// pixel is written as the index of its colour in image.Palette; when a pixel's colour is not
// in the palette the image is written with 24 bits instead.
std::vector<std::uint8_t> Write(const Image& image);

}  // namespace dib

}  // namespace qv
