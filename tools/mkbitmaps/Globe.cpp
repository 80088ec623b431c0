#include "tools/mkbitmaps/Globe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "qvbuttons/platform/graphics/Surface.h"

using namespace qv;

namespace art {
namespace {

// Parts of the picture, by the legend colour that marks them in the source.
constexpr int kHandle = 0, kLand = 2, kSea = 4, kNothing = 7, kRim = 8, kLime = 10, kGlint = 15;

// The globe's centre and radius within the cell, in pixels, as drawn in the source.
constexpr double kCentre = 6.5, kRadius = 4.7;

struct Rgb {
  int R, G, B;
};

Rgb Mix(Rgb dark, Rgb light, double t) {
  auto channel = [t](int a, int b) { return a + static_cast<int>((b - a) * t); };
  return {channel(dark.R, light.R), channel(dark.G, light.G), channel(dark.B, light.B)};
}

// Light on the globe's sphere from the upper left, from 0 to 1. Only +, -, *, / and sqrt
// are used on doubles, so the result is the same on every machine.
double GlobeLight(int x, int y) {
  double nx = (x + 0.5 - kCentre) / kRadius, ny = (y + 0.5 - kCentre) / kRadius;
  double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
  double diffuse = std::max(0.0, -0.45 * nx - 0.55 * ny + 0.70 * nz);
  return std::min(1.0, 0.25 + 0.8 * diffuse);
}

// The rim is polished metal: bright where it faces the light, dark on the far side.
double RimLight(int x, int y) {
  double dx = x + 0.5 - kCentre, dy = y + 0.5 - kCentre;
  double facing = -(dx + dy) / std::sqrt(2.0 * (dx * dx + dy * dy));
  return (facing + 1.0) / 2.0;
}

Rgb Colour(const IndexedPicture& parts, int x, int y) {
  switch (parts.At(x, y)) {
    case kSea:
      return Mix({0, 32, 128}, {96, 176, 255}, GlobeLight(x, y));
    case kLand:
      return Mix({0, 80, 0}, {128, 224, 80}, GlobeLight(x, y));
    case kRim:
      return Mix({40, 40, 48}, {176, 176, 188}, RimLight(x, y));
    case kGlint:
      return {255, 255, 255};
    case kHandle: {
      // The top edge of the handle catches the light.
      bool lit = y == 0 || x + 1 >= parts.Width || parts.At(x + 1, y - 1) != kHandle;
      return lit ? Rgb{168, 112, 56} : Rgb{88, 48, 16};
    }
  }
  throw std::runtime_error("globe source: unknown part at " + std::to_string(x) + "," +
                           std::to_string(y));
}

Rgb Greyed(Rgb c) {
  int luminance = (c.R * 299 + c.G * 587 + c.B * 114) / 1000;
  int grey = 80 + luminance * 3 / 5;
  return {grey, grey, grey};
}

Rgb Brightened(Rgb c) {
  auto up = [](int v) { return v + (255 - v) * 2 / 5; };
  return {up(c.R), up(c.G), up(c.B)};
}

// The tick of the down cell, when it covers this pixel.
std::optional<Rgb> TickColour(const IndexedPicture& tick, int x, int y) {
  switch (tick.At(x, y)) {
    case kLand:
      return Rgb{0, 96, 0};
    case kLime:
      return Rgb{32, 200, 32};
  }
  return std::nullopt;
}

enum class Cell { Normal, Disabled, Down, Hot };

TColor PixelColour(Cell cell, const IndexedPicture& parts, const IndexedPicture& tick, int x,
                   int y) {
  std::optional<Rgb> rgb = cell == Cell::Down ? TickColour(tick, x, y) : std::nullopt;
  if (!rgb && parts.At(x, y) == kNothing) return kGlobeBackground;
  if (!rgb) {
    rgb = Colour(parts, x, y);
    if (cell == Cell::Disabled) rgb = Greyed(*rgb);
    if (cell == Cell::Hot) rgb = Brightened(*rgb);
  }
  TColor c = RGB(rgb->R, rgb->G, rgb->B);
  // A picture pixel in exactly the face colour would vanish when the strip is drawn keyed.
  return c == kGlobeBackground ? RGB(rgb->R, rgb->G, rgb->B + 1) : c;
}

}  // namespace

dib::Image MakeGlobeStrip(const IndexedPicture& parts, const IndexedPicture& tick) {
  constexpr int kCell = 16;
  if (parts.Width != kCell || parts.Height != kCell || tick.Width != kCell || tick.Height != kCell)
    throw std::runtime_error("globe sources must be 16 x 16");
  constexpr Cell kCells[] = {Cell::Normal, Cell::Disabled, Cell::Down, Cell::Hot};
  dib::Image image;
  image.Width = kCell * 4;
  image.Height = kCell;
  image.BitCount = 24;
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * kCell);
  for (int y = 0; y < kCell; ++y)
    for (int i = 0; i < 4; ++i)
      for (int x = 0; x < kCell; ++x) {
        TColor c = PixelColour(kCells[i], parts, tick, x, y);
        image.Pixels[static_cast<std::size_t>(y) * image.Width + i * kCell + x] = PixelFromRGB(c);
      }
  return image;
}

}  // namespace art
