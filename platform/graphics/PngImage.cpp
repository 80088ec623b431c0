/*
 * Turns PNG bytes into an opaque 24-bit image with one key colour standing for transparency, and
 * back. Loading blends partly transparent pixels into the background colour, then gives the fully
 * transparent ones a colour that no visible pixel has. Saving prefers the file bytes already held
 * and encodes the surface only without them.
 */
#include <vector>

#include "qvbuttons/platform/graphics/Dib.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Png.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TPngImage, TBitmap, nullptr)

namespace {

constexpr TPixel kFirstKey = PixelFromRGB(clFuchsia);

// The key for the fully transparent pixels: fuchsia, or the first colour after it that no
// visible pixel has (an image has fewer pixels than there are colours, so one is free).
TPixel UnusedKey(const std::vector<TPixel>& pixels, const std::vector<bool>& clear) {
  bool fuchsiaUsed = false;
  for (std::size_t i = 0; i < pixels.size() && !fuchsiaUsed; ++i)
    fuchsiaUsed = !clear[i] && pixels[i] == kFirstKey;
  if (!fuchsiaUsed) return kFirstKey;
  // One flag per 24-bit colour, built only when a visible pixel is fuchsia.
  std::vector<bool> used(std::size_t(1) << 24);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    if (!clear[i]) used[pixels[i]] = true;
  // The search wraps from 0xFFFFFF to 0. It ends because kMaxPixels is 2^24, the number of
  // colours, and the caller has at least one clear pixel.
  for (TPixel k = kFirstKey + 1;; k = (k + 1) & 0xFFFFFF)
    if (!used[k]) return k;
}

std::uint8_t Blend(std::uint8_t front, std::uint8_t back, std::uint8_t alpha) {
  // Adding 127 rounds to nearest: 3 over 0 at alpha 128 gives (384 + 127) / 255 = 2, not 1.
  return std::uint8_t((front * alpha + back * (255 - alpha) + 127) / 255);
}

}  // namespace

TPngImage::TPngImage() = default;
TPngImage::~TPngImage() = default;

void TPngImage::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Assign(nullptr);
  const png::RgbaImage decoded = png::Read(bytes);  // a refused file throws before any change
  const TPixel back = PixelFromRGB(ColorToRGB(backgroundColor_));
  const std::uint8_t backR = back >> 16, backG = back >> 8, backB = back;
  dib::Image image{decoded.Width, decoded.Height, 24, {}, {}};
  image.Pixels.resize(std::size_t(decoded.Width) * decoded.Height);
  std::vector<bool> clear(image.Pixels.size());
  bool anyClear = false;
  const std::uint8_t* in = decoded.Rgba.data();
  for (std::size_t i = 0; i < image.Pixels.size(); ++i, in += 4) {
    const std::uint8_t a = in[3];
    if (a == 0) {
      // The key can't be chosen until every visible colour is known, so these pixels are filled in
      // after the loop.
      clear[i] = anyClear = true;
      continue;
    }
    const bool opaque = a == 0xFF;
    const std::uint8_t r = opaque ? in[0] : Blend(in[0], backR, a);
    const std::uint8_t g = opaque ? in[1] : Blend(in[1], backG, a);
    const std::uint8_t b = opaque ? in[2] : Blend(in[2], backB, a);
    image.Pixels[i] = (TPixel(r) << 16) | (TPixel(g) << 8) | b;
  }
  const TPixel key = anyClear ? UnusedKey(image.Pixels, clear) : kFirstKey;
  if (anyClear)
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
      if (clear[i]) image.Pixels[i] = key;
  TakeImage(std::move(image), bytes);
  transparent_ = anyClear;
  SetTransparentColor(anyClear ? RGBFromPixel(key) : clDefault);
}

std::vector<std::uint8_t> TPngImage::SaveToBytes() const {
  // These bytes still carry the partial alpha that blending removed from the surface.
  if (!FileBytes().empty()) return FileBytes();
  if (Empty()) return {};
  const TPixel key = PixelFromRGB(ColorToRGB(TransparentColor()));
  return png::Write(Surface(), Transparent() ? &key : nullptr);
}

}  // namespace qv
