#include "qvbuttons/platform/text/TextEngine.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/FontCatalog.h"
#include "qvbuttons/platform/text/ShapedText.h"
#include "qvbuttons/platform/text/TextLayout.h"
#include "qvbuttons/platform/text/TextPainter.h"
#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace text {

const Face& Resolve(const FontKey& key) { return FontCatalog::Instance().Resolve(key); }
const Face& Resolve(std::string_view name, int height, TFontStyles style, bool antialiased) {
  return FontCatalog::Instance().Resolve(name, height, style, antialiased);
}

namespace {

constexpr int kDefaultHeight = -11;
constexpr const char* kOutlineFallback = "DejaVu Sans";

// Text whose widths stand for a font's: the letters of a pangram in their usual mix of cases,
// a space between words, and the digits.
constexpr std::string_view kWidthSample = "The quick brown fox jumps over the lazy dog 0123456789";

// The outline fallback standing in for a bitmap face at a scale is sized the way a
// metric-compatible substitute is: the largest em, up to the device size, at which the sample
// is no wider and the line no taller than the bitmap face's at the scale. DejaVu Sans at the
// device size runs about a fifth wider than a bitmap face scaled up, so text laid out for the
// face (a fixed-size label's lines, a caption's wrap) would take more lines at a scale than at
// 1 and lose the last ones; sized this way it keeps the room it has at 1.
const Face& FittedFallback(const TFont& f, const Face& logical, const TDeviceScale& scale,
                           int device) {
  const bool antialiased = IsAntialiased(f.Quality());
  const Face& full = Resolve(kOutlineFallback, device, f.Style(), antialiased);
  struct Key {
    const Face* Logical;
    const Face* Full;
    double Factor;
    auto operator<=>(const Key&) const = default;
  };
  // Faces live as long as the program, so their addresses name them.
  static std::map<Key, const Face*> fitted;
  const Key key{&logical, &full, scale.Factor};
  if (auto found = fitted.find(key); found != fitted.end()) return *found->second;

  const double roomWidth = scale.Factor * TextWidth(logical, kWidthSample);
  const double roomHeight = scale.Factor * LineHeight(logical);
  auto at = [&](int em) -> const Face& {
    return Resolve(kOutlineFallback, -em, f.Style(), antialiased);
  };
  auto fits = [&](const Face& face) {
    return TextWidth(face, kWidthSample) <= roomWidth && LineHeight(face) <= roomHeight + 0.5;
  };
  const Face* best = &full;
  if (!fits(full)) {
    // The widths grow with the em: the largest em that fits, down to half the device size.
    int lo = std::max(1, full.CharacterHeight() / 2), hi = full.CharacterHeight() - 1;
    best = &at(lo);
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      const Face& face = at(mid);
      if (fits(face)) {
        best = &face;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  fitted.emplace(key, best);
  return *best;
}

}  // namespace

// A font of bitmap strikes has a few sizes only, and a bitmap blown up never matches the
// device size: past a tenth off, the fitted outline fallback stands in.
const Face& ScaledFace(const TFont& f, const TDeviceScale& scale) {
  if (scale.Identity()) return Resolve(f.Name(), f.Height(), f.Style(), IsAntialiased(f.Quality()));
  const int height = f.Height() == 0 ? kDefaultHeight : f.Height();
  const int device = height < 0 ? -scale.ToDevice(-height) : scale.ToDevice(height);
  const bool antialiased = IsAntialiased(f.Quality());
  const Face& face = Resolve(f.Name(), device, f.Style(), antialiased);
  const int want = std::abs(device);
  const int got = height < 0 ? face.CharacterHeight() : LineHeight(face);
  if (std::abs(got - want) * 10 > std::max(want, 10))
    return FittedFallback(f, Resolve(f.Name(), f.Height(), f.Style(), antialiased), scale, device);
  return face;
}

int Ascent(const Face& face) { return face.Ascent(); }
int Descent(const Face& face) { return face.Descent(); }
int LineHeight(const Face& face) { return face.LineHeight(); }

int TextWidth(const Face& face, std::string_view utf8) {
  if (!IsSimpleText(utf8)) return Shape(face, utf8, false, Paragraph::FirstStrong).Width;
  int width = 0;
  for (std::size_t pos = 0; pos < utf8.size();) width += face.GlyphFor(NextChar(utf8, pos)).Advance;
  return width;
}

namespace {

// Whole grapheme clusters from the start while their advances fit; the prefix is then
// measured as drawn and loses clusters at its end until it fits that way too.
Fit FitClusters(const Face& face, std::string_view utf8, int maxWidth) {
  const LineChars chars = ReadLine(utf8, false);
  const TextAnalysis& analysis = Analyze(face, chars.Codes);
  const std::vector<int>& advances = analysis.Advances;
  const std::vector<std::size_t>& clusters = analysis.Clusters;
  std::size_t count = 0;  // clusters taken
  int sum = 0;
  for (std::size_t i = 1; i < clusters.size(); ++i) {
    for (std::size_t c = clusters[i - 1]; c < clusters[i]; ++c) sum += advances[c];
    if (sum > maxWidth) break;
    count = i;
  }
  for (; count > 0; --count) {
    const std::size_t bytes = chars.Bytes[clusters[count]];
    const int width = TextWidth(face, utf8.substr(0, bytes));
    if (width <= maxWidth) return {bytes, width};
  }
  return {};
}

}  // namespace

Fit FitPrefix(const Face& face, std::string_view utf8, int maxWidth) {
  if (!IsSimpleText(utf8)) return FitClusters(face, utf8, maxWidth);
  Fit fit;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const int width = fit.Width + face.GlyphFor(NextChar(utf8, pos)).Advance;
    if (width > maxWidth) break;
    fit = {pos, width};
  }
  return fit;
}

namespace {

// Underline and strike-out across a drawn line whose top is at top.
void DrawStyleLines(const TextPainter& painter, const Face& face, TFontStyles style, int x0, int x1,
                    int top) {
  if (x1 <= x0) return;
  if (style.Contains(TFontStyle::fsUnderline)) {
    const Stroke s = face.Underline();
    painter.FillBar(x0, x1, top + s.Top, s.Thickness);
  }
  if (style.Contains(TFontStyle::fsStrikeOut)) {
    const Stroke s = face.StrikeOut();
    painter.FillBar(x0, x1, top + s.Top, s.Thickness);
  }
}

// A shaped line: its glyphs from their faces on the requested face's baseline.
void DrawShapedLine(const TextPainter& painter, const Face& face, TFontStyles style,
                    const ShapedLine& shaped, int x, int top) {
  const int baseline = top + face.Ascent();
  for (const PlacedGlyph& g : shaped.Glyphs)
    painter.DrawGlyph(*g.From, *g.Picture, x + g.X, baseline + g.Y);
  const Stroke underline = face.Underline();
  for (const auto& [x0, x1] : shaped.Underlines)
    painter.FillBar(x + x0, x + x1, top + underline.Top, underline.Thickness);
  DrawStyleLines(painter, face, style, x, x + shaped.Width, top);
}

// Draws the characters of one laid-out line with its top-left corner at (x, top), surface
// coordinates; marked (prefixed) characters get the underline.
// A line not known to be simple is checked here.
void DrawLine(const TextPainter& painter, const Face& face, TFontStyles style,
              std::string_view line, bool prefixes, int x, int top,
              Paragraph paragraph = Paragraph::FirstStrong, bool simple = false) {
  if (!simple && (paragraph == Paragraph::RightToLeft || !IsSimpleText(line))) {
    DrawShapedLine(painter, face, style, Shape(face, line, prefixes, paragraph), x, top);
    return;
  }
  const int baseline = top + face.Ascent();
  const Stroke underline = face.Underline();
  CharCursor cursor(line, 0, prefixes);
  LaidChar c;
  int penX = x;
  while (cursor.Next(c)) {
    const Glyph& glyph = face.GlyphFor(c.Code);
    painter.DrawGlyph(face, glyph, penX, baseline);
    if (c.Marked)
      painter.FillBar(penX, penX + glyph.Advance, top + underline.Top, underline.Thickness);
    penX += glyph.Advance;
  }
  DrawStyleLines(painter, face, style, x, penX, top);
}

int AlignedLeft(const TRect& r, int lineWidth, unsigned format) {
  // Centring is tested first, so it wins if both flags are set. A line wider than r starts left of
  // it: widths 100 and 130 give r.Left - 15.
  if (format & DT_CENTER) return r.Left + (r.Width() - lineWidth) / 2;
  if (format & DT_RIGHT) return r.Right - lineWidth;
  return r.Left;
}

LineOptions OptionsFor(const TRect& r, unsigned format) {
  LineOptions o;
  o.Prefixes = !(format & DT_NOPREFIX);
  o.SingleLine = (format & DT_SINGLELINE) != 0;
  o.WordBreak = !o.SingleLine && (format & DT_WORDBREAK);
  o.Limit = r.Width();
  if (format & DT_RTLREADING)
    o.Direction = Paragraph::RightToLeft;
  else if (format & DT_LTRREADING)
    o.Direction = Paragraph::LeftToRight;
  return o;
}

// Lines and the widest of them; an empty text has no lines, except as a single line.
struct Extent {
  int Lines = 0;
  int Width = 0;
};

Extent Measure(const Face& face, std::string_view utf8, const LineOptions& o) {
  Extent e;
  Line line;
  for (std::size_t pos = 0; NextLine(face, utf8, pos, o, line); pos = line.Next) {
    ++e.Lines;
    e.Width = std::max(e.Width, line.Width);
  }
  if (e.Lines == 0 && o.SingleLine) e.Lines = 1;
  return e;
}

// A text whose paragraph direction is left to its characters takes its first strong one's,
// for all its lines alike, so a wrapped line that starts with a number keeps the direction.
void Resolve(LineOptions& o, std::string_view utf8) {
  o.Simple = o.Direction != Paragraph::RightToLeft && IsSimpleText(utf8);
  if (o.Direction != Paragraph::FirstStrong || o.Simple) return;
  o.Direction = FirstStrongIsRightToLeft(utf8) ? Paragraph::RightToLeft : Paragraph::LeftToRight;
}

}  // namespace

void TextOut(const Target& target, const Face& face, TFontStyles style, TPixel color, int x, int y,
             std::string_view utf8) {
  TextPainter painter(target, color, nullptr);
  if (!painter.Visible()) return;
  DrawLine(painter, face, style, utf8, false, x + target.Origin.X, y + target.Origin.Y);
}

int DrawText(const Target& target, const Face& face, TFontStyles style, TPixel color,
             std::string_view utf8, TRect& r, unsigned format) {
  LineOptions o = OptionsFor(r, format);
  Resolve(o, utf8);
  const int lineHeight = face.LineHeight();
  if (format & DT_CALCRECT) {
    const Extent e = Measure(face, utf8, o);
    r.Right = r.Left + e.Width;
    r.Bottom = r.Top + e.Lines * lineHeight;
    return e.Lines * lineHeight;
  }
  int top = r.Top;
  if (o.SingleLine && (format & DT_VCENTER))
    top = r.Top + (r.Height() - lineHeight) / 2;
  else if (o.SingleLine && (format & DT_BOTTOM))
    top = r.Bottom - lineHeight;

  const TRect clip = r.Offset(target.Origin.X, target.Origin.Y);
  TextPainter painter(target, color, (format & DT_NOCLIP) ? nullptr : &clip);
  int lines = 0;
  Line line;
  for (std::size_t pos = 0; NextLine(face, utf8, pos, o, line); pos = line.Next, ++lines) {
    const int lineTop = top + lines * lineHeight + target.Origin.Y;
    if (!painter.Visible() || lineTop >= painter.Bounds().Bottom) continue;
    if (lineTop + lineHeight <= painter.Bounds().Top) continue;
    const int x = AlignedLeft(r, line.Width, format) + target.Origin.X;
    DrawLine(painter, face, style, utf8.substr(line.Begin, line.End - line.Begin), o.Prefixes, x,
             lineTop, o.Direction, o.Simple);
  }
  if (lines == 0 && o.SingleLine) lines = 1;
  // As the system call does, a single line placed lower reports how far its bottom lies below
  // the rectangle's top.
  if (o.SingleLine && (format & (DT_VCENTER | DT_BOTTOM))) return top - r.Top + lineHeight;
  return lines * lineHeight;
}

}  // namespace text

}  // namespace qv
