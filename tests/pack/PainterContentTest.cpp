// What the content half draws: the glyph cell for the state, its transparency, the caption's
// colour and weight, bsShape's centring, and the drop-down marker.
#include "PainterFixture.h"

namespace {
using namespace painter_test;
using enum TQvButtonStyle;

struct State {
  const char* Name;
  bool Enabled, Hot, Down;
};
const State kStates[] = {
    {"normal", true, false, false},
    {"hot", true, true, false},
    {"down", true, false, true},
    {"hot and down", true, true, true},
    {"disabled", false, false, false},
    {"disabled and hot", false, true, false},
    {"disabled and down", false, false, true},
};

// The cell shown for NumGlyphs 0 to 4 in each state above; -1 draws no glyph.
constexpr int kCellShown[5][7] = {
    {-1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0},  // a one-cell strip shows its cell even
                                                          // when disabled
    {0, 0, 0, 0, 1, 1, 1},        {0, 0, 2, 2, 1, 1, 1}, {0, 3, 2, 2, 1, 1, 1},
};

TEST(PainterContentTest, GlyphCellFollowsTheState) {
  for (int cells = 0; cells <= 4; ++cells) {
    for (int s = 0; s < 7; ++s) {
      const State& st = kStates[s];
      SCOPED_TRACE(std::to_string(cells) + " cells, " + st.Name);
      TBitmap strip;
      FillStrip(strip, cells == 0 ? 2 : cells, 16);
      TQvFaceInputs in = PlainFace(bsNormal, 40, 23);
      in.Glyph = &strip;
      in.NumGlyphs = cells;
      in.Enabled = st.Enabled;
      in.Hot = st.Hot;
      in.Down = st.Down;
      FaceImage face(40, 23);
      face.Paint(in);
      const int off = DeriveFaceState(in).ContentOffset;
      // The glyph stands at the left margin, centred vertically.
      const TColor centre = face.At(4 + off + 8, 3 + off + 8);
      const int shown = kCellShown[cells][s];
      EXPECT_EQ(Hex(centre), Hex(shown < 0 ? kFace : kCellColors[shown]));
      if (shown >= 0) {
        EXPECT_EQ(face.At(4 + off, 3 + off + 15), kFace);  // the cell's lower-left colour drops out
        EXPECT_EQ(face.At(4 + off + 15, 3 + off + 15), kCellColors[shown]);
        EXPECT_EQ(face.At(4 + off + 16, 3 + off + 8), kFace);  // only one cell wide
      }
    }
  }
}

TEST(PainterContentTest, StripsFixedTransparentColourAppliesToEveryCell) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  strip.SetTransparentColor(kCellColors[1]);
  FaceImage face(40, 23);
  DrawGlyphCell(face.Canvas(), strip, 4, 3, 16, 0, 16, 16);
  EXPECT_EQ(face.At(12, 11), kBackground);  // the cell's own colour is the fixed key
  EXPECT_EQ(face.At(4, 18), kGlyphKey);     // and its lower-left pixel is not
  EXPECT_EQ(face.At(20, 11), kBackground);  // nothing beyond the cell
}

// Cutting a cell out of a copy of a transparent strip draws the strip through its own key onto
// what the copy kept (cell 0): where the cell has the key colour, cell 0 shows through.
TEST(PainterContentTest, TransparentStripShowsCellZeroThroughItsCellsKeyPixels) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  strip.ScanLine(5)[16 + 5] = PixelFromRGB(kGlyphKey);
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent strip" : "opaque strip");
    strip.SetTransparent(transparent);
    FaceImage face(40, 23);
    DrawGlyphCell(face.Canvas(), strip, 4, 3, 16, 0, 16, 16);
    EXPECT_EQ(face.At(4 + 5, 3 + 5), transparent ? kCellColors[0] : kBackground);
    EXPECT_EQ(face.At(4 + 6, 3 + 5), kCellColors[1]);
    EXPECT_EQ(face.At(4, 3 + 15), kBackground);
  }
}

TEST(PainterContentTest, CellWithoutWidthOrHeightDrawsNothing) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  FaceImage face(20, 20);
  DrawGlyphCell(face.Canvas(), strip, 0, 0, 0, 0, 0, 16);
  DrawGlyphCell(face.Canvas(), strip, 0, 0, 0, 0, 16, 0);
  EXPECT_EQ(face.Count({0, 0, 20, 20}, kBackground), 400);
}

// A 23 x 23 face: the marker's top-left corner is (12, 10), pressed or not.
TEST(PainterContentTest, DropDownMarkerIsABlackTriangleAtTheRightOfTheMiddle) {
  for (auto style : {bsNormal, bsModern, bsShape}) {
    for (bool down : {false, true}) {
      SCOPED_TRACE(std::string(EnumToName(style)) + (down ? " pressed" : ""));
      TQvFaceInputs in = PlainFace(style, 23, 23);
      in.Color = clWhite;  // the marker's own white must drop out, not just match
      in.HasPopup = true;
      in.Down = down;
      FaceImage face(23, 23);
      face.Paint(in);
      const char* rows[] = {".......", ".BBBBB.", "..BBB..", "...B...", "......."};
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
          EXPECT_EQ(face.At(11 + c, 9 + r) == clBlack, rows[r][c] == 'B')
              << "at " << 11 + c << "," << 9 + r;
    }
  }
}

