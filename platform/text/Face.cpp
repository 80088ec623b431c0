#include "qvbuttons/platform/text/Face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace text {

// A glyph's ink as a grid of on/off pixels: Width × Height cells whose top-left cell lies at
// (Left, -Top) relative to the pen position and the baseline.
struct Face::InkMask {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Cells;

  // A cell's coverage: 0 to 255, or 0 and 1 alone where the glyph is drawn in whole pixels.
  std::uint8_t Value(int x, int y) const { return Cells[static_cast<std::size_t>(y) * Width + x]; }
  bool At(int x, int y) const { return Value(x, y) != 0; }
  void Set(int x, int y, std::uint8_t v) { Cells[static_cast<std::size_t>(y) * Width + x] = v; }
  void Raise(int x, int y, std::uint8_t v) { Set(x, y, std::max(Value(x, y), v)); }
};

namespace {

// One cell of a bitmap FreeType rendered. Grey and colour bitmaps (which a mono render of an
// outline never gives, but some strikes carry) count from half coverage on.
bool BitmapCell(const FT_Bitmap& b, int x, int y) {
  const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch;
  switch (b.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case FT_PIXEL_MODE_GRAY:
      return row[x] >= 128;
    case FT_PIXEL_MODE_BGRA:
      return row[x * 4 + 3] >= 128;
    default:
      return false;
  }
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The slant of a synthesised italic: one pixel to the right for every four rows above the
// baseline, so the row just above the baseline stays in place.
int ItalicShift(int rowY) { return FloorDiv(-1 - rowY, 4); }

int ScaleUnits(long units, int ppem, int unitsPerEm) {
  return static_cast<int>(std::lround(static_cast<double>(units) * ppem / unitsPerEm));
}

Stroke ClampStroke(Stroke s, int lineHeight) {
  s.Thickness = std::clamp(s.Thickness, 1, std::max(1, lineHeight));
  s.Top = std::clamp(s.Top, 0, std::max(0, lineHeight - s.Thickness));
  return s;
}

}  // namespace

Face::Face(FT_FaceRec_* ftFace, bool synthBold, bool synthItalic, bool antialiased)
    : ft_(ftFace), synthBold_(synthBold), synthItalic_(synthItalic) {
  antialiased_ = antialiased && FT_IS_SCALABLE(ft_);
  if (ft_->family_name) family_ = ft_->family_name;
  ComputeLineMetrics();
  color_ = FT_HAS_COLOR(ft_);
  clipAscent_ = ascent_;
  clipDescent_ = descent_;
}

void Face::SetColorLine(int ascent, int descent) {
  if (LineHeight() > 0) scale_ = static_cast<double>(ascent + descent) / LineHeight();
  clipAscent_ = ascent;
  clipDescent_ = descent;
}

Face::~Face() {
  if (shaping_) hb_font_destroy(shaping_);
  FT_Done_Face(ft_);
}

bool Face::IsBold() const { return synthBold_ || (ft_->style_flags & FT_STYLE_FLAG_BOLD); }
bool Face::IsItalic() const { return synthItalic_ || (ft_->style_flags & FT_STYLE_FLAG_ITALIC); }

bool Face::Covers(char32_t c) const { return FT_Get_Char_Index(ft_, c) != 0; }

const Face& Face::FaceFor(char32_t c) const {
  if (Covers(c)) return *this;
  if (auto found = drawnBy_.find(c); found != drawnBy_.end()) return *found->second;
  const Face* face = nullptr;
  if (fallback_ && fallback_->Covers(c)) face = fallback_;
  if (!face && finder_) face = finder_->Covering(*this, c);
  if (!face) face = fallback_ ? fallback_ : this;
  drawnBy_.emplace(c, face);
  return *face;
}

const Glyph& Face::GlyphAtIndex(unsigned index) const {
  auto found = byIndex_.find(index);
  if (found != byIndex_.end()) return found->second;
  return byIndex_.emplace(index, RenderIndex(index)).first->second;
}

hb_font_t* Face::ShapingFont() const {
  if (!shaping_) {
    shaping_ = hb_ft_font_create_referenced(ft_);
    // Advances as the glyphs are drawn: hinted for one-bit rendering.
    hb_ft_font_set_load_flags(shaping_, color_         ? FT_LOAD_COLOR
                                        : antialiased_ ? FT_LOAD_DEFAULT
                                                       : FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO);
  }
  return shaping_;
}

void Face::ComputeLineMetrics() {
  const FT_Size_Metrics& m = ft_->size->metrics;
  ascent_ = static_cast<int>((m.ascender + 63) >> 6);
  descent_ = static_cast<int>((-m.descender + 63) >> 6);
  if (!FT_IS_SCALABLE(ft_) || ft_->units_per_EM == 0) {
    // Bitmap strikes carry no usable line metrics: the character height of a strike is its
    // ascent, the underline sits one row below the baseline and the strike-out a third of the
    // way down from the top of the capitals.
    characterHeight_ = ascent_;
    underline_ = ClampStroke({ascent_ + 1, 1}, LineHeight());
    strikeOut_ = ClampStroke({ascent_ - ascent_ / 3, 1}, LineHeight());
    return;
  }
  const int ppem = m.y_ppem;
  const int upem = ft_->units_per_EM;
  characterHeight_ = ppem;
  // The cell is what the font reserves for its lines on the desktop it was made for (the
  // OS/2 window metrics), each rounded to the nearest pixel.
  auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft_, FT_SFNT_OS2));
  const bool hasOs2 = os2 && os2->version != 0xFFFF;
  if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent_ = ScaleUnits(os2->usWinAscent, ppem, upem);
    descent_ = ScaleUnits(os2->usWinDescent, ppem, upem);
  } else {
    ascent_ = ScaleUnits(ft_->ascender, ppem, upem);
    descent_ = ScaleUnits(-ft_->descender, ppem, upem);
  }
  const int line = LineHeight();
  const int ulThick = std::max(1, ScaleUnits(ft_->underline_thickness, ppem, upem));
  const double ulCentre = -static_cast<double>(ft_->underline_position) * ppem / upem;
  underline_ = ClampStroke(
      {ascent_ + static_cast<int>(std::lround(ulCentre - ulThick / 2.0)), ulThick}, line);
  strikeOut_ = ClampStroke({ascent_ - ascent_ / 3, 1}, line);
  if (hasOs2 && os2->yStrikeoutPosition > 0) {
    const int thick = std::max(1, ScaleUnits(os2->yStrikeoutSize, ppem, upem));
    strikeOut_ =
        ClampStroke({ascent_ - ScaleUnits(os2->yStrikeoutPosition, ppem, upem), thick}, line);
  }
}

