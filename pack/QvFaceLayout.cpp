// The second half of the face painter up to the drawing: the caption font, the glyph cell for
// the state, and where glyph, caption and drop-down marker go.
#include <algorithm>

#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/text/TextEngine.h"

namespace qv {

namespace {

constexpr int kMargin = 4;  // between the face's edge and its content, and glyph and caption
constexpr unsigned kMeasureFormat = DT_CALCRECT | DT_WORDBREAK;

const TBitmap& EmptyGlyph() {
  static const TBitmap empty;
  return empty;
}

const TFont& DefaultFont() {
  static const TFont font;
  return font;
}

void SelectCaptionFont(TCanvas* canvas, const TQvFaceInputs& in, const TQvFaceState& state) {
  canvas->SetFont(in.Font ? in.Font : &DefaultFont());
  if (state.Pressed && in.Style == TQvButtonStyle::bsEncarta)
    canvas->Font()->SetStyle(canvas->Font()->Style() + TFontStyle::fsBold);
}

// Cell 1 while disabled; otherwise cell 3 while hot and cell 2 while pressed (pressed wins),
// each only when the strip has that cell, and cell 0 for everything else.
int ChooseCellX(const TQvFaceInputs& in, const TQvFaceState& state, int cellWidth) {
  if (!in.Enabled) return cellWidth;
  int cellX = 0;
  if (in.Hot && in.NumGlyphs > 3) cellX = 3 * cellWidth;
  if (state.Pressed && in.NumGlyphs > 2) cellX = 2 * cellWidth;
  return cellX;
}

unsigned CaptionFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify:
      return DT_WORDBREAK | DT_RIGHT;
    case TAlignment::taCenter:
      return DT_WORDBREAK | DT_CENTER;
    case TAlignment::taLeftJustify:
      break;
  }
  return DT_WORDBREAK | DT_LEFT;
}

// The longest prefix of whole characters whose one-line width is at most the limit: what
// removing the last character until the caption fits leaves, found in one pass.
void FitCaption(TCanvas* canvas, TQvFaceLayout& l, bool wordWrap) {
  if (wordWrap) return;
  const TFont& font = *canvas->Font();
  const text::Face& face =
      text::Resolve(font.Name(), font.Height(), font.Style(), text::IsAntialiased(font.Quality()));
  l.Caption = l.Caption.substr(0, text::FitPrefix(face, l.Caption, l.TextLimit).Bytes);
}

void MeasureCaption(TCanvas* canvas, TQvFaceLayout& l) {
  TRect r{0, 0, l.TextLimit, 0};
  canvas->DrawText(l.Caption, r, kMeasureFormat);
  l.CaptionWidth = r.Right;
  l.CaptionHeight = r.Bottom;
}

void FitAndMeasure(TCanvas* canvas, TQvFaceLayout& l, const TQvFaceInputs& in) {
  FitCaption(canvas, l, in.WordWrap);
  MeasureCaption(canvas, l);
}

// bsShape centres the glyph and, over it, the caption, whatever layout and alignment say; only
// the caption sinks while pressed, in a box that keeps its right and bottom edges at the face's.
void PlaceShaped(TCanvas* canvas, TQvFaceLayout& l, const TQvFaceInputs& in, int off) {
  const int w = in.Width, h = in.Height;
  l.TextFormat = DT_WORDBREAK | DT_CENTER;
  l.TextLimit = std::max(w - 2 * kMargin, 0);
  FitAndMeasure(canvas, l, in);
  l.GlyphPos = {(w - l.CellWidth) / 2, (h - l.GlyphHeight) / 2};
  l.CaptionRect = {off, (h - l.CaptionHeight) / 2 + off, w, h};
  l.GlyphFirst = true;
}

// Glyph beside the caption. Unless the caption wraps, the glyph follows the alignment so that
// glyph, a 4-pixel gap and the text move as one group.
void PlaceBeside(TCanvas* canvas, TQvFaceLayout& l, const TQvFaceInputs& in, int off) {
  const int w = in.Width, h = in.Height, cw = l.CellWidth;
  const int room = cw > 0 ? cw + kMargin : 0;
  l.TextLimit = std::max(w - 2 * kMargin - room, 0);
  FitAndMeasure(canvas, l, in);

  int captionLeft = off + kMargin;
  const int captionTop = (h - l.CaptionHeight) / 2 + off;
  const int span = l.Caption.empty() ? 0 : l.CaptionWidth + kMargin;
  int glyphLeft = 0;
  if (in.Layout == TQvButtonLayout::blGlyphLeft) {
    captionLeft += room;
    glyphLeft = off + kMargin;
    if (!in.WordWrap) {
      switch (in.Alignment) {
        case TAlignment::taLeftJustify:
          glyphLeft = off + kMargin;
          break;
        case TAlignment::taRightJustify:
          glyphLeft = w - kMargin - cw - span + off;
          break;
        case TAlignment::taCenter:
          glyphLeft = (w - cw) / 2 + off - span / 2;
          break;
      }
    }
  } else {
    glyphLeft = captionLeft + span;
    if (!in.WordWrap) {
      switch (in.Alignment) {
        case TAlignment::taLeftJustify:
          glyphLeft = captionLeft + span;
          break;
        case TAlignment::taRightJustify:
          glyphLeft = w - kMargin + off - cw;
          break;
        case TAlignment::taCenter:
          glyphLeft = (w - cw) / 2 + off + span / 2;
          break;
      }
    }
  }
  l.GlyphPos = {glyphLeft, (h - l.GlyphHeight) / 2 + off};
  l.CaptionRect = {captionLeft, captionTop, captionLeft + l.TextLimit,
                   captionTop + l.CaptionHeight};
}

