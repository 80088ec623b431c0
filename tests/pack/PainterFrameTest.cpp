// Backgrounds and frames of every style and state, pixel by pixel, on small faces.
#include <vector>

#include "PainterFixture.h"

namespace {
using namespace painter_test;
using enum TQvButtonStyle;

// One expected pixel, with X and Y counted from the face's top-left corner, so the last column of
// a 10-pixel face is X 9.
struct PixelIs {
  int X, Y;
  TColor Color;
};

// Only these fields are set on top of PlainFace; the rest of the inputs keep their defaults.
// Pixels is a sample, not the whole face: a pixel missing from the list is not checked.
struct FrameCase {
  const char* Name;
  TQvButtonStyle Style;
  bool Down;
  bool Transparent;
  int Width, Height;
  std::vector<PixelIs> Pixels;
};

// F, L and S are handed to the painter through PlainFace. D is not: it has to equal the scheme's
// dark shadow, which the inputs do not carry. B is the pre-fill of FaceImage, so expecting B means
// that the painter must leave that pixel alone.
constexpr TColor F = kFace, L = kLight, S = kShadow, D = kDkShadow, B = kBackground;

// Neighbouring entries near a corner pin down which line owns it. In the raised normal face (8, 0)
// is light but (9, 0) is shadow, so the top line stops one pixel short of the right edge; (0, 7)
// is light and (1, 7) shadow, so the bottom line starts at column 1. Pressing swaps the two
// colours and keeps that geometry. Redrawing the lines in another order can change these corners
// while the rest of the frame still looks right.
const FrameCase kFrames[] = {
    // One pixel: light left and top, shadow right and bottom; (0, H-1) keeps the left edge.
    {"normal raised",
     bsNormal,
     false,
     false,
     10,
     8,
     {{0, 0, L},
      {0, 4, L},
      {0, 7, L},
      {8, 0, L},
      {9, 0, S},
      {9, 4, S},
      {9, 7, S},
      {1, 7, S},
      {1, 1, F},
      {8, 6, F},
      {5, 4, F}}},
    {"normal pressed",
     bsNormal,
     true,
     false,
     10,
     8,
     {{0, 0, S}, {0, 7, S}, {8, 0, S}, {9, 0, L}, {9, 7, L}, {1, 7, L}, {1, 1, F}, {8, 6, F}}},
    {"encarta raised",
     bsEncarta,
     false,
     false,
     10,
     8,
     {{0, 0, L}, {0, 7, L}, {9, 0, S}, {1, 7, S}, {5, 4, F}}},
    {"encarta pressed",
     bsEncarta,
     true,
     false,
     10,
     8,
     {{0, 0, S}, {0, 7, S}, {9, 0, L}, {1, 7, L}, {5, 4, F}}},
    {"normal transparent keeps the canvas inside",
     bsNormal,
     false,
     true,
     10,
     8,
     {{0, 0, L}, {9, 7, S}, {1, 1, B}, {5, 4, B}}},
    // Two pixels: inner shadow lower right, outer light/dark, bottom line through (0, H-1).
    {"old raised",
     bsOld,
     false,
     false,
     10,
     8,
     {{8, 1, S},
      {8, 5, S},
      {8, 6, S},
      {4, 6, S},
      {1, 6, S},
      {0, 0, L},
      {0, 6, L},
      {8, 0, L},
      {9, 0, D},
      {9, 6, D},
      {9, 7, D},
      {5, 7, D},
      {0, 7, D},
      {1, 1, F},
      {7, 5, F}}},
    {"old pressed",
     bsOld,
     true,
     false,
     10,
     8,
     {{1, 5, S},
      {1, 2, S},
      {1, 1, S},
      {4, 1, S},
      {7, 1, S},
      {8, 1, F},
      {1, 6, F},
      {0, 0, D},
      {0, 5, D},
      {8, 0, D},
      {9, 0, L},
      {9, 6, L},
      {9, 7, L},
      {0, 7, L},
      {2, 2, F},
      {8, 6, F}}},
    // A face-coloured ring (shadow while pressed) inside a rounded shadow outline whose
    // corners keep what the canvas held.
    {"modern raised",
     bsModern,
     false,
     false,
     20,
     12,
     {{10, 1, F},
      {1, 6, F},
      {18, 6, F},
      {10, 10, F},
      {10, 0, S},
      {0, 6, S},
      {19, 6, S},
      {10, 11, S},
      {0, 0, B},
      {19, 0, B},
      {0, 11, B},
      {19, 11, B}}},
    {"modern pressed",
     bsModern,
     true,
     false,
     20,
     12,
     {{10, 1, S},
      {1, 6, S},
      {18, 6, S},
      {10, 10, S},
      {10, 0, S},
      {0, 6, S},
      {0, 0, B},
      {19, 11, B}}},
    {"modern transparent: no gradient, still ring and outline",
     bsModern,
     false,
     true,
     20,
     12,
     {{10, 5, B}, {2, 2, B}, {10, 1, F}, {10, 10, F}, {10, 0, S}, {0, 6, S}, {0, 0, B}}},
    {"modern gradient stays inside the ring",
     bsModern,
     false,
     false,
     20,
     12,
     {{1, 5, F}, {18, 5, F}, {0, 0, B}}},
};

TEST(PainterFrameTest, FramePixelsOfEveryStyleAndState) {
  for (const auto& c : kFrames) {
    SCOPED_TRACE(c.Name);
    TQvFaceInputs in = PlainFace(c.Style, c.Width, c.Height);
    in.Down = c.Down;
    in.Transparent = c.Transparent;
    FaceImage face(c.Width, c.Height);
    face.Paint(in);
    // Comparing the hex text instead of the raw numbers makes a failure print readable colours.
    for (const auto& p : c.Pixels)
      EXPECT_EQ(Hex(face.At(p.X, p.Y)), Hex(p.Color)) << "at " << p.X << "," << p.Y;
  }
}

// Pressed and hot are set as well, since these make other styles change their frame. With no
// caption, glyph or marker, all 108 pixels must be the one fill colour.
TEST(PainterFrameTest, ShapeFillsTheWholeFaceWithFuchsiaWhateverTransparentSays) {
  for (bool transparent : {false, true}) {
    TQvFaceInputs in = PlainFace(bsShape, 12, 9);
    in.Transparent = transparent;
    in.Down = true;
    in.Hot = true;
    FaceImage face(12, 9);
    face.Paint(in);
    EXPECT_EQ(face.Count({0, 0, 12, 9}, clFuchsia), 12 * 9) << "transparent " << transparent;
  }
}

// Whether bsNormal, bsEncarta and bsOld draw their frame; bsModern always does, bsShape never.
TEST(PainterFrameTest, FlatFacesShowTheirFrameOnlyWhenEnabledAndHotOrPressed) {
  // Drawn follows !Flat || (Enabled && (Hot || Down)). It holds for bsNormal, bsEncarta and bsOld
  // only; the loop overrides it for the other two styles.
  struct Case {
    bool Flat, Enabled, Hot, Down, Drawn;
  };
  const Case cases[] = {
      {false, true, false, false, true}, {false, false, false, false, true},
      {false, false, true, true, true},  {true, false, true, false, false},
      {true, false, false, true, false}, {true, true, false, false, false},
      {true, true, true, false, true},   {true, true, false, true, true},
      {true, true, true, true, true},
  };
  for (auto style : {bsNormal, bsEncarta, bsOld, bsModern, bsShape}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(EnumToName(style)) + " flat " + std::to_string(c.Flat) +
                   " enabled " + std::to_string(c.Enabled) + " hot " + std::to_string(c.Hot) +
                   " down " + std::to_string(c.Down));
      TQvFaceInputs in = PlainFace(style, 20, 12);
      in.Flat = c.Flat;
      in.Enabled = c.Enabled;
      in.Hot = c.Hot;
      in.Down = c.Down;
      FaceImage face(20, 12);
      face.Paint(in);
      // The middle of the top edge tells the two outcomes apart: a frame line there is light,
      // shadow or dark shadow, none of which equals kFace, while a face without its frame shows
      // the plain fill. Which colour the line has depends on Down and is left to kFrames.
      const TColor top = face.At(10, 0);
      const bool drawn = style == bsModern || (style != bsShape && c.Drawn);
      if (style == bsShape)
        EXPECT_EQ(top, clFuchsia);
      else if (drawn)
        EXPECT_NE(top, kFace);
      else
        EXPECT_EQ(top, kFace);
    }
  }
}

