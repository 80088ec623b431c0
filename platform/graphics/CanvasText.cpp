// The canvas's text operations, in the canvas font through the font engine.
#include "qvbuttons/platform/graphics/CanvasInternal.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace {

const text::Face& FaceOf(const TFont& f) {
  return text::Resolve(f.Name(), f.Height(), f.Style(), text::IsAntialiased(f.Quality()));
}

TPixel InkOf(const TFont& f) { return PixelFromRGB(ColorToRGB(f.Color())); }

}  // namespace

int TCanvas::TextWidth(std::string_view s) { return text::TextWidth(FaceOf(font_), s); }

int TCanvas::TextHeight(std::string_view) { return text::LineHeight(FaceOf(font_)); }

TSize TCanvas::TextExtent(std::string_view s) {
  const text::Face& face = FaceOf(font_);
  return {text::TextWidth(face, s), text::LineHeight(face)};
}

// Like the system's text output in opaque mode: unless the brush is clear, the text's cell is
// filled with the brush colour first. The pen moves to the end of the text.
void TCanvas::TextOut(int x, int y, std::string_view s) {
  RequiredState();
  const text::Face& face = FaceOf(font_);
  const int width = text::TextWidth(face, s);
  if (brush_.Style() != TBrushStyle::bsClear)
    FillWithBrush(ToSurface(x, y, x + width, y + text::LineHeight(face)),
                  {BrushPaint().Color, raster::Op::Copy});
  text::TextOut({&surface_, &clip_, origin_}, face, font_.Style(), InkOf(font_), x, y, s);
  penPos_ = {x + width, y};
  Changed();
}

// Text at (x, y) clipped to r; unless the brush is clear, r is filled with it first.
void TCanvas::TextRect(const TRect& r, int x, int y, std::string_view s) {
  RequiredState();
  const TRect sr = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  if (brush_.Style() != TBrushStyle::bsClear)
    FillWithBrush(sr, {BrushPaint().Color, raster::Op::Copy});
  TClipRegion clip;
  for (const TRect& c : clip_)
    if (const TRect k = c.Intersect(sr); !k.IsEmpty()) clip.push_back(k);
  text::TextOut({&surface_, &clip, origin_}, FaceOf(font_), font_.Style(), InkOf(font_), x, y, s);
  Changed();
}

// Draws no background box, whatever the brush: every caller here clears the brush or has
// painted the background itself.
int TCanvas::DrawText(std::string_view s, TRect& r, unsigned format) {
  const bool measureOnly = (format & DT_CALCRECT) != 0;
  if (!measureOnly) RequiredState();
  const text::Target target{measureOnly ? nullptr : &surface_, &clip_, origin_};
  const int height =
      text::DrawText(target, FaceOf(font_), font_.Style(), InkOf(font_), s, r, format);
  if (!measureOnly) Changed();
  return height;
}

}  // namespace qv
