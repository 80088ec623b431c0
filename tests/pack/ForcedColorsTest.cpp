// The face painter under forced colours: the face's own colours give way to the system colours
// of its parts, states show in the selection colour, glyphs keep theirs, and text that stands
// on something the painter does not fill gets a backplate.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PainterFixture.h"

namespace {

using namespace painter_test;
using enum TQvButtonStyle;

struct ForcedColorsTest : ::testing::Test {
  void SetUp() override { SetCurrentPalette(TPaletteKind::HighContrast); }
  void TearDown() override { SetCurrentPalette(TPaletteKind::Classic); }

  static TColor Of(TColor system) { return ColorToRGB(system); }
  static std::set<std::uint32_t> ColoursIn(const FaceImage& f, const TRect& r) {
    std::set<std::uint32_t> seen;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) seen.insert(std::uint32_t(f.At(x, y)));
    return seen;
  }
};

// Every face in every state, in colours of its own (a preset's, a stored value's): what it
// draws is the palette's, its caption at 7:1 at least on its face.
TEST_F(ForcedColorsTest, OwnColoursGiveWayToThePalettesInEveryStyleAndState) {
  struct State {
    const char* Name;
    bool Down, Hot, Enabled;
  };
  const State states[] = {
      {"up", false, false, true},
      {"hot", false, true, true},
      {"down", true, false, true},
      {"disabled", false, false, false},
  };
  TFont font;
  font.SetColor(RGB(200, 0, 0));
  const TSystemColors& palette = PaletteColors(TPaletteKind::HighContrast);
  for (TQvButtonStyle style : {bsNormal, bsEncarta, bsModern, bsOld})
    for (const State& s : states) {
      TQvFaceInputs in = PlainFace(style, 60, 24);
      in.ColorWhenDown = RGB(10, 200, 10);
      in.HotTrackColor = RGB(240, 240, 0);
      in.FadeStep = s.Hot ? 8 : 0;
      in.Down = s.Down;
      in.Hot = s.Hot;
      in.Enabled = s.Enabled;
      in.Font = &font;
      in.Caption = "Ok";
      FaceImage f(60, 24);
      f.Paint(in);
      const std::string what =
          std::string(EnumNames<TQvButtonStyle>::kNames[static_cast<int>(style)]) + " " + s.Name;
      // The modern face's rounded corners keep what lay under the face.
      for (std::uint32_t c : ColoursIn(f, {0, 0, 60, 24}))
        EXPECT_TRUE(std::find(palette.begin(), palette.end(), MakeColor(c)) != palette.end() ||
                    MakeColor(c) == kBackground)
            << what << ": " << Hex(MakeColor(c));
      const TColor face = f.At(8, 12);
      const TColor ink =
          s.Enabled ? (s.Down ? Of(clHighlightText) : Of(clBtnText)) : Of(clGrayText);
      EXPECT_EQ(face, s.Down ? Of(clHighlight) : Of(clBtnFace)) << what;
      EXPECT_GT(f.Count({4, 4, 56, 20}, ink), 5) << what << ": no caption in " << Hex(ink);
      EXPECT_GE(ContrastRatio(ink, face), 7.0) << what;
    }
}

TEST_F(ForcedColorsTest, AHotFaceShowsItsFrameInTheSelectionColour) {
  TQvFaceInputs in = PlainFace(bsNormal);
  in.Flat = true;
  in.Hot = true;
  FaceImage f(40, 20);
  f.Paint(in);
  EXPECT_EQ(f.At(0, 0), Of(clHighlight));
  EXPECT_EQ(f.At(39, 19), Of(clHighlight));
  EXPECT_EQ(f.At(20, 10), Of(clBtnFace));  // no hot-track blend
}

TEST_F(ForcedColorsTest, GlyphsKeepTheirColours) {
  TBitmap strip;
  FillStrip(strip, 1, 12);
  TQvFaceInputs in = PlainFace(bsNormal, 40, 20);
  in.Glyph = &strip;
  in.NumGlyphs = 1;
  FaceImage f(40, 20);
  f.Paint(in);
  EXPECT_GT(f.Count({0, 0, 40, 20}, kCellColors[0]), 100);
}

// A shaped face is its glyph: the caption over it stands on a backplate of the face colour,
// whatever colour the glyph has there; so does a transparent face's over its background.
TEST_F(ForcedColorsTest, TextOverAGlyphOrThroughATransparentFaceStandsOnABackplate) {
  TBitmap strip;
  strip.SetSize(60, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 60; ++x) strip.ScanLine(y)[x] = PixelFromRGB(RGB(240, 240, 240));
  strip.ScanLine(23)[0] = PixelFromRGB(clFuchsia);
  TFont font;
  for (bool shaped : {true, false}) {
    TQvFaceInputs in = PlainFace(shaped ? bsShape : bsNormal, 60, 24);
    in.Transparent = !shaped;
    in.Glyph = shaped ? &strip : nullptr;
    in.NumGlyphs = 1;
    in.Font = &font;
    in.Caption = "Shape";
    FaceImage f(60, 24, RGB(240, 240, 240));
    f.Paint(in);
    // Around the text, the face colour; in it, the text colour; and no light pixel touches ink.
    const TRect middle{10, 6, 50, 18};
    EXPECT_GT(f.Count(middle, Of(clBtnText)), 10) << shaped;
    EXPECT_GT(f.Count(middle, Of(clBtnFace)), 10) << shaped;
    for (int y = 1; y < 23; ++y)
      for (int x = 1; x < 59; ++x)
        if (f.At(x, y) == Of(clBtnText)) {
          for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_NE(f.At(x + dx, y + dy), RGB(240, 240, 240)) << shaped << " " << x << "," << y;
        }
  }
}

// The drop-down marker belongs to the face: it takes the caption's colour, visible on the
// face colour, where its own black would vanish.
TEST_F(ForcedColorsTest, TheDropDownMarkerTakesTheCaptionColour) {
  TQvFaceInputs in = PlainFace(bsNormal, 60, 24);
  in.HasPopup = true;
  FaceImage f(60, 24);
  f.Paint(in);
  const TRect marker{60 - 11, 24 / 2 - 1, 60 - 1, 24 - 1};  // inside the frame
  EXPECT_GT(f.Count(marker, Of(clBtnText)), 3);
}

}  // namespace
