/*
 * Answers questions about Unicode text through ICU: the visual order of its direction runs, its
 * base direction, and where lines and grapheme clusters may break. Callers count in whole
 * characters while ICU counts UTF-16 units, so text goes in through Utf16 and results come back
 * through its CharOf table. ICU errors reported in a status become exceptions in Check. The break
 * iterators are shared and hold one text at a time, so Boundaries sets a text, reads all its
 * breaks and lets go of it before returning.
 */
#include "qvbuttons/platform/text/Unicode.h"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace text {

namespace {

// ICU works on UTF-16: the text converted, with each unit's character index.
struct Utf16 {
  std::vector<UChar> Units;
  std::vector<std::size_t> CharOf;  // one more entry than units: the end

  explicit Utf16(std::u32string_view text) {
    Units.reserve(text.size() + 1);
    CharOf.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      // Surrogate values and values past U+10FFFF are replaced one for one, so character indices
      // stay true and two stray surrogates cannot join into a different character.
      const char32_t c = text[i] > 0x10FFFF || (text[i] >= 0xD800 && text[i] < 0xE000)
                             ? kReplacementChar
                             : text[i];
      if (c < 0x10000) {
        Units.push_back(static_cast<UChar>(c));
        CharOf.push_back(i);
      } else {
        Units.push_back(U16_LEAD(c));
        Units.push_back(U16_TRAIL(c));
        // Both halves of a pair carry the same index: "a", U+1F600, "b" gives four units and
        // CharOf {0, 1, 1, 2, 3}.
        CharOf.push_back(i);
        CharOf.push_back(i);
      }
    }
    // Lets a boundary at the very end of the units map to text.size().
    CharOf.push_back(text.size());
  }
  int32_t Length() const { return static_cast<int32_t>(Units.size()); }
};

void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    throw Exception(std::string("the text engine could not ") + what + ": " + u_errorName(status));
}

struct BidiCloser {
  void operator()(UBiDi* b) const { ubidi_close(b); }
};
struct BreakCloser {
  void operator()(UBreakIterator* b) const { ubrk_close(b); }
};

// Even levels run left to right and odd ones right to left. UBIDI_DEFAULT_LTR makes ICU take the
// level from the first strong character, or 0 if there is none.
UBiDiLevel LevelFor(Paragraph p) {
  switch (p) {
    case Paragraph::LeftToRight:
      return 0;
    case Paragraph::RightToLeft:
      return 1;
    case Paragraph::FirstStrong:
      break;
  }
  return UBIDI_DEFAULT_LTR;
}

// The returned object keeps a pointer to u's units, so u must outlive it.
std::unique_ptr<UBiDi, BidiCloser> Resolve(const Utf16& u, Paragraph p) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(u.Length(), 0, &status));
  Check(status, "start the bidirectional algorithm");
  ubidi_setPara(bidi.get(), u.Units.data(), u.Length(), LevelFor(p), nullptr, &status);
  Check(status, "order a line");
  return bidi;
}

// Opening an iterator loads its rules: one of each kind serves every text (main thread only).
UBreakIterator* SharedIterator(UBreakIteratorType type) {
  static std::unique_ptr<UBreakIterator, BreakCloser> line, character;
  auto& it = type == UBRK_LINE ? line : character;
  if (!it) {
    UErrorCode status = U_ZERO_ERROR;
    // A failed open returns null, so after Check throws, the next call tries again.
    it.reset(ubrk_open(type, "", nullptr, 0, &status));
    Check(status, "start finding breaks");
  }
  return it.get();
}

// Returns character indices in ascending order, with both 0 and text.size() among them, or nothing
// at all for an empty text.
std::vector<std::size_t> Boundaries(UBreakIteratorType type, std::u32string_view text) {
  std::vector<std::size_t> out;
  if (text.empty()) return out;
  const Utf16 u(text);
  UBreakIterator* it = SharedIterator(type);
  UErrorCode status = U_ZERO_ERROR;
  ubrk_setText(it, u.Units.data(), u.Length(), &status);
  Check(status, "find breaks in a text");
  for (int32_t b = ubrk_first(it); b != UBRK_DONE; b = ubrk_next(it))
    out.push_back(u.CharOf[static_cast<std::size_t>(b)]);
  static const UChar kNone[1] = {0};
  // The shared iterator outlives u and keeps only a pointer to its units, so it is turned to a
  // static buffer before they are freed.
  ubrk_setText(it, kNone, 0, &status);  // the text is about to go
  return out;
}

}  // namespace

bool IsSimpleText(std::string_view utf8) {
  // Most captions are ASCII: their bytes are checked eight at a time.
  std::size_t pos = 0;
  for (; pos + 8 <= utf8.size(); pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, utf8.data() + pos, 8);
    // A set top bit in any of the eight bytes means a non-ASCII character. Everything before pos
    // was ASCII, so pos is a character boundary and decoding can resume there. ASCII is accepted
    // here without asking IsSimpleChar, so the two must agree on it.
    if (word & 0x8080808080808080u) break;
  }
  while (pos < utf8.size())
    if (!IsSimpleChar(NextChar(utf8, pos))) return false;
  return true;
}

