// PaintButton: the derived state, then background, frame, and the content laid out by
// LayOutFace, drawn in that order onto the caller's canvas.
#include <memory>

#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/graphics/Palette.h"

namespace qv {

namespace {

using enum TQvButtonStyle;

void PaintBackground(TCanvas* c, const TQvFaceInputs& in, const TQvFaceState& s) {
  const int w = in.Width, h = in.Height;
  // The fill rectangle lies a pixel outside the face, so the pen's outline never shows.
  if (in.Style == bsShape) {
    c->Brush()->SetColor(clFuchsia);  // the key the controls leave out when copying the face
    c->Rectangle(-1, -1, w + 1, h + 1);
    return;
  }
  if (in.Transparent) return;
  c->Brush()->SetColor(s.FaceColor);
  if (in.Style == bsModern) {
    const int split = h / 4 + s.ContentOffset;
    DrawGradient(c, in.LightColor, s.FaceColor, 2, 2, w - 2, split);
    DrawGradient(c, s.FaceColor, in.LightColor, 2, split, w - 2, h - 1);
    return;
  }
  c->Rectangle(-1, -1, w + 1, h + 1);
}

// A flat face shows its frame only while it is enabled and hot or pressed.
bool FrameVisible(const TQvFaceInputs& in, const TQvFaceState& s) {
  return !in.Flat || (in.Enabled && (in.Hot || s.Pressed));
}

// One pixel: light left and top, shadow right and bottom, swapped while pressed. The bottom
// line stops short of (0, H-1), which keeps the left edge's colour.
void PaintEdgeFrame(TCanvas* c, const TQvFaceInputs& in, const TQvFaceState& s) {
  const int w = in.Width, h = in.Height;
  c->Pen()->SetColor(s.Pressed ? in.ShadowColor : in.LightColor);
  c->MoveTo(0, h - 1);
  c->LineTo(0, 0);
  c->LineTo(w - 1, 0);
  c->Pen()->SetColor(s.Pressed ? in.LightColor : in.ShadowColor);
  c->LineTo(w - 1, h - 1);
  c->LineTo(0, h - 1);
}

// Two pixels, three-dimensional: an inner shadow line on the lower right (upper left while
// pressed) inside an outer light/dark frame whose bottom line runs through (0, H-1).
void PaintOldFrame(TCanvas* c, const TQvFaceInputs& in, const TQvFaceState& s) {
  const int w = in.Width, h = in.Height;
  c->Pen()->SetColor(in.ShadowColor);
  if (s.Pressed) {
    c->MoveTo(1, h - 3);
    c->LineTo(1, 1);
    c->LineTo(w - 2, 1);
  } else {
    c->MoveTo(w - 2, 0);
    c->LineTo(w - 2, h - 2);
    c->LineTo(0, h - 2);
  }
  c->Pen()->SetColor(s.Pressed ? cl3DDkShadow : in.LightColor);
  c->MoveTo(0, h - 1);
  c->LineTo(0, 0);
  c->LineTo(w - 1, 0);
  c->Pen()->SetColor(s.Pressed ? in.LightColor : cl3DDkShadow);
  c->LineTo(w - 1, h - 1);
  c->LineTo(-1, h - 1);
}

// A ring just inside the edge (face coloured, shadow while pressed) and the rounded outline;
// the corners outside the rounding keep what the canvas held.
void PaintModernFrame(TCanvas* c, const TQvFaceInputs& in, const TQvFaceState& s) {
  const int w = in.Width, h = in.Height;
  c->Pen()->SetColor(s.Pressed ? in.ShadowColor : s.FaceColor);
  c->Rectangle(1, 1, w - 1, h - 1);
  c->Pen()->SetColor(in.ShadowColor);
  c->RoundRect(0, 0, w, h, 6, 6);
}

void PaintFrame(TCanvas* c, const TQvFaceInputs& in, const TQvFaceState& s) {
  switch (in.Style) {
    case bsNormal:
    case bsEncarta:
      if (FrameVisible(in, s)) PaintEdgeFrame(c, in, s);
      break;
    case bsOld:
      if (FrameVisible(in, s)) PaintOldFrame(c, in, s);
      break;
    case bsModern:
      PaintModernFrame(c, in, s);
      break;
    case bsShape:
      break;
  }
}

// The marker bitmap is decoded once and kept read-only instead of being loaded from the
// resources on every paint: the pixels drawn are the same, and a fade repaints eight times in
// a quarter of a second.
const TBitmap& DropDownMarker() {
  static const std::unique_ptr<TBitmap> marker = [] {
    auto b = std::make_unique<TBitmap>();
    b->LoadFromResourceName("QVARROW");
    b->SetTransparent(true);  // its lower-left white drops out, leaving a black triangle
    return b;
  }();
  return *marker;
}

void DrawMarker(TCanvas* c, TPoint at);

// Text on a face the painter does not fill (a transparent one, or one shaped by its glyph)
// stands on whatever lies beneath. While colours are forced it gets a backplate of the face
// colour a little larger than its lines, so that it keeps its contrast over any picture.
void DrawBackplate(TCanvas* c, const TQvFaceLayout& l) {
  const TRect& box = l.CaptionRect;
  TRect text{0, 0, box.Width(), 0};
  c->DrawText(l.Caption, text, l.TextFormat | DT_CALCRECT);
  int left = box.Left;
  if (l.TextFormat & DT_CENTER)
    left += (box.Width() - text.Width()) / 2;
  else if (l.TextFormat & DT_RIGHT)
    left = box.Right - text.Width();
  c->Brush()->SetStyle(TBrushStyle::bsSolid);
  c->Brush()->SetColor(clBtnFace);
  c->FillRect({left - 2, box.Top - 1, left + text.Width() + 2, box.Top + text.Height() + 1});
  c->Brush()->SetStyle(TBrushStyle::bsClear);
}

void DrawCaption(TCanvas* c, const TQvFaceInputs& in, const TQvFaceLayout& l) {
  if (l.GreyCaption) c->Font()->SetColor(ForcedColor(clGray, clGrayText));
  if (ForcedColors() && !l.Caption.empty() && (in.Transparent || in.Style == bsShape))
    DrawBackplate(c, l);
  TRect r = l.CaptionRect;
  c->DrawText(l.Caption, r, l.TextFormat);
}

void DrawGlyph(TCanvas* c, const TQvFaceInputs& in, const TQvFaceLayout& l) {
  if (in.Glyph && in.ScaledGlyphs)
    DrawGlyphCell(c, *in.Glyph, *in.ScaledGlyphs, l.GlyphPos.X, l.GlyphPos.Y, l.CellX, 0,
                  l.CellWidth, l.GlyphHeight);
  else if (in.Glyph)
    DrawGlyphCell(c, *in.Glyph, l.GlyphPos.X, l.GlyphPos.Y, l.CellX, 0, l.CellWidth, l.GlyphHeight);
}

void DrawContent(TCanvas* c, const TQvFaceInputs& in, const TQvFaceLayout& l) {
  if (l.GlyphFirst) {
    DrawGlyph(c, in, l);
    DrawCaption(c, in, l);
  } else {
    DrawCaption(c, in, l);
    DrawGlyph(c, in, l);
  }
  // The marker ignores the content offset and lies over everything.
  if (l.HasMarker) DrawMarker(c, l.MarkerPos);
}

// The marker is part of the face, not a picture: while colours are forced its triangle takes
// the caption's colour, so that it shows on any face.
void DrawMarker(TCanvas* c, TPoint at) {
  const TBitmap& marker = DropDownMarker();
  if (!ForcedColors()) return c->Draw(at.X, at.Y, &marker);
  const TPixel key = PixelFromRGB(ColorToRGB(marker.TransparentColor()));
  const TColor ink = c->Font()->Color();
  for (int y = 0; y < marker.Height(); ++y)
    for (int x = 0; x < marker.Width(); ++x)
      if (marker.ScanLine(y)[x] != key) c->SetPixel(at.X + x, at.Y + y, ink);
}

// While colours are forced, the face's own colours give way to the system colours of the parts
// they paint: the face is clBtnFace, its caption and frame clBtnText. States show in the
// palette's selection colour instead of blends: a pressed face is filled with clHighlight under
// clHighlightText, a hot one draws its frame in clHighlight. A modern face loses its gradient
// (both ends are the face colour), so its caption stands on one colour.
TQvFaceInputs ForcedFaceInputs(const TQvFaceInputs& own, TFont& font) {
  TQvFaceInputs in = own;
  const bool pressed = in.Down && in.Enabled;
  const bool filled = !in.Transparent && in.Style != bsShape;
  in.Color = clBtnFace;
  in.HotTrackColor = clNone;
  in.ColorWhenDown = clHighlight;
  const TColor edge = in.Hot && in.Enabled && !pressed ? clHighlight : clBtnText;
  in.LightColor = in.Style == bsModern ? (pressed ? clHighlight : clBtnFace) : edge;
  in.ShadowColor = edge;
  if (own.Font) font.Assign(own.Font);
  font.SetColor(pressed && filled ? clHighlightText : clBtnText);
  in.Font = &font;
  return in;
}

}  // namespace

TQvFaceState DeriveFaceState(const TQvFaceInputs& in) {
  TQvFaceState s;
  s.Pressed = in.Down && in.Enabled;
  s.ContentOffset = s.Pressed && in.Style != bsEncarta ? 1 : 0;
  s.FaceColor = ColorToRGB(in.Color);
  if (in.Enabled && in.HotTrackColor != clNone)
    s.FaceColor = FadeColor(in.Color, in.HotTrackColor, in.FadeStep);
  // The pressed colour is used as it is: a system colour stays one.
  if (s.Pressed && in.ColorWhenDown != clNone) s.FaceColor = in.ColorWhenDown;
  return s;
}

void PaintButton(TCanvas* Canvas, const TQvFaceInputs& own, TQvFaceLayoutCache* layouts) {
  TFont forcedFont;
  const TQvFaceInputs in = ForcedColors() ? ForcedFaceInputs(own, forcedFont) : own;
  const TQvFaceState state = DeriveFaceState(in);
  PaintBackground(Canvas, in, state);
  Canvas->Brush()->SetStyle(TBrushStyle::bsClear);
  PaintFrame(Canvas, in, state);
  DrawContent(Canvas, in,
              layouts ? layouts->LayOut(Canvas, in, state) : LayOutFace(Canvas, in, state));
}

bool PaintButtonCoversFace(const TQvFaceInputs& in) {
  return in.Style == bsShape || (!in.Transparent && in.Style != bsModern);
}

void PaintButton(TCanvas* Canvas, int Width, int Height, int FadeStep, int NumGlyphs,
                 const TBitmap* Glyph, bool Down, bool Hot, bool Transparent, bool Enabled,
                 bool Flat, bool WordWrap, bool HasPopup, TQvButtonStyle Style, TColor Color,
                 TColor ColorWhenDown, TColor HotTrackColor, TColor LightColor, TColor ShadowColor,
                 const TFont* Font, TQvButtonLayout Layout, std::string Caption,
                 TAlignment Alignment) {
  PaintButton(Canvas, TQvFaceInputs{
                          Width, Height,      FadeStep,      NumGlyphs,     Glyph,      Down,
                          Hot,   Transparent, Enabled,       Flat,          WordWrap,   HasPopup,
                          Style, Color,       ColorWhenDown, HotTrackColor, LightColor, ShadowColor,
                          Font,  Layout,      Caption,       Alignment});
}

}  // namespace qv
