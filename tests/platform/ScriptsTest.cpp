// Text in scripts beyond Latin, checked against references we did not write: Unicode's own
// conformance files for bidi order and grapheme clusters, HarfBuzz's hb-shape for the glyphs
// the engine draws, and drawn pixels for where they land.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qvbuttons/platform/text/ShapedText.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/text/TextLayout.h"
#include "qvbuttons/platform/text/Unicode.h"

using namespace qv;

namespace {

constexpr TPixel kPaper = 0xFFFFFF;
constexpr TPixel kInk = 0x123456;
constexpr const char* kUnicodeData = "/usr/share/unicode/";

const text::Face& Dejavu(int height = -16) { return text::Resolve({"DejaVu Sans", height, {}}); }
const text::Face& MsSans() { return text::Resolve({"MS Sans Serif", -11, {}}); }

std::vector<std::string> Fields(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::stringstream in(line);
  for (std::string f; std::getline(in, f, sep);) out.push_back(f);
  return out;
}

std::u32string HexCodes(const std::string& field) {
  std::u32string codes;
  std::stringstream in(field);
  for (std::string hex; in >> hex;) codes.push_back(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
  return codes;
}

// ICU 72, which orders our lines, departs from the file's Unicode version in three corners:
// explicit embeddings mixed with isolates or brackets, a combining mark after a bracket of a pair, and
// brackets nested deeper than the algorithm's stack of 63. Those lines are left out.
bool IcuDeparts(std::u32string_view codes) {
  const auto has = [&](char32_t lo, char32_t hi) {
    return std::any_of(codes.begin(), codes.end(), [&](char32_t c) { return c >= lo && c <= hi; });
  };
  const bool brackets = has(U'(', U')') || has(U'[', U'[') || has(U']', U']');
  if (has(0x202A, 0x202E) && (brackets || has(0x2066, 0x2069))) return true;
  if (brackets && (has(0x0300, 0x036F) || has(0x20D0, 0x20FF))) return true;
  return brackets && codes.size() > 126;
}

// Every test line of the bidi conformance file: the visual order the engine draws a line in
// is the one Unicode gives, for left-to-right, right-to-left and first-strong paragraphs.
TEST(BidiConformanceTest, VisualOrderIsUnicodes) {
  std::ifstream file(std::string(kUnicodeData) + "BidiCharacterTest.txt");
  ASSERT_TRUE(file) << "unicode-data's BidiCharacterTest.txt is missing";
  int lines = 0, wrong = 0;
  std::string firstWrong;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto f = Fields(line, ';');
    if (f.size() < 5) continue;
    const std::u32string codes = HexCodes(f[0]);
    if (IcuDeparts(codes)) continue;
    const text::Paragraph p = f[1] == "0"   ? text::Paragraph::LeftToRight
                              : f[1] == "1" ? text::Paragraph::RightToLeft
                                            : text::Paragraph::FirstStrong;
    // Characters the algorithm removes (level x) have no place in the expected order.
    const auto levels = Fields(f[3], ' ');
    std::vector<std::size_t> order;
    for (const auto& run : text::VisualRuns(codes, p))
      for (std::size_t k = 0; k < run.End - run.Begin; ++k) {
        const std::size_t i = run.RightToLeft ? run.End - 1 - k : run.Begin + k;
        if (levels[i] != "x") order.push_back(i);
      }
    std::string got;
    for (std::size_t i : order) {
      if (!got.empty()) got += ' ';
      got += std::to_string(i);
    }
    ++lines;
    if (got != f[4]) {
      if (firstWrong.empty()) firstWrong = line + " -> " + got;
      ++wrong;
    }
    // The paragraph's direction as the file resolves it.
    EXPECT_EQ(text::IsRightToLeft(codes, p), f[2] == "1") << line;
  }
  EXPECT_GT(lines, 90000);
  EXPECT_EQ(wrong, 0) << firstWrong;
}

// One test line of Unicode's break conformance files: code points in hex, each pair separated
// by ÷ (a boundary) or × (none), with a mark before the first and after the last.
struct BreakLine {
  std::u32string Codes;
  std::vector<std::size_t> Boundaries;  // offsets in code points, 0 and the end included
};

BreakLine ParseBreakLine(const std::string& line) {
  BreakLine out;
  std::stringstream in(line);
  for (std::string token; in >> token;) {
    if (token == "\xC3\xB7")  // ÷
      out.Boundaries.push_back(out.Codes.size());
    else if (token != "\xC3\x97")  // ×
      out.Codes.push_back(static_cast<char32_t>(std::stoul(token, nullptr, 16)));
  }
  return out;
}

// Calls check with each test line of the file, its comment cut off; returns how many there were.
template <class Check>
int ForEachBreakLine(const std::string& path, Check check) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "unicode-data's " << path << " is missing";
  int lines = 0;
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    if (line.empty()) continue;
    lines += check(line, ParseBreakLine(line)) ? 1 : 0;
  }
  return lines;
}