// Characters the algorithm removes (explicit embeddings, overrides and boundary neutrals) take
// the level of the character before them, so they never split a run of the others.
bool IsRemovedByBidi(char32_t c) {
  switch (u_charDirection(static_cast<UChar32>(c))) {
    case U_BOUNDARY_NEUTRAL:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
      return true;
    default:
      return false;
  }
}

// Brings ICU's levels from units to characters, has the characters put in visual order, then joins
// neighbours into runs. Begin and End are indices in logical order, while the runs themselves are
// listed from left to right.
std::vector<DirectionRun> VisualRuns(std::u32string_view line, Paragraph paragraph) {
  std::vector<DirectionRun> runs;
  if (line.empty()) return runs;
  const Utf16 u(line);
  auto bidi = Resolve(u, paragraph);
  UErrorCode status = U_ZERO_ERROR;
  const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.get(), &status);
  Check(status, "order a line");
  std::vector<UBiDiLevel> levels(line.size());
  // Gives removed characters at the start of the line a level to take.
  UBiDiLevel previous = ubidi_getParaLevel(bidi.get());
  for (std::size_t unit = 0, i = 0; i < line.size(); ++i) {
    levels[i] = IsRemovedByBidi(line[i]) ? previous : unitLevels[unit];
    previous = levels[i];
    while (unit < u.Units.size() && u.CharOf[unit] == i) ++unit;
  }
  std::vector<int32_t> visual(line.size());
  ubidi_reorderVisual(levels.data(), static_cast<int32_t>(line.size()), visual.data());
  // Consecutive characters of one level, in the order of their direction, make a run.
  for (std::size_t v = 0; v < visual.size(); ++v) {
    const auto i = static_cast<std::size_t>(visual[v]);
    const bool rtl = levels[i] & 1;
    // The character added last sits at Begin in a right-to-left run, which grows downwards, and at
    // End - 1 in the other kind. Levels 0, 0, 1, 1 are visited as 0, 1, 3, 2 and give the runs 0
    // to 2 left to right and 2 to 4 right to left.
    if (!runs.empty() && (levels[runs.back().RightToLeft ? runs.back().Begin : runs.back().End - 1] ==
                          levels[i]) &&
        (rtl ? runs.back().Begin == i + 1 : runs.back().End == i)) {
      if (rtl)
        runs.back().Begin = i;
      else
        runs.back().End = i + 1;
      continue;
    }
    runs.push_back({i, i + 1, rtl});
  }
  return runs;
}

bool IsRightToLeft(std::u32string_view text, Paragraph paragraph) {
  if (paragraph != Paragraph::FirstStrong) return paragraph == Paragraph::RightToLeft;
  const Utf16 u(text);
  return ubidi_getBaseDirection(u.Units.data(), u.Length()) == UBIDI_RTL;
}

bool FirstStrongIsRightToLeft(std::string_view utf8) {
  int isolates = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = NextChar(utf8, pos);
    // Strong characters inside an isolate (opened by U+2066 to U+2068, closed by U+2069) do not
    // count, so an isolated Hebrew word before "abc" still yields false.
    if (c >= 0x2066 && c <= 0x2068) {
      ++isolates;
    } else if (c == 0x2069) {
      // A closing mark without an opening one is ignored; a negative count would hide all the text
      // after it.
      if (isolates > 0) --isolates;
    } else if (c == '\r' || c == '\n') {
      break;  // the first paragraph decides
    } else if (isolates == 0) {
      switch (u_charDirection(static_cast<UChar32>(c))) {
        case U_LEFT_TO_RIGHT:
          return false;
        case U_RIGHT_TO_LEFT:
        case U_RIGHT_TO_LEFT_ARABIC:
          return true;
        default:
          break;
      }
    }
  }
  return false;
}

std::vector<std::size_t> LineBreaks(std::u32string_view text) {
  std::vector<std::size_t> b = Boundaries(UBRK_LINE, text);
  // A break at 0 would make an empty line. "ab cd" has boundaries 0, 3 and 5 and returns {3, 5};
  // the end of a non-empty text is always included.
  if (!b.empty() && b.front() == 0) b.erase(b.begin());
  return b;
}

std::vector<std::size_t> GraphemeBoundaries(std::u32string_view text) {
  std::vector<std::size_t> b = Boundaries(UBRK_CHARACTER, text);
  // Keeps the result from ever being empty. Unlike LineBreaks, the leading 0 stays: "e", U+0301,
  // "x" gives {0, 2, 3}.
  if (b.empty()) b.push_back(0);
  return b;
}

bool IsBreakingSpace(char32_t c) {
  // U+2007 is left out of its range because it is a no-break space; U+00A0 and U+202F are absent
  // for the same reason. NextComplexLine trims the characters accepted here from line ends.
  return c == U' ' || c == U'\t' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
         c == 0x1680 || c == 0x205F;
}

bool IsDefaultIgnorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

}  // namespace text

}  // namespace qv
