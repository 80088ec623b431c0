#pragma once
// Reading and writing PNG files through libpng, behind the graphics classes (TPngImage,
// TPicture). Every PNG the format defines reads: any bit depth, greyscale, palette and true
// colour, with or without alpha or a transparency chunk, interlaced or not. libpng reports its
// errors by jumping out of its calls; that jump never crosses a frame of ours that owns
// anything, and every refusal comes out as an EInvalidGraphic naming what was wrong.
#include <cstdint>
#include <span>
#include <vector>

#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

namespace png {

// Refused before their pixels are allocated: more than kMaxSide pixels on a side or
// kMaxPixels in all. Text and other side chunks are limited to kMaxChunkBytes each.
inline constexpr int kMaxSide = 16384;
inline constexpr std::uint64_t kMaxPixels = 16ULL << 20;
inline constexpr std::size_t kMaxChunkBytes = 8U << 20;

// The file's signature: the first eight bytes of every PNG file.
bool HasSignature(std::span<const std::uint8_t> bytes);

// A decoded file: 8-bit straight (not premultiplied) RGBA, rows top-down, four bytes a pixel.
struct RgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;
};

// Decodes a whole file. EInvalidGraphic for anything that is not a complete, valid PNG
// within the limits above; a damaged checksum of a critical chunk is refused too.
RgbaImage Read(std::span<const std::uint8_t> file);

// Encodes pixels as 8-bit RGB, or RGBA when key is given: pixels of that colour get alpha 0,
// every other pixel is opaque. EWriteError when libpng refuses.
std::vector<std::uint8_t> Write(const TSurface& surface, const TPixel* key = nullptr);

}  // namespace png

}  // namespace qv