// Every line of the grapheme conformance file: the clusters a long word breaks between and a
// caption loses whole.
TEST(GraphemeConformanceTest, ClustersAreUnicodes) {
  const int lines = ForEachBreakLine(std::string(kUnicodeData) + "auxiliary/GraphemeBreakTest.txt",
                                     [](const std::string& line, const BreakLine& b) {
                                       EXPECT_EQ(text::GraphemeBoundaries(b.Codes), b.Boundaries)
                                           << line;
                                       return true;
                                     });
  EXPECT_GT(lines, 500);
}

// ICU tailors Unicode's rule for numbers (LB25) as its documentation says: a hyphen, comma
// or full stop directly before another character follows ICU's regular expression for
// numbers, not the default pairs. Lines holding one are left out.
bool IcuTailorsNumbers(std::u32string_view codes) {
  for (std::size_t i = 0; i + 1 < codes.size(); ++i) {
    if (codes[i] != U'-' && codes[i] != U',' && codes[i] != U'.') continue;
    std::size_t next = i + 1;
    if (codes[next] == 0x0308 && next + 1 < codes.size()) ++next;
    if (codes[next] != U' ') return true;
  }
  return false;
}

// Every other line of the line breaking conformance file: where word wrap may break a text
// that is not simple.
TEST(LineBreakConformanceTest, OpportunitiesAreUnicodes) {
  // A break is before a character or at the end, never before the first one.
  const int lines = ForEachBreakLine(std::string(kUnicodeData) + "auxiliary/LineBreakTest.txt",
                                     [](const std::string& line, const BreakLine& b) {
                                       if (IcuTailorsNumbers(b.Codes)) return false;
                                       std::vector<std::size_t> expected = b.Boundaries;
                                       std::erase(expected, std::size_t{0});
                                       EXPECT_EQ(text::LineBreaks(b.Codes), expected) << line;
                                       return true;
                                     });
  EXPECT_GT(lines, 6000);
}

struct ShapeCase {
  const char* what;
  const char* text;
  const char* fontFile;  // the font that must draw it
  const char* direction;
  const char* script;
};

// What hb-shape gives for the text in the font: the glyph indices, left to right.
std::vector<unsigned> ReferenceGlyphs(const ShapeCase& c, const text::Face& face) {
  std::string command = std::string("hb-shape --no-glyph-names --no-positions --ned") +
                        " --direction=" + c.direction + " --script=" + c.script +
                        " --font-size=" + std::to_string(face.CharacterHeight()) + " '" +
                        c.fontFile + "' '" + c.text + "'";
  std::vector<unsigned> glyphs;
  FILE* out = popen(command.c_str(), "r");
  if (!out) return glyphs;
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  pclose(out);
  for (const auto& g : Fields(text.substr(text.find('[') + 1, text.find(']') - 1), '|'))
    glyphs.push_back(static_cast<unsigned>(std::stoul(g)));
  return glyphs;
}