TEST(PainterContentTest, ShapeCentresTheGlyphAndSinksOnlyTheCaption) {
  TBitmap strip;
  FillStrip(strip, 4, 16);
  FaceImage scratch(1, 1);
  for (bool down : {false, true}) {
    SCOPED_TRACE(down ? "pressed" : "raised");
    TQvFaceInputs in = PlainFace(bsShape, 40, 30);
    in.Glyph = &strip;
    in.NumGlyphs = 4;
    in.Down = down;
    in.Caption = "Go";
    in.Layout = TQvButtonLayout::blGlyphBottom;  // ignored, as is the alignment
    in.Alignment = TAlignment::taRightJustify;
    const TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
    const int off = down ? 1 : 0;
    EXPECT_EQ(l.GlyphPos, (TPoint{12, 7}));
    EXPECT_EQ(l.TextLimit, 32);
    EXPECT_EQ(l.CaptionRect, Rect(off, (30 - l.CaptionHeight) / 2 + off, 40, 30));
    EXPECT_TRUE(l.GlyphFirst);

    in.Caption = {};
    FaceImage face(40, 30);
    face.Paint(in);
    EXPECT_EQ(face.At(11, 14), clFuchsia);
    EXPECT_EQ(face.At(12, 14), kCellColors[down ? 2 : 0]);
    EXPECT_EQ(face.At(27, 22), kCellColors[down ? 2 : 0]);
    EXPECT_EQ(face.At(12, 22), clFuchsia);  // the cell's lower-left colour is transparent
    EXPECT_EQ(face.At(28, 14), clFuchsia);
  }
}

TEST(PainterContentTest, PressedEncartaCaptionTurnsBoldOtherStylesKeepTheirFont) {
  TFont font;
  font.SetStyle({TFontStyle::fsItalic});
  struct Case {
    TQvButtonStyle Style;
    bool Enabled, Down, Bold;
  };
  const Case cases[] = {{bsEncarta, true, true, true},   {bsEncarta, true, false, false},
                        {bsEncarta, false, true, false}, {bsNormal, true, true, false},
                        {bsModern, true, true, false},   {bsShape, true, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(EnumToName(c.Style)) + (c.Down ? " down" : "") +
                 (c.Enabled ? "" : " disabled"));
    TQvFaceInputs in = PlainFace(c.Style, 60, 23);
    in.Font = &font;
    in.Caption = "Bold";
    in.Enabled = c.Enabled;
    in.Down = c.Down;
    FaceImage face(60, 23);
    face.Paint(in);
    const TFontStyles drawn = face.Canvas()->Font()->Style();
    EXPECT_EQ(drawn.Contains(TFontStyle::fsBold), c.Bold);
    EXPECT_TRUE(drawn.Contains(TFontStyle::fsItalic));
    EXPECT_EQ(font.Style(), TFontStyles{TFontStyle::fsItalic});  // the control's font is untouched
  }
}

TEST(PainterContentTest, DisabledCaptionIsGreyExceptOnShapedFaces) {
  TFont font;
  font.SetColor(clBlack);
  for (auto style : {bsNormal, bsOld, bsModern, bsShape}) {
    for (bool enabled : {true, false}) {
      SCOPED_TRACE(std::string(EnumToName(style)) + (enabled ? "" : " disabled"));
      TQvFaceInputs in = PlainFace(style, 60, 23);
      in.Color = clWhite;
      in.LightColor = clWhite;
      in.ShadowColor = clWhite;
      in.Font = &font;
      in.Caption = "Grey";
      in.Enabled = enabled;
      FaceImage face(60, 23);
      face.Paint(in);
      const TRect inside{2, 2, 58, 21};
      const bool grey = !enabled && style != bsShape;
      EXPECT_EQ(face.Count(inside, clBlack) > 0, !grey);
      EXPECT_EQ(face.Count(inside, clGray) > 0, grey);
      EXPECT_EQ(face.Canvas()->Font()->Color(), grey ? clGray : clBlack);
    }
  }
}

// The caption is drawn inside its rectangle, aligned by the format.
TEST(PainterContentTest, CaptionInkLiesInsideItsRectangle) {
  TFont font;
  font.SetColor(clBlack);
  FaceImage scratch(1, 1);
  for (auto alignment :
       {TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taCenter}) {
    SCOPED_TRACE(std::string(EnumToName(alignment)));
    TQvFaceInputs in = PlainFace(bsNormal, 100, 23);
    in.Color = clWhite;
    in.Font = &font;
    in.Caption = "Middle";
    in.Alignment = alignment;
    const TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
    FaceImage face(100, 23);
    face.Paint(in);
    const int total = face.Count({1, 1, 99, 22}, clBlack);
    EXPECT_GT(total, 0);
    EXPECT_EQ(face.Count(l.CaptionRect, clBlack), total);
    // Where the text block starts inside the rectangle.
    const int textLeft = alignment == TAlignment::taLeftJustify ? l.CaptionRect.Left
                         : alignment == TAlignment::taRightJustify
                             ? l.CaptionRect.Right - l.CaptionWidth
                             : l.CaptionRect.Left + (l.TextLimit - l.CaptionWidth) / 2;
    EXPECT_EQ(face.Count({1, 1, textLeft - 1, 22}, clBlack), 0);
    EXPECT_EQ(face.Count({textLeft + l.CaptionWidth + 2, 1, 99, 22}, clBlack), 0);
  }
}

}  // namespace
