#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/TextEngine.h"

namespace {

constexpr TPixel kPaper = 0xFFFFFF;
constexpr TPixel kInk = 0x123456;

const text::Face& MsSans(int height = -11, TFontStyles style = {}) {
  return text::Resolve({"MS Sans Serif", height, style});
}

// A white page of pixels to draw on, with helpers to read back where the ink went.
struct Page {
  Page(int w, int h) : pixels(static_cast<std::size_t>(w) * h, kPaper), surface{nullptr, w, h, w} {
    surface.Pixels = pixels.data();
  }
  text::Target Target(const TClipRegion* clip = nullptr, TPoint origin = {}) const {
    return {&surface, clip, origin};
  }
  TPixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * surface.Width + x]; }
  bool Inked(int x, int y) const { return At(x, y) != kPaper; }
  // The bounds of every changed pixel (empty when nothing was drawn).
  TRect InkBounds() const {
    TRect b;
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x)
        if (Inked(x, y)) b = b.Union({x, y, x + 1, y + 1});
    return b;
  }
  bool RowFullyInked(int y, int x0, int x1) const {
    for (int x = x0; x < x1; ++x)
      if (!Inked(x, y)) return false;
    return true;
  }
  std::vector<TPixel> pixels;
  TSurface surface;
};

int Width(const text::Face& f, std::string_view s) { return text::TextWidth(f, s); }

TRect Measure(const text::Face& f, std::string_view s, int limit, unsigned format) {
  TRect r{0, 0, limit, 0};
  text::DrawText({}, f, {}, kInk, s, r, format | DT_CALCRECT);
  return r;
}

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

TEST(TextMetricsTest, SyntheticBoldIsOnePixelWiderPerCharacter) {
  const std::string s = "Standard features";
  EXPECT_EQ(Width(MsSans(-11, {TFontStyle::fsBold}), s),
            Width(MsSans(), s) + static_cast<int>(s.size()));
}

TEST(TextLayoutTest, CalcRectOfEmptyText) {
  EXPECT_EQ(Measure(MsSans(), "", 100, 0), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Measure(MsSans(), "", 100, DT_WORDBREAK), (TRect{0, 0, 0, 0}));
  EXPECT_EQ(Measure(MsSans(), "", 100, DT_SINGLELINE), (TRect{0, 0, 0, 13}));
}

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
  struct Case {
    const char* name;
    std::string text;
    int limit;
    unsigned format;
    int lines;
    int width;
  };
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
      {"single line ignores breaks", "ab\ncd", 500, DT_SINGLELINE | DT_WORDBREAK, 1,
       w("abcd")},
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

}  // namespace
