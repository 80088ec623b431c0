#include "tools/mkbitmaps/Clouds.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "qvbuttons/platform/graphics/Surface.h"
#include "tools/mkbitmaps/Encode.h"

using namespace qv;

namespace art {
namespace {

// Value noise summed over octaves. Every octave's lattice repeats a whole number of times
// across the texture, so its right edge continues its left one and its bottom its top. Only
// integer hashing and +, -, *, / on doubles are used, so the bytes are the same everywhere.

constexpr std::uint32_t kSeed = 0x5EEDC10Du;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t octave) {
  std::uint32_t h = kSeed ^ (x * 0x8DA6B343u) ^ (y * 0xD8163841u) ^ (octave * 0xCB1AB31Fu);
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

double LatticeValue(int x, int y, int period, int octave) {
  auto wrap = [period](int v) {
    return static_cast<std::uint32_t>((v % period + period) % period);
  };
  return (Hash(wrap(x), wrap(y), static_cast<std::uint32_t>(octave)) & 0xFFFF) / 65535.0;
}

double Fade(double t) { return t * t * (3.0 - 2.0 * t); }

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// One octave at a pixel: the lattice has `period` cells across the texture.
double Octave(int x, int y, int size, int period, int octave) {
  int cell = size / period;
  int cx = x / cell, cy = y / cell;
  double tx = Fade((x % cell + 0.5) / cell), ty = Fade((y % cell + 0.5) / cell);
  double top =
      Lerp(LatticeValue(cx, cy, period, octave), LatticeValue(cx + 1, cy, period, octave), tx);
  double bottom = Lerp(LatticeValue(cx, cy + 1, period, octave),
                       LatticeValue(cx + 1, cy + 1, period, octave), tx);
  return Lerp(top, bottom, ty);
}

// From 0 (clear sky) to 1 (thick cloud).
double Cloudiness(int x, int y, int size) {
  constexpr int kPeriods[] = {3, 6, 12, 24, 48};
  double sum = 0, weight = 0.5, total = 0;
  for (int octave = 0; octave < 5; ++octave, weight /= 2) {
    sum += weight * Octave(x, y, size, kPeriods[octave], octave);
    total += weight;
  }
  constexpr double kClearBelow = 0.47, kContrast = 3.6;
  return std::clamp((sum / total - kClearBelow) * kContrast, 0.0, 1.0);
}

TColor SkyColour(double cloudiness) {
  constexpr int kLevels = 128;  // enough for smooth clouds, well inside one palette
  constexpr int kSky[3] = {168, 200, 240};
  int level = std::min(static_cast<int>(cloudiness * kLevels), kLevels - 1);
  auto channel = [level](int sky) {
    return static_cast<std::uint8_t>(sky + (255 - sky) * level / (kLevels - 1));
  };
  return RGB(channel(kSky[0]), channel(kSky[1]), channel(kSky[2]));
}

}  // namespace

dib::Image MakeCloudTexture(int size) {
  if (size <= 0 || size % 48 != 0)
    throw std::runtime_error("cloud texture size must be a multiple of 48");
  dib::Image image;
  image.Width = image.Height = size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      image.Pixels.push_back(PixelFromRGB(SkyColour(Cloudiness(x, y, size))));
  AttachUsedColours(image);
  return image;
}

}  // namespace art
