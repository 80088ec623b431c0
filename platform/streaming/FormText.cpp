/*
 * Turns form text into a tree of TObjectNode and writes objects and properties back in the same
 * layout. Parsing is one pass by recursive descent: Parser holds a single current token, and
 * Object, Body and Property follow the nesting while Lexer cuts the next token on demand. Binary
 * data is the exception, since Parser then lets Lexer read digits straight from the text.
 * Malformed text ends in an EReadError that carries the line. The writer keeps just its text and a
 * depth, so each BeginObject needs its EndObject for the indentation to come out right.
 */
#include "qvbuttons/platform/streaming/FormText.h"

#include <cstdint>
#include <limits>

#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace {

// Plain ASCII ranges, so the locale plays no part and a byte from 0x80 up cannot belong to a name.
bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Returns -1 for a character that is no digit, so callers test the sign. 'B' gives 66 - 65 + 10 =
// 11.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

[[noreturn]] void Fail(int line, const std::string& what) {
  throw EReadError("Line " + std::to_string(line) + ": " + what);
}

// Expects a code point up to 0x10FFFF that is no surrogate; CharCode checks this before calling.
// Code 252 (0xFC) takes the two-byte branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x3C = 0xBC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The type tells which of the other fields count; the rest keep their defaults. A token left at
// its defaults is End, which is how Next reports that the text has run out.
struct Token {
  enum class Type : std::uint8_t { Ident, Integer, String, Symbol, End };
  Type type = Type::End;
  std::string text;  // identifier, string contents
  std::int64_t integer = 0;
  // Set for the $ form. Parser hands it on in the value, because a property may read hexadecimal
  // as a bit pattern and decimal as a plain number.
  bool hex = false;
  char symbol = 0;
  int line = 1;

  std::string Describe() const {
    switch (type) {
      case Type::Ident:
        return "'" + text + "'";
      case Type::Integer:
        return "the number " + std::to_string(integer);
      case Type::String:
        return "a string";
      case Type::Symbol:
        return std::string("'") + symbol + "'";
      case Type::End:
        return "the end of the input";
    }
    return "something else";
  }
  bool Is(char s) const { return type == Type::Symbol && symbol == s; }
  // Keywords are ordinary identifiers compared without regard to case, so END closes an object as
  // well as end does.
  bool IsWord(std::string_view w) const { return type == Type::Ident && SameText(text, w); }
};

