// Where glyph and caption go for every layout and alignment, and how the caption is fitted.
#include <functional>

#include "PainterFixture.h"
#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

namespace {
using namespace painter_test;
using enum TQvButtonLayout;
using enum TAlignment;

// The measured caption and the content offset the expected positions depend on.
struct Measured {
  int Tw;   // caption width
  int Ch;   // caption height
  int Off;  // 1 while pressed
};
using Expect = std::function<int(const Measured&)>;

// The positions are functions of the measured caption because its size depends on the font.
// GlyphLeft and GlyphTop are null in the rows without a glyph, and calling an empty std::function
// throws, so they may be called only when Glyph is set.
struct PlaceCase {
  TQvButtonLayout Layout;
  TAlignment Alignment;
  bool Glyph;
  // Beside a glyph, the wrapped rows expect the glyph where left alignment would put it, whatever
  // Alignment says. Stacked, the alignment still counts: the wrapped, right-justified blGlyphTop
  // row expects the glyph at 80.
  bool WordWrap;
  // The glyph moves with the text while the caption's rectangle stays put. For blGlyphLeft,
  // right-justified, raised and Tw = 40, the glyph starts at 80 - 44 = 36 and ends at 52; the
  // rectangle runs from 24 to 96, so right-aligned text starts at 56, four pixels after the glyph.
  Expect GlyphLeft, GlyphTop, CaptionLeft, CaptionTop;
  // The width left for text after a margin of 4 on both sides: 100 - 8 = 92, or 72 when a 16-pixel
  // cell and its gap of 4 stand beside the caption.
  int TextLimit;
};

// A 100-pixel face; a glyph of 16 x 16 cells. Beside: 23 high; stacked: 50 high.
const PlaceCase kPlacements[] = {
    // Glyph left of the caption: the caption follows the glyph, the glyph follows the alignment.
    {blGlyphLeft, taLeftJustify, true, false, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 24 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphLeft, taRightJustify, true, false, [](auto& m) { return 80 - (m.Tw + 4) + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 24 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphLeft, taCenter, true, false, [](auto& m) { return 42 + m.Off - (m.Tw + 4) / 2; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 24 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphLeft, taRightJustify, true, true, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 24 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphLeft, taCenter, false, false, nullptr, nullptr, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 92},
    // Glyph right of the caption.
    {blGlyphRight, taLeftJustify, true, false, [](auto& m) { return 8 + m.Tw + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphRight, taRightJustify, true, false, [](auto& m) { return 80 + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphRight, taCenter, true, false, [](auto& m) { return 42 + m.Off + (m.Tw + 4) / 2; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphRight, taCenter, true, true, [](auto& m) { return 8 + m.Tw + m.Off; },
     [](auto& m) { return 3 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 72},
    {blGlyphRight, taRightJustify, false, false, nullptr, nullptr,
     [](auto& m) { return 4 + m.Off; }, [](auto& m) { return (23 - m.Ch) / 2 + m.Off; }, 92},
    // Glyph above or below: the pair touches, the 4 spare rows stay below it.
    {blGlyphTop, taLeftJustify, true, false, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + 16 + m.Off; }, 92},
    {blGlyphTop, taRightJustify, true, true, [](auto& m) { return 80 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + 16 + m.Off; }, 92},
    {blGlyphBottom, taCenter, true, false, [](auto& m) { return 42 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + m.Ch + m.Off; }, [](auto& m) { return 4 + m.Off; },
     [](auto& m) { return (30 - m.Ch) / 2 + m.Off; }, 92},
    {blGlyphBottom, taRightJustify, false, false, nullptr, nullptr,
     [](auto& m) { return 4 + m.Off; }, [](auto& m) { return (50 - m.Ch) / 2 + m.Off; }, 92},
};

// Lays out each row raised and pressed, then feeds the measured caption size back into the row's
// formulas. This checks how the parts stand to each other, so the expected positions hold for any
// font in which the caption fits on one line.
TEST(PainterLayoutTest, GlyphAndCaptionPositionsForEveryLayoutAndAlignment) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  FaceImage scratch(1, 1);
  for (const auto& c : kPlacements) {
    for (bool down : {false, true}) {
      SCOPED_TRACE(std::string(EnumToName(c.Layout)) + " " + std::string(EnumToName(c.Alignment)) +
                   (c.Glyph ? " glyph" : " no glyph") + (c.WordWrap ? " wrap" : "") +
                   (down ? " pressed" : ""));
      // The table's constants hold only for these two heights: 3 is (23 - 16) / 2 rounded down,
      // and 30 is 50 less the 16-pixel cell and the 4 spare rows.
      const bool stacked = c.Layout == blGlyphTop || c.Layout == blGlyphBottom;
      TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal, 100, stacked ? 50 : 23);
      in.Layout = c.Layout;
      in.Alignment = c.Alignment;
      in.WordWrap = c.WordWrap;
      in.Down = down;
      // The caption has to fit on one line within 72 pixels, in the wrapped rows too. A shortened
      // or broken one would no longer measure as the full text does below.
      in.Caption = "Save as";
      // The strip has to go as well as the count, since a strip with no cells still adds its
      // height to a stacked layout.
      in.Glyph = c.Glyph ? &strip : nullptr;
      in.NumGlyphs = c.Glyph ? 2 : 0;
      const TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
      // A one-line caption measures as its width and one line.
      EXPECT_EQ(l.CaptionWidth, scratch.Canvas()->TextWidth(in.Caption));
      EXPECT_EQ(l.CaptionHeight, scratch.Canvas()->TextHeight(in.Caption));
      // The offset comes from the flag rather than from the derived state, so a wrong
      // ContentOffset shows up as a wrong position.
      const Measured m{l.CaptionWidth, l.CaptionHeight, down ? 1 : 0};
      EXPECT_EQ(l.TextLimit, c.TextLimit);
      // The rectangle is as wide as the text limit, not as the text; the alignment takes effect
      // inside it when the caption is drawn. Pressing moves it whole, so 24 to 96 becomes 25 to
      // 97.
      EXPECT_EQ(l.CaptionRect, Rect(c.CaptionLeft(m), c.CaptionTop(m),
                                    c.CaptionLeft(m) + c.TextLimit, c.CaptionTop(m) + m.Ch));
      if (c.Glyph) {
        EXPECT_EQ(l.GlyphPos, (TPoint{c.GlyphLeft(m), c.GlyphTop(m)}));
      }
      EXPECT_EQ(l.CellWidth, c.Glyph ? 16 : 0);
      EXPECT_FALSE(l.GlyphFirst);
    }
  }
}

// With a one-line caption the formulas keep a 4-pixel gap between glyph and text.
TEST(PainterLayoutTest, RightAlignedCaptionEndsFourPixelsBeforeTheGlyphOrTheEdge) {
  TBitmap strip;
  FillStrip(strip, 1, 16);
  FaceImage scratch(1, 1);
  TQvFaceInputs in = PlainFace(TQvButtonStyle::bsOld, 100, 23);
  in.Layout = blGlyphRight;
  in.Alignment = taRightJustify;
  in.Caption = "Open";
  in.Glyph = &strip;
  in.NumGlyphs = 1;
  TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
  EXPECT_EQ(l.GlyphPos.X + 16, 100 - 4);
  // The rectangle starts at 4 and is 72 wide, so it ends at 76, and the glyph starts at 80.
  EXPECT_EQ(l.CaptionRect.Right, l.GlyphPos.X - 4);
  // Without cells the limit grows from 72 to 92, which moves the right edge from 76 to 96.
  in.NumGlyphs = 0;
  l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
  EXPECT_EQ(l.CaptionRect.Right, 100 - 4);
}

// Only the lowest digit varies with the alignment; 0x10 is present in all three formats although
// WordWrap is left alone. Shaped faces expect the centred format for every alignment.
TEST(PainterLayoutTest, TextFormatFollowsAlignmentExceptOnShapedFaces) {
  FaceImage scratch(1, 1);
  const std::pair<TAlignment, unsigned> formats[] = {
      {taLeftJustify, 0x10}, {taRightJustify, 0x12}, {taCenter, 0x11}};
  for (auto [alignment, format] : formats) {
    TQvFaceInputs in = PlainFace(TQvButtonStyle::bsEncarta);
    in.Alignment = alignment;
    EXPECT_EQ(LayOutFace(scratch.Canvas(), in, DeriveFaceState(in)).TextFormat, format);
    in.Style = TQvButtonStyle::bsShape;
    EXPECT_EQ(LayOutFace(scratch.Canvas(), in, DeriveFaceState(in)).TextFormat, 0x11u);
  }
}

// NumGlyphs 0 reserves no width, but the stacked layouts still count the strip's height.
TEST(PainterLayoutTest, NoCellsReserveNoWidthButStillTheStripHeight) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  FaceImage scratch(1, 1);
  TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal, 100, 50);
  in.Glyph = &strip;
  in.NumGlyphs = 0;
  in.Caption = "x";
  TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
  EXPECT_EQ(l.CellWidth, 0);
  EXPECT_EQ(l.TextLimit, 92);
  EXPECT_EQ(l.CaptionRect.Left, 4);
  in.Layout = blGlyphTop;
  l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
  // The 20 is the strip's 16 rows plus the 4 spare ones. A caption 13 high would start at (50 - 13
  // - 20) / 2 + 16 = 24, against 18 if the strip did not count.
  EXPECT_EQ(l.CaptionRect.Top, (50 - l.CaptionHeight - 20) / 2 + 16);
}

// The caption the painter's loop would leave: drop the last character while too wide.
std::string FitByRemoving(TCanvas* canvas, std::string caption, int limit) {
  while (limit < canvas->TextWidth(caption)) caption.resize(text::DropLastChar(caption));
  // A caption that fits comes back unchanged. The limit must not be negative: even an empty
  // caption is wider than that, and the loop would not end.
  return caption;
}

// Compares the layout's fitted caption with the plain one-character-at-a-time model above, over
// captions with characters of one to three bytes.
TEST(PainterLayoutTest, FittingKeepsTheLongestPrefixOfWholeCharacters) {
  TBitmap strip;
  FillStrip(strip, 2, 16);
  const std::string captions[] = {"Standard features", "Grüße, €uro ✓ naïve", "&Save",
                                  "日本語のボタン", "x"};
  FaceImage scratch(1, 1);
  for (const auto& caption : captions) {
    // Without a glyph, widths 3 and 8 leave no room and 9 leaves a single pixel. Beside a glyph 28
    // pixels are taken, so 20 leaves none either and 31 leaves 3.
    for (int width : {3, 8, 9, 20, 31, 45, 60, 100, 300}) {
      for (bool glyph : {false, true}) {
        SCOPED_TRACE(caption + " in " + std::to_string(width) + (glyph ? " beside a glyph" : ""));
        TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal, width, 23);
        in.Caption = caption;
        in.Glyph = &strip;
        in.NumGlyphs = glyph ? 2 : 0;
        const TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
        // The limit is taken from the layout itself, so this checks the fitting alone; the
        // placement test checks the limit.
        EXPECT_EQ(l.Caption, FitByRemoving(scratch.Canvas(), caption, l.TextLimit));
        EXPECT_EQ(text::EncodeUtf8(text::DecodeUtf8(l.Caption)), l.Caption);  // whole characters
        // The result must be the start of the original text, with nothing such as an ellipsis
        // added. An empty result passes too.
        EXPECT_EQ(caption.compare(0, l.Caption.size(), l.Caption), 0);
        if (l.TextLimit == 0) {
          EXPECT_EQ(l.Caption, "");
        }
      }
    }
  }
}

// The two margins use up 8 pixels, so none of these widths leaves room for text.
TEST(PainterLayoutTest, NarrowFacesShowNoCaption) {
  FaceImage scratch(1, 1);
  TBitmap strip;
  FillStrip(strip, 1, 16);
  for (int width : {0, 5, 8}) {
    TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal, width, 23);
    in.Caption = "Wide";
    EXPECT_EQ(LayOutFace(scratch.Canvas(), in, DeriveFaceState(in)).Caption, "") << width;
  }
  TQvFaceInputs beside = PlainFace(TQvButtonStyle::bsNormal, 28, 23);  // 28 - 8 - 20 = 0
  beside.Caption = "Wide";
  beside.Glyph = &strip;
  beside.NumGlyphs = 1;
  EXPECT_EQ(LayOutFace(scratch.Canvas(), beside, DeriveFaceState(beside)).Caption, "");
}

TEST(PainterLayoutTest, WrappedCaptionsAreNeverShortened) {
  FaceImage scratch(1, 1);
  // The text limit is 40 - 8 = 32 pixels, which breaks the caption into at least three lines, more
  // than a height of 10 can hold.
  TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal, 40, 10);
  in.WordWrap = true;
  in.Caption = "one two three four";
  const TQvFaceLayout l = LayOutFace(scratch.Canvas(), in, DeriveFaceState(in));
  const int line = scratch.Canvas()->TextHeight("x");
  EXPECT_EQ(l.Caption, in.Caption);
  EXPECT_GE(l.CaptionHeight, 3 * line);
  EXPECT_LE(l.CaptionWidth, l.TextLimit);
  // Centring is not clamped to the face, so a tall block sticks out above and below. With a height
  // of 39 the top is (10 - 39) / 2 = -14, as integer division rounds toward zero.
  EXPECT_EQ(l.CaptionRect.Top, (10 - l.CaptionHeight) / 2);
  EXPECT_LT(l.CaptionRect.Top, 0);
}

}  // namespace
