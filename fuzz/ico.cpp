// Feeds arbitrary bytes to the icon reader, asking for each image size the directory may hold.
// A refusal is an EInvalidGraphic; anything else (a crash, an out-of-bounds read, an image
// whose pixels do not match its size) is a finding.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Icon.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (int preferred : {16, 32, 256}) {
    try {
      const icon::Image image = icon::Read(bytes, preferred);
      if (image.Width < 1 || image.Height < 1 || image.Width > 256 || image.Height > 256 ||
          image.Pixels.size() != std::size_t(image.Width) * image.Height)
        std::abort();
    } catch (const EInvalidGraphic&) {
    }
  }
  return 0;
}