// PaintButtonCoversFace says exactly when the ground under a face cannot show: painted over two
// grounds, a covered face comes out identical and any other differs. Every style and state is
// tried, with a caption, a glyph and the marker, on faces down to a single pixel.
TEST(PainterFrameTest, ACoveredFaceHidesItsGroundEntirely) {
  TBitmap strip;
  FillStrip(strip, 4, 8);
  TFont font;
  // Each of the six low bits of the counter switches one input, giving 5 x 64 x 3 = 960 faces,
  // each painted twice. A new flag needs another bit and a doubled upper bound.
  for (auto style : {bsNormal, bsEncarta, bsOld, bsModern, bsShape})
    for (int bits = 0; bits < 64; ++bits)
      for (TSize size : {TSize{40, 20}, TSize{5, 4}, TSize{1, 1}}) {
        TQvFaceInputs in = PlainFace(style, size.cx, size.cy);
        in.Transparent = bits & 1;
        in.Down = bits & 2;
        in.Hot = bits & 4;
        // This bit is inverted, so case 0 is an ordinary enabled face. Case 10 (2 + 8), for
        // example, is pressed and disabled.
        in.Enabled = !(bits & 8);
        in.Flat = bits & 16;
        in.HasPopup = bits & 32;
        in.Glyph = &strip;
        in.NumGlyphs = 4;
        in.Font = &font;
        in.Caption = "Cover";
        SCOPED_TRACE(std::string(EnumToName(style)) + " case " + std::to_string(bits) + " at " +
                     std::to_string(size.cx) + "x" + std::to_string(size.cy));
        // The grounds differ in colour, so a pixel the painter leaves alone differs between the
        // two images, and an overwritten one is equal.
        FaceImage onGreen(size.cx, size.cy, kBackground), onWhite(size.cx, size.cy, clWhite);
        onGreen.Paint(in);
        onWhite.Paint(in);
        int same = 0;
        for (int y = 0; y < size.cy; ++y)
          for (int x = 0; x < size.cx; ++x) same += onGreen.At(x, y) == onWhite.At(x, y);
        // A claim of full cover is checked at every size. The opposite claim is checked only on
        // the 40-pixel face: on a tiny one the frame alone can hide the ground, as on a
        // transparent 1 x 1 face whose single pixel is frame, and the images would then match
        // although the function rightly answers false.
        if (PaintButtonCoversFace(in)) {
          EXPECT_EQ(same, size.cx * size.cy);
        } else if (size.cx == 40) {
          EXPECT_LT(same, size.cx * size.cy);
        }
      }
}

// A face drawn through a narrowed clip changes nothing outside it.
TEST(PainterFrameTest, PaintingRespectsTheCanvasClip) {
  TQvFaceInputs in = PlainFace(bsModern, 20, 12);
  in.Caption = "Clip";
  FaceImage face(20, 12);
  // Columns 5 to 19 stay open. bsModern is used because it combines a gradient, a ring and a
  // rounded outline, each of which has to honour the clip.
  face.Canvas()->IntersectClipRect({5, 0, 20, 12});
  face.Paint(in);
  EXPECT_EQ(face.Count({0, 0, 5, 12}, kBackground), 5 * 12);
  // Without this check the test would also pass if the clip had suppressed the painting
  // altogether.
  EXPECT_NE(face.At(10, 0), kBackground);
}

}  // namespace
