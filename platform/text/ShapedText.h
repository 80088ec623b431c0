#pragma once
// Lines that need more than one glyph per character laid left to right: put in visual order
// by the bidirectional algorithm, split into runs of one face and one script (each grapheme
// cluster drawn by the first face that has all of it), shaped by HarfBuzz and placed on one
// baseline. Results are kept for the lines drawn most recently, so a face that repaints an
// unchanged caption does not shape it again.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/Unicode.h"

namespace qv {

namespace text {

// The characters of a line after prefix processing ("&&" one '&', "&x" x marked).
struct LineChars {
  std::u32string Codes;
  std::vector<std::size_t> Bytes;  // where each character starts in the text; then its end
  std::vector<std::size_t> Marked;  // indices of the characters to underline
};
LineChars ReadLine(std::string_view utf8, bool prefixes);

struct PlacedGlyph {
  const Face* From = nullptr;
  const Glyph* Picture = nullptr;
  unsigned Index = 0;  // the glyph's index in its font
  int X = 0;  // pen position from the line's left edge
  int Y = 0;  // offset from the baseline, downwards
};

struct ShapedLine {
  std::vector<PlacedGlyph> Glyphs;  // left to right
  std::vector<std::pair<int, int>> Underlines;  // x ranges under the marked characters
  int Width = 0;
};

// The line laid out; the reference stays valid until the next call.
const ShapedLine& Shape(const Face& face, std::string_view utf8, bool prefixes,
                        Paragraph paragraph);

// What fitting and breaking a text need, kept for the texts used most recently.
struct TextAnalysis {
  // The advance of each character in logical order: a cluster's whole advance on its first
  // character and 0 on the others.
  std::vector<int> Advances;
  std::vector<std::size_t> Clusters;  // grapheme cluster boundaries (GraphemeBoundaries)
  std::vector<std::size_t> Breaks;    // line break opportunities (LineBreaks)
};
const TextAnalysis& Analyze(const Face& face, std::u32string_view codes);

}  // namespace text

}  // namespace qv
