// Feeds arbitrary bytes to the text engine as a caption: measured, fitted, wrapped and drawn
// in a few fonts and both paragraph directions. Anything that goes wrong (a crash, a read or
// write outside the page, a prefix that is no prefix, a measured rectangle the drawn text does
// not agree with) is a finding.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;  // captions, not books: the layout is quadratic in a long word
  const std::string_view caption(reinterpret_cast<const char*>(data), size);
  std::vector<TPixel> pixels(64 * 40, 0xFFFFFF);
  const TSurface surface{pixels.data(), 64, 40, 64};
  const text::Target target{&surface, nullptr, {}};
  for (const char* family : {"MS Sans Serif", "DejaVu Sans"}) {
    const text::Face& face = text::Resolve({family, -11, {}});
    const int width = text::TextWidth(face, caption);
    const text::Fit fit = text::FitPrefix(face, caption, width / 2);
    if (fit.Bytes > caption.size() || fit.Width > width / 2) std::abort();
    for (unsigned direction : {0u, DT_RTLREADING, DT_LTRREADING}) {
      TRect measured{2, 2, 50, 2};
      text::DrawText({}, face, {}, 0, caption, measured, DT_CALCRECT | DT_WORDBREAK | direction);
      if (measured.Height() % text::LineHeight(face) != 0) std::abort();
      TRect r{2, 2, 50, 38};
      text::DrawText(target, face, {}, 0, caption, r, DT_WORDBREAK | DT_CENTER | direction);
      text::TextOut(target, face, {}, 0, -3, 30, caption);
    }
  }
  return 0;
}
