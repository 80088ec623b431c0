#include "qvbuttons/platform/text/Utf8.h"

#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace text {

namespace {

// The first byte decides the length and the allowed range of the second byte; the ranges
// exclude overlong forms, surrogates and code points above U+10FFFF.
struct LeadByte {
  int Trailing = -1;  // -1: not a valid first byte
  char32_t Bits = 0;
  unsigned char Low = 0x80;
  unsigned char High = 0xBF;
};

LeadByte ClassifyLead(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, char32_t(b & 0x1F)};
  if (b == 0xE0) return {2, char32_t(b & 0x0F), 0xA0, 0xBF};
  if (b == 0xED) return {2, char32_t(b & 0x0F), 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, char32_t(b & 0x0F)};
  if (b == 0xF0) return {3, char32_t(b & 0x07), 0x90, 0xBF};
  if (b == 0xF4) return {3, char32_t(b & 0x07), 0x80, 0x8F};
  if (b >= 0xF1 && b <= 0xF3) return {3, char32_t(b & 0x07)};
  return {};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c >= 0xD800 && c <= 0xDFFF) c = kReplacementChar;
  if (c > 0x10FFFF) c = kReplacementChar;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

char32_t NextCharSlow(std::string_view s, std::size_t& pos) {
  LeadByte lead = ClassifyLead(static_cast<unsigned char>(s[pos]));
  ++pos;
  if (lead.Trailing < 0) return kReplacementChar;
  char32_t code = lead.Bits;
  unsigned char low = lead.Low, high = lead.High;
  for (int i = 0; i < lead.Trailing; ++i) {
    if (pos >= s.size()) return kReplacementChar;
    auto b = static_cast<unsigned char>(s[pos]);
    if (b < low || b > high) return kReplacementChar;  // this byte starts the next character
    code = (code << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++pos;
  }
  return code;
}

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) out += NextChar(utf8, pos);
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::size_t DropLastChar(std::string_view utf8) {
  // Walk forward so that the last character is exactly the one DecodeUtf8 would see last,
  // malformed sequences included.
  std::size_t last = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    last = pos;
    NextChar(utf8, pos);
  }
  return last;
}

}  // namespace text

}  // namespace qv
