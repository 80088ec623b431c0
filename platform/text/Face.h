#pragma once
// A resolved font at one pixel size and style, with its cache of glyphs. Glyphs are rendered
// once, without anti-aliasing, into horizontal runs of ink ready to fill; their advances come
// with them. Latin-1 lives in a flat table so the loops that measure captions index an array.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "qvbuttons/platform/Types.h"

// The libraries' own handles, declared where they declare them.
struct FT_FaceRec_;
struct FT_GlyphSlotRec_;
struct hb_font_t;

namespace qv {

namespace text {

// One row segment of ink: pixels X .. X + Length - 1 of row Y, relative to the pen position
// and the baseline (Y < 0 above it).
struct GlyphRun {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Length = 0;
};

struct Glyph {
  int Advance = 0;
  TRect Ink;  // bounds of the runs, relative to the pen position and the baseline
  std::uint32_t FirstRun = 0;
  std::uint32_t RunCount = 0;
  bool Loaded = false;
  // A colour glyph is an image of Ink's size instead of runs: premultiplied 0xAARRGGBB
  // pixels, row by row, blended onto what is under them.
  bool Colored = false;
  // An antialiased glyph is an image of Ink's size of coverage (0 to 255 in each pixel's low
  // byte), blended in the ink's colour onto what is under it.
  bool Coverage = false;
  std::uint32_t FirstPixel = 0;
};

// A horizontal line of the face (underline, strike-out): its first row counted from the top
// of the text line, and its thickness in rows.
struct Stroke {
  int Top = 0;
  int Thickness = 1;
};

class Face;

// Finds, among the installed fonts, the one that draws a character a face lacks.
class FallbackFinder {
 public:
  // A face of the best font for c at the face's character height and style; null where no
  // installed font has it.
  virtual const Face* Covering(const Face& face, char32_t c) = 0;

 protected:
  ~FallbackFinder() = default;
};

class Face {
 public:
  // Takes ownership of the FreeType face, whose pixel size is already set.
  Face(FT_FaceRec_* ftFace, bool synthBold, bool synthItalic, bool antialiased = false);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }
  int LineHeight() const { return ascent_ + descent_; }
  // The em height in pixels: what a negative font height asks for.
  int CharacterHeight() const { return characterHeight_; }
  Stroke Underline() const { return underline_; }
  Stroke StrikeOut() const { return strikeOut_; }
  bool SynthesizesBold() const { return synthBold_; }
  bool SynthesizesItalic() const { return synthItalic_; }
  // The style asked for: the face's own or synthesised.
  bool IsBold() const;
  bool IsItalic() const;
  const std::string& FamilyName() const { return family_; }
  // Characters the font lacks come from the fallback face (none: the font's own
  // missing-glyph box). Set before the first glyph is asked for.
  void SetFallback(const Face* fallback) { fallback_ = fallback; }
  // Where characters neither this font nor its fallback has are looked for.
  void SetFinder(FallbackFinder* finder) { finder_ = finder; }

  // Whether the font itself has a glyph for c.
  bool Covers(char32_t c) const;
  // The face that draws c: this one where it covers c, else the fallback face, else the best
  // installed font that has it (the choice kept), else this one (its missing-glyph box).
  const Face& FaceFor(char32_t c) const;
  // A glyph by its index in the font, as shaping gives it; its advance is the font's own.
  const Glyph& GlyphAtIndex(unsigned index) const;
  // The shaping engine's view of this face, made on first use.
  hb_font_t* ShapingFont() const;

  const Glyph& GlyphFor(char32_t c) const {
    if (c < kFlatRange) {
      const Glyph& g = flat_[c];
      if (g.Loaded) return g;
    }
    return Load(c);
  }
  const GlyphRun* Runs(const Glyph& g) const { return runs_.data() + g.FirstRun; }
  const std::uint32_t* Pixels(const Glyph& g) const { return pixels_.data() + g.FirstPixel; }

  // A colour font's strikes are scaled so that the strike's line is the given one: the line of
  // the font it stands in for. Set before the first glyph is asked for.
  void SetColorLine(int ascent, int descent);
  bool IsColor() const { return color_; }
  // Glyphs of outlines rendered with their coverage (bitmap strikes are drawn as they are).
  bool IsAntialiased() const { return antialiased_; }
  // Shaping works in the font's own pixels; drawn ones are these times as large.
  double PositionScale() const { return scale_; }

 private:
  static constexpr char32_t kFlatRange = 256;

  struct InkMask;
  static InkMask ReadSlot(const FT_GlyphSlotRec_* slot, bool coverage);
  static InkMask Embolden(const InkMask& mask);
  static InkMask Slant(const InkMask& mask);
  const Glyph& Load(char32_t c) const;
  Glyph Render(char32_t c) const;
  Glyph RenderIndex(unsigned index) const;
  Glyph CopyFrom(const Face& drawer, char32_t c) const;
  Glyph StoreRuns(const InkMask& mask, int advance) const;
  Glyph StoreColor(const FT_GlyphSlotRec_* slot, int advance) const;
  Glyph StoreCoverage(const InkMask& mask, int advance) const;
  void ComputeLineMetrics();

  FT_FaceRec_* ft_;
  bool synthBold_;
  bool synthItalic_;
  const Face* fallback_ = nullptr;
  FallbackFinder* finder_ = nullptr;
  std::string family_;
  int ascent_ = 0;
  int descent_ = 0;
  int characterHeight_ = 0;
  Stroke underline_;
  Stroke strikeOut_;

  // The cache fills lazily while the face is used through const references.
  mutable std::array<Glyph, kFlatRange> flat_{};
  mutable std::unordered_map<char32_t, Glyph> others_;
  mutable std::vector<GlyphRun> runs_;
  mutable std::unordered_map<unsigned, Glyph> byIndex_;
  mutable std::unordered_map<char32_t, const Face*> drawnBy_;
  mutable hb_font_t* shaping_ = nullptr;
  bool color_ = false;
  bool antialiased_ = false;
  double scale_ = 1;
  int clipAscent_ = 0;  // a colour glyph's rows beyond these are cut
  int clipDescent_ = 0;
  mutable std::vector<std::uint32_t> pixels_;
};

}  // namespace text

}  // namespace qv
