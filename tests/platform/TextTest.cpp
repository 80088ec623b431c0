/*
 * Exercises the text engine from resolving a font to the pixels it leaves. A face from Resolve
 * goes into the measuring and drawing calls; measuring runs without a surface, while drawing goes
 * to small in-memory pages whose changed pixels are then read back. Expected positions are mostly
 * computed from measured widths, and drawings are compared with simpler reference drawings, so
 * glyph shapes are not written into the tests. The literal 13 that recurs is the line height of
 * the default bitmap face, so changing that face's metrics changes many expectations at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

namespace {

constexpr TPixel kPaper = 0xFFFFFF;
// The three colour bytes differ, so a swapped channel would not compare equal to the ink.
constexpr TPixel kInk = 0x123456;

// The default height of -11 selects the strike with 13-pixel lines that the layout tests count on.
// The result refers to a face held by the engine, and tests keep such references across further
// Resolve calls.
const text::Face& MsSans(int height = -11, TFontStyles style = {}) {
  return text::Resolve({"MS Sans Serif", height, style});
}

// A white page of pixels to draw on, with helpers to read back where the ink went.
struct Page {
  // The surface points into this page's own vector, so a Page has to be used in place: a copy
  // would still draw on the source's pixels, and resizing the vector would leave the pointer
  // stale.
  Page(int w, int h) : pixels(static_cast<std::size_t>(w) * h, kPaper), surface{nullptr, w, h, w} {
    surface.Pixels = pixels.data();
  }
  // The target borrows the page's surface and the region, so both must outlive the drawing call. A
  // null clip means no region.
  text::Target Target(const TClipRegion* clip = nullptr, TPoint origin = {}) const {
    return {&surface, clip, origin};
  }
  // Rows are stored one after another, with the width as the stride. Coordinates are not checked,
  // so callers stay within the page.
  TPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * surface.Width + x]; }
  bool Inked(int x, int y) const { return At(x, y) != kPaper; }
  // The bounds of every changed pixel (empty when nothing was drawn).
  TRect InkBounds() const {
    // Right and Bottom are exclusive: a pixel at (3, 4) joins as {3, 4, 4, 5}. The last inked row
    // is therefore Bottom - 1.
    TRect b;
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x)
        if (Inked(x, y)) b = b.Union({x, y, x + 1, y + 1});
    return b;
  }
  // Covers x0 up to but not including x1; an empty span counts as fully inked.
  bool RowFullyInked(int y, int x0, int x1) const {
    for (int x = x0; x < x1; ++x)
      if (!Inked(x, y)) return false;
    return true;
  }
  std::vector<TPixel> pixels;
  TSurface surface;
};

// Counts an ampersand as an ordinary character, which lets the layout cases state what prefix
// processing should leave: "a&&b" is expected to be as wide as "a&b".
int Width(const text::Face& f, std::string_view s) { return text::TextWidth(f, s); }

// With DT_CALCRECT nothing is drawn, so an empty target will do, and the result comes back in r.
// As r starts at the origin, its Right is the widest line and its Bottom the total height.
TRect Measure(const text::Face& f, std::string_view s, int limit, unsigned format) {
  TRect r{0, 0, limit, 0};
  text::DrawText({}, f, {}, kInk, s, r, format | DT_CALCRECT);
  return r;
}

// A negative height asks for a character height, a positive one for a whole line: -16 gives ascent
// 16, and 20 gives line height 20, both from the same strike.
TEST(TextMetricsTest, MsSansSerifPicksTheStrikeForTheHeight) {
  struct Case {
    int height;
    int ascent;
    int lineHeight;
  };
  for (Case c : {Case{-11, 11, 13}, Case{-16, 16, 20}, Case{13, 11, 13}, Case{20, 16, 20}}) {
    SCOPED_TRACE(c.height);
    const text::Face& f = MsSans(c.height);
    EXPECT_EQ(text::Ascent(f), c.ascent);
    EXPECT_EQ(text::LineHeight(f), c.lineHeight);
    EXPECT_EQ(text::Ascent(f) + text::Descent(f), text::LineHeight(f));
  }
}

TEST(TextMetricsTest, ExtremeHeightsTakeTheNearestSize) {
  // The smallest int has no positive counterpart, so a height has to be limited before its sign is
  // dropped. The outline font is expected to stop at the size of -512, for a huge positive height
  // as well.
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  for (int h : {kMin, -100000, kMax}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(text::LineHeight(MsSans(h)), 20);
    EXPECT_EQ(text::LineHeight(text::Resolve({"DejaVu Sans", h, {}})),
              text::LineHeight(text::Resolve({"DejaVu Sans", -512, {}})));
  }
  EXPECT_EQ(text::LineHeight(MsSans(-1)), 13);
  EXPECT_EQ(text::LineHeight(MsSans(0)), 13);  // the default height
}

// Widths must add up with no kerning between neighbours, in the bitmap and the outline font alike.
// Going char by char is valid here because the sample is plain ASCII.
TEST(TextMetricsTest, WidthIsTheSumOfTheCharacters) {
  for (const text::Face* f : {&MsSans(), &text::Resolve({"DejaVu Sans", -13, {}})}) {
    const std::string s = "Standard features &x";
    int sum = 0;
    for (char c : s) sum += Width(*f, std::string(1, c));
    EXPECT_EQ(Width(*f, s), sum);
    EXPECT_GT(sum, 0);
  }
  EXPECT_EQ(Width(MsSans(), ""), 0);
}

// The sample is ASCII, so its 17 bytes are 17 characters and the bold text is 17 pixels wider.
TEST(TextMetricsTest, SyntheticBoldIsOnePixelWiderPerCharacter) {
  const std::string s = "Standard features";
  EXPECT_EQ(Width(MsSans(-11, {TFontStyle::fsBold}), s),
            Width(MsSans(), s) + static_cast<int>(s.size()));
}

// Empty text has no lines, hence no height, unless DT_SINGLELINE asks for exactly one line, which
// is 13 high even when empty.
TEST(TextLayoutTest, CalcRectOfEmptyText) {
  EXPECT_EQ(Measure(MsSans(), "", 100, 0), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Measure(MsSans(), "", 100, DT_WORDBREAK), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Measure(MsSans(), "", 100, DT_SINGLELINE), (TRect{0, 0, 0, 13}));
}

// Right shrinks from 200 to the text's end, and Bottom is set from Top although it came in above
// it. The returned height is 13, not the bottom edge 22.
TEST(TextLayoutTest, CalcRectKeepsTheTopLeftCorner) {
  TRect r{7, 9, 200, 0};
  const int height = text::DrawText({}, MsSans(), {}, kInk, "Standard", r, DT_CALCRECT);
  EXPECT_EQ(r, (TRect{7, 9, 7 + Width(MsSans(), "Standard"), 9 + 13}));
  EXPECT_EQ(height, 13);
}

TEST(TextLayoutTest, BreaksLinesAtTheLimit) {
  const text::Face& f = MsSans();
  auto w = [&](std::string_view s) { return Width(f, s); };
  const int full = w("Standard features");
  // The field lines is a count, turned into pixels as lines * 13 below; width is that of the
  // widest line, without the spaces dropped at a break.
  struct Case {
    const char* name;
    std::string text;
    int limit;
    unsigned format;
    int lines;
    int width;
  };
  // Ten m's with room for three make lines of 3, 3, 3 and 1. In "m mmmmmmmm" the long word first
  // moves to its own line and then splits 3, 3, 2, so there are four lines again. With no room at
  // all a line still takes one character, or the layout would never advance. CR LF is one break
  // and a lone CR is one too, so "ab\ncdef\r\nxy\rz" has four lines.
  const Case cases[] = {
      {"fits on one line", "Standard features", full, DT_WORDBREAK, 1, full},
      {"one pixel short", "Standard features", full - 1, DT_WORDBREAK, 2,
       std::max(w("Standard"), w("features"))},
      {"trailing spaces do not count", "Standard   features", w("Standard "), DT_WORDBREAK, 2,
       std::max(w("Standard"), w("features"))},
      {"spaces at the end", "Standard   ", 200, DT_WORDBREAK, 1, w("Standard")},
      {"long word breaks inside", "mmmmmmmmmm", w("mmm") + 1, DT_WORDBREAK, 4, w("mmm")},
      {"word moves down, then breaks", "m mmmmmmmm", w("mmm"), DT_WORDBREAK, 4, w("mmm")},
      {"zero limit: a character per line", "abc", 0, DT_WORDBREAK, 3,
       std::max({w("a"), w("b"), w("c")})},
      {"no word break: one line", "Standard features", 10, 0, 1, full},
      {"explicit breaks", "ab\ncdef\r\nxy\rz", 500, 0, 4, w("cdef")},
      {"explicit breaks with word break", "ab\ncdef", 500, DT_WORDBREAK, 2, w("cdef")},
      {"a final break adds no line", "ab\n", 500, 0, 1, w("ab")},
      {"empty lines count", "\n\nab", 500, 0, 3, w("ab")},
      {"single line ignores breaks", "ab\ncd", 500, DT_SINGLELINE | DT_WORDBREAK, 1, w("abcd")},
      {"prefix not measured", "&Standard", 500, 0, 1, w("Standard")},
      {"double ampersand is one", "a&&b", 500, 0, 1, w("a&b")},
      {"no prefix processing", "a&&b", 500, DT_NOPREFIX, 1, w("a&&b")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect r = Measure(f, c.text, c.limit, c.format);
    EXPECT_EQ(r.Bottom, c.lines * 13);
    EXPECT_EQ(r.Right, c.width);
  }
}

// The rectangle is taken by value because DrawText wants one it can modify; the caller's box stays
// as it was. Returns the height DrawText reports.
int Draw(Page& page, const text::Face& f, std::string_view s, TRect r, unsigned format,
         const TClipRegion* clip = nullptr, TPoint origin = {}) {
  return text::DrawText(page.Target(clip, origin), f, {}, kInk, s, r, format);
}

// Alignment is checked as a shift of the left-aligned ink, since glyphs need not touch the edges
// of their cells. The box is 40 high, so a 13-pixel line moves down 27 / 2 = 13 when centred and
// 27 at the bottom.
TEST(TextDrawTest, AlignsEachLineInsideTheRectangle) {
  const text::Face& f = MsSans();
  const TRect box{10, 5, 150, 45};
  Page reference(200, 60);
  Draw(reference, f, "Standard", box, DT_SINGLELINE);
  const TRect left = reference.InkBounds();
  // Without ink in the reference, the comparisons below would prove nothing.
  ASSERT_FALSE(left.IsEmpty());
  const int spare = box.Width() - Width(f, "Standard");
  struct Case {
    unsigned format;
    int dx;
    int dy;
  };
  for (Case c : {Case{DT_CENTER, spare / 2, 0}, Case{DT_RIGHT, spare, 0},
                 Case{DT_VCENTER | DT_CENTER, spare / 2, (40 - 13) / 2},
                 Case{DT_BOTTOM | DT_RIGHT, spare, 40 - 13}}) {
    SCOPED_TRACE(c.format);
    Page page(200, 60);
    Draw(page, f, "Standard", box, DT_SINGLELINE | c.format);
    EXPECT_EQ(page.InkBounds(), left.Offset(c.dx, c.dy));
  }
}

// The expected picture is put together from two pages, each with one line placed by hand. Centring
// the block as a whole would shift the shorter line and fail.
TEST(TextDrawTest, CentresEveryLineOnItsOwnWidth) {
  const text::Face& f = MsSans();
  Page page(200, 40), first(200, 40), second(200, 40);
  Draw(page, f, "ab\nabcdef", {0, 0, 101, 40}, DT_CENTER);
  Draw(first, f, "ab", {(101 - Width(f, "ab")) / 2, 0, 200, 40}, 0);
  Draw(second, f, "abcdef", {(101 - Width(f, "abcdef")) / 2, 13, 200, 40}, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      ASSERT_EQ(page.Inked(x, y), first.Inked(x, y) || second.Inked(x, y));
}

TEST(TextDrawTest, DrawsWrappedLinesAsTheyWereMeasured) {
  const text::Face& f = MsSans();
  // One pixel too narrow for both words, so the text wraps into two lines, 26 high, the second at
  // 2 + 13 = 15. The three spaces at the break must not push the first line away from the right
  // edge.
  const int limit = Width(f, "Standard features") - 1;
  Page wrapped(200, 40), lines(200, 40);
  EXPECT_EQ(Draw(wrapped, f, "Standard   features", {3, 2, 3 + limit, 40}, DT_WORDBREAK | DT_RIGHT),
            26);
  text::TextOut(lines.Target(), f, {}, kInk, 3 + limit - Width(f, "Standard"), 2, "Standard");
  text::TextOut(lines.Target(), f, {}, kInk, 3 + limit - Width(f, "features"), 15, "features");
  EXPECT_EQ(wrapped.pixels, lines.pixels);
}

// The text is 5 pixels wider than its rectangle, so the spare width is negative. Rounding down
// would move it by -3 instead. DT_NOCLIP keeps the overhanging ink visible for the comparison.
TEST(TextDrawTest, CentringAWideLineTruncatesTowardZero) {
  const text::Face& f = MsSans();
  const int w = Width(f, "Standard");
  Page reference(200, 20), page(200, 20);
  Draw(reference, f, "Standard", {50, 0, 50 + w, 20}, DT_NOCLIP);
  Draw(page, f, "Standard", {50, 0, 50 + w - 5, 20}, DT_CENTER | DT_NOCLIP);
  EXPECT_EQ(page.InkBounds(), reference.InkBounds().Offset(-2, 0));  // -5 div 2 is -2
}

TEST(TextDrawTest, ClipsToTheRectangleAndTheRegion) {
  const text::Face& f = MsSans();
  const std::string s = "Standard features";
  // Only 30 wide and 7 high, so the text is cut both on the right and at the bottom.
  const TRect box{10, 3, 40, 10};
  Page clipped(200, 30);
  Draw(clipped, f, s, box, 0);
  const TRect ink = clipped.InkBounds();
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_EQ(ink.Intersect(box), ink);

  // Counterpart to the clipped page: the same text really does run past both edges, so the check
  // above was not met by text that simply fitted.
  Page unclipped(200, 30);
  Draw(unclipped, f, s, box, DT_NOCLIP);
  EXPECT_GT(unclipped.InkBounds().Right, box.Right);
  EXPECT_GT(unclipped.InkBounds().Bottom, box.Bottom);

  // The target's region clips always, in surface coordinates, after the origin moved the text.
  const TClipRegion region{{0, 0, 30, 30}, {60, 0, 70, 30}};
  Page everywhere(200, 30), regioned(200, 30);
  Draw(everywhere, f, s, {0, 0, 200, 30}, DT_NOCLIP, nullptr, {5, 2});
  Draw(regioned, f, s, {0, 0, 200, 30}, DT_NOCLIP, &region, {5, 2});
  // The text has to reach beyond the second strip, otherwise its right edge at 70 would go
  // untested.
  EXPECT_GT(everywhere.InkBounds().Right, 70);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inRegion = x < 30 || (x >= 60 && x < 70);
      ASSERT_EQ(regioned.Inked(x, y), inRegion && everywhere.Inked(x, y)) << x << "," << y;
    }
}

TEST(TextDrawTest, PrefixUnderlinesItsCharacterOnly) {
  const text::Face& f = MsSans();
  const int ascent = text::Ascent(f);
  Page page(100, 20);
  Draw(page, f, "&Standard", {0, 0, 100, 20}, 0);  // no descenders: below the baseline is the mark
  // The mark must span the full advance of "S", in exactly one row below the baseline, and nothing
  // may appear there under the other letters.
  const int sWidth = Width(f, "S");
  int markRows = 0;
  for (int y = ascent; y < 20; ++y) {
    for (int x = sWidth; x < 100; ++x) ASSERT_FALSE(page.Inked(x, y)) << x << "," << y;
    if (page.RowFullyInked(y, 0, sWidth)) ++markRows;
  }
  EXPECT_EQ(markRows, 1);

  Page plain(100, 20);
  Draw(plain, f, "&Standard", {0, 0, 100, 20}, DT_NOPREFIX);
  EXPECT_EQ(plain.InkBounds().Bottom, ascent);  // "&" and the letters, nothing underlined
}

// Comparing whole pages also shows that the pair marks nothing: an underline below "b" would make
// them differ.
TEST(TextDrawTest, DoubleAmpersandDrawsOneAmpersand) {
  const text::Face& f = MsSans();
  Page doubled(60, 20), single(60, 20);
  Draw(doubled, f, "a&&b", {0, 0, 60, 20}, 0);
  Draw(single, f, "a&b", {0, 0, 60, 20}, DT_NOPREFIX);
  EXPECT_EQ(doubled.pixels, single.pixels);
}

// At the default quality no blended shades may appear, whichever font or style is used. The
// minimum ink count keeps a blank page from passing.
TEST(TextDrawTest, EveryDrawnPixelIsTheTextColour) {
  const std::string s = "Standard features \xC3\x9F\xC3\xA9 @%&";
  for (const text::Face* f : {&MsSans(), &MsSans(-16, {TFontStyle::fsBold, TFontStyle::fsItalic}),
                              &text::Resolve({"DejaVu Sans", -17, {}}),
                              &text::Resolve({"DejaVu Sans", -9, {TFontStyle::fsItalic}})}) {
    Page page(300, 30);
    text::TextOut(page.Target(), *f, {TFontStyle::fsUnderline}, kInk, 2, 2, s);
    int inked = 0;
    for (TPixel p : page.pixels) {
      ASSERT_TRUE(p == kPaper || p == kInk) << std::hex << p;
      inked += p == kInk;
    }
    EXPECT_GT(inked, 100);
  }
}

TEST(TextDrawTest, SyntheticBoldInksEachPixelAndItsRightNeighbour) {
  Page regular(80, 20), bold(80, 20);
  text::TextOut(regular.Target(), MsSans(), {}, kInk, 0, 0, "Wg");
  text::TextOut(bold.Target(), MsSans(-11, {TFontStyle::fsBold}), {}, kInk, 0, 0, "W");
  text::TextOut(bold.Target(), MsSans(-11, {TFontStyle::fsBold}), {}, kInk,
                Width(MsSans(-11, {TFontStyle::fsBold}), "W"), 0, "g");
  // The regular "g" starts one pixel further left than the bold one.
  Page shifted(80, 20);
  text::TextOut(shifted.Target(), MsSans(), {}, kInk, 0, 0, "W");
  text::TextOut(shifted.Target(), MsSans(), {}, kInk, Width(MsSans(), "W") + 1, 0, "g");
  // Starts at column 1 because the left neighbour is read too. A bold pixel is expected where the
  // regular glyph has ink at x or at x - 1.
  for (int y = 0; y < 20; ++y)
    for (int x = 1; x < 80; ++x)
      ASSERT_EQ(bold.Inked(x, y), shifted.Inked(x, y) || shifted.Inked(x - 1, y)) << x << "," << y;
}

// Compares where the ink begins in the topmost and the lowest inked row: a lean to the right puts
// the top of the "l" further right. Drawing at x = 4 leaves room on both sides.
TEST(TextDrawTest, SyntheticItalicLeansTheStrokes) {
  Page page(20, 20);
  text::TextOut(page.Target(), MsSans(-11, {TFontStyle::fsItalic}), {}, kInk, 4, 0, "l");
  const TRect ink = page.InkBounds();
  auto firstInk = [&](int y) {
    for (int x = 0; x < 20; ++x)
      if (page.Inked(x, y)) return x;
    return -1;
  };
  EXPECT_GT(firstInk(ink.Top), firstInk(ink.Bottom - 1));
}

TEST(TextDrawTest, UnderlineAndStrikeOutSpanTheText) {
  const text::Face& f = MsSans();
  const std::string s = "Standard features";
  const int w = Width(f, s);
  // Counts the solid rows across the text's whole width on one side of the baseline. Drawn at y =
  // 1, the rows above are 1 to 11 and those below are 12 and 13. The plain style must give zero on
  // both sides, so a solid row found later comes from the line and not from the letters.
  auto fullRows = [&](TFontStyles style, bool belowBaseline) {
    Page page(150, 20);
    text::TextOut(page.Target(), f, style, kInk, 3, 1, s);
    int rows = 0;
    const int from = belowBaseline ? 1 + text::Ascent(f) : 1;
    const int to = belowBaseline ? 1 + text::LineHeight(f) : 1 + text::Ascent(f);
    for (int y = from; y < to; ++y) rows += page.RowFullyInked(y, 3, 3 + w);
    return rows;
  };
  EXPECT_EQ(fullRows({}, true), 0);
  EXPECT_EQ(fullRows({}, false), 0);
  EXPECT_EQ(fullRows({TFontStyle::fsUnderline}, true), 1);
  EXPECT_EQ(fullRows({TFontStyle::fsStrikeOut}, false), 1);
}

TEST(TextUtf8Test, DecodesWholeCharactersAndReplacesMalformedBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
  };
  // A sequence cut short becomes one replacement character, and the byte that interrupted it is
  // still decoded, as the "z" shows. Overlong forms, surrogates and values that are too large give
  // one replacement per byte. The "b" stands in a literal of its own because it would otherwise be
  // read as part of the hex escape.
  const Case cases[] = {
      {"two-byte", "a\xC3\x9F\xC3\xA9", U"a\u00DF\u00E9"},
      {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},
      {"stray byte",
       "a\xFF"
       "b",
       U"a\uFFFDb"},
      {"truncated at the end", "a\xE2\x82", U"a\uFFFD"},
      {"truncated before ASCII", "\xE2\x82z", U"\uFFFDz"},
      {"overlong", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text::DecodeUtf8(c.bytes), c.chars);
    EXPECT_EQ(text::DecodeUtf8(text::EncodeUtf8(c.chars)), c.chars);
  }
  // Checked against fixed bytes, because a round trip alone would also pass if encoder and decoder
  // shared the same mistake.
  EXPECT_EQ(text::EncodeUtf8(U"\u00DF"), "\xC3\x9F");
}

// The result is the number of bytes to keep, not the shortened text: the five bytes of "a" and a
// four-byte character leave 1.
TEST(TextUtf8Test, DropLastCharRemovesAWholeCharacter) {
  EXPECT_EQ(text::DropLastChar(""), 0u);
  EXPECT_EQ(text::DropLastChar("ab"), 1u);
  EXPECT_EQ(text::DropLastChar("a\xC3\x9F"), 1u);
  EXPECT_EQ(text::DropLastChar("a\xF0\x9F\x98\x80"), 1u);
  EXPECT_EQ(text::DropLastChar("ab\xE2\x82"), 2u);  // the broken tail is one character
}

TEST(TextUtf8Test, FitPrefixTakesWholeCharacters) {
  const text::Face& f = MsSans();
  const std::string s =
      "a\xC3\x9F"
      "b";  // a, sharp s, b
  const int a = Width(f, "a"), ss = Width(f, "\xC3\x9F"), all = Width(f, s);
  struct Case {
    int max;
    std::size_t bytes;
    int width;
  };
  // The text is 1 + 2 + 1 bytes. One pixel short of the sharp s keeps only the "a", never half of
  // the pair, and the width returned is what the prefix uses, not the room offered.
  for (Case c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{a, 1, a}, Case{a + ss - 1, 1, a},
                 Case{a + ss, 3, a + ss}, Case{all, 4, all}, Case{1000, 4, all}}) {
    SCOPED_TRACE(c.max);
    const text::Fit fit = text::FitPrefix(f, s, c.max);
    EXPECT_EQ(fit.Bytes, c.bytes);
    EXPECT_EQ(fit.Width, c.width);
  }
}

TEST(TextUtf8Test, LatinOneComesFromTheFontAndTheRestFromTheFallback) {
  const text::Face& ms = MsSans();
  const text::Face& dejavu = text::Resolve({"DejaVu Sans", -11, {}});
  // The bitmap font has its own sharp s and e acute, drawn with ink.
  for (const char* s : {"\xC3\x9F", "\xC3\xA9"}) {
    Page page(20, 20);
    text::TextOut(page.Target(), ms, {}, kInk, 0, 0, s);
    EXPECT_FALSE(page.InkBounds().IsEmpty()) << s;
    EXPECT_GT(Width(ms, s), 0);
  }
  // It has no arrow and no replacement character: those come from the fallback, at the
  // same character height; a malformed byte shows as the replacement character.
  EXPECT_EQ(Width(ms, "\xE2\x86\x92"), Width(dejavu, "\xE2\x86\x92"));
  // A lone FF byte decodes to U+FFFD, and EF BF BD is that character in UTF-8, so both strings
  // show the same glyph.
  EXPECT_EQ(Width(ms, "\xFF"), Width(dejavu, "\xEF\xBF\xBD"));
  EXPECT_GT(Width(ms, "\xFF"), 0);
}

TEST(TextResolveTest, AnUnknownFamilyIsDejaVuSans) {
  for (int height : {-11, -16, 14}) {
    SCOPED_TRACE(height);
    // Compared by metrics and pixels rather than by address, so the engine is free to keep a
    // separate face for the unknown name.
    const text::Face& unknown = text::Resolve({"No Such Family Anywhere", height, {}});
    const text::Face& dejavu = text::Resolve({"DejaVu Sans", height, {}});
    EXPECT_EQ(text::LineHeight(unknown), text::LineHeight(dejavu));
    Page a(200, 30), b(200, 30);
    text::TextOut(a.Target(), unknown, {}, kInk, 0, 0, "Standard features");
    text::TextOut(b.Target(), dejavu, {}, kInk, 0, 0, "Standard features");
    EXPECT_EQ(a.pixels, b.pixels);
  }
}

// Underline is passed to the drawing calls and leaves the glyphs alone, so it shares the plain
// face; bold has other widths and needs its own. The last lookup checks that resolving others in
// between did not move the first face.
TEST(TextResolveTest, NamesAreCaseInsensitiveAndAHitIsStable) {
  const text::Face& a = text::Resolve({"MS Sans Serif", -11, {}});
  EXPECT_EQ(&text::Resolve({"ms sans serif", -11, {}}), &a);
  EXPECT_EQ(&text::Resolve({"MS Sans Serif", -11, {TFontStyle::fsUnderline}}), &a);
  EXPECT_NE(&text::Resolve({"MS Sans Serif", -11, {TFontStyle::fsBold}}), &a);
  EXPECT_EQ(&text::Resolve({"MS Sans Serif", -11, {}}), &a);
}

// Arbitrary bytes, heavy in the characters the layout treats specially, never make the engine
// draw outside its rectangle, split a character, or draw a different layout from the one it
// measured.
TEST(TextRobustnessTest, ArbitraryBytesKeepTheRules) {
  const text::Face& f = MsSans();
  const std::string alphabet = "ab &&  \r\n\t\x80\xC3\x9F\xE2\x82\xAC\xF0\xFF";
  // A fixed seed makes a failing round repeatable. The low bits of such a generator repeat after
  // few steps, so the character picks use the bits from 8 up.
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 300; ++round) {
    std::string s;
    const int length = static_cast<int>(next() % 40);
    for (int i = 0; i < length; ++i) s += alphabet[(next() >> 8) % alphabet.size()];
    SCOPED_TRACE(::testing::PrintToString(s));
    const unsigned format = (next() >> 4) % 2 ? DT_WORDBREAK : 0;
    // The width runs from 0 to 49, so rounds with no room at all occur as well; the height stays
    // 50, and longer layouts are cut at the bottom.
    const TRect box{10, 10, 10 + static_cast<int>((next() >> 8) % 50), 60};

    TRect measured{box.Left, box.Top, box.Right, 0};
    const int height = text::DrawText({}, f, {}, kInk, s, measured, format | DT_CALCRECT);
    EXPECT_EQ(height, measured.Height());
    EXPECT_EQ(height % 13, 0);

    Page page(80, 80);
    // The returned height is that of the whole layout, so it matches the measured one even when
    // lines fall below the box.
    EXPECT_EQ(Draw(page, f, s, box, format), height);
    const TRect ink = page.InkBounds();
    EXPECT_EQ(ink.Intersect(box), ink);

    // A cut inside a character would decode to a replacement character the full text lacks at that
    // place, so the prefix comparison would fail.
    const text::Fit fit = text::FitPrefix(f, s, static_cast<int>(next() % 60));
    const std::u32string all = text::DecodeUtf8(s),
                         prefix = text::DecodeUtf8(s.substr(0, fit.Bytes));
    EXPECT_EQ(all.substr(0, prefix.size()), prefix);
    // The empty case is separate because size() - 1 would wrap round to a huge count.
    EXPECT_EQ(text::DecodeUtf8(s.substr(0, text::DropLastChar(s))),
              all.substr(0, all.empty() ? 0 : all.size() - 1));
  }
}

// Antialiased text blends its coverage onto what is under it: edge pixels lie between the ink
// and the ground, whatever the ground, and fully covered ones are the ink. Without it every
// pixel is ink or ground, and the default quality draws exactly that. Bitmap strikes are drawn
// as they are in every quality.
TEST(TextQualityTest, AntialiasedTextBlendsItsCoverage) {
  // Repaints the page in the given ground first, since the blend depends on what lies underneath,
  // and returns a copy of the pixels that outlives the page.
  const auto draw = [](const text::Face& f, TPixel ground) {
    Page page(80, 24);
    std::fill(page.pixels.begin(), page.pixels.end(), ground);
    TRect r{2, 2, 80, 24};
    text::DrawText(page.Target(), f, {}, kInk, "Quality", r, DT_NOCLIP);
    return page.pixels;
  };
  const text::Face& crisp = text::Resolve("DejaVu Sans", -14, {});
  const text::Face& smooth = text::Resolve("DejaVu Sans", -14, {}, true);
  // The smooth face must be a separate one, or asking for either quality would hand out whichever
  // was resolved first.
  ASSERT_NE(&crisp, &smooth);
  for (TPixel p : draw(crisp, kPaper)) EXPECT_TRUE(p == kPaper || p == kInk);
  const std::vector<TPixel> onWhite = draw(smooth, 0xFFFFFF), onBlack = draw(smooth, 0);
  int edges = 0, full = 0;
  for (std::size_t i = 0; i < onWhite.size(); ++i) {
    // Drawing on two grounds sorts the pixels: one that kept both grounds was not touched, one
    // that is ink on both is fully covered, and the rest are edges.
    if (onWhite[i] == 0xFFFFFF && onBlack[i] == 0) continue;
    if (onWhite[i] == kInk && onBlack[i] == kInk) {
      ++full;
      continue;
    }
    ++edges;
    // Each colour channel is compared by itself. For the lowest one, where the ink is 0x56 = 86,
    // half coverage gives about 170 over white and 43 over black, on either side of the ink.
    for (int shift : {0, 8, 16}) {
      const TPixel ink = (kInk >> shift) & 0xFF;
      EXPECT_GE((onWhite[i] >> shift) & 0xFF, ink);  // between the ink and white
      EXPECT_LE((onBlack[i] >> shift) & 0xFF, ink);  // between black and the ink
    }
  }
  // The minimum counts make sure that both kinds of pixel occurred, as the loop above checks
  // nothing when there are no edges.
  EXPECT_GT(edges, 20);
  EXPECT_GT(full, 10);
  EXPECT_EQ(draw(text::Resolve("MS Sans Serif", -11, {}, true), kPaper),
            draw(MsSans(), kPaper));
}

}  // namespace