// Splits the text into tokens; strings are joined from their quoted and #NNN pieces here, the
// '+' between strings is the parser's.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The first character alone decides the kind of token. The line is noted after the white space
  // is skipped, so messages name the line the token starts on.
  Token Next() {
    SkipSpace();
    Token t;
    t.line = line_;
    if (AtEnd()) return t;
    char c = Peek();
    if (IsIdentStart(c)) return Ident(t);
    if (IsDigit(c) || c == '$') return Number(t);
    if (c == '\'' || c == '#') return String(t);
    if (std::string_view("=:[](){},+-").find(c) != std::string_view::npos) {
      ++pos_;
      t.type = Token::Type::Symbol;
      t.symbol = c;
      return t;
    }
    // Plain char may be signed; the cast gives the byte value 0 to 255 for the test and for the
    // message.
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) Fail(line_, std::string("unexpected character '") + c + "'");
    Fail(line_, "unexpected byte " + std::to_string(byte) + " outside a string");
  }

  // The hexadecimal digits of binary data up to the closing brace, any whitespace between.
  std::vector<std::uint8_t> Hex() {
    // Runs with pos_ just past the '{' that is still the parser's current token. The opening line
    // is kept because a missing brace is noticed only at the end of the text.
    const int openLine = line_;
    std::vector<std::uint8_t> bytes;
    // The high digit waiting for its partner, or -1 between bytes. For 1B it holds 1, then 1 * 16
    // + 11 = 27 is stored. White space may even fall between the two digits.
    int pending = -1;
    for (;;) {
      SkipSpace();
      if (AtEnd())
        Fail(line_,
             "binary data opened at line " + std::to_string(openLine) + " has no closing '}'");
      char c = text_[pos_++];
      if (c == '}') break;
      int d = HexDigit(c);
      if (d < 0)
        Fail(line_, std::string("expected a hexadecimal digit or '}' in binary data, found '") +
                        Printable(c) + "'");
      if (pending < 0) {
        pending = d;
      } else {
        bytes.push_back(static_cast<std::uint8_t>(pending * 16 + d));
        pending = -1;
      }
    }
    if (pending >= 0) Fail(line_, "odd number of hexadecimal digits in binary data");
    return bytes;
  }

  int Line() const { return line_; }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return text_[pos_]; }
  static std::string Printable(char c) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) return std::string(1, c);
    std::string code = "#";
    return code.append(std::to_string(b));
  }

  // The one place that advances line_, which suffices because quoted strings may not contain a
  // line break. Only the line feed counts, so a CR LF pair is one line.
  void SkipSpace() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == '\n')
        ++line_;
      else if (c != ' ' && c != '\t' && c != '\r')
        break;
      ++pos_;
    }
  }

  // Takes a dotted path such as Font.Style as one token; each part must start with a letter or
  // underscore. Where a dot is not allowed, the parser refuses it in SimpleName.
  Token Ident(Token& t) {
    std::size_t start = pos_;
    for (;;) {
      while (!AtEnd() && IsIdentChar(Peek())) ++pos_;
      if (AtEnd() || Peek() != '.') break;
      ++pos_;
      if (AtEnd() || !IsIdentStart(Peek())) Fail(line_, "expected a name after '.'");
    }
    t.type = Token::Type::Ident;
    t.text = std::string(text_.substr(start, pos_ - start));
    return t;
  }

  Token Number(Token& t) {
    t.type = Token::Type::Integer;
    std::uint64_t v = 0;
    if (Peek() == '$') {
      ++pos_;
      t.hex = true;
      int digits = 0;
      for (; !AtEnd() && HexDigit(Peek()) >= 0; ++pos_, ++digits) {
        // Sixteen digits fill 64 bits; one more would push the top bits out of v. Leading zeros
        // count as digits too.
        if (digits == 16) Fail(line_, "hexadecimal number too large");
        v = v * 16 + static_cast<std::uint64_t>(HexDigit(Peek()));
      }
      if (digits == 0) Fail(line_, "expected hexadecimal digits after '$'");
    } else {
      constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      for (; !AtEnd() && IsDigit(Peek()); ++pos_) {
        auto d = static_cast<std::uint64_t>(Peek() - '0');
        // Tested before multiplying, so v never overflows. With v = 922337203685477580 a further 7
        // just reaches the maximum, while an 8 lowers the quotient to 922337203685477579 and is
        // refused.
        if (v > (kMax - d) / 10) Fail(line_, "number too large");
        v = v * 10 + d;
      }
    }
    // Without this check 12abc would split into a number and a name, and the error would surface
    // later with a less useful message.
    if (!AtEnd() && (IsIdentChar(Peek()) || Peek() == '.'))
      Fail(line_, "malformed number; expected an integer (fractions are not supported)");
    t.integer = static_cast<std::int64_t>(v);  // a 16-digit $hex keeps its bit pattern
    return t;
  }

  // Pieces that touch form one string: 'a'#13'b' is a single token of three characters. White
  // space ends the token, which is what separates the items of a list.
  Token String(Token& t) {
    t.type = Token::Type::String;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
      if (Peek() == '\'')
        Quoted(t.text);
      else
        CharCode(t.text);
    }
    return t;
  }

  // Starts on the opening quote and leaves pos_ after the closing one. A doubled quote stands for
  // one, so 'it''s' yields it's.
  void Quoted(std::string& out) {
    ++pos_;
    for (;;) {
      if (AtEnd() || Peek() == '\n' || Peek() == '\r')
        Fail(line_, "unterminated string; expected a closing quote before the end of the line");
      const char c = text_[pos_];
      // The helper moves pos_ over the whole character itself, so the loop must continue without
      // the single-byte step below.
      if (static_cast<unsigned char>(c) >= 0x80) {
        QuotedMultiByte(out);
        continue;
      }
      ++pos_;
      if (c != '\'') {
        out += c;
      } else if (!AtEnd() && Peek() == '\'') {
        out += '\'';
        ++pos_;
      } else {
        return;
      }
    }
  }

  // A character beyond ASCII inside quotes: well-formed UTF-8, taken as it is.
  void QuotedMultiByte(std::string& out) {
    const std::size_t begin = pos_;
    const char32_t c = text::NextChar(text_, pos_);
    const std::string_view bytes = text_.substr(begin, pos_ - begin);
    // The decoder's answer for malformed bytes is also a legitimate character. Comparing the bytes
    // tells them apart: a U+FFFD really present in the text has exactly these three.
    if (c == text::kReplacementChar && bytes != "\xEF\xBF\xBD")
      Fail(line_, "malformed UTF-8 in a string (byte " +
                      std::to_string(static_cast<unsigned char>(text_[begin])) +
                      "); a form description is UTF-8 text");
    out += bytes;
  }

  // #NNN is a Unicode code point, #128 to #159 included (the C1 controls). Files that spell a
  // character beyond the first plane as its UTF-16 pair (#55357#56832) are read as that
  // character; a surrogate without its partner is refused.
  void CharCode(std::string& out) {
    std::uint32_t cp = CodeAfterHash();
    // A high surrogate with no '#' right after it skips this branch and is refused by the range
    // check below, as is a low surrogate standing alone.
    if (cp >= 0xD800 && cp <= 0xDBFF && pos_ < text_.size() && text_[pos_] == '#') {
      const std::uint32_t low = CodeAfterHash();
      if (low < 0xDC00 || low > 0xDFFF)
        Fail(line_, "invalid character code after '#'; a high surrogate must be followed by a "
                    "low one");
      // Each half carries ten bits. For #55357#56832, that is 0xD83D and 0xDE00, the sum is
      // 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      Fail(line_, "invalid character code after '#'; expected a Unicode code point");
    AppendUtf8(out, cp);
  }

  // Starts on the '#' and stops reading once the value passes 0x10FFFF, so a long run of digits
  // cannot overflow cp. The digits left over do not matter, because CharCode refuses such a value.
  std::uint32_t CodeAfterHash() {
    ++pos_;
    std::uint32_t cp = 0;
    int digits = 0;
    for (; !AtEnd() && IsDigit(Peek()); ++pos_, ++digits)
      if ((cp = cp * 10 + static_cast<std::uint32_t>(Peek() - '0')) > 0x10FFFF) break;
    if (digits == 0) Fail(line_, "expected a character code after '#'");
    return cp;
  }

  // A view, not a copy: the text must outlive the lexer.
  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

// The methods share one convention: on entry tok_ is the first token of what they read, and on
// return it is the first token after it. A new method must keep to it, or its callers will skip or
// repeat a token.
class Parser {
 public:
  // Loads the first token, so an error at the very start of the text is raised from the
  // constructor.
  explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

  // Accepts exactly one outermost object; a second one after its 'end' is an error.
  TObjectNode Document() {
    TObjectNode root = Object(1);
    if (tok_.type != Token::Type::End)
      Fail(tok_.line,
           "expected the end of the input after the last 'end', found " + tok_.Describe());
    return root;
  }

 private:
  void Advance() { tok_ = lexer_.Next(); }

  [[noreturn]] void Expected(const std::string& what) {
    Fail(tok_.line, "expected " + what + ", found " + tok_.Describe());
  }

  // For object names, class names and set members, none of which may contain a dot.
  std::string SimpleName(const char* what) {
    if (tok_.type != Token::Type::Ident || tok_.text.find('.') != std::string::npos) Expected(what);
    std::string name = tok_.text;
    Advance();
    return name;
  }

  TObjectNode Object(int depth) {
    // Checked before going deeper, which bounds the recursion between Object and Body. The
    // outermost object is level 1, so level 32 passes and 33 is refused.
    if (depth > kMaxObjectDepth)
      Fail(tok_.line, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    // Counts over the whole parse, not per parent, so many small siblings reach the limit as well.
    if (++objects_ > kMaxObjectCount)
      Fail(tok_.line, "more than " + std::to_string(kMaxObjectCount) + " objects");
    if (!tok_.IsWord("object")) Expected("'object'");
    TObjectNode node;
    node.line = tok_.line;
    Advance();
    // Whether this is the name or the class shows only at the next token: in "object Panel1:
    // TPanel" it is the name, in "object TPanel" the class.
    std::string first = SimpleName("an object name or class name");
    if (tok_.Is(':')) {
      Advance();
      node.name = std::move(first);
      node.className = SimpleName("a class name after ':'");
    } else {
      node.className = std::move(first);
    }
    Body(node, depth);
    return node;
  }

  // The two keywords are tested before identifiers in general, otherwise 'end' would be taken for
  // a property. Properties and children keep their order within their own lists, but how they were
  // interleaved is not recorded.
  void Body(TObjectNode& node, int depth) {
    for (;;) {
      if (tok_.IsWord("end")) {
        node.endLine = tok_.line;
        Advance();
        return;
      }
      if (tok_.IsWord("object")) {
        node.children.push_back(Object(depth + 1));
      } else if (tok_.type == Token::Type::Ident) {
        node.props.push_back(Property());
      } else if (tok_.type == Token::Type::End) {
        Fail(tok_.line, "expected 'end' to close " + Title(node) + " (line " +
                            std::to_string(node.line) + "), found the end of the input");
      } else {
        Expected("a property, an object or 'end'");
      }
    }
  }

  static std::string Title(const TObjectNode& n) {
    return "object " + (n.name.empty() ? n.className : n.name);
  }

  TPropNode Property() {
    TPropNode p;
    p.line = tok_.line;
    p.path = tok_.text;
    Advance();
    if (!tok_.Is('=')) Expected("'=' after " + p.path);
    Advance();
    p.value = Value();
    return p;
  }

  TValue Value() {
    if (tok_.type == Token::Type::Integer) return Integer(false);
    // The sign is a token of its own, so white space may stand between it and the digits.
    if (tok_.Is('-')) {
      Advance();
      if (tok_.type != Token::Type::Integer) Expected("a number after '-'");
      return Integer(true);
    }
    if (tok_.type == Token::Type::String) return TValue::String(JoinedString());
    // "end" and "object" are never values: a value left out before them is reported as such.
    if (tok_.type == Token::Type::Ident && !tok_.IsWord("end") && !tok_.IsWord("object")) {
      TValue v = TValue::Ident(tok_.text);
      Advance();
      return v;
    }
    if (tok_.Is('[')) return Set();
    if (tok_.Is('{')) {
      // The current token must still be '{' here. Advancing first would make the lexer read the
      // digits as numbers and names; the Advance below then loads what follows the closing brace.
      TValue v = TValue::Binary(lexer_.Hex());
      Advance();
      return v;
    }
    if (tok_.Is('(')) return List();
    Expected("a value");
  }

  TValue Integer(bool negative) {
    // Only a 16-digit $ number with its top bit set arrives here negative. Negating it would flip
    // it to positive or, for the lowest value, overflow.
    if (negative && tok_.integer < 0) Fail(tok_.line, "number too large");
    TValue v = TValue::Integer(negative ? -tok_.integer : tok_.integer);
    v.hex = tok_.hex;
    Advance();
    return v;
  }

  // The operands of '+' may stand on different lines, which lets a long string be split.
  std::string JoinedString() {
    std::string s = tok_.text;
    Advance();
    while (tok_.Is('+')) {
      Advance();
      if (tok_.type != Token::Type::String) Expected("a string after '+'");
      s += tok_.text;
      Advance();
    }
    return s;
  }

  // An empty [] is fine, but a comma must be followed by another name. Repeated members are kept
  // as they come.
  TValue Set() {
    Advance();
    std::vector<std::string> members;
    if (!tok_.Is(']')) {
      for (;;) {
        members.push_back(SimpleName("a set member"));
        if (tok_.Is(']')) break;
        if (!tok_.Is(',')) Expected("',' or ']' in a set");
        Advance();
      }
    }
    Advance();
    return TValue::Set(std::move(members));
  }

  // Items follow one another without commas, and '+' binds within an item: ('a' + 'b' 'c') gives
  // the two items ab and c.
  TValue List() {
    Advance();
    std::vector<std::string> items;
    while (!tok_.Is(')')) {
      if (tok_.type != Token::Type::String) Expected("a string or ')' in a list");
      items.push_back(JoinedString());
    }
    Advance();
    return TValue::List(std::move(items));
  }

  Lexer lexer_;
  Token tok_;
  std::size_t objects_ = 0;
};

}  // namespace

// The nodes hold their own strings, so the text is needed only during this call.
TObjectNode ParseFormText(std::string_view text) { return Parser(text).Document(); }

// ---------------------------------------------------------------------------------------------
std::string QuoteString(std::string_view s) {
  // Switches between quoted stretches and codes, with open telling whether a quote is pending. A
  // carriage return and line feed between a and b give 'a'#13#10'b'.
  std::string out;
  bool open = false;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t begin = pos;
    const char32_t c = text::NextChar(s, pos);
    // Controls, C0 and C1, as codes: they do not show and a line break must not end the line.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      if (open) out += '\'', open = false;
      out += '#' + std::to_string(c);
      continue;
    }
    // Visible characters always go inside quotes. A digit after a control thus stays apart from
    // the code: #13'1' cannot be read as #131.
    if (!open) out += '\'', open = true;
    // Malformed bytes are written as the replacement character, so the text reads back.
    const std::string_view bytes = s.substr(begin, pos - begin);
    out += c == text::kReplacementChar ? std::string_view("\xEF\xBF\xBD") : bytes;
    if (c == '\'') out += '\'';
  }
  if (open) out += '\'';
  // An empty string must still leave a token for the parser to read, hence the bare pair of
  // quotes.
  return out.empty() ? "''" : out;
}

