#pragma once
// Logical pixels and device pixels. Programs, controls and painters work in logical pixels; a
// window's frame, the canvas's raster and what reaches the screen are in device pixels, Factor
// of them to a logical pixel (any real number the desktop sets: 1.25, 1.5, 2...).
//
// A logical coordinate maps to the device by rounding its scaled value (halves upwards), edge
// by edge: a rectangle's four edges are mapped each on its own, so two rectangles that share an
// edge share the device edge too and neighbours meet without seams or overlaps. At Factor 1
// every mapping is the identity, and callers keep their unscaled code behind Identity().
#include <algorithm>
#include <cmath>

#include "qvbuttons/platform/Types.h"

namespace qv {

struct TDeviceScale {
  double Factor = 1.0;

  bool Identity() const { return Factor == 1.0; }
  int ToDevice(int v) const {
    if (Identity()) return v;
    const double d = std::floor(static_cast<double>(v) * Factor + 0.5);
    return static_cast<int>(std::clamp(d, -1e9, 1e9));
  }
  TRect ToDevice(const TRect& r) const {
    return {ToDevice(r.Left), ToDevice(r.Top), ToDevice(r.Right), ToDevice(r.Bottom)};
  }
  // The device size of a window or frame of that many logical pixels.
  int DeviceLength(int logical) const { return ToDevice(logical); }
  // The logical pixel whose mapped span holds device pixel d: the largest v with
  // ToDevice(v) <= d. Since the mapping never decreases, a device pixel lies inside a mapped
  // rectangle exactly when this pixel lies inside the logical one, so hit tests in logical
  // pixels find the control drawn under the device pixel.
  int ToLogical(int d) const {
    if (Identity()) return d;
    int v = static_cast<int>(std::floor((static_cast<double>(d) + 0.5) / Factor));
    while (ToDevice(v) > d) --v;
    while (ToDevice(v + 1) <= d) ++v;
    return v;
  }
  // Lines, frames and bevels: whole device pixels, the same width everywhere.
  int LineWidth() const { return Identity() ? 1 : std::max(1, static_cast<int>(Factor + 0.5)); }
  // A length measured in device pixels as logical pixels, rounded up, so what is drawn at the
  // device size never runs past the logical rectangle laid out for it.
  int MeasureToLogical(int device) const {
    if (Identity()) return device;
    return static_cast<int>(std::ceil(static_cast<double>(device) / Factor - 1e-9));
  }
  bool WholeFactor() const { return Factor == std::floor(Factor); }
  friend bool operator==(const TDeviceScale&, const TDeviceScale&) = default;
};

// The scale for a desktop of that many dots per inch: dpi / 96 to the nearest quarter (120
// gives 1.25, 144 1.5, 192 2). 0 when the value is no density a desktop sets (outside 48-960,
// or not a finite number), for the caller to warn and take 1.
double ScaleForDpi(double dpi);
// A scale written by a user (QV_SCALE, --scale): a number from 0.5 to 10, fractions allowed
// ("1.5", "2"); 0 when the text is no such number.
double ParseScale(const char* text);

}  // namespace qv
