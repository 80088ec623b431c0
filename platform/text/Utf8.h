#pragma once
// Decoding of UTF-8 one character at a time, for the loops that measure and draw text. A
// malformed sequence becomes one U+FFFD per maximal ill-formed part (the practice Unicode
// recommends), so a stray byte never swallows the characters after it.
#include <cstddef>
#include <string_view>

namespace qv {

namespace text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the multi-byte (or malformed) character at pos and moves pos past it.
char32_t NextCharSlow(std::string_view s, std::size_t& pos);

// Decodes the character at pos (pos < s.size()) and moves pos past it.
inline char32_t NextChar(std::string_view s, std::size_t& pos) {
  auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) {
    ++pos;
    return b;
  }
  return NextCharSlow(s, pos);
}

}  // namespace text

}  // namespace qv
