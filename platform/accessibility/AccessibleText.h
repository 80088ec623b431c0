#pragma once
// A control's text as a reader reviews it: by character, word, sentence, line or paragraph,
// with offsets in code points, and where each character stands on the screen. A memo's text is
// its content, a label's its caption as read; other controls have none.
#include <cstdint>
#include <string>
#include <string_view>

#include "qvbuttons/platform/Types.h"

namespace qv {

class TControl;

// How a text is cut into pieces. A piece of a *Start kind runs from the start of one unit to
// the start of the next (a word with the blanks after it), of an *End kind from the end of one
// to the end of the next (the blanks before a word, then the word).
enum class TAccBoundary : std::uint8_t {
  Char,
  WordStart,
  WordEnd,
  SentenceStart,
  SentenceEnd,
  LineStart,
  LineEnd,
  Paragraph,  // the text between two line breaks, the break after it included
};

struct TAccTextRange {
  int Start = 0;
  int End = 0;
};

bool AccHasText(const TControl* c);
std::u32string AccText(const TControl* c);
// The piece at offset (step 0), the one before it (-1) or after it (1); an empty range at the
// nearest end where there is none. An offset outside the text is taken at its nearest end.
TAccTextRange AccTextPiece(const TControl* c, int offset, TAccBoundary boundary, int step);
// The unit at offset without what separates it from the next: the word, the sentence, the
// line without its break (TAccBoundary::WordStart, SentenceStart, LineStart or Paragraph).
TAccTextRange AccTextUnit(const TControl* c, int offset, TAccBoundary boundary);
// A character's rectangle on the screen; empty for one that is not shown.
TRect AccCharScreenRect(const TControl* c, int offset);
// The character at a point of the screen; -1 for none.
int AccOffsetAtScreen(const TControl* c, TPoint screen);
int AccCaretOffset(const TControl* c);

// What a reader hears of a text that became after from before: what went, then what came, as
// one deletion and one insertion between the parts both share at their start and their end.
// Nothing when nobody listens.
void AccTextReplaced(TControl* c, std::u32string_view before, std::u32string_view after);

}  // namespace qv
