/*
 * Turns the text of an events file into a list of events, or raises an EventError with the number
 * of the first bad line. ParseEvents cuts the text at newlines, EventWords splits a line into
 * words and drops its comment, and a LineReader made for that one line checks the word count and
 * then the values as it fills in the event. The words are views into the caller's text, so that
 * text must stay alive during the parse. The finished events do not depend on it, because a shot's
 * path is copied into a string.
 */
#include "tools/qvshot/Events.h"

#include <array>
#include <charconv>

#include "qvbuttons/platform/text/Utf8.h"
#include "tools/common/Echo.h"
#include "tools/common/ImageFile.h"

using namespace qv;

namespace qvshot {

namespace {

using qvtools::Echo;

// Name views a string literal, so the views that VirtualKeyNames hands out stay valid for the
// whole run.
struct KeyName {
  std::string_view Name;
  int Key;
};
// The order of the rows is the order VirtualKeyNames returns. Most function keys are counted from
// VK_F1, so key n is VK_F1 + n - 1: VK_F5 is VK_F1 + 4.
constexpr auto kKeyNames = std::to_array<KeyName>({
    {"VK_BACK", VK_BACK},     {"VK_TAB", VK_TAB},         {"VK_RETURN", VK_RETURN},
    {"VK_SHIFT", VK_SHIFT},   {"VK_CONTROL", VK_CONTROL}, {"VK_MENU", VK_MENU},
    {"VK_ESCAPE", VK_ESCAPE}, {"VK_SPACE", VK_SPACE},     {"VK_PRIOR", VK_PRIOR},
    {"VK_NEXT", VK_NEXT},     {"VK_END", VK_END},         {"VK_HOME", VK_HOME},
    {"VK_LEFT", VK_LEFT},     {"VK_UP", VK_UP},           {"VK_RIGHT", VK_RIGHT},
    {"VK_DOWN", VK_DOWN},     {"VK_INSERT", VK_INSERT},   {"VK_DELETE", VK_DELETE},
    {"VK_APPS", VK_APPS},     {"VK_F1", VK_F1},           {"VK_F2", VK_F1 + 1},
    {"VK_F3", VK_F1 + 2},     {"VK_F4", VK_F1 + 3},       {"VK_F5", VK_F1 + 4},
    {"VK_F6", VK_F1 + 5},     {"VK_F7", VK_F1 + 6},       {"VK_F8", VK_F1 + 7},
    {"VK_F9", VK_F1 + 8},     {"VK_F10", VK_F10},         {"VK_F11", VK_F1 + 10},
    {"VK_F12", VK_F1 + 11},
});

// '\r' counts as a blank so that files with CRLF line ends work: the cut at '\n' leaves the '\r'
// at the end of the line.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A run of blanks separates only once, so no word is empty; EventWords relies on that when it
// calls front().
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // After trailing blanks i is at the end and equals start; without this test an empty word
    // would be added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The words of an event without its comment. The character of "char" may itself be '#'.
std::vector<std::string_view> EventWords(std::string_view line) {
  std::vector<std::string_view> words = Words(line);
  // Counts the words before the comment. "move 5 6 # there" keeps three and "char # # hash" keeps
  // two, since only word 1 after "char" is exempt. A '#' inside a word, as in "shot a#1.png",
  // starts no comment.
  std::size_t keep = 0;
  for (; keep < words.size(); ++keep) {
    const bool charArgument = keep == 1 && words[0] == "char";
    if (words[keep].front() == '#' && !charArgument) break;
  }
  words.resize(keep);
  return words;
}

// Reads the words of one line into an event.
class LineReader {
 public:
  // The words must not be empty, because Read takes words_[0] unchecked; ParseEvents skips blank
  // and comment lines beforehand.
  LineReader(int line, std::vector<std::string_view> words)
      : line_(line), words_(std::move(words)) {}

  // Verbs must match exactly, in lower case. Fields a verb does not use keep their defaults, so a
  // click carries the left button.
  Event Read() {
    const std::string_view verb = words_[0];
    event_.Line = line_;
    if (verb == "move") return Point(EventKind::Move, 1);
    if (verb == "press") return Button(EventKind::Press);
    if (verb == "release") return Button(EventKind::Release);
    if (verb == "click") return Point(EventKind::Click, 1);
    if (verb == "wheel") return Wheel();
    if (verb == "key") return Key(EventKind::Key);
    if (verb == "keyup") return Key(EventKind::KeyUp);
    if (verb == "char") return Char();
    if (verb == "wait") return Wait();
    if (verb == "shot") return Shot();
    Fail("unknown event " + Echo(verb) +
         "; expected move, press, release, click, wheel, key, keyup, char, wait or shot");
  }

 private:
  // Being noreturn, it lets Read end without a return value and lets the code after a failed check
  // assume that the check passed.
  [[noreturn]] void Fail(const std::string& what) const { throw EventError(line_, what); }

  // The count includes the verb, so "move X Y" is 3. It must run before words_ is indexed; surplus
  // words are an error too.
  void Expect(std::size_t count, const char* form) const {
    if (words_.size() != count) Fail("expected '" + std::string(form) + "'");
  }

  // Accepts a minus sign but no plus sign, and the whole word must be used up, so "12px" and "1.5"
  // are refused. A value too large for int sets ec and is reported as not a whole number, not as
  // out of range. Both low and high are allowed.
  int Number(std::size_t i, const char* what, int low, int high) const {
    const std::string_view w = words_[i];
    int v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size())
      Fail(std::string(what) + " " + Echo(w) + " is not a whole number");
    if (v < low || v > high)
      Fail(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) +
           ".." + std::to_string(high));
    return v;
  }

