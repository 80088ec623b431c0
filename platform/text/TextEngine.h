#pragma once
// The font engine behind TFont and the canvas's text: families found with fontconfig, glyphs
// rendered by FreeType without anti-aliasing unless the font asks for it (one bit per pixel,
// so keyed faces never get fringes), characters a font lacks drawn from a font that has them,
// lines that need it shaped by HarfBuzz and put in visual order by the bidirectional
// algorithm, layout of DrawText (word breaks by Unicode's rules, explicit line breaks,
// alignment, prefixes). Main thread only. Faces and glyphs are cached for the life of the
// program; the last lines shaped are kept, so an unchanged caption is not shaped again.
#include <string>
#include <string_view>

#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

namespace text {

// What the engine needs of a TFont.
struct FontKey {
  std::string Name;
  int Height = -11;  // < 0: character (em) height in pixels; > 0: cell height
  TFontStyles Style;
  bool Antialiased = false;  // coverage blended onto what is under it (TFontQuality)
  friend bool operator==(const FontKey&, const FontKey&) = default;
};

class Face;  // a resolved font at one pixel size and style, with its glyph cache

// Finds the face for a font: "MS Sans Serif" from the bitmap strikes of fonts-wine's
// ms_sans_serif.ttf (Height -11 the 13-pixel strike, -16 the 20-pixel one), other families
// through fontconfig, DejaVu Sans as the fixed fallback. Bold is synthesised where a family has
// no bold face (each glyph drawn twice one pixel apart, advance one pixel wider); italic
// likewise by shearing where there is no italic face. Never fails: the fallback always exists.
// Sizes: a font of bitmap strikes takes the strike whose character height (its ascent) is
// nearest to a negative Height, or whose line height is nearest to a positive one, the smaller
// strike on a tie; an outline font is set to an em of -Height pixels, or scaled so that its
// line is Height pixels. Height 0 is the default -11. Pixel sizes are clamped to 1..512.
// Names compare without regard to case. A family counts only when fontconfig finds that very
// family; its substitutes for a missing one are never taken, DejaVu Sans is.
const Face& Resolve(const FontKey& key);
// The same without building a key: a hit on a recently used font copies no string.
const Face& Resolve(std::string_view name, int height, TFontStyles style,
                    bool antialiased = false);
// The face text in the font is drawn and measured with at a scale: the font at scale times its
// pixel size. A font of bitmap strikes takes its strike nearest that size where it is within a
// tenth of it (or a pixel); otherwise the outline fallback stands in, at the largest em up to
// that size at which its text takes no more room than the bitmap face's at the scale. At 1,
// the font's own face.
const Face& ScaledFace(const TFont& font, const TDeviceScale& scale);
// Whether a font's quality asks for antialiased glyphs.
constexpr bool IsAntialiased(TFontQuality q) { return q == TFontQuality::fqAntialiased; }

int Ascent(const Face& face);
int Descent(const Face& face);
int LineHeight(const Face& face);  // Ascent + Descent: TextHeight of any string

// Width of the UTF-8 text as one line, every character counted (no prefix processing).
int TextWidth(const Face& face, std::string_view utf8);

// Width of the longest prefix of whole characters (grapheme clusters where the text is not
// simple), for callers that fit text: the number of bytes of the longest prefix whose width
// is at most maxWidth, and that width.
struct Fit {
  std::size_t Bytes = 0;
  int Width = 0;
};
Fit FitPrefix(const Face& face, std::string_view utf8, int maxWidth);

struct Target {
  const TSurface* Surface = nullptr;  // null: measure only
  const TClipRegion* Clip = nullptr;  // surface coordinates
  TPoint Origin;                      // added to every logical coordinate
};

// Draws one line with its top at y (logical), in the colour, with underline and strike-out as
// the style says. No prefix processing.
void TextOut(const Target& target, const Face& face, TFontStyles style, TPixel color, int x, int y,
             std::string_view utf8);

// Win32 DrawText semantics for the formats DT_CALCRECT, DT_WORDBREAK, DT_LEFT, DT_RIGHT,
// DT_CENTER, DT_SINGLELINE, DT_VCENTER, DT_BOTTOM, DT_NOCLIP, DT_NOPREFIX, DT_RTLREADING and
// DT_LTRREADING. Lines break where NextLine says when DT_WORDBREAK is given (a word longer
// than the line breaks inside it) and at explicit line breaks (CR, LF, CR LF) unless
// DT_SINGLELINE. The paragraph's direction is the format's, else the text's first strong
// character's; alignment is never mirrored. With DT_CALCRECT nothing is drawn
// and r becomes {r.Left, r.Top, r.Left + widest line, r.Top + height}. Otherwise the text is
// drawn from r.Top, aligned in r, and clipped to r unless DT_NOCLIP (and always to the
// target's clip region). "&x" draws x underlined and "&&" one '&' unless DT_NOPREFIX. Returns
// the text height; a single line placed with DT_VCENTER or DT_BOTTOM returns, as the system
// call does, the distance from r.Top to its bottom.
int DrawText(const Target& target, const Face& face, TFontStyles style, TPixel color,
             std::string_view utf8, TRect& r, unsigned format);

// UTF-8 helpers shared by everything that works on whole characters.
std::u32string DecodeUtf8(std::string_view utf8);  // malformed bytes become U+FFFD
std::string EncodeUtf8(std::u32string_view text);
// Byte length of the text without its last character (0 for an empty text).
std::size_t DropLastChar(std::string_view utf8);

}  // namespace text

}  // namespace qv
