// What a TQvButton puts on the screen: the focus rectangle, the focused old-style outline, the
// keyed copies of modern and shape faces, and the hot look and font that follow the focus.
// Expected pixels come from the face rules (a frame colour on this row, the erased Color
// there), read from the headless frame.
#include <gtest/gtest.h>

#include "QvButtonFixture.h"

namespace qvbutton {
namespace {

using enum TQvButtonStyle;

constexpr TRect kButton{10, 10, 110, 33};  // 100 x 23

class QvButtonPaintTest : public QvButtonTest {
 protected:
  TQvButton* b = nullptr;
  TEditLike* edit = nullptr;

  void SetUp() override {
    QvButtonTest::SetUp();
    form->SetColor(clTeal);  // never the colour of a button pixel
    edit = Make<TEditLike>(form, "Edit", Bounds(150, 10, 80, 20));
    b = Make(form, "B", kButton);
    b->SetCaption("");
    d.RunUntilIdle();
  }
  // A pixel of the button, in the button's own coordinates.
  TColor At(int x, int y) { return d.ColorAt(kButton.Left + x, kButton.Top + y); }
  void Focus(TWinControl* c) {
    c->SetFocus();
    d.RunUntilIdle();
  }
  // How many pixels of the button show exactly that colour.
  int Count(TColor c) {
    int n = 0;
    for (int y = 0; y < kButton.Height(); ++y)
      for (int x = 0; x < kButton.Width(); ++x) n += At(x, y) == Rgb(c);
    return n;
  }
};

TEST_F(QvButtonPaintTest, TheFocusRectangleIsDottedFromFourToWidthLessFour) {
  struct Dot {
    int x, y;
    bool inverted;
  };
  // The frame (4, 4) - (96, 19) inverts every other pixel, starting at its top-left corner.
  const Dot dots[] = {{4, 4, true},   {5, 4, false},   {6, 4, true},   {94, 4, true},
                      {95, 5, true},  {95, 6, false},  {4, 18, true},  {5, 18, false},
                      {4, 6, true},   {3, 4, false},   {4, 3, false},  {96, 4, false},
                      {4, 19, false}, {50, 11, false}, {94, 18, true}, {95, 17, true}};
  auto expectDots = [&](bool focused) {
    for (const Dot& p : dots) {
      const TColor face = Rgb(clBtnFace);
      EXPECT_EQ(At(p.x, p.y), focused && p.inverted ? Inverted(face) : face)
          << p.x << "," << p.y << (focused ? " focused" : " not focused");
    }
  };
  expectDots(false);
  Focus(b);
  expectDots(true);
  Focus(edit);
  expectDots(false);
}

TEST_F(QvButtonPaintTest, NoFocusRectangleWhenDisabledOrShaped) {
  for (bool shape : {false, true}) {
    SCOPED_TRACE(shape ? "bsShape" : "disabled");
    b->SetEnabled(shape);
    if (shape) b->SetStyle(bsShape);
    Focus(b);
    ASSERT_TRUE(b->Focused());
    EXPECT_EQ(Count(Inverted(clBtnFace)), 0);
    EXPECT_EQ(At(4, 4), Rgb(clBtnFace));
    Focus(edit);
  }
}

TEST_F(QvButtonPaintTest, AFocusedOldStyleFaceSitsInsideABlackOutline) {
  b->SetStyle(bsOld);
  d.RunUntilIdle();
  // Without the focus the two-pixel frame lies on the outer edge.
  EXPECT_EQ(At(0, 11), Rgb(clWhite));
  EXPECT_EQ(At(99, 11), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(98, 11), Rgb(clGray));
  EXPECT_EQ(At(50, 22), Rgb(cl3DDkShadow));
  EXPECT_EQ(Count(clBlack), 0);

  Focus(b);
  for (auto [x, y] :
       {std::pair{0, 0}, {50, 0}, {99, 0}, {0, 11}, {99, 11}, {0, 22}, {50, 22}, {99, 22}})
    EXPECT_EQ(At(x, y), Rgb(clBlack)) << x << "," << y;
  // The face, 98 x 21, starts at (1, 1).
  EXPECT_EQ(At(1, 11), Rgb(clWhite));
  EXPECT_EQ(At(50, 1), Rgb(clWhite));
  EXPECT_EQ(At(98, 11), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(97, 11), Rgb(clGray));
  EXPECT_EQ(At(50, 21), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(50, 20), Rgb(clGray));
  EXPECT_EQ(At(2, 11), Rgb(clBtnFace));

  // Pressed, its light lines (here the outer right and bottom) are drawn in the shadow colour.
  d.Press(kButton.Left + 50, kButton.Top + 11);
  d.RunUntilIdle();
  ASSERT_TRUE(b->Pushed());
  EXPECT_EQ(At(1, 11), Rgb(cl3DDkShadow));
  EXPECT_EQ(At(2, 11), Rgb(clGray));
  EXPECT_EQ(At(98, 11), Rgb(clGray));
  EXPECT_EQ(At(50, 21), Rgb(clGray));
  EXPECT_EQ(Count(clWhite), 0);
  d.Release(kButton.Left + 50, kButton.Top + 11);
  d.RunUntilIdle();
}

// The focused old-style face on the screen is, pixel for pixel, the one composed step by step:
// the smaller face painted at (0, 0) on a white bitmap, that bitmap drawn onto itself at (1, 1),
// the black outline, then the focus rectangle. A long caption and a glyph on the right reach
// the face's edges, where the move and the outline meet.
TEST_F(QvButtonPaintTest, AFocusedOldStyleFaceIsTheSmallerFaceMovedIntoItsOutline) {
  b->SetKind(TQvButtonKind::bkOK);
  b->SetCaption("A caption wider than the whole face");
  b->SetLayout(TQvButtonLayout::blGlyphRight);
  b->SetPopupMenu(new TRecordingMenu(form));
  b->SetStyle(bsOld);
  Focus(b);
  auto expectComposedFace = [&](const char* when) {
    TFont font;
    font.Assign(b->Font());
    TBitmap expected(kButton.Width(), kButton.Height());
    TCanvas* c = expected.Canvas();
    PaintButton(c, b->FaceInputs(&font));
    c->Draw(1, 1, &expected);
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    c->Pen()->SetColor(clBlack);
    c->Rectangle(0, 0, kButton.Width(), kButton.Height());
    c->DrawFocusRect(Rect(4, 4, kButton.Width() - 4, kButton.Height() - 4));
    int differing = 0;
    for (int y = 0; y < kButton.Height(); ++y)
      for (int x = 0; x < kButton.Width(); ++x) differing += At(x, y) != c->Pixel(x, y);
    EXPECT_EQ(differing, 0) << when;
  };
  expectComposedFace("raised");
  d.Press(kButton.Left + 50, kButton.Top + 11);
  d.RunUntilIdle();
  ASSERT_TRUE(b->Pushed());
  expectComposedFace("pressed");
  d.Release(kButton.Left + 50, kButton.Top + 11);
  d.RunUntilIdle();
}

TEST_F(QvButtonPaintTest, ModernCornersShowTheErasedColour) {
  b->SetColor(clSilver);
  b->SetStyle(bsModern);
  d.RunUntilIdle();
  // RoundRect with a 6 x 6 ellipse leaves three pixels at each corner untouched.
  const std::pair<int, int> corners[] = {{0, 0},  {1, 0},  {0, 1},  {99, 0},  {98, 0},  {99, 1},
                                         {0, 22}, {1, 22}, {0, 21}, {99, 22}, {98, 22}, {99, 21}};
  auto expectCorners = [&](const char* when) {
    for (auto [x, y] : corners) EXPECT_EQ(At(x, y), Rgb(clSilver)) << x << "," << y << " " << when;
    EXPECT_EQ(At(2, 0), Rgb(clGray)) << when;  // the rounded outline in the shadow colour
  };
  expectCorners("after a paint message");
  // A direct repaint leaves the corners as the window held them.
  d.Move(kButton.Left + 50, kButton.Top + 11);
  d.RunUntilIdle();
  ASSERT_TRUE(b->MouseInside());
  expectCorners("after a direct repaint");
}

TEST_F(QvButtonPaintTest, AShapeShowsOnlyItsGlyphAndCaption) {
  TBitmap glyph(16, 16);
  glyph.Canvas()->Brush()->SetColor(clOlive);  // the glyph's background: its lower-left pixel
  glyph.Canvas()->FillRect(Rect(0, 0, 16, 16));
  glyph.Canvas()->Brush()->SetColor(clBlue);
  glyph.Canvas()->FillRect(Rect(4, 4, 12, 12));
  b->SetColor(clYellow);
  b->SetGlyph(&glyph);
  b->SetCaption("Shape");
  b->SetStyle(bsShape);
  Focus(b);
  EXPECT_GT(Count(clBlue), 0);
  EXPECT_GT(Count(clBlack), 0);  // caption ink
  EXPECT_EQ(Count(clYellow) + Count(clBlue) + Count(clBlack), kButton.Width() * kButton.Height());
}

TEST_F(QvButtonPaintTest, AFocusedButtonLooksHotButKeepsItsFaceColour) {
  b->SetFlat(true);
  b->SetHotTrackColor(clRed);
  d.RunUntilIdle();
  EXPECT_EQ(At(0, 11), Rgb(clBtnFace));  // flat: no frame while neither hot nor focused
  Focus(b);
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(At(0, 11), Rgb(clWhite));
  EXPECT_EQ(At(99, 11), Rgb(clGray));
  EXPECT_EQ(At(50, 2), Rgb(clBtnFace));  // the hot colour follows FadeStep, still 0
  Focus(edit);
  EXPECT_EQ(At(0, 11), Rgb(clBtnFace));
  EXPECT_EQ(At(99, 11), Rgb(clBtnFace));
}

TEST_F(QvButtonPaintTest, TheHotTrackFontFollowsTheFocus) {
  b->SetCaption("Hot");
  b->HotTrackFont()->SetColor(clRed);
  b->SetUseHotTrackFont(true);
  b->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(Count(clRed), 0);
  EXPECT_GT(Count(clBlack), 0);
  Focus(b);
  EXPECT_GT(Count(clRed), 0);
  EXPECT_EQ(Count(clBlack), 0);
  Focus(edit);
  EXPECT_EQ(Count(clRed), 0);
  EXPECT_GT(Count(clBlack), 0);
}

TEST_F(QvButtonPaintTest, NothingIsDrawnWhileLoading) {
  b->SetFlat(true);
  d.RunUntilIdle();
  ASSERT_EQ(At(0, 11), Rgb(clBtnFace));
  b->IncludeState(TComponentStateElem::csLoading);
  b->SetFlat(false);  // paints at once, or would
  d.RunUntilIdle();
  EXPECT_EQ(At(0, 11), Rgb(clBtnFace));
  b->ExcludeState(TComponentStateElem::csLoading);
  b->SetFlat(false);
  d.RunUntilIdle();
  EXPECT_EQ(At(0, 11), Rgb(clWhite));
}

TEST_F(QvButtonPaintTest, TheFaceInputsCarryTheButtonsOwnState) {
  auto* menu = new TRecordingMenu(form);
  b->SetPopupMenu(menu);
  b->SetEnabled(false);
  b->SetStyle(bsShape);
  b->SetCaption("Caption");
  TFont font;
  TQvFaceInputs in = b->FaceInputs(&font);
  EXPECT_TRUE(in.HasPopup);
  EXPECT_FALSE(in.Enabled);
  EXPECT_FALSE(in.Transparent);
  EXPECT_EQ(in.Style, bsShape);
  EXPECT_EQ(in.Caption, "Caption");
  EXPECT_EQ(in.Font, &font);
  EXPECT_EQ(in.Alignment, TAlignment::taCenter);
  EXPECT_EQ(in.ShadowColor, clGray);
}

}  // namespace
}  // namespace qvbutton