  // at is the index of X, and Y must be the last word: 3 words for move and click, 4 when a button
  // name comes first.
  Event Point(EventKind kind, std::size_t at) {
    Expect(at + 2, kind == EventKind::Move    ? "move X Y"
                   : kind == EventKind::Click ? "click X Y"
                                              : "press left|right|middle X Y");
    event_.Kind = kind;
    event_.X = Number(at, "X", -kMaxCoordinate, kMaxCoordinate);
    event_.Y = Number(at + 1, "Y", -kMaxCoordinate, kMaxCoordinate);
    return event_;
  }

  Event Button(EventKind kind) {
    const char* form =
        kind == EventKind::Press ? "press left|right|middle X Y" : "release left|right|middle X Y";
    Expect(4, form);
    const std::string_view b = words_[1];
    if (b == "left")
      event_.Button = TMouseButton::mbLeft;
    else if (b == "right")
      event_.Button = TMouseButton::mbRight;
    else if (b == "middle")
      event_.Button = TMouseButton::mbMiddle;
    else
      Fail("unknown mouse button " + Echo(b) + "; expected left, right or middle");
    // Fills in the kind and the coordinates of event_ itself, so the returned copy can be dropped.
    Point(kind, 2);
    return event_;
  }

  Event Wheel() {
    Expect(4, "wheel X Y NOTCHES");
    event_.Kind = EventKind::Wheel;
    event_.X = Number(1, "X", -kMaxCoordinate, kMaxCoordinate);
    event_.Y = Number(2, "Y", -kMaxCoordinate, kMaxCoordinate);
    event_.Notches = Number(3, "NOTCHES", -kMaxNotches, kMaxNotches);
    return event_;
  }

  Event Key(EventKind kind) {
    Expect(2, kind == EventKind::Key ? "key VK" : "keyup VK");
    auto key = VirtualKeyByName(words_[1]);
    if (!key) Fail("unknown key " + Echo(words_[1]) + "; expected a VK_ name, a letter or a digit");
    event_.Kind = kind;
    event_.Key = *key;
    return event_;
  }

  Event Char() {
    Expect(2, "char C");
    const std::string_view w = words_[1];
    std::size_t pos = 0;
    // NextChar moves pos past what it decoded, so a pos short of the end means more than one code
    // point, as in "ab" or a letter with a combining mark. U+FFFD is refused even when the file
    // spells it out.
    const char32_t c = text::NextChar(w, pos);
    if (pos != w.size() || c == text::kReplacementChar) Fail(Echo(w) + " is not one character");
    event_.Kind = EventKind::Char;
    event_.Char = c;
    return event_;
  }

  Event Wait() {
    Expect(2, "wait MS");
    event_.Kind = EventKind::Wait;
    event_.Ms = Number(1, "MS", 0, kMaxWaitMs);
    return event_;
  }

  Event Shot() {
    Expect(2, "shot FILE.png");
    // Checked while parsing, so a wrong ending is found before the showcase runs and not when the
    // shot is due.
    if (!qvtools::ImageFormatForPath(words_[1]))
      Fail(qvtools::EchoPath(words_[1]) + " does not end in .png or .bmp");
    event_.Kind = EventKind::Shot;
    event_.Path = std::string(words_[1]);
    return event_;
  }

  int line_;
  std::vector<std::string_view> words_;
  Event event_;
};

}  // namespace

// Letters and digits have their ASCII codes as virtual keys, letters in upper case: "a" and "A"
// both give 65, "7" gives 55. Longer names must match a table row exactly, so "vk_tab" finds
// nothing.
std::optional<int> VirtualKeyByName(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return std::nullopt;
  }
  for (const KeyName& k : kKeyNames)
    if (k.Name == name) return k.Key;
  return std::nullopt;
}

std::vector<std::string_view> VirtualKeyNames() {
  std::vector<std::string_view> names;
  for (const KeyName& k : kKeyNames) names.push_back(k.Name);
  return names;
}

std::vector<Event> ParseEvents(std::string_view text, int maxTotalWaitMs) {
  std::vector<Event> events;
  // 64 bits wide because the sum is tested only after adding: with a limit near the top of int it
  // could pass that range by one wait.
  std::int64_t waited = 0;
  int line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line needs no newline; pos then ends up one beyond the size, which stops the loop.
    if (end == std::string_view::npos) end = text.size();
    // Counted before any line is skipped, so blank and comment lines count and the number matches
    // the one an editor shows.
    ++line;
    std::string_view content = text.substr(pos, end - pos);
    pos = end + 1;
    if (content.find('\0') != std::string_view::npos)
      throw EventError(line, "the line holds a NUL byte");
    std::vector<std::string_view> words = EventWords(content);
    if (words.empty()) continue;
    events.push_back(LineReader(line, std::move(words)).Read());
    if (events.back().Kind != EventKind::Wait) continue;
    // Reaching the limit exactly is allowed: with 60000, two waits of 30000 pass and a further
    // "wait 1" is refused under its own line number.
    waited += events.back().Ms;
    if (waited > maxTotalWaitMs)
      throw EventError(line, "the waits add up to " + std::to_string(waited) +
                                 " ms, more than the " + std::to_string(maxTotalWaitMs) +
                                 " ms allowed (--max-wait); waits are real time");
  }
  return events;
}

}  // namespace qvshot
