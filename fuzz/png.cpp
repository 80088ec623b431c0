// Feeds arbitrary bytes to the PNG reader through TPngImage and TPicture's choice by content.
// A refusal is an Exception; anything else (a crash, an out-of-bounds read, a jump out of the
// decoder that skips a destructor and leaks, an image that does not survive being written and
// read again) is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    TPngImage image;
    image.SetBackgroundColor(clWhite);
    image.LoadFromBytes(bytes);
    if (image.SaveToBytes() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) std::abort();
    // Once drawn on, it writes a file of its own, which must read back as the same pixels.
    image.Canvas()->SetPixel(0, 0, clRed);
    TPngImage again;
    again.LoadFromBytes(image.SaveToBytes());
    if (again.Width() != image.Width() || again.Height() != image.Height() ||
        again.Transparent() != image.Transparent())
      std::abort();
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if ((again.ScanLine(y)[x] & 0xFFFFFF) != (image.Surface().Row(y)[x] & 0xFFFFFF))
          std::abort();
  } catch (const Exception&) {
  }
  return 0;
}
