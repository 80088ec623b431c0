#pragma once
// The text of a form description: parsing it into a tree of objects and their stored values,
// and writing such a tree back. What the names mean is the reader's business (Streaming.h).
//
//   object Form2: TForm2            an object: optional name, class
//     Caption = 'Form2'             integers (12, -3, $FF), identifiers, strings ('it''s',
//     Font.Style = [fsBold]         #13, 'a' + 'b'), sets, binary data {0A1B...} over lines,
//     Lines.Strings = ('a' 'b')     lists of strings, nested objects
//     object Panel1: TPanel
//     end
//   end
//
// Text is UTF-8 throughout, as every string of the library is. Between quotes the file's bytes
// are taken as they stand (not checked: the file is expected to be UTF-8), and #N is the
// Unicode code point N, stored as its UTF-8 bytes: #252 is "ü", and #8364 "€" (a code point
// beyond U+10FFFF or a surrogate is refused). Writing puts every character from U+0080 up
// inside the quotes as its UTF-8 bytes and writes only control characters as #N, so a
// description written here is a UTF-8 file. A #N written by a program that numbers its
// characters by a code page reads as the same number in Unicode, which is the same character
// for Latin-1 and another one elsewhere (#128 is the control U+0080, not "€").
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/streaming/Published.h"

namespace qv {

struct TPropNode {
  std::string path;  // "Font.Name"
  TValue value;
  int line = 0;
};

struct TObjectNode {
  std::string name;  // empty for an unnamed object
  std::string className;
  int line = 0;
  int endLine = 0;
  std::vector<TPropNode> props;
  std::vector<TObjectNode> children;
};

// Bounds that keep hostile input from exhausting the stack or the heap; the largest real
// descriptions nest a handful of levels and hold a few hundred objects.
inline constexpr int kMaxObjectDepth = 32;
inline constexpr std::size_t kMaxObjectCount = 10000;

// Parses one object and everything in it; raises EReadError ("Line 12: ...") for text that is
// not a well-formed description.
TObjectNode ParseFormText(std::string_view text);

// Writes objects, properties and values in the layout ParseFormText reads, two spaces per level.
class TFormTextWriter {
 public:
  void BeginObject(std::string_view name, std::string_view className);
  void Property(std::string_view path, const TValue& value);
  void EndObject();
  const std::string& Text() const { return text_; }

 private:
  void Indent(int extra = 0);
  std::string text_;
  int depth_ = 0;
};

// A string as a quoted literal: quotes doubled, control characters (C0, DEL and C1) as #NNN,
// other text as it is, in UTF-8; malformed UTF-8 becomes U+FFFD.
std::string QuoteString(std::string_view s);

}  // namespace qv
