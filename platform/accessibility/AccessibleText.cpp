/*
 * Answers a reader's questions about a control's text and reports edits to it. Offsets count code
 * points of the decoded text, not UTF-8 bytes. For navigation, Cuts lists the boundaries of one
 * kind, AccTextPiece picks the interval between two of them, and AccTextUnit trims the separators
 * off its end. The geometry functions search the control's text rows, converting between client
 * and screen coordinates. AccTextReplaced reduces an edit to at most one deletion and one
 * insertion.
 */
#include "qvbuttons/platform/accessibility/AccessibleText.h"

#include <algorithm>
#include <vector>

#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || c == 0x2028 ||
         c == 0x3000;
}
// The range test comes first, so isalnum only sees ASCII values. An underscore counts as
// punctuation and therefore splits words.
bool IsPunct(char32_t c) { return c < 0x80 && c > U' ' && !std::isalnum(static_cast<int>(c)); }
// Whatever is neither space nor ASCII punctuation is a word character, accented letters and
// ideographs included.
bool IsWord(char32_t c) { return !IsSpace(c) && !IsPunct(c); }
bool EndsSentence(char32_t c) { return c == U'.' || c == U'!' || c == U'?'; }

// The offsets where pieces of the kind begin, from 0 to the text's end, sorted and unique.
std::vector<int> Cuts(const std::u32string& t, const std::vector<TAccTextRow>& rows,
                      TAccBoundary b) {
  const auto n = static_cast<int>(t.size());
  auto at = [&](int i) { return t[static_cast<std::size_t>(i)]; };
  std::vector<int> cuts{0};
  switch (b) {
    case TAccBoundary::Char:
      for (int i = 1; i < n; ++i) cuts.push_back(i);
      break;
    // For "Hi, you" the word starts give the cuts 0, 4, 7 and the word ends 0, 2, 7.
    case TAccBoundary::WordStart:
      for (int i = 1; i < n; ++i)
        if (IsWord(at(i)) && !IsWord(at(i - 1))) cuts.push_back(i);
      break;
    case TAccBoundary::WordEnd:
      for (int i = 1; i < n; ++i)
        if (!IsWord(at(i)) && IsWord(at(i - 1))) cuts.push_back(i);
      break;
    case TAccBoundary::SentenceStart:
    case TAccBoundary::SentenceEnd:
      for (int i = 0; i < n; ++i) {
        // A mark ends a sentence only before a space or at the end of the text, so the point in
        // "3.5" doesn't. A newline ends one by itself.
        const bool stop = at(i) == U'\n' || (EndsSentence(at(i)) && (i + 1 == n || IsSpace(at(i + 1))));
        if (!stop) continue;
        int end = at(i) == U'\n' ? i : i + 1;
        // The end falls right after the mark, the next start after the blanks that follow: "Hi.
        // Yes" is cut at 3 for ends and at 4 for starts.
        if (b == TAccBoundary::SentenceEnd) {
          cuts.push_back(end);
          continue;
        }
        while (end < n && IsSpace(at(end))) ++end;
        cuts.push_back(end);
      }
      break;
    case TAccBoundary::LineStart:
    case TAccBoundary::LineEnd:
      // Rows as displayed take precedence, so wrapped lines count; without rows, lines are split
      // at newlines like paragraphs.
      if (!rows.empty()) {
        for (const TAccTextRow& r : rows)
          cuts.push_back(b == TAccBoundary::LineStart ? r.Begin
                                                      : r.Begin + static_cast<int>(r.Chars.size()));
        if (b == TAccBoundary::LineEnd) cuts.pop_back();  // the last row ends with the text
        break;
      }
      [[fallthrough]];
    case TAccBoundary::Paragraph:
      for (int i = 0; i < n; ++i)
        if (at(i) == U'\n') cuts.push_back(b == TAccBoundary::LineEnd ? i : i + 1);
      break;
  }
  cuts.push_back(n);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Rows come from the control and may not match the text, so offsets outside it are dropped. With
  // unique cuts no piece is empty, and a non-empty text keeps at least 0 and n, hence one piece.
  std::erase_if(cuts, [n](int c) { return c < 0 || c > n; });
  return cuts;
}

}  // namespace

bool AccHasText(const TControl* c) {
  const TAccRole role = c->AccessibleRole();
  return role == TAccRole::Text || role == TAccRole::Label;
}

std::u32string AccText(const TControl* c) {
  if (c->AccessibleRole() == TAccRole::Text) return text::DecodeUtf8(c->AccessibleContent());
  if (c->AccessibleRole() == TAccRole::Label) return text::DecodeUtf8(c->AccessibleText());
  return {};
}