// Each script family's strong cases, asked of DejaVu Sans: the engine draws them from the font
// fontconfig falls back to where DejaVu lacks them, shaped as hb-shape shapes them there with
// the script and direction given explicitly (so the engine's own choice of them is checked).
TEST(ShapingReferenceTest, GlyphsAreHbShapes) {
  constexpr const char* kDejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  constexpr const char* kLohit = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
  constexpr const char* kLoma = "/usr/share/fonts/truetype/tlwg/Loma.ttf";
  constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  constexpr const char* kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  const ShapeCase cases[] = {
      {"Arabic joins", "مرحبا", kDejavu, "rtl", "Arab"},
      {"Arabic lam-alef", "السلام", kDejavu, "rtl", "Arab"},
      {"Hebrew", "שלום", kDejavu, "rtl", "Hebr"},
      {"Devanagari reorders its i sign", "नमस्ते", kLohit, "ltr", "Deva"},
      {"Devanagari conjunct", "क्षत्रिय", kLohit, "ltr", "Deva"},
      {"Thai", "สวัสดีครับ", kLoma, "ltr", "Thai"},
      {"Thai marks stack", "ที่นี่", kLoma, "ltr", "Thai"},
      {"CJK", "日本語のボタン", kWqy, "ltr", "Hani"},
      {"combining acute composes", "e\xCC\x81", kDejavu, "ltr", "Latn"},
      {"combining marks stack", "a\xCC\x88\xCC\xA3", kDejavu, "ltr", "Latn"},
      {"emoji with a skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", kEmoji, "ltr", "Zyyy"},
      {"a flag", "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", kEmoji, "ltr", "Zyyy"},
      {"a ZWJ family",
       "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", kEmoji,
       "ltr", "Zyyy"},
  };
  for (const ShapeCase& c : cases) {
    const text::Face& face = Dejavu();
    const text::ShapedLine& line =
        text::Shape(face, c.text, false, text::Paragraph::FirstStrong);
    std::vector<unsigned> ours;
    for (const auto& g : line.Glyphs) ours.push_back(g.Index);
    EXPECT_EQ(ours, ReferenceGlyphs(c, *line.Glyphs.front().From)) << c.what;
    if (c.fontFile == kEmoji) {
      EXPECT_EQ(ours.size(), 1u) << c.what << ": one picture";
    }
  }
}

// A page to draw on.
struct Page {
  Page(int w, int h) : pixels(static_cast<std::size_t>(w) * h, kPaper), surface{nullptr, w, h, w} {
    surface.Pixels = pixels.data();
  }
  text::Target Target() const { return {&surface, nullptr, {}}; }
  TRect InkBounds() const {
    TRect b;
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x)
        if (pixels[static_cast<std::size_t>(y) * surface.Width + x] != kPaper)
          b = b.Union({x, y, x + 1, y + 1});
    return b;
  }
  std::vector<TPixel> pixels;
  TSurface surface;
};

// Right-to-left runs are drawn right to left inside a left-to-right paragraph, numbers keep
// their order, and a first strong right-to-left character turns the paragraph.
TEST(BidiLayoutTest, RunsAreReorderedAndTheParagraphFollowsItsFirstStrongCharacter) {
  const text::Face& face = Dejavu();
  // "ab אב": a and b on the left, then bet before alef.
  const text::ShapedLine& mixed = text::Shape(face, "ab \xD7\x90\xD7\x91", false,
                                              text::Paragraph::LeftToRight);
  ASSERT_EQ(mixed.Glyphs.size(), 5u);
  EXPECT_LT(mixed.Glyphs[0].X, mixed.Glyphs[1].X);
  // bet (glyph 3) is drawn left of alef (glyph 4).
  EXPECT_EQ(mixed.Glyphs[3].Index,
            text::Shape(face, "\xD7\x91", false, text::Paragraph::LeftToRight).Glyphs[0].Index);
  EXPECT_LT(mixed.Glyphs[3].X, mixed.Glyphs[4].X);
  // Hebrew with a number, first strong: the number on the left in its own order, then the
  // word's letters from its last to its first.
  const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 123";
  const text::ShapedLine& rtl = text::Shape(face, hebrew, false, text::Paragraph::FirstStrong);
  ASSERT_EQ(rtl.Glyphs.size(), 8u);
  const text::ShapedLine& digits = text::Shape(face, "123", false, text::Paragraph::FirstStrong);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(rtl.Glyphs[i].Index, digits.Glyphs[i].Index);
  const text::ShapedLine& shin = text::Shape(face, "\xD7\xA9", false, text::Paragraph::FirstStrong);
  EXPECT_EQ(rtl.Glyphs[7].Index, shin.Glyphs[0].Index);
  // The same text forced left to right starts with the Latin word.
  const std::string mixedLatin = "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
  EXPECT_EQ(text::Shape(face, mixedLatin, false, text::Paragraph::LeftToRight).Glyphs[0].Index,
            text::Shape(face, "a", false, text::Paragraph::LeftToRight).Glyphs[0].Index);
  EXPECT_EQ(text::Shape(face, mixedLatin, false, text::Paragraph::RightToLeft).Glyphs[0].Index,
            text::Shape(face, "\xD7\x9D", false, text::Paragraph::LeftToRight).Glyphs[0].Index);
}

