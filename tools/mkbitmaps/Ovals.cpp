#include "tools/mkbitmaps/Ovals.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "qvbuttons/platform/graphics/Surface.h"
#include "tools/mkbitmaps/Encode.h"

using namespace qv;

namespace art {
namespace {

// Only +, -, *, / and sqrt are used on doubles here: they are exactly rounded everywhere, so
// the strip comes out the same bytes on every machine.

enum class State { Normal, Disabled, Down, Hot };
constexpr std::array kStates = {State::Normal, State::Disabled, State::Down, State::Hot};

struct Vector3 {
  double X, Y, Z;
};

Vector3 Normalised(Vector3 v) {
  double length = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
  return {v.X / length, v.Y / length, v.Z / length};
}

// The light falls from the upper left onto a raised oval; a pressed one is lit from below,
// which is what makes it look pushed in.
const Vector3 kLightFromAbove = Normalised({-0.35, -0.6, 0.72});
const Vector3 kLightFromBelow = Normalised({0.35, 0.6, 0.72});

// Where a pixel lies on the oval: u and v run from -1 to 1 across it.
struct OvalPoint {
  double U, V;
  bool Inside, OnRim;
};

OvalPoint Locate(int x, int y, int width, int height) {
  constexpr double kMargin = 1.0;  // one see-through pixel all round
  constexpr double kRim = 1.25;    // the outline is about one pixel wide
  double a = width / 2.0 - kMargin, b = height / 2.0 - kMargin;
  double dx = x + 0.5 - width / 2.0, dy = y + 0.5 - height / 2.0;
  double u = dx / a, v = dy / b;
  double innerU = dx / (a - kRim), innerV = dy / (b - kRim);
  bool inside = u * u + v * v <= 1.0;
  return {u, v, inside, inside && innerU * innerU + innerV * innerV > 1.0};
}

// How much light a point of the dome catches, from 0 to 1.
double Diffuse(const OvalPoint& p, const Vector3& light) {
  double z = std::sqrt(std::max(0.0, 1.0 - p.U * p.U - p.V * p.V));
  return std::max(0.0, p.U * light.X + p.V * light.Y + z * light.Z);
}

// A soft glint towards the upper left of a raised oval.
double Glint(const OvalPoint& p) {
  double du = p.U + 0.35, dv = p.V + 0.5;
  double s = std::max(0.0, 1.0 - (du * du / 0.12 + dv * dv / 0.06));
  return s * s;
}

int Level(double lightness) { return std::clamp(static_cast<int>(lightness * 255.0), 0, 255); }

TColor Grey(int level) {
  auto l = static_cast<std::uint8_t>(level);
  return RGB(l, l, l);
}

// The hot oval glows warm: its blue falls behind red and green.
TColor Warm(int level) {
  auto l = static_cast<std::uint8_t>(level);
  return RGB(l, l, static_cast<std::uint8_t>(level * 13 / 16));
}

TColor Shade(const OvalPoint& p, State state) {
  switch (state) {
    case State::Normal:
      if (p.OnRim) return Grey(112);
      return Grey(Level(0.78 + 0.22 * Diffuse(p, kLightFromAbove) + 0.25 * Glint(p)));
    case State::Disabled:
      if (p.OnRim) return Grey(168);
      return Grey(Level(0.82 + 0.06 * Diffuse(p, kLightFromAbove)));
    case State::Down:
      if (p.OnRim) return Grey(64);
      return Grey(Level(0.68 + 0.22 * Diffuse(p, kLightFromBelow)));
    case State::Hot:
      if (p.OnRim) return RGB(200, 136, 32);
      return Warm(Level(0.84 + 0.16 * Diffuse(p, kLightFromAbove) + 0.25 * Glint(p)));
  }
  return kOvalBackground;
}

}  // namespace

dib::Image MakeOvalStrip(int cellWidth, int height) {
  dib::Image image;
  image.Width = cellWidth * static_cast<int>(kStates.size());
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(image.Width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < image.Width; ++x) {
      OvalPoint p = Locate(x % cellWidth, y, cellWidth, height);
      TColor c = p.Inside ? Shade(p, kStates[x / cellWidth]) : kOvalBackground;
      image.Pixels[static_cast<std::size_t>(y) * image.Width + x] = PixelFromRGB(c);
    }
  AttachUsedColours(image);
  return image;
}

}  // namespace art
