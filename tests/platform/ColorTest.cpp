/*
 * Checks the values behind the drawing code: how colours resolve to plain RGB, how colours and
 * charsets convert to names and back, and how fonts and brushes react when a property is set. The
 * name lookups report failure by value, with an empty string in one direction and nullopt in the
 * other.
 */
#include <gtest/gtest.h>

#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace {

TEST(ColorTest, SystemColoursResolveToTheClassicScheme) {
  const std::pair<TColor, TColor> scheme[] = {
      {clBtnFace, RGB(212, 208, 200)},
      {clBtnShadow, RGB(128, 128, 128)},
      {clBtnHighlight, RGB(255, 255, 255)},
      {cl3DDkShadow, RGB(64, 64, 64)},
      {cl3DLight, RGB(212, 208, 200)},
      {clWindow, RGB(255, 255, 255)},
      {clWindowText, RGB(0, 0, 0)},
      {clHighlight, RGB(10, 36, 106)},
      {clHighlightText, RGB(255, 255, 255)},
      {clGrayText, RGB(128, 128, 128)},
      {clBtnText, RGB(0, 0, 0)},
      {clInfoText, RGB(0, 0, 0)},
      {clInfoBk, RGB(255, 255, 225)},
      {clMenu, RGB(212, 208, 200)},
      {clMenuText, RGB(0, 0, 0)},
  };
  for (auto [system, rgb] : scheme) EXPECT_EQ(ColorToRGB(system), rgb) << ColorToIdent(system);
}

TEST(ColorTest, ExplicitAndSpecialColours) {
  EXPECT_EQ(ColorToRGB(RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(ColorToRGB(MakeColor(0x02123456)), MakeColor(0x123456));  // top byte dropped
  EXPECT_EQ(ColorToRGB(clNone), clBlack);
  EXPECT_EQ(ColorToRGB(clDefault), RGB(255, 255, 255));
  EXPECT_EQ(ColorToRGB(MakeColor(kSystemColorFlag | 200)), clBlack);  // no such system colour
  // A resolved colour must have an empty top byte; a system flag left in place would show up
  // there.
  for (int i = 0; i < kSystemColorCount; ++i)
    EXPECT_EQ(static_cast<std::uint32_t>(ColorToRGB(MakeColor(kSystemColorFlag | i))) >> 24, 0u)
        << i;
}

TEST(ColorTest, EveryNamedColourReadsBackFromItsName) {
  std::vector<TColor> named = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                               clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                               clBlue,  clFuchsia, clAqua,   clWhite, clNone, clDefault};
  // Adds the system colours by index, so a new one without a name fails here.
  for (int i = 0; i < kSystemColorCount; ++i) named.push_back(MakeColor(kSystemColorFlag | i));
  for (TColor c : named) {
    const std::string_view name = ColorToIdent(c);
    ASSERT_FALSE(name.empty()) << std::hex << static_cast<std::uint32_t>(c);
    // Two colours sharing one name would also fail, as the name can read back as just one of them.
    EXPECT_EQ(IdentToColor(name), c) << name;
  }
  EXPECT_EQ(ColorToIdent(clBtnFace), "clBtnFace");
  EXPECT_EQ(ColorToIdent(cl3DDkShadow), "cl3DDkShadow");
  // Reading a name ignores case, while ColorToIdent returns one fixed spelling.
  EXPECT_EQ(IdentToColor("CLRED"), clRed);
  EXPECT_EQ(ColorToIdent(RGB(1, 2, 3)), "");
  EXPECT_EQ(IdentToColor("clPink"), std::nullopt);
}

TEST(ColorTest, CharsetNamesBothWays) {
  for (TFontCharset c : {ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET, SHIFTJIS_CHARSET,
                         RUSSIAN_CHARSET, EASTEUROPE_CHARSET, OEM_CHARSET})
    EXPECT_EQ(IdentToCharset(CharsetToIdent(c)), c) << int(c);
  EXPECT_EQ(CharsetToIdent(DEFAULT_CHARSET), "DEFAULT_CHARSET");
  EXPECT_EQ(CharsetToIdent(3), "");
  EXPECT_EQ(IdentToCharset("NO_CHARSET"), std::nullopt);
}

// ---------------------------------------------------------------------------------------------
TEST(FontTest, SizeAndHeightConvertAtNinetySixDotsPerInch) {
  // A point is 1/72 inch, so the height is -size * 96 / 72, rounded to nearest: size 8 gives
  // -10.67, stored as -11. Back again, 11 * 72 / 96 = 8.25 gives 8.
  const std::pair<int, int> sizeToHeight[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {14, -19}};
  for (auto [size, height] : sizeToHeight) {
    TFont f;
    f.SetSize(size);
    EXPECT_EQ(f.Height(), height) << size;
    EXPECT_EQ(f.Size(), size) << size;
  }
  TFont cell;
  cell.SetHeight(16);  // a cell height gives a negative size, as the class library does
  EXPECT_EQ(cell.Size(), -12);
}

TEST(FontTest, ChangeIsReportedOnlyForRealChangesAndAssignCopiesEverything) {
  TFont a;
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  // These three calls set what a new font already has, so none of them may report a change.
  a.SetHeight(-11);
  a.SetName("MS Sans Serif");
  a.SetStyle({});
  EXPECT_EQ(changes, 0);
  a.SetStyle({TFontStyle::fsBold});
  a.SetColor(clRed);
  EXPECT_EQ(changes, 2);

  TFont b;
  b.SetName("DejaVu Sans");
  b.SetHeight(-16);
  b.SetStyle({TFontStyle::fsItalic, TFontStyle::fsUnderline});
  b.SetColor(clBlue);
  b.SetCharset(SYMBOL_CHARSET);
  b.SetPitch(TFontPitch::fpFixed);
  b.SetQuality(TFontQuality::fqAntialiased);
  EXPECT_FALSE(a.SameAs(b));
  changes = 0;
  // Several properties differ, yet the copy is reported once, not once per property.
  a.Assign(&b);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(a.SameAs(b));
  EXPECT_EQ(a.Name(), "DejaVu Sans");
  EXPECT_EQ(a.Charset(), SYMBOL_CHARSET);
  EXPECT_EQ(a.Pitch(), TFontPitch::fpFixed);
  EXPECT_EQ(a.Quality(), TFontQuality::fqAntialiased);
  // The fonts are equal by now, so assigning again must stay silent.
  a.Assign(&b);
  EXPECT_EQ(changes, 1);
}

TEST(FontTest, CanvasFontIsACopy) {
  TBitmap bmp(1, 1);
  TFont f;
  f.SetColor(clRed);
  bmp.Canvas()->SetFont(&f);
  // Changes the canvas's own font; the bold style must not reach f, while the colour copied
  // earlier stays.
  bmp.Canvas()->Font()->SetStyle({TFontStyle::fsBold});
  EXPECT_EQ(bmp.Canvas()->Font()->Color(), clRed);
  EXPECT_TRUE(f.Style().Empty());
}

// Code that wants a clear brush therefore has to set the style after the colour.
TEST(BrushTest, SettingTheColourMakesAClearBrushSolid) {
  TBrush b;
  b.SetStyle(TBrushStyle::bsClear);
  b.SetColor(clRed);
  EXPECT_EQ(b.Style(), TBrushStyle::bsSolid);
}

}  // namespace
