#include "tools/qvrender/TextDirection.h"

#include "qvbuttons/platform/text/Utf8.h"

using namespace qv;

namespace qvrender {
namespace {

struct Range {
  char32_t First, Last;
};

// The blocks that hold right-to-left scripts, and the marks and embeddings that ask for
// right-to-left order.
constexpr Range kRightToLeft[] = {
    {0x0590, 0x08FF},    // Hebrew, Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic, ...
    {0x200F, 0x200F},    // right-to-left mark
    {0x202B, 0x202B},    // right-to-left embedding
    {0x202E, 0x202E},    // right-to-left override
    {0x2067, 0x2067},    // right-to-left isolate
    {0xFB1D, 0xFDFF},    // Hebrew and Arabic presentation forms A
    {0xFE70, 0xFEFC},    // Arabic presentation forms B (U+FEFF after them is no letter)
    {0x10800, 0x10FFF},  // historic right-to-left scripts
    {0x1E800, 0x1EFFF},  // Adlam, Arabic mathematical letters, ...
};

bool IsRightToLeft(char32_t c) {
  for (const Range& r : kRightToLeft)
    if (c >= r.First && c <= r.Last) return true;
  return false;
}

}  // namespace

bool HoldsRightToLeft(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();)
    if (IsRightToLeft(text::NextChar(utf8, pos))) return true;
  return false;
}

}  // namespace qvrender
