#include "qvbuttons/platform/text/TextLayout.h"

#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace text {

bool CharCursor::Next(LaidChar& out) {
  if (pos_ >= text_.size()) return false;
  out.Begin = pos_;
  out.Marked = false;
  out.Code = NextChar(text_, pos_);
  if (prefixes_ && out.Code == U'&') {
    if (pos_ >= text_.size()) return false;
    if (text_[pos_] == '&') {
      ++pos_;
    } else {
      out.Code = NextChar(text_, pos_);
      out.Marked = true;
    }
  }
  out.End = pos_;
  return true;
}

namespace {

// The state of one line while its characters are taken in.
struct LineScan {
  int Width = 0;
  bool InSpaces = false;  // the last characters taken were spaces
  std::size_t SpacesBegin = 0;
  int WidthBeforeSpaces = 0;
  bool HasBreak = false;  // a run of spaces after some text, where the line may end
  Line Break;
};

bool IsLineBreak(char32_t c) { return c == U'\r' || c == U'\n'; }

// Ends the line at end, leaving out trailing spaces when words are broken.
void Finish(const LineScan& scan, std::size_t start, std::size_t end, std::size_t next,
            Line& line) {
  line = {start, end, next, scan.Width};
  if (scan.InSpaces) {
    line.End = scan.SpacesBegin;
    line.Width = scan.WidthBeforeSpaces;
  }
}

}  // namespace

bool NextLine(const Face& face, std::string_view text, std::size_t start, const LineOptions& o,
              Line& line) {
  if (start >= text.size()) return false;
  CharCursor cursor(text, start, o.Prefixes);
  LineScan scan;
  std::size_t pos = start;
  LaidChar c;
  while (cursor.Next(c)) {
    if (!o.SingleLine && IsLineBreak(c.Code)) {
      std::size_t next = c.End;
      if (c.Code == U'\r' && next < text.size() && text[next] == '\n') ++next;
      Finish(scan, start, c.Begin, next, line);
      return true;
    }
    const int advance = face.GlyphFor(c.Code).Advance;
    if (o.WordBreak && c.Code == U' ') {
      if (!scan.InSpaces) {
        scan.InSpaces = true;
        scan.SpacesBegin = c.Begin;
        scan.WidthBeforeSpaces = scan.Width;
      }
      scan.Width += advance;
      pos = c.End;
      continue;
    }
    if (o.WordBreak && c.Begin > start && scan.Width + advance > o.Limit) {
      if (scan.InSpaces) {
        line = {start, scan.SpacesBegin, c.Begin, scan.WidthBeforeSpaces};
      } else if (scan.HasBreak) {
        line = scan.Break;
      } else {
        line = {start, c.Begin, c.Begin, scan.Width};  // inside the word
      }
      return true;
    }
    if (scan.InSpaces) {
      if (scan.SpacesBegin > start) {
        scan.HasBreak = true;
        scan.Break = {start, scan.SpacesBegin, c.Begin, scan.WidthBeforeSpaces};
      }
      scan.InSpaces = false;
    }
    scan.Width += advance;
    pos = c.End;
  }
  Finish(scan, start, pos, text.size(), line);
  return true;
}

}  // namespace text

}  // namespace qv