TAccTextRange AccTextPiece(const TControl* c, int offset, TAccBoundary boundary, int step) {
  const std::u32string t = AccText(c);
  const auto n = static_cast<int>(t.size());
  if (n == 0) return {};
  const std::vector<int> cuts = Cuts(t, c->AccessibleTextRows(), boundary);
  const int o = std::clamp(offset, 0, n);
  const auto pieces = static_cast<int>(cuts.size()) - 1;
  // Finds the last cut at or before the offset. With cuts 0, 4, 7 and offset 5 that is index 1,
  // the piece 4 to 7.
  int k = static_cast<int>(std::upper_bound(cuts.begin(), cuts.end(), o) - cuts.begin()) - 1;
  // An offset at the very end lands on the final cut, which starts no piece, so it is pulled back
  // to the last one before step is applied. Stepping off either side gives an empty range at that
  // end.
  k = std::clamp(k, 0, pieces - 1) + step;
  if (k < 0) return {0, 0};
  if (k >= pieces) return {n, n};
  return {cuts[static_cast<std::size_t>(k)], cuts[static_cast<std::size_t>(k) + 1]};
}

TAccTextRange AccTextUnit(const TControl* c, int offset, TAccBoundary boundary) {
  TAccTextRange r = AccTextPiece(c, offset, boundary, 0);
  const std::u32string t = AccText(c);
  auto last = [&] { return t[static_cast<std::size_t>(r.End - 1)]; };
  // For "Hi, you" at offset 0 the piece 0 to 4 shrinks to 0 to 2. A piece made only of separators
  // becomes empty; the loop condition also keeps last() from indexing an empty range.
  while (r.End > r.Start) {
    const bool separator = boundary == TAccBoundary::WordStart       ? !IsWord(last())
                           : boundary == TAccBoundary::SentenceStart ? IsSpace(last())
                                                                     : last() == U'\n';
    if (!separator) break;
    --r.End;
  }
  return r;
}

TRect AccCharScreenRect(const TControl* c, int offset) {
  if (!c->Showing()) return {};
  const TPoint origin = c->ClientToScreen({0, 0});
  const TRect client = c->ClientRect();
  for (const TAccTextRow& row : c->AccessibleTextRows()) {
    const int i = offset - row.Begin;
    if (i < 0 || i >= static_cast<int>(row.Chars.size())) continue;
    const TRect r = row.Chars[static_cast<std::size_t>(i)];
    // The client area only decides visibility: a character partly in view returns its full
    // rectangle, unclipped.
    if (r.Intersect(client).IsEmpty()) return {};
    return r.Offset(origin.X, origin.Y);
  }
  return {};
}

int AccOffsetAtScreen(const TControl* c, TPoint screen) {
  if (!c->Showing()) return -1;
  const TPoint origin = c->ClientToScreen({0, 0});
  const TPoint p{screen.X - origin.X, screen.Y - origin.Y};
  // Rejects points outside the client area first, so characters scrolled out of view can't be hit.
  if (!c->ClientRect().Contains(p)) return -1;
  for (const TAccTextRow& row : c->AccessibleTextRows())
    for (std::size_t i = 0; i < row.Chars.size(); ++i)
      if (row.Chars[i].Contains(p)) return row.Begin + static_cast<int>(i);
  return -1;
}

int AccCaretOffset(const TControl* c) { return c->AccessibleCaret(); }

void AccTextReplaced(TControl* c, std::u32string_view before, std::u32string_view after) {
  if (!accessibility_detail::gListener || before == after) return;
  std::size_t start = 0;
  const std::size_t shorter = std::min(before.size(), after.size());
  while (start < shorter && before[start] == after[start]) ++start;
  std::size_t end = 0;  // shared at the end, after what is shared at the start
  // Limited to what the shared start left over, so the two never overlap. From "aa" to "aaa" the
  // start takes 2 and the end 0, giving one "a" inserted at 2.
  while (end < shorter - start && before[before.size() - 1 - end] == after[after.size() - 1 - end])
    ++end;
  auto raise = [&](std::u32string_view text, std::size_t length, bool inserted) {
    if (length == 0) return;
    // The event holds only a view, so this string must live until Deliver returns.
    const std::string utf8 = text::EncodeUtf8(text.substr(start, length));
    TAccEvent e{TAccEventKind::TextChanged, c, TAccState::Showing, inserted};
    e.Index = static_cast<int>(start);
    e.Length = static_cast<int>(length);
    e.Text = utf8;
    accessibility_detail::Deliver(e);
  };
  // Deletion goes first, so both events can use the same index: "cat" to "cut" deletes "a" at 1,
  // then inserts "u" at 1.
  raise(before, before.size() - start - end, false);
  raise(after, after.size() - start - end, true);
}

}  // namespace qv
