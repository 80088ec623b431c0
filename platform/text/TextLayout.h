#pragma once
// Breaking text into lines the way DrawText does, one line at a time so that neither measuring
// nor drawing needs to store the lines.
#include <cstddef>
#include <string_view>

#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/Unicode.h"

namespace qv {

namespace text {

// One character of the text as laid out: with prefix processing "&&" is one '&' and "&x" is
// x marked for an underline; a lone '&' at the very end is dropped.
struct LaidChar {
  char32_t Code = 0;
  std::size_t Begin = 0;  // byte range in the text, the '&' included
  std::size_t End = 0;
  bool Marked = false;
};

class CharCursor {
 public:
  CharCursor(std::string_view text, std::size_t pos, bool prefixes)
      : text_(text), pos_(pos), prefixes_(prefixes) {}
  bool Next(LaidChar& out);

 private:
  std::string_view text_;
  std::size_t pos_;
  bool prefixes_;
};

struct LineOptions {
  bool Prefixes = true;
  bool SingleLine = false;
  bool WordBreak = false;
  int Limit = 0;  // width available to a line when breaking words
  Paragraph Direction = Paragraph::FirstStrong;
  bool Simple = false;  // the caller found the whole text simple (IsSimpleText), not right to left
};

struct Line {
  std::size_t Begin = 0;
  std::size_t End = 0;   // the drawn part ends here (trailing spaces of a broken line excluded)
  std::size_t Next = 0;  // the next line starts here
  int Width = 0;
};

// The line starting at start; false when no text is left there. Explicit breaks (CR, LF,
// CR LF) end a line unless SingleLine. With WordBreak a line breaks at the last opportunity
// before the character that would pass Limit; spaces there belong to neither line. A text of
// simple characters (IsSimpleChar) breaks only at runs of spaces; any other text where
// Unicode's line breaking allows it (between CJK characters, between Thai words, after
// hyphens...). A word longer than the line breaks between characters (grapheme clusters where
// the text is not simple), and every line takes at least one of them.
bool NextLine(const Face& face, std::string_view text, std::size_t start, const LineOptions& o,
              Line& line);

}  // namespace text

}  // namespace qv
