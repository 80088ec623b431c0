/*
 * Drives speed buttons on a form with simulated mouse and keyboard input, then checks their state,
 * the clicks they report and the pixels they paint. MakeButton creates each button with a handler
 * that logs its name in clicks, and Strip builds glyph bitmaps whose cells can be told apart by
 * colour. After sending input through d, the tests call RunUntilIdle before they read its effects.
 * Coordinates are literal and follow from the bounds given to MakeButton, so moving a button means
 * recomputing the points and the expected pixels.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/Buttons.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

using enum TButtonState;

struct SpeedButtonTest : WindowTest {
  std::vector<std::string> clicks;

  TSpeedButton* MakeButton(TWinControl* parent, const std::string& name, TRect bounds,
                           int group = 0) {
    auto* b = Make<TSpeedButton>(parent, name, bounds);
    b->SetGroupIndex(group);
    // Captures the button itself and reads its name at click time. The order of entries in clicks
    // is therefore the order of clicks across all buttons made here.
    b->OnClick = [this, b](TObject*) { clicks.push_back(b->Name()); };
    return b;
  }
  // Rows of solid cells of 8 x 8 on clFuchsia (the strip's lower-left pixel), a 4 x 4 block of
  // each colour in the middle of its cell.
  static void Strip(TBitmap& b, std::initializer_list<TColor> cells) {
    b.SetSize(8 * static_cast<int>(cells.size()), 8);
    for (int y = 0; y < 8; ++y) std::fill_n(b.ScanLine(y), b.Width(), PixelFromRGB(clFuchsia));
    int i = 0;
    for (TColor c : cells) {
      // Cell i has its block in columns 8i + 2 to 8i + 5 and rows 2 to 5. For the second cell that
      // is columns 10 to 13, leaving a 2-pixel fuchsia border on each side.
      for (int y = 2; y < 6; ++y) std::fill_n(b.ScanLine(y) + 8 * i + 2, 4, PixelFromRGB(c));
      ++i;
    }
  }
};

TEST_F(SpeedButtonTest, GroupedButtonsLatchOnReleaseAndReleaseTheirGroupOnTheSameParent) {
  auto* a = MakeButton(form, "A", Bounds(0, 0, 40, 20), 1);
  auto* b = MakeButton(form, "B", Bounds(40, 0, 40, 20), 1);
  auto* c = MakeButton(form, "C", Bounds(80, 0, 40, 20), 1);
  auto* panel = Make<TPanel>(form, "Panel", Bounds(0, 40, 60, 40));
  auto* elsewhere = MakeButton(panel, "X", Bounds(0, 0, 40, 20), 1);
  // Set from code, so "X" must not turn up in clicks below; only real clicks are logged.
  elsewhere->SetDown(true);

  d.Click(10, 10);
  d.RunUntilIdle();
  EXPECT_TRUE(a->Down());
  // Press and release are sent apart, because b must look pressed in between while a still holds
  // the group's Down.
  d.Press(50, 10);
  d.RunUntilIdle();
  EXPECT_TRUE(a->Down()) << "the press alone changes no Down";
  EXPECT_EQ(b->State(), bsDown);
  d.Release(50, 10);
  d.RunUntilIdle();
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->State(), bsExclusive);
  EXPECT_TRUE(elsewhere->Down()) << "another parent's group is another group";

  d.Click(50, 10);  // the down member without AllowAllUp stays down, and still clicks
  d.Press(90, 10);  // released outside: nothing
  // C covers x 80 to 119 and the pointer leaves it before the release, so neither a click nor a
  // change of Down may follow.
  d.Move(150, 90);
  d.Release(150, 90);
  d.RunUntilIdle();
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(c->Down());
  // One "A" from the first click, one "B" from the press and release, and one "B" from clicking it
  // while already down.
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "B"}));

  a->SetAllowAllUp(true);  // the group shares the setting
  EXPECT_TRUE(b->AllowAllUp());
  EXPECT_FALSE(elsewhere->AllowAllUp());
  // The same click that left b down before now raises it, so the whole group ends up with no
  // member down.
  d.Click(50, 10);
  d.RunUntilIdle();
  EXPECT_FALSE(b->Down());

  c->SetDown(true);
  a->SetDown(true);  // from code as well: the other member goes up
  EXPECT_FALSE(c->Down());
  EXPECT_TRUE(a->Down());
}

TEST_F(SpeedButtonTest, AnUngroupedButtonIsPressedOnlyWhileHeldInside) {
  auto* b = MakeButton(form, "B", Bounds(10, 10, 40, 20));
  b->SetDown(true);
  EXPECT_FALSE(b->Down()) << "group 0 is never down";
  d.Press(20, 20);
  d.RunUntilIdle();
  EXPECT_EQ(b->State(), bsDown);
  // The point is outside the button, which ends at x 49 and y 29, while the mouse button is still
  // held. Coming back shows it pressed again without a new press, and the release inside then
  // counts as one click.
  d.Move(120, 80);
  d.RunUntilIdle();
  EXPECT_EQ(b->State(), bsUp);
  d.Move(20, 20);
  d.RunUntilIdle();
  EXPECT_EQ(b->State(), bsDown);
  d.Release(20, 20);
  d.RunUntilIdle();
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(clicks, std::vector<std::string>{"B"});
  d.Click(20, 20, TMouseButton::mbRight);
  d.RunUntilIdle();
  EXPECT_EQ(clicks.size(), 1u) << "only the left button clicks";
}

TEST_F(SpeedButtonTest, AFlatButtonShowsItsParentUntilThePointerIsOverIt) {
  form->SetColor(clAqua);
  auto* b = MakeButton(form, "B", Bounds(10, 10, 40, 20));
  b->SetFlat(true);
  // Moves the pointer off the button first, since the look under test depends on where it is.
  d.Move(150, 80);
  d.RunUntilIdle();
  // An empty rectangle means no pixel in the button's bounds differs from the form's colour:
  // neither frame nor face is painted.
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 40, 20), clAqua), TRect{});
  d.Move(30, 20);
  d.RunUntilIdle();
  EXPECT_TRUE(b->MouseInControl());
  ExpectRing(d, Bounds(10, 10, 40, 20), {clBtnHighlight, clBtnShadow}, "hot frame");
  // One pixel inside the frame the form still shows through, so being hot adds the ring but no
  // face.
  EXPECT_EQ(d.ColorAt(11, 11), Rgb(clAqua));
  d.Move(150, 80);
  d.RunUntilIdle();
  EXPECT_EQ(InkBounds(d, Bounds(10, 10, 40, 20), clAqua), TRect{});

  b->SetTransparent(false);  // an opaque flat button fills its face with its colour
  b->SetColor(clYellow);
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(10, 10), Rgb(clYellow));
}

TEST_F(SpeedButtonTest, ADownButtonIsSunkenOverADitheredFace) {
  form->SetColor(clAqua);
  // The two buttons sit in groups 1 and 2 because in a shared group setting the second down would
  // raise the first.
  auto* flat = MakeButton(form, "Flat", Bounds(10, 10, 40, 20), 1);
  flat->SetFlat(true);
  flat->SetDown(true);
  auto* raised = MakeButton(form, "Raised", Bounds(10, 50, 40, 20), 2);
  raised->SetDown(true);
  d.Move(150, 90);
  d.RunUntilIdle();
  // Tests a checkerboard without fixing which colour comes first: horizontal neighbours differ,
  // and the diagonal neighbour equals the starting pixel.
  auto expectDither = [&](int x, int y) {
    const TColor p = d.ColorAt(x, y), q = d.ColorAt(x + 1, y);
    EXPECT_NE(p, q);
    EXPECT_TRUE(p == Rgb(clBtnFace) || p == Rgb(clBtnHighlight));
    EXPECT_TRUE(q == Rgb(clBtnFace) || q == Rgb(clBtnHighlight));
    EXPECT_EQ(d.ColorAt(x + 1, y + 1), p);
  };
  ExpectRing(d, Bounds(10, 10, 40, 20), {clBtnShadow, clBtnHighlight}, "flat, sunken");
  expectDither(12, 12);
  ExpectRings(d, Bounds(10, 50, 40, 20),
              {{cl3DDkShadow, clBtnHighlight}, {clBtnShadow, cl3DLight}});
  // The raised button's frame is two rings thick, so its face starts at (12, 52); the flat one has
  // a single ring and its face starts at (11, 11).
  expectDither(13, 53);

  // Under the pointer the flat one shows its parent inside the sunken frame.
  d.Move(14, 14);
  d.RunUntilIdle();
  ExpectRing(d, Bounds(10, 10, 40, 20), {clBtnShadow, clBtnHighlight}, "flat, sunken, hot");
  EXPECT_EQ(d.ColorAt(12, 12), Rgb(clAqua));
}

TEST_F(SpeedButtonTest, EachLookDrawsItsGlyphCellOrTheOneItFallsBackTo) {
  // A 40 x 30 button has 36 x 26 inside its frame; the 8 x 8 glyph is centred there at
  // (2 + 29 / 2, 2 + 19 / 2) = (16, 11), and one pixel further down and right when pressed.
  const TColor red = Rgb(clRed), lime = Rgb(clLime), blue = Rgb(clBlue), yellow = Rgb(clYellow);
  // The cells stand for up, disabled, held and down, in that order. A missing down cell falls back
  // to the held one, and with one cell all looks use the first, the disabled look being made from
  // it in shadow and highlight colours.
  struct Case {
    const char* Name;
    int Cells;
    TButtonState Look;
    TColor Block;  // what the cell's middle block shows
  } cases[] = {
      {"up", 4, bsUp, red},
      {"disabled", 4, bsDisabled, lime},
      {"held", 4, bsDown, blue},
      {"down", 4, bsExclusive, yellow},
      {"down, 3 cells", 3, bsExclusive, blue},
      {"down, 1 cell", 1, bsExclusive, red},
      {"held, 1 cell", 1, bsDown, red},
      {"disabled, 1 cell", 1, bsDisabled, Rgb(clBtnShadow)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* b = MakeButton(form, "B", Bounds(0, 0, 40, 30), 1);
    TBitmap strip;
    Strip(strip, {clRed, clLime, clBlue, clYellow});
    // Cutting the four-cell strip to 8 * Cells pixels keeps the leftmost cells. A width of 24 at
    // height 8 gives three cells, which SetGlyph must work out itself.
    strip.SetWidth(8 * c.Cells);
    b->SetGlyph(&strip);
    ASSERT_EQ(b->NumGlyphs(), c.Cells);
    if (c.Look == bsDisabled) b->SetEnabled(false);
    if (c.Look == bsExclusive) b->SetDown(true);
    if (c.Look == bsDown) d.Press(5, 5);
    d.RunUntilIdle();
    ASSERT_EQ(b->State(), c.Look);
    const int shift = c.Look == bsDown || c.Look == bsExclusive ? 1 : 0;
    // Offset 3 lies within the block's 2 to 5. For a held button the pixel read is (16 + 3 + 1, 11
    // + 3 + 1) = (20, 15).
    EXPECT_EQ(d.ColorAt(16 + 3 + shift, 11 + 3 + shift), c.Block);
    EXPECT_NE(d.ColorAt(16 + shift, 11 + shift), Rgb(clFuchsia))
        << "the strip's lower-left colour is left out";
    if (c.Look == bsDisabled && c.Cells == 1) {
      // The highlight is the block moved one pixel down and right, covering 3 to 6, so offset 6 is
      // past the shadow-coloured block and shows highlight alone.
      EXPECT_EQ(d.ColorAt(16 + 6, 11 + 6), Rgb(clBtnHighlight)) << "the made-up cell's highlight";
    }
    // Ends the press before the button is freed, so the next case starts with no mouse button
    // held.
    if (c.Look == bsDown) d.Release(5, 5);
    TComponent::Free(b);
    d.RunUntilIdle();
  }
}

TEST_F(SpeedButtonTest, LayoutAndMarginPlaceTheGlyph) {
  // A 60 x 40 button: 56 x 36 inside its frame, from (2, 2); the glyph's 4 x 4 block lies 2
  // pixels inside its 8 x 8 cell.
  struct Case {
    // Glyph is the cell's expected top-left corner. Centring rounds up: (36 - 8 + 1) / 2 = 14 down
    // and (56 - 8 + 1) / 2 = 24 across. A margin counts from the edge the layout names, and -1
    // centres the glyph on both axes.
    TButtonLayout Layout;
    int Margin;
    TPoint Glyph;
  } cases[] = {
      {TButtonLayout::blGlyphLeft, 4, {6, 2 + 29 / 2}},
      {TButtonLayout::blGlyphRight, 4, {2 + 56 - 4 - 8, 2 + 29 / 2}},
      {TButtonLayout::blGlyphTop, 4, {2 + 49 / 2, 6}},
      {TButtonLayout::blGlyphBottom, 4, {2 + 49 / 2, 2 + 36 - 4 - 8}},
      {TButtonLayout::blGlyphLeft, -1, {2 + 49 / 2, 2 + 29 / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumToName(c.Layout)) + " margin " + std::to_string(c.Margin));
    auto* b = MakeButton(form, "B", Bounds(0, 0, 60, 40));
    TBitmap glyph;
    Strip(glyph, {clRed});
    b->SetGlyph(&glyph);
    b->SetLayout(c.Layout);
    b->SetMargin(c.Margin);
    d.RunUntilIdle();
    // For the first case the cell is at (6, 16), so the ink must be exactly 4 x 4 at (8, 18). A
    // fuchsia pixel left in would widen the box.
    EXPECT_EQ(InkBounds(d, Bounds(2, 2, 56, 36), clBtnFace),
              Bounds(c.Glyph.X + 2, c.Glyph.Y + 2, 4, 4));
    TComponent::Free(b);
  }
}

TEST_F(SpeedButtonTest, CaptionFollowsTheGlyphAfterTheSpacing) {
  auto* b = MakeButton(form, "B", Bounds(0, 0, 80, 24));
  TBitmap glyph;
  Strip(glyph, {clRed});
  b->SetGlyph(&glyph);
  b->SetCaption("Go");
  b->SetMargin(3);
  d.RunUntilIdle();
  // The glyph's cell starts at 2 + 3, centred in the 20 rows inside the frame; the caption
  // starts 4 pixels after the cell's end.
  const TRect text = InkBounds(d, Bounds(2 + 3 + 8 + 4, 2, 60, 20), clBtnFace);
  EXPECT_GE(text.Left, 2 + 3 + 8 + 4);
  EXPECT_LE(text.Left, 2 + 3 + 8 + 4 + 2);
  // The searched strip ends at x 13, short of the caption, so only the glyph's block counts.
  EXPECT_EQ(InkBounds(d, Bounds(2, 2, 12, 20), clBtnFace), Bounds(2 + 3 + 2, 2 + 13 / 2 + 2, 4, 4));
}

TEST_F(SpeedButtonTest, SettingAGlyphOfWholeSquareCellsSetsNumGlyphs) {
  struct Case {
    int Width;
    int Expected;
  } cases[] = {{16, 1}, {32, 2}, {64, 4}, {80, 4}, {20, 4}};
  // One button serves all cases, so their order matters: widths 80 and 20 must leave the 4 set by
  // width 64.
  auto* b = MakeButton(form, "B", Bounds(0, 0, 40, 30));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Width);
    TBitmap strip(c.Width, 16);
    b->SetGlyph(&strip);
    EXPECT_EQ(b->NumGlyphs(), c.Expected) << "five cells or a partial one keep the count";
  }
  // The count is held within 1 to 4.
  b->SetNumGlyphs(9);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetNumGlyphs(0);
  EXPECT_EQ(b->NumGlyphs(), 1);
}

TEST_F(SpeedButtonTest, ItsAcceleratorClicksAnEnabledButton) {
  auto* b = MakeButton(form, "B", Bounds(0, 0, 40, 30));
  b->SetCaption("&Go");
  // A plain "g" and Alt with "G" both reach the accelerator, so neither case nor Alt matters here,
  // while "x" matches nothing.
  d.Type("g");
  d.Type("G", {TShiftStateElem::ssAlt});
  d.Type("x");
  d.RunUntilIdle();
  EXPECT_EQ(clicks, (std::vector<std::string>{"B", "B"}));
  b->SetEnabled(false);
  d.Type("g");
  d.RunUntilIdle();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(SpeedButtonTest, AClickHandlerMayFreeItsButton) {
  auto* b = MakeButton(form, "B", Bounds(0, 0, 40, 30), 1);
  // Replaces the logging handler and deletes the button from inside its own click. Code that runs
  // after OnClick for this release must not touch the button again; group 1 makes it a latching
  // button as well.
  b->OnClick = [](TObject* sender) { TComponent::Free(static_cast<TSpeedButton*>(sender)); };
  d.Click(10, 10);
  d.RunUntilIdle();
  EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
