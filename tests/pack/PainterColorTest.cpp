// The face colour: the hot-track blend, the pressed colour, and the gradients of bsModern.
#include <limits>

#include "PainterFixture.h"

namespace {
using namespace painter_test;

struct FadeCase {
  TColor Color, HotTrack;
  int Step;
  TColor Expected;
};

TEST(PainterColorTest, FadeColorBlendsEachChannelAndTruncates) {
  const FadeCase cases[] = {
      {RGB(192, 0, 10), RGB(255, 0, 10), 4, RGB(223, 0, 10)},  // 223.5 truncates
      {RGB(192, 10, 20), RGB(255, 90, 30), 0, RGB(192, 10, 20)},
      {RGB(192, 10, 20), RGB(255, 90, 30), 8, RGB(255, 90, 30)},
      {RGB(0, 255, 100), RGB(255, 0, 101), 1, RGB(31, 223, 100)},  // 31.875, 223.125, 100.125
      {RGB(0, 255, 0), RGB(255, 0, 0), 7, RGB(223, 31, 0)},
      {clBtnFace, clWhite, 8, clWhite},
      {clBtnFace, clWhite, 0, RGB(212, 208, 200)},  // system colours are resolved first
      {clBtnFace, RGB(0, 0, 0), 4, RGB(106, 104, 100)},
      // Past the last step a channel leaves the byte's range and wraps (286 -> 30), defined
      // even for the largest step.
      {RGB(0, 0, 0), RGB(255, 0, 0), 9, RGB(30, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.Step) + " from " + Hex(c.Color));
    EXPECT_EQ(FadeColor(c.Color, c.HotTrack, c.Step), c.Expected);
  }
  FadeColor(clBlack, clWhite, std::numeric_limits<int>::max());
  FadeColor(clWhite, clBlack, std::numeric_limits<int>::min());
}

struct FaceColorCase {
  const char* Name;
  bool Enabled, Down;
  int FadeStep;
  TColor HotTrack, WhenDown;
  TColor Expected;  // the derived face colour
  TColor Pixel;     // what the face's interior shows
};

TEST(PainterColorTest, FaceColorFollowsBlendThenPressedColour) {
  constexpr TColor hot = RGB(200, 100, 0);
  constexpr TColor down = RGB(0, 50, 250);
  const TColor half = FadeColor(kFace, hot, 4);
  const FaceColorCase cases[] = {
      {"plain", true, false, 0, clNone, clNone, kFace, kFace},
      {"not hot gives the colour exactly", true, false, 0, hot, clNone, kFace, kFace},
      {"fully hot", true, false, 8, hot, clNone, hot, hot},
      {"half hot", true, false, 4, hot, clNone, half, half},
      {"disabled never blends", false, false, 8, hot, clNone, kFace, kFace},
      {"pressed colour wins over the blend", true, true, 8, hot, down, down, down},
      {"down without pressed colour blends", true, true, 8, hot, clNone, hot, hot},
      {"disabled and down: neither", false, true, 8, hot, down, kFace, kFace},
      {"pressed system colour stays unresolved", true, true, 0, clNone, clInfoBk, clInfoBk,
       RGB(255, 255, 225)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TQvFaceInputs in = PlainFace(TQvButtonStyle::bsNormal);
    in.Enabled = c.Enabled;
    in.Down = c.Down;
    in.FadeStep = c.FadeStep;
    in.HotTrackColor = c.HotTrack;
    in.ColorWhenDown = c.WhenDown;
    EXPECT_EQ(DeriveFaceState(in).FaceColor, c.Expected);
    FaceImage face(in.Width, in.Height);
    face.Paint(in);
    EXPECT_EQ(face.At(in.Width / 2, in.Height / 2), c.Pixel);
  }
}

// Hot itself plays no part in the colour: only the fade step does.
TEST(PainterColorTest, HotFlagAloneDoesNotBlend) {
  TQvFaceInputs in = PlainFace(TQvButtonStyle::bsOld);
  in.Hot = true;
  in.HotTrackColor = RGB(200, 100, 0);
  EXPECT_EQ(DeriveFaceState(in).FaceColor, kFace);
}

TEST(PainterColorTest, ContentSinksWhenPressedExceptEncarta) {
  for (auto style : {TQvButtonStyle::bsNormal, TQvButtonStyle::bsEncarta, TQvButtonStyle::bsModern,
                     TQvButtonStyle::bsOld, TQvButtonStyle::bsShape}) {
    SCOPED_TRACE(std::string(EnumToName(style)));
    TQvFaceInputs in = PlainFace(style);
    in.Down = true;
    EXPECT_TRUE(DeriveFaceState(in).Pressed);
    EXPECT_EQ(DeriveFaceState(in).ContentOffset, style == TQvButtonStyle::bsEncarta ? 0 : 1);
    in.Enabled = false;
    EXPECT_FALSE(DeriveFaceState(in).Pressed);
    EXPECT_EQ(DeriveFaceState(in).ContentOffset, 0);
  }
}

// Red runs 0 to 31 so that every band adds exactly one: band k is red k.
constexpr TColor kRampFrom = RGB(0, 77, 200);
constexpr TColor kRampTo = RGB(31, 77, 200);
int RedAt(FaceImage& face, int x, int y) { return GetRValue(face.At(x, y)); }

TEST(PainterColorTest, GradientBandsFollowTheSpan) {
  // 62 rows: bands 3 rows high starting every 2 rows, so row r shows band r div 2.
  FaceImage tall(4, 70);
  DrawGradient(tall.Canvas(), kRampFrom, kRampTo, 1, 4, 3, 66);
  for (int r = 0; r < 62; ++r) EXPECT_EQ(RedAt(tall, 1, 4 + r), r / 2) << "row " << r;
  EXPECT_EQ(tall.At(1, 66), kBackground);  // nothing reaches Bottom
  EXPECT_EQ(tall.At(1, 3), kBackground);
  EXPECT_EQ(tall.At(0, 10), kBackground);  // nor left of Left or at Right
  EXPECT_EQ(tall.At(3, 10), kBackground);
  EXPECT_EQ(GetGValue(tall.At(2, 30)), 77);

  // 3 rows: bands 1 row high overlap; the last band to start on a row wins (10, 20, 30).
  FaceImage shortSpan(4, 8);
  DrawGradient(shortSpan.Canvas(), kRampFrom, kRampTo, 0, 2, 4, 5);
  EXPECT_EQ(RedAt(shortSpan, 0, 2), 10);
  EXPECT_EQ(RedAt(shortSpan, 0, 3), 20);
  EXPECT_EQ(RedAt(shortSpan, 0, 4), 30);
  EXPECT_EQ(shortSpan.At(0, 5), kBackground);

  // A falling ramp and an empty span.
  FaceImage falling(2, 31);
  DrawGradient(falling.Canvas(), kRampTo, kRampFrom, 0, 0, 2, 31);
  EXPECT_EQ(RedAt(falling, 0, 0), 31);
  EXPECT_EQ(RedAt(falling, 0, 30), 1);
  FaceImage empty(2, 4);
  DrawGradient(empty.Canvas(), kRampFrom, kRampTo, 0, 3, 2, 1);
  EXPECT_EQ(empty.Count({0, 0, 2, 4}, kBackground), 8);
}

TEST(PainterColorTest, GradientRestoresThePenStyle) {
  FaceImage face(4, 4);
  face.Canvas()->Pen()->SetStyle(TPenStyle::psDot);
  DrawGradient(face.Canvas(), clBlack, clWhite, 0, 0, 4, 4);
  EXPECT_EQ(face.Canvas()->Pen()->Style(), TPenStyle::psDot);
}

// A 23-pixel face splits at row 5 (row 6 while pressed). With the light colour red 31 and the
// face red 0 the first gradient falls and the second rises, one unit per band.
TEST(PainterColorTest, ModernSplitRowsOfA23PixelFace) {
  struct Case {
    bool Down;
    std::array<int, 5> Rows2To6;
  };
  const Case cases[] = {
      {false, {21, 11, 1, 1, 3}},  // rows 2-4: bands 10, 20, 30 of 3 rows; row 5 starts anew
      {true, {24, 16, 8, 1, 1}},   // rows 2-5: bands 7, 15, 23, 30 of 4 rows; row 6 starts anew
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Down ? "pressed" : "raised");
    TQvFaceInputs in = PlainFace(TQvButtonStyle::bsModern, 30, 23);
    in.LightColor = RGB(31, 0, 0);
    in.Color = RGB(0, 0, 0);
    in.Down = c.Down;
    FaceImage face(in.Width, in.Height);
    face.Paint(in);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RedAt(face, 15, 2 + i), c.Rows2To6[i]) << "row " << 2 + i;
    EXPECT_EQ(RedAt(face, 15, 20), 29);  // band 29: band 30 starts on row 21, under the ring
  }
}

}  // namespace
