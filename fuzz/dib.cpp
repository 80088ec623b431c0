// Feeds arbitrary bytes to the bitmap-file reader, in both its forms, and to TBitmap. A refusal
// is an Exception; anything else (a crash, an out-of-bounds read, a decoded image that does not
// survive being written and read again) is a finding.
#include "qvbuttons/platform/graphics/Dib.h"

#include <cstdint>
#include <cstdlib>
#include <span>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace {
void CheckRoundTrip(const dib::Image& image) {
  const dib::Image back = dib::Read(dib::Write(image));
  if (back.Width != image.Width || back.Height != image.Height || back.Pixels != image.Pixels)
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    CheckRoundTrip(dib::Read(bytes));
  } catch (const Exception&) {
  }
  try {
    dib::ReadInfo(bytes);
  } catch (const Exception&) {
  }
  // The bitmap keeps the bytes it read and writes them back unchanged; once drawn on, it
  // writes a file of its own that must read again.
  try {
    TBitmap bitmap;
    bitmap.LoadFromBytes(bytes);
    if (bitmap.SaveToBytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
    bitmap.Canvas()->SetPixel(0, 0, clRed);
    TBitmap again;
    again.LoadFromBytes(bitmap.SaveToBytes());
  } catch (const Exception&) {
  }
  return 0;
}