// The extra levels serve the continuation lines of lists and binary data, which sit deeper than
// their property without changing depth_.
void TFormTextWriter::Indent(int extra) {
  text_.append(static_cast<std::size_t>(2 * (depth_ + extra)), ' ');
}

// Name and class are written without quotes, so they must be identifiers for the text to read
// back. An unnamed object gets its class alone, the short form Object accepts.
void TFormTextWriter::BeginObject(std::string_view name, std::string_view className) {
  Indent();
  text_ += "object ";
  if (!name.empty()) text_ += std::string(name) + ": ";
  text_ += std::string(className) + "\n";
  ++depth_;
}

// The depth drops before indenting, so 'end' lines up with its 'object'.
void TFormTextWriter::EndObject() {
  --depth_;
  Indent();
  text_ += "end\n";
}

void TFormTextWriter::Property(std::string_view path, const TValue& v) {
  Indent();
  text_ += std::string(path) + " = ";
  switch (v.kind) {
    case TValue::Kind::Integer:
      // Decimal even when the value carries the hex flag.
      text_ += std::to_string(v.integer);
      break;
    case TValue::Kind::Ident:
      text_ += v.text;
      break;
    case TValue::Kind::String:
      text_ += QuoteString(v.text);
      break;
    case TValue::Kind::Set: {
      text_ += '[';
      for (std::size_t i = 0; i < v.items.size(); ++i) text_ += (i ? ", " : "") + v.items[i];
      text_ += ']';
      break;
    }
    // One item to a line, with the line break as separator. An empty list becomes ().
    case TValue::Kind::List: {
      text_ += '(';
      for (const std::string& s : v.items) {
        text_ += '\n';
        Indent(1);
        text_ += QuoteString(s);
      }
      text_ += ')';
      break;
    }
    case TValue::Kind::Binary: {
      // 32 bytes to a line, the closing brace right after the last digit.
      static constexpr char kHex[] = "0123456789ABCDEF";
      constexpr std::size_t kPerLine = 32;
      text_ += '{';
      for (std::size_t i = 0; i < v.bytes.size(); ++i) {
        if (i % kPerLine == 0) {
          text_ += '\n';
          Indent(1);
        }
        // High digit first, the order in which Lexer::Hex pairs them: 0x1B is written as 1 and B.
        text_ += kHex[v.bytes[i] >> 4];
        text_ += kHex[v.bytes[i] & 15];
      }
      text_ += '}';
      break;
    }
  }
  text_ += '\n';
}

}  // namespace qv
