// The canvas's text operations, in the canvas font through the font engine.
//
// At a scale the text is set at the device's resolution: the font is resolved at its pixel
// size times the scale and drawn onto the device pixels directly, and measurements are the
// device widths divided by the scale, rounded up, so that text drawn at the device size never
// runs past the logical rectangle laid out from its measurements.
#include "qvbuttons/platform/graphics/CanvasInternal.h"
#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace {

const text::Face& FaceOf(const TFont& f) {
  return text::Resolve(f.Name(), f.Height(), f.Style(), text::IsAntialiased(f.Quality()));
}

// The font at scale times its pixel size, as the text engine chooses it for a scale.
const text::Face& DeviceFaceOf(const TFont& f, const TDeviceScale& scale) {
  return text::ScaledFace(f, scale);
}

TPixel InkOf(const TFont& f) { return PixelFromRGB(ColorToRGB(f.Color())); }

}  // namespace

TDeviceScale TCanvas::MeasureScale() const { return scale_; }

int TCanvas::TextWidth(std::string_view s) {
  const TDeviceScale scale = MeasureScale();
  if (scale.Identity()) return text::TextWidth(FaceOf(font_), s);
  return scale.MeasureToLogical(text::TextWidth(DeviceFaceOf(font_, scale), s));
}

int TCanvas::TextHeight(std::string_view) {
  const TDeviceScale scale = MeasureScale();
  if (scale.Identity()) return text::LineHeight(FaceOf(font_));
  return scale.MeasureToLogical(text::LineHeight(DeviceFaceOf(font_, scale)));
}

TSize TCanvas::TextExtent(std::string_view s) {
  const TDeviceScale scale = MeasureScale();
  if (!scale.Identity()) {
    const text::Face& face = DeviceFaceOf(font_, scale);
    return {scale.MeasureToLogical(text::TextWidth(face, s)),
            scale.MeasureToLogical(text::LineHeight(face))};
  }
  const text::Face& face = FaceOf(font_);
  return {text::TextWidth(face, s), text::LineHeight(face)};
}

// Like the system's text output in opaque mode: unless the brush is clear, the text's cell is
// filled with the brush colour first. The pen moves to the end of the text.
void TCanvas::TextOut(int x, int y, std::string_view s) {
  RequiredState();
  if (!scale_.Identity()) {
    const text::Face& face = DeviceFaceOf(font_, scale_);
    const TSize extent{scale_.MeasureToLogical(text::TextWidth(face, s)),
                       scale_.MeasureToLogical(text::LineHeight(face))};
    if (brush_.Style() != TBrushStyle::bsClear)
      FillWithBrush(ToSurface(x, y, x + extent.cx, y + extent.cy),
                    {BrushPaint().Color, raster::Op::Copy});
    const TRect at = ToSurface(x, y, x, y);
    text::TextOut({&surface_, &clip_, {}}, face, font_.Style(), InkOf(font_), at.Left, at.Top, s);
    penPos_ = {x + extent.cx, y};
    Changed();
    return;
  }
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
  if (!scale_.Identity()) {
    const TRect at = ToSurface(x, y, x, y);
    text::TextOut({&surface_, &clip, {}}, DeviceFaceOf(font_, scale_), font_.Style(), InkOf(font_),
                  at.Left, at.Top, s);
  } else {
    text::TextOut({&surface_, &clip, origin_}, FaceOf(font_), font_.Style(), InkOf(font_), x, y, s);
  }
  Changed();
}

// Draws no background box, whatever the brush: every caller here clears the brush or has
// painted the background itself.
int TCanvas::DrawText(std::string_view s, TRect& r, unsigned format) {
  const bool measureOnly = (format & DT_CALCRECT) != 0;
  if (!measureOnly) RequiredState();
  const TDeviceScale scale = measureOnly ? MeasureScale() : scale_;
  if (!scale.Identity()) return DrawTextScaled(s, r, format, scale);
  const text::Target target{measureOnly ? nullptr : &surface_, &clip_, origin_};
  const int height =
      text::DrawText(target, FaceOf(font_), font_.Style(), InkOf(font_), s, r, format);
  if (!measureOnly) Changed();
  return height;
}

// The layout runs on the device rectangle with the device font; what it measures comes back
// as logical pixels, rounded up.
int TCanvas::DrawTextScaled(std::string_view s, TRect& r, unsigned format,
                            const TDeviceScale& scale) {
  const bool measureOnly = (format & DT_CALCRECT) != 0;
  const text::Face& face = DeviceFaceOf(font_, scale);
  if (measureOnly) {
    TRect d{0, 0, scale.ToDevice(r.Right) - scale.ToDevice(r.Left),
            scale.ToDevice(r.Bottom) - scale.ToDevice(r.Top)};
    const int height = text::DrawText({}, face, font_.Style(), InkOf(font_), s, d, format);
    r.Right = r.Left + scale.MeasureToLogical(d.Width());
    r.Bottom = r.Top + scale.MeasureToLogical(d.Height());
    return scale.MeasureToLogical(height);
  }
  TRect d = ToSurface(r.Left, r.Top, r.Right, r.Bottom);
  const int height =
      text::DrawText({&surface_, &clip_, {}}, face, font_.Style(), InkOf(font_), s, d, format);
  Changed();
  return scale.MeasureToLogical(height);
}

}  // namespace qv
