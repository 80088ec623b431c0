#pragma once
// The classic desktop look's building blocks, shared by the stock controls: 3-D bevels and
// edges, the dithered face of a latched button, and greyed ("embossed") text.
//
// Every ring follows one corner rule: the top-left colour takes the left column and the top
// row except its rightmost pixel; the bottom-right colour takes the right column and the
// bottom row, so the top-right and bottom-left corners show the bottom-right colour.
#include <string_view>

#include "qvbuttons/platform/graphics/Graphics.h"

namespace qv {

// Draws width rings of the two colours just inside r and moves r inwards past them.
void Frame3D(TCanvas* canvas, TRect& r, TColor topLeft, TColor bottomRight, int width);

// The two-pixel sunken edge around a memo or a bordered panel's client area.
void DrawSunkenEdge(TCanvas* canvas, TRect& r);
// The two-pixel raised edge of a push button.
void DrawRaisedButtonEdge(TCanvas* canvas, TRect& r);

// Fills r with a checkerboard of the two colours; the pixel at r's top-left corner takes a.
void FillDithered(TCanvas* canvas, const TRect& r, TColor a, TColor b);

// Text of a disabled control: once in the highlight colour one pixel down and right, then in
// the shadow colour in place. Leaves the font colour changed and the brush clear.
void DrawEmbossedText(TCanvas* canvas, std::string_view text, TRect r, unsigned format);

}  // namespace qv
