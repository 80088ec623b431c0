#include "qvbuttons/platform/text/TextLayout.h"

#include "qvbuttons/platform/text/ShapedText.h"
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

// Breaking a line of simple characters: at runs of spaces only.
bool NextSimpleLine(const Face& face, std::string_view text, std::size_t start,
                    const LineOptions& o, Line& line) {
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

// Where the explicit line break after start lies (the text's end without one), and where the
// next line starts after it.
std::pair<std::size_t, std::size_t> ParagraphEnd(std::string_view text, std::size_t start,
                                                 const LineOptions& o) {
  if (o.SingleLine) return {text.size(), text.size()};
  std::size_t end = start;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  if (end == text.size()) return {end, end};
  const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
  return {end, next};
}

// Breaking by Unicode's rules: the last opportunity whose line, without its trailing spaces,
// fits; a first word too long for the line breaks at the last grapheme cluster that fits.
void NextComplexLine(const Face& face, std::string_view text, std::size_t start,
                     std::size_t end, std::size_t next, const LineOptions& o, Line& line) {
  const std::string_view part = text.substr(start, end - start);
  const auto width = [&](std::size_t bytes) {
    return Shape(face, part.substr(0, bytes), o.Prefixes, o.Direction).Width;
  };
  if (!o.WordBreak) {
    line = {start, end, next, width(part.size())};
    return;
  }
  const LineChars chars = ReadLine(part, o.Prefixes);
  const std::u32string_view codes = chars.Codes;
  const TextAnalysis& analysis = Analyze(face, codes);
  const std::vector<int>& advances = analysis.Advances;
  std::vector<int> sum(codes.size() + 1, 0);
  for (std::size_t i = 0; i < codes.size(); ++i) sum[i + 1] = sum[i] + advances[i];
  const auto trimmed = [&](std::size_t at) {
    while (at > 0 && IsBreakingSpace(codes[at - 1])) --at;
    return at;
  };
  std::size_t taken = 0;  // characters of the line, spaces after it included
  for (std::size_t b : analysis.Breaks) {
    const std::size_t shown = trimmed(b);
    if (shown > 0 && sum[shown] > o.Limit) break;
    taken = b;
  }
  if (taken == codes.size()) {
    const std::size_t shown = chars.Bytes[trimmed(taken)];
    line = {start, start + shown, next, width(shown)};
    return;
  }
  if (taken == 0) {
    // No opportunity fits: as many whole clusters as fit, at least one.
    const std::vector<std::size_t>& clusters = analysis.Clusters;
    taken = clusters.size() > 1 ? clusters[1] : codes.size();
    for (std::size_t i = 2; i < clusters.size() && sum[clusters[i]] <= o.Limit; ++i)
      taken = clusters[i];
    const std::size_t bytes = chars.Bytes[taken];
    line = {start, start + bytes, start + bytes, width(bytes)};
    return;
  }
  const std::size_t shown = chars.Bytes[trimmed(taken)];
  line = {start, start + shown, start + chars.Bytes[taken], width(shown)};
}

}  // namespace

bool NextLine(const Face& face, std::string_view text, std::size_t start, const LineOptions& o,
              Line& line) {
  if (start >= text.size()) return false;
  if (o.Simple) return NextSimpleLine(face, text, start, o, line);
  const auto [end, next] = ParagraphEnd(text, start, o);
  if (o.Direction != Paragraph::RightToLeft && IsSimpleText(text.substr(start, end - start)))
    return NextSimpleLine(face, text, start, o, line);
  NextComplexLine(face, text, start, end, next, o, line);
  return true;
}

}  // namespace text

}  // namespace qv