const Glyph& Face::Load(char32_t c) const {
  if (c < kFlatRange) {
    flat_[c] = Render(c);
    return flat_[c];
  }
  auto found = others_.find(c);
  if (found != others_.end()) return found->second;
  return others_.emplace(c, Render(c)).first->second;
}

Glyph Face::Render(char32_t c) const {
  // Control characters have no picture and take no room: line breaks are the layout's
  // business, and a stray tab or CR must not show as a missing-glyph box.
  if (c < 0x20 || c == 0x7F) return Glyph{.Loaded = true};
  const FT_UInt index = FT_Get_Char_Index(ft_, c);
  if (index == 0) {
    const Face& drawer = FaceFor(c);
    if (&drawer != this) return CopyFrom(drawer, c);
  }
  return RenderIndex(index);
}

Glyph Face::RenderIndex(unsigned index) const {
  if (color_) {
    if (FT_Load_Glyph(ft_, index, FT_LOAD_COLOR) != 0) return Glyph{.Loaded = true};
    const int advance = static_cast<int>(std::lround(ft_->glyph->advance.x / 64.0 * scale_));
    if (ft_->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA)
      return StoreColor(ft_->glyph, advance);
    // An outline in a colour font: drawn in one colour like any other.
    if (FT_Load_Glyph(ft_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
      return Glyph{.Loaded = true};
    return StoreRuns(ReadSlot(ft_->glyph, false), advance);
  }
  const FT_Int32 flags =
      FT_LOAD_RENDER | (antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  if (FT_Load_Glyph(ft_, index, flags) != 0 && FT_Load_Glyph(ft_, 0, flags) != 0)
    return Glyph{.Loaded = true};
  InkMask mask = ReadSlot(ft_->glyph, antialiased_);
  int advance = static_cast<int>((ft_->glyph->advance.x + 32) >> 6);
  if (synthBold_) {
    mask = Embolden(mask);
    ++advance;
  }
  if (synthItalic_) mask = Slant(mask);
  return antialiased_ ? StoreCoverage(mask, advance) : StoreRuns(mask, advance);
}

Face::InkMask Face::ReadSlot(const FT_GlyphSlotRec_* slot, bool coverage) {
  const FT_Bitmap& b = slot->bitmap;
  InkMask mask{
      slot->bitmap_left, slot->bitmap_top, static_cast<int>(b.width), static_cast<int>(b.rows), {}};
  mask.Cells.resize(static_cast<std::size_t>(mask.Width) * mask.Height);
  for (int y = 0; y < mask.Height; ++y)
    for (int x = 0; x < mask.Width; ++x) {
      if (coverage && b.pixel_mode == FT_PIXEL_MODE_GRAY)
        mask.Set(x, y, b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x]);
      else
        mask.Set(x, y, BitmapCell(b, x, y) ? (coverage ? 255 : 1) : 0);
    }
  return mask;
}

// Drawn twice, one pixel apart: every cell also inks its right neighbour.
Face::InkMask Face::Embolden(const InkMask& mask) {
  InkMask bold{mask.Left, mask.Top, mask.Width + 1, mask.Height, {}};
  bold.Cells.assign(static_cast<std::size_t>(bold.Width) * bold.Height, 0);
  for (int y = 0; y < mask.Height; ++y)
    for (int x = 0; x < mask.Width; ++x)
      if (mask.At(x, y)) {
        bold.Raise(x, y, mask.Value(x, y));
        bold.Raise(x + 1, y, mask.Value(x, y));
      }
  return bold;
}

// Shears the rows: each row moves right by its ItalicShift.
Face::InkMask Face::Slant(const InkMask& mask) {
  if (mask.Height == 0) return mask;
  const int lowShift = ItalicShift(mask.Height - 1 - mask.Top);
  const int highShift = ItalicShift(-mask.Top);
  InkMask slanted{
      mask.Left + lowShift, mask.Top, mask.Width + highShift - lowShift, mask.Height, {}};
  slanted.Cells.assign(static_cast<std::size_t>(slanted.Width) * slanted.Height, 0);
  for (int y = 0; y < mask.Height; ++y) {
    const int dx = ItalicShift(y - mask.Top) - lowShift;
    for (int x = 0; x < mask.Width; ++x)
      if (mask.At(x, y)) slanted.Set(x + dx, y, mask.Value(x, y));
  }
  return slanted;
}

Glyph Face::StoreRuns(const InkMask& mask, int advance) const {
  Glyph g{.Advance = advance, .FirstRun = static_cast<std::uint32_t>(runs_.size()), .Loaded = true};
  TRect ink;
  for (int y = 0; y < mask.Height; ++y) {
    for (int x = 0; x < mask.Width;) {
      if (!mask.At(x, y)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < mask.Width && mask.At(end, y)) ++end;
      GlyphRun run{static_cast<std::int16_t>(mask.Left + x),
                   static_cast<std::int16_t>(y - mask.Top), static_cast<std::int16_t>(end - x)};
      runs_.push_back(run);
      ink = ink.Union({run.X, run.Y, run.X + run.Length, run.Y + 1});
      x = end;
    }
  }
  g.RunCount = static_cast<std::uint32_t>(runs_.size() - g.FirstRun);
  g.Ink = ink;
  return g;
}

// Coverage as an image over the cells' bounds.
Glyph Face::StoreCoverage(const InkMask& mask, int advance) const {
  Glyph g{.Advance = advance, .Loaded = true, .Coverage = true,
          .FirstPixel = static_cast<std::uint32_t>(pixels_.size())};
  if (mask.Width == 0 || mask.Height == 0) return Glyph{.Advance = advance, .Loaded = true};
  for (int y = 0; y < mask.Height; ++y)
    for (int x = 0; x < mask.Width; ++x) pixels_.push_back(mask.Value(x, y));
  g.Ink = {mask.Left, -mask.Top, mask.Left + mask.Width, mask.Height - mask.Top};
  return g;
}

// A colour strike scaled down by the face's scale: each target pixel the average of the
// source pixels it covers (premultiplied, so averaging is right), rows outside the line cut.
Glyph Face::StoreColor(const FT_GlyphSlotRec_* slot, int advance) const {
  const FT_Bitmap& b = slot->bitmap;
  const double s = scale_;
  const int left = static_cast<int>(std::floor(slot->bitmap_left * s));
  const int top = static_cast<int>(std::ceil(slot->bitmap_top * s));
  const int width = std::max(1, static_cast<int>(std::lround(b.width * s)));
  const int height = std::max(1, static_cast<int>(std::lround(b.rows * s)));
  const int firstRow = std::max(0, top - clipAscent_);  // rows above the line are cut
  const int lastRow = std::min(height, top + clipDescent_);
  Glyph g{.Advance = advance, .Loaded = true, .Colored = true,
          .FirstPixel = static_cast<std::uint32_t>(pixels_.size())};
  if (b.width == 0 || b.rows == 0 || lastRow <= firstRow) return Glyph{.Advance = advance, .Loaded = true};
  for (int y = firstRow; y < lastRow; ++y) {
    const int sy0 = static_cast<int>(y * static_cast<long>(b.rows) / height);
    const int sy1 = std::max(sy0 + 1, static_cast<int>((y + 1) * static_cast<long>(b.rows) / height));
    for (int x = 0; x < width; ++x) {
      const int sx0 = static_cast<int>(x * static_cast<long>(b.width) / width);
      const int sx1 = std::max(sx0 + 1, static_cast<int>((x + 1) * static_cast<long>(b.width) / width));
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy) {
        const unsigned char* row = b.buffer + static_cast<std::ptrdiff_t>(sy) * b.pitch;
        for (int sx = sx0; sx < sx1; ++sx)
          for (int k = 0; k < 4; ++k) sum[k] += row[sx * 4 + k];
      }
      const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
      pixels_.push_back(((sum[3] / n) << 24) | ((sum[2] / n) << 16) | ((sum[1] / n) << 8) |
                        (sum[0] / n));
    }
  }
  g.Ink = {left, firstRow - top, left + width, lastRow - top};
  return g;
}

Glyph Face::CopyFrom(const Face& drawer, char32_t c) const {
  const Glyph& source = drawer.GlyphFor(c);
  Glyph g = source;
  if (source.Colored || source.Coverage) {
    g.FirstPixel = static_cast<std::uint32_t>(pixels_.size());
    const std::uint32_t* pixels = drawer.Pixels(source);
    pixels_.insert(pixels_.end(), pixels,
                   pixels + static_cast<std::size_t>(source.Ink.Width()) * source.Ink.Height());
    return g;
  }
  g.FirstRun = static_cast<std::uint32_t>(runs_.size());
  const GlyphRun* runs = drawer.Runs(source);
  runs_.insert(runs_.end(), runs, runs + source.RunCount);
  return g;
}

}  // namespace text

}  // namespace qv
