// The palettes, the desktop's choice among them, and what forced colours do to the stock
// controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlsFixture.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/controls/StdCtrls.h"
#include "qvbuttons/platform/windows/Appearance.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace {

using fixture::WindowTest;

constexpr TPaletteKind kKinds[] = {TPaletteKind::Classic, TPaletteKind::Dark,
                                   TPaletteKind::HighContrast};

// Resolves c through kind, leaving the current palette as it was.
TColor In(TPaletteKind kind, TColor c) {
  return PaletteColors(kind)[static_cast<std::uint32_t>(c) & 0xFF];
}

TEST(PaletteTest, TextOnItsBackgroundIsLegibleInEveryPalette) {
  for (TPaletteKind kind : kKinds) {
    const double least = kind == TPaletteKind::HighContrast ? 7.0 : 4.5;
    for (const TTextColorPair& pair : TextColorPairs()) {
      // The classic scheme stays as it always was: its greyed text is below any rule, as the
      // rules allow for what cannot be used.
      if (pair.Inactive && kind == TPaletteKind::Classic) continue;
      EXPECT_GE(ContrastRatio(In(kind, pair.Text), In(kind, pair.Background)), least)
          << PaletteName(kind) << ": " << ColorToIdent(pair.Text) << " on "
          << ColorToIdent(pair.Background);
    }
  }
}

TEST(PaletteTest, ContrastRatioMeasuresAsTheGuidelinesDo) {
  EXPECT_DOUBLE_EQ(ContrastRatio(clBlack, clWhite), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clWhite, clBlack), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(clRed, clRed), 1.0);
  EXPECT_NEAR(ContrastRatio(RGB(118, 118, 118), clWhite), 4.54, 0.01);  // the known 4.5 grey
}

TEST(PaletteTest, SystemColoursResolveThroughTheCurrentPaletteAndExplicitOnesStay) {
  for (TPaletteKind kind : kKinds) {
    SetCurrentPalette(kind);
    EXPECT_EQ(ColorToRGB(clBtnFace), In(kind, clBtnFace)) << PaletteName(kind);
    EXPECT_EQ(ColorToRGB(clDefault), In(kind, clWindow)) << PaletteName(kind);
    EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3)) << PaletteName(kind);
    EXPECT_EQ(PaletteFromName(PaletteName(kind)), kind);
  }
  SetCurrentPalette(TPaletteKind::Classic);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(212, 208, 200));
  EXPECT_EQ(PaletteFromName("Dark"), std::nullopt);  // the names are written in lower case
}

struct AppearanceTest : WindowTest {
  void TearDown() override {
    SetDesktopAppearance({});
    FollowDesktopColorScheme(false);
    WindowTest::TearDown();
  }
};

// High contrast is for every program; the dark scheme only for one that follows it, and a
// change of palette repaints the windows.
TEST_F(AppearanceTest, TheDesktopChoosesThePaletteAndEveryWindowRepaints) {
  struct Case {
    TDesktopAppearance Desktop;
    bool Follows;
    TPaletteKind Palette;
  };
  const Case cases[] = {
      {{false, true}, false, TPaletteKind::Classic},
      {{false, true}, true, TPaletteKind::Dark},
      {{true, true}, true, TPaletteKind::HighContrast},
      {{true, false}, false, TPaletteKind::HighContrast},
      {{false, false}, true, TPaletteKind::Classic},
  };
  auto& ws = TWindowSystem::Instance();
  for (const Case& c : cases) {
    FollowDesktopColorScheme(c.Follows);
    d.RunUntilIdle();
    const TPaletteKind before = CurrentPalette();
    SetDesktopAppearance(c.Desktop);
    EXPECT_EQ(CurrentPalette(), c.Palette)
        << c.Desktop.HighContrast << c.Desktop.PreferDark << c.Follows;
    EXPECT_EQ(ws.HasPendingPaint(), before != c.Palette);
    d.RunUntilIdle();
    EXPECT_EQ(d.ColorAt(100, 50), ColorToRGB(clBtnFace)) << PaletteName(c.Palette);
  }
}

// A panel and a label of explicit colours, under forced colours: the system colours of their
// parts, and text at 21:1 on the face.
TEST_F(AppearanceTest, ForcedColoursReplaceTheStockControlsOwnColours) {
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 100, 40);
  panel->SetColor(RGB(250, 200, 0));
  panel->SetCaption("Panel");
  panel->Font()->SetColor(clYellow);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(0, 50, 100, 20);
  label->SetTransparent(false);
  label->SetColor(RGB(0, 0, 200));
  label->SetCaption("Label");
  label->Font()->SetColor(RGB(0, 0, 210));
  SetDesktopAppearance({true, false});
  d.RunUntilIdle();
  const TColor face = ColorToRGB(clBtnFace), text = ColorToRGB(clBtnText);
  for (TRect r : {TRect{2, 2, 98, 38}, TRect{0, 50, 100, 70}}) {
    int ink = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const TColor c = d.ColorAt(x, y);
        ASSERT_TRUE(c == face || c == text) << x << "," << y;
        ink += c == text;
      }
    EXPECT_GT(ink, 10);
  }
}

}  // namespace