// The accelerator's underline lies under the marked letter wherever bidi puts it.
TEST(BidiLayoutTest, AcceleratorUnderlinesTheMarkedLetter) {
  const text::Face& face = Dejavu();
  // "&שלום": shin is the first letter, drawn rightmost.
  const text::ShapedLine& line = text::Shape(face, "&\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", true,
                                             text::Paragraph::FirstStrong);
  ASSERT_EQ(line.Underlines.size(), 1u);
  ASSERT_EQ(line.Glyphs.size(), 4u);
  EXPECT_EQ(line.Underlines[0].first, line.Glyphs.back().X);
  EXPECT_EQ(line.Underlines[0].second, line.Width);
}

struct WrapCase {
  const char* what;
  const char* text;
  int limitInClusters;  // the limit is the width of this many of the text's first clusters
  std::vector<std::string> lines;
};

std::vector<std::string> Wrap(const text::Face& face, std::string_view s, int limit) {
  text::LineOptions o;
  o.WordBreak = true;
  o.Limit = limit;
  std::vector<std::string> lines;
  text::Line line;
  for (std::size_t pos = 0; text::NextLine(face, s, pos, o, line); pos = line.Next) {
    lines.emplace_back(s.substr(line.Begin, line.End - line.Begin));
    EXPECT_EQ(line.Width, text::TextWidth(face, lines.back())) << s;
  }
  return lines;
}

// Unicode's line breaking: between CJK characters, between Thai words, after spaces; a word
// longer than the line breaks between clusters, never between a letter and its marks.
TEST(LineBreakTest, WrapsWhereUnicodeAllows) {
  const text::Face& face = Dejavu();
  const WrapCase cases[] = {
      {"CJK between characters", "日本語のボタン", 3, {"日本語", "のボタ", "ン"}},
      {"Thai between words", "สวัสดีครับ", 6, {"สวัสดี", "ครับ"}},
      {"Arabic after spaces", "مرحبا بالعالم", 7, {"مرحبا", "بالعالم"}},
      {"a long word between clusters",
       "e\xCC\x81"
       "e\xCC\x81"
       "e\xCC\x81",
       2,
       {"e\xCC\x81"
        "e\xCC\x81",
        "e\xCC\x81"}},
  };
  for (const WrapCase& c : cases) {
    const text::LineChars chars = text::ReadLine(c.text, false);
    const auto clusters = text::GraphemeBoundaries(chars.Codes);
    const std::string head(c.text, chars.Bytes[clusters[c.limitInClusters]]);
    EXPECT_EQ(Wrap(face, c.text, text::TextWidth(face, head)), c.lines) << c.what;
  }
}

