#include "tools/common/Echo.h"

#include <cstdint>

namespace qvtools {
namespace {

// The length of the well-formed UTF-8 sequence of a printable character that starts at
// text[at], or 0 when the bytes there are not one (a C1 control counts as not printable).
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  if (lead >= 0x20 && lead < 0x7F) return 1;
  std::size_t length = 0;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (c < shortest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  if (c < 0xA0) return 0;  // C1 controls: some terminals obey them as escapes
  return length;
}

void AppendEscaped(std::string& out, std::uint8_t b) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

}  // namespace

std::string Echo(std::string_view word, std::size_t limit) {
  std::string out = "'";
  std::size_t at = 0, shown = 0;
  while (at < word.size() && shown < limit) {
    const char c = word[at];
    if (c == '\\' || c == '\'') {
      out += '\\';
      out += c;
      ++at;
    } else if (const std::size_t n = PrintableSequence(word, at); n > 0) {
      out.append(word.substr(at, n));
      at += n;
    } else {
      AppendEscaped(out, static_cast<std::uint8_t>(c));
      ++at;
    }
    ++shown;
  }
  out += "'";
  if (at < word.size()) out += "... (" + std::to_string(word.size()) + " bytes)";
  return out;
}

}  // namespace qvtools
