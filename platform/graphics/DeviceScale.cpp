/*
 * Turns a desktop density or a user's text into a scale factor, answering 0 for input it does not
 * accept.
 */
#include "qvbuttons/platform/graphics/DeviceScale.h"

#include <cstdlib>

namespace qv {

double ScaleForDpi(double dpi) {
  if (!std::isfinite(dpi) || dpi < 48.0 || dpi > 960.0) return 0;
  // 110 dpi is 4.58 quarters, which rounds to 5 and gives 1.25.
  return std::floor(dpi / 96.0 * 4.0 + 0.5) / 4.0;
}

double ParseScale(const char* text) {
  if (!text || !*text) return 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  // Text left over after the number refuses it, so "1.5x" gives 0.
  if (end == text || *end != '\0' || !std::isfinite(v) || v < 0.5 || v > 10.0) return 0;
  return v;
}

}  // namespace qv
