#pragma once
// What the text engine takes from Unicode's rules, through ICU: which texts need more than
// one glyph per character laid left to right, the visual order of a line (the bidirectional
// algorithm), where a line may break and where grapheme clusters end. Positions are indices
// into the UTF-32 text.
#include <cstddef>
#include <string_view>
#include <vector>

namespace qv {

namespace text {

// The direction of a paragraph: its first strong character's, or set by the control.
enum class Paragraph : unsigned char { FirstStrong, LeftToRight, RightToLeft };

// A character that today's path draws right: one glyph, its own advance, left to right, lines
// broken at spaces. Everything else (right-to-left letters, combining marks, scripts whose
// letters join, reorder or break between words without spaces, CJK, emoji sequences, format
// controls) goes through shaping, bidi ordering and Unicode's line breaks.
constexpr bool IsSimpleChar(char32_t c) {
  if (c < 0x0300) return true;  // Latin, IPA, spacing modifiers
  if (c < 0x0370) return false;  // combining diacritics
  if (c < 0x0483) return true;  // Greek, Cyrillic
  if (c < 0x048A) return false;  // Cyrillic combining marks
  if (c < 0x0590) return true;  // Cyrillic supplement, Armenian
  if (c < 0x1E00) return false;  // Hebrew, Arabic, Indic, Thai, Tibetan, Myanmar, Hangul Jamo...
  if (c < 0x2000) return true;  // Latin and Greek extended
  if (c >= 0x200B && c <= 0x200F) return false;  // zero-width spaces, joiners, marks
  if (c >= 0x202A && c <= 0x202E) return false;  // directional embeddings
  if (c >= 0x2060 && c <= 0x206F) return false;  // word joiner, isolates
  if (c >= 0x20D0 && c <= 0x20FF) return false;  // combining marks for symbols
  if (c < 0x2E80) return true;  // punctuation, symbols, arrows, box drawing, dingbats
  if (c < 0xFB00) return false;  // CJK, Hangul, Yi...
  if (c < 0xFB1D) return true;  // Latin and Armenian ligatures
  if (c < 0xFE00) return false;  // Hebrew and Arabic presentation forms
  if (c < 0xFE20) return false;  // variation selectors, vertical forms
  if (c < 0xFE30) return false;  // combining half marks
  if (c < 0xFE70) return true;  // CJK compatibility forms, small forms
  if (c < 0xFF00) return false;  // Arabic presentation forms B, byte order mark
  if (c < 0xFFF0) return false;  // full-width forms, half-width katakana
  return c < 0x10000;  // specials; everything beyond the first plane
}

bool IsSimpleText(std::string_view utf8);

// A run of one direction in visual order: characters Begin .. End - 1, drawn right to left
// when RightToLeft.
struct DirectionRun {
  std::size_t Begin = 0;
  std::size_t End = 0;
  bool RightToLeft = false;
};
// The runs of one line, left to right as they are drawn.
std::vector<DirectionRun> VisualRuns(std::u32string_view line, Paragraph paragraph);
// Whether the paragraph resolves to right to left (its first strong character, or as set).
bool IsRightToLeft(std::u32string_view text, Paragraph paragraph);
// Whether the first strong character outside isolates is right to left.
bool FirstStrongIsRightToLeft(std::string_view utf8);

// Positions before which a line may break (Unicode's line breaking with dictionaries for Thai,
// Lao, Khmer and Myanmar), in increasing order, the text's end included.
std::vector<std::size_t> LineBreaks(std::u32string_view text);
// Boundaries of extended grapheme clusters, 0 and the text's end included.
std::vector<std::size_t> GraphemeBoundaries(std::u32string_view text);

// Spaces that end a line without showing (Unicode's white space, line breaks excluded).
bool IsBreakingSpace(char32_t c);
// Characters that never show themselves: joiners, variation selectors, tags.
bool IsDefaultIgnorable(char32_t c);

}  // namespace text

}  // namespace qv