// Glyph above or below the caption, the two touching. The 4 rows counted for the glyph stay
// below the pair, so it sits 2 pixels above the centre.
void PlaceStacked(TCanvas* canvas, TQvFaceLayout& l, const TQvFaceInputs& in, int off) {
  const int w = in.Width, h = in.Height, cw = l.CellWidth;
  l.TextLimit = std::max(w - 2 * kMargin, 0);
  FitAndMeasure(canvas, l, in);

  const int groupHeight = l.CaptionHeight + (l.GlyphHeight > 0 ? l.GlyphHeight + kMargin : 0);
  const int groupTop = (h - groupHeight) / 2 + off;
  const bool glyphOnTop = in.Layout == TQvButtonLayout::blGlyphTop;
  const int glyphTop = glyphOnTop ? groupTop : groupTop + l.CaptionHeight;
  const int captionTop = glyphOnTop ? groupTop + l.GlyphHeight : groupTop;
  const int captionLeft = off + kMargin;
  int glyphLeft = off + kMargin;
  switch (in.Alignment) {
    case TAlignment::taLeftJustify:
      glyphLeft = off + kMargin;
      break;
    case TAlignment::taRightJustify:
      glyphLeft = w - cw - kMargin + off;
      break;
    case TAlignment::taCenter:
      glyphLeft = (w - cw) / 2 + off;
      break;
  }
  l.GlyphPos = {glyphLeft, glyphTop};
  l.CaptionRect = {captionLeft, captionTop, captionLeft + l.TextLimit,
                   captionTop + l.CaptionHeight};
}

}  // namespace

TQvFaceLayout LayOutFace(TCanvas* Canvas, const TQvFaceInputs& in, const TQvFaceState& state) {
  SelectCaptionFont(Canvas, in, state);
  const TBitmap& glyph = in.Glyph ? *in.Glyph : EmptyGlyph();
  TQvFaceLayout l;
  l.GlyphHeight = glyph.Height();
  l.CellWidth = in.NumGlyphs == 0 ? 0 : glyph.Width() / in.NumGlyphs;
  l.CellX = ChooseCellX(in, state, l.CellWidth);
  l.TextFormat = CaptionFormat(in.Alignment);
  l.Caption = in.Caption;
  const int off = state.ContentOffset;
  const bool beside =
      in.Layout == TQvButtonLayout::blGlyphLeft || in.Layout == TQvButtonLayout::blGlyphRight;
  if (in.Style == TQvButtonStyle::bsShape)
    PlaceShaped(Canvas, l, in, off);
  else if (beside)
    PlaceBeside(Canvas, l, in, off);
  else
    PlaceStacked(Canvas, l, in, off);
  l.GreyCaption = !in.Enabled && in.Style != TQvButtonStyle::bsShape;
  l.HasMarker = in.HasPopup;
  l.MarkerPos = {in.Width - 11, in.Height / 2 - 1};
  return l;
}

// ---------------------------------------------------------------------------------------------
TQvFaceLayoutCache::Key TQvFaceLayoutCache::Probe(TCanvas* canvas, const TQvFaceInputs& in,
                                                  const TQvFaceState& state) {
  const TBitmap& glyph = in.Glyph ? *in.Glyph : EmptyGlyph();
  const TFont& font = *canvas->Font();
  Key k;
  k.Width = in.Width;
  k.Height = in.Height;
  k.NumGlyphs = in.NumGlyphs;
  k.GlyphWidth = glyph.Width();
  k.GlyphHeight = glyph.Height();
  k.Enabled = in.Enabled;
  k.Hot = in.Hot;
  k.Pressed = state.Pressed;
  k.WordWrap = in.WordWrap;
  k.HasPopup = in.HasPopup;
  k.ContentOffset = state.ContentOffset;
  k.Style = in.Style;
  k.Layout = in.Layout;
  k.Alignment = in.Alignment;
  k.Caption = in.Caption;
  k.FontName = font.Name();
  k.FontHeight = font.Height();
  k.FontStyle = font.Style();
  k.FontQuality = font.Quality();
  k.FontPitch = font.Pitch();
  k.FontCharset = font.Charset();
  k.MeasureScale = canvas->MeasureScale();
  return k;
}

TQvFaceLayout TQvFaceLayoutCache::LayOut(TCanvas* Canvas, const TQvFaceInputs& in,
                                         const TQvFaceState& state) {
  SelectCaptionFont(Canvas, in, state);
  const Key probe = Probe(Canvas, in, state);
  if (!valid_ || !(probe == key_)) {
    valid_ = false;  // until the new layout is in place: a throwing measure keeps nothing
    layout_ = LayOutFace(Canvas, in, state);
    ++measures_;
    caption_.assign(probe.Caption);
    fontName_.assign(probe.FontName);
    key_ = probe;
    key_.Caption = caption_;
    key_.FontName = fontName_;
    layout_.Caption = std::string_view(caption_).substr(0, layout_.Caption.size());
    valid_ = true;
  }
  TQvFaceLayout l = layout_;
  l.Caption = in.Caption.substr(0, layout_.Caption.size());
  return l;
}

}  // namespace qv