// Fitting a prefix takes whole clusters and reports the width the prefix is drawn with.
TEST(LineBreakTest, FittingKeepsWholeClusters) {
  const text::Face& face = Dejavu();
  const std::string word = "नमस्ते";  // clusters: न म स्ते
  const text::LineChars chars = text::ReadLine(word, false);
  const auto clusters = text::GraphemeBoundaries(chars.Codes);
  std::vector<std::size_t> boundaries;
  for (std::size_t c : clusters) boundaries.push_back(chars.Bytes[c]);
  for (int limit = 0; limit <= text::TextWidth(face, word) + 1; ++limit) {
    const text::Fit fit = text::FitPrefix(face, word, limit);
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), fit.Bytes), boundaries.end())
        << limit;
    EXPECT_LE(fit.Width, limit);
    EXPECT_EQ(fit.Width, text::TextWidth(face, word.substr(0, fit.Bytes)));
  }
  EXPECT_EQ(text::FitPrefix(face, word, text::TextWidth(face, word)).Bytes, word.size());
}

// A character the font lacks comes from a font that has it, on the requested font's
// baseline and within its line: the line's height stays the font's, and what is measured is
// what is drawn.
TEST(FallbackTest, MissingCharactersAreDrawnWithinTheLine) {
  const text::Face& face = MsSans();
  const std::string samples[] = {"日本語", "नमस्ते", "สวัสดี", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"};
  for (const std::string& s : samples) {
    const text::ShapedLine& line = text::Shape(face, s, false, text::Paragraph::FirstStrong);
    for (const auto& g : line.Glyphs) {
      EXPECT_NE(g.From, &face) << s;          // MS Sans Serif has none of them
      EXPECT_NE(g.Index, 0u) << s;            // and no box is drawn
      EXPECT_EQ(g.From->CharacterHeight(), face.CharacterHeight()) << s;
    }
    TRect r{0, 0, 200, 0};
    EXPECT_EQ(text::DrawText({}, face, {}, kInk, s, r, DT_CALCRECT), face.LineHeight()) << s;
    EXPECT_EQ(r.Right, text::TextWidth(face, s)) << s;
    Page page(200, 40);
    TRect draw{0, 10, 200, 40};
    text::DrawText(page.Target(), face, {}, kInk, s, draw, DT_NOCLIP);
    const TRect ink = page.InkBounds();
    EXPECT_FALSE(ink.IsEmpty()) << s;
    EXPECT_GE(ink.Left, 0) << s;
    EXPECT_LE(ink.Right, r.Right + 1) << s;
  }
  // The font still draws what it has itself.
  EXPECT_EQ(text::Shape(face, "A\xD7\xA9", false, text::Paragraph::LeftToRight).Glyphs[0].From,
            &face);
}

// An emoji comes from the colour font in colour, scaled to the line and never taller, blended
// onto what is under it: opaque pixels are the same on any ground, the edges take the ground.
TEST(FallbackTest, EmojiAreColourPicturesWithinTheLine) {
  const text::Face& face = MsSans();
  const std::string thumbs = "\xF0\x9F\x91\x8D";
  const auto draw = [&](TPixel ground) {
    Page page(40, 40);
    std::fill(page.pixels.begin(), page.pixels.end(), ground);
    TRect r{5, 10, 40, 40};
    text::DrawText(page.Target(), face, {}, kInk, thumbs, r, DT_NOCLIP);
    return page.pixels;
  };
  const std::vector<TPixel> onWhite = draw(0xFFFFFF), onBlack = draw(0x000000);
  std::set<TPixel> colours;
  int blended = 0;
  for (std::size_t i = 0; i < onWhite.size(); ++i) {
    const int y = static_cast<int>(i) / 40;
    if (onWhite[i] == 0xFFFFFF && onBlack[i] == 0) continue;  // not painted
    EXPECT_GE(y, 10);
    EXPECT_LT(y, 10 + face.LineHeight());
    colours.insert(onWhite[i]);
    if (onWhite[i] != onBlack[i]) {
      ++blended;
      for (int shift : {0, 8, 16})
        EXPECT_GE((onWhite[i] >> shift) & 0xFF, (onBlack[i] >> shift) & 0xFF);
    }
  }
  EXPECT_GT(colours.size(), 5u);  // a picture, not one ink colour
  EXPECT_GT(blended, 0);          // its antialiased edge blends with the ground
  EXPECT_TRUE(text::Shape(face, thumbs, false, text::Paragraph::FirstStrong)
                  .Glyphs.front()
                  .From->IsColor());
}

}  // namespace
