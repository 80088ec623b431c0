/*
 * Checks the colour presets and the enumeration names of the button pack. A table of expected
 * presets is run through GetColorStyleSettings by way of a small holder for its seven outputs, and
 * the custom style must leave that holder as the preset before it did. The last test ties
 * enumerator names to fixed ordinals and matches the speed button's enumerations to the painter's.
 * No state passes between the tests; they share only the constant table.
 */
#include <gtest/gtest.h>

#include "qvbuttons/pack/QvButtons.h"

using namespace qv;

namespace {

struct PresetCase {
  TQvColorStyle Style;
  // clNone counts as a written value here: for qcsChrome, WhenDown must change from RGB(1, 2, 3)
  // to clNone, not stay as it was.
  TQvColorPreset Expected;
};

// The preset table, written out from the colours' RGB triples so that a swapped channel in
// the code's 0x00BBGGRR constants shows.
const PresetCase kPresets[] = {
    {TQvColorStyle::qcsGold,
     {RGB(0xC0, 0xC0, 0), clYellow, clOlive, clNone, RGB(0xDF, 0xDF, 0), false, true}},
    {TQvColorStyle::qcsChrome, {clSilver, clWhite, clGray, clNone, clNone, false, true}},
    {TQvColorStyle::qcsBlue, {RGB(0, 0x80, 0xFF), clAqua, clBlue, clNone, clNone, false, true}},
    {TQvColorStyle::qcsRed,
     {clRed, RGB(0xFF, 0xC0, 0xC0), RGB(0xC0, 0, 0), clNone, clNone, false, true}},
    {TQvColorStyle::qcsUltraFlat1,
     {clBtnFace, RGB(0x84, 0x92, 0xB5), RGB(0x84, 0x92, 0xB5), RGB(0x84, 0x92, 0xB5),
      RGB(0xD6, 0xD3, 0xDE), true, false}},
    {TQvColorStyle::qcsUltraFlat2,
     {clBtnFace, clBlack, clBlack, RGB(0xBC, 0xDA, 0x24), RGB(0xE4, 0xF6, 0x8C), true, false}},
    {TQvColorStyle::qcsUltraFlatXP,
     {RGB(0xDB, 0xD8, 0xD1), RGB(0x84, 0x92, 0xB5), RGB(0x85, 0x92, 0xB5), RGB(0x85, 0x92, 0xB5),
      RGB(0xB6, 0xBD, 0xD2), true, false}},
    {TQvColorStyle::qcsAqua,
     {RGB(0x94, 0xCE, 0xEC), RGB(0xD4, 0xE6, 0xFC), clBlack, clNone, clNone, false, true}},
};

// Filled by position in the first test, so the five colours and then the two flags must keep this
// order.
struct Outputs {
  TColor Color, Light, Shadow, WhenDown, HotTrack;
  bool Flat, Modern;
  void From(TQvColorStyle style) {
    GetColorStyleSettings(style, Color, Light, Shadow, WhenDown, HotTrack, Flat, Modern);
  }
};

TEST(PresetTest, EachPresetWritesAllSevenOutputs) {
  for (const auto& c : kPresets) {
    // The checks below are the same lines for every row, so the trace tells which preset failed.
    SCOPED_TRACE(std::string(EnumToName(c.Style)));
    // Start from values no preset has, so an output left unwritten shows.
    Outputs o{RGB(1, 2, 3), RGB(1, 2, 3),     RGB(1, 2, 3),      RGB(1, 2, 3),
              RGB(1, 2, 3), !c.Expected.Flat, !c.Expected.Modern};
    o.From(c.Style);
    // EXPECT rather than ASSERT, so one wrong output doesn't hide the others of the same preset.
    EXPECT_EQ(o.Color, c.Expected.Color);
    EXPECT_EQ(o.Light, c.Expected.LightColor);
    EXPECT_EQ(o.Shadow, c.Expected.ShadowColor);
    EXPECT_EQ(o.WhenDown, c.Expected.ColorWhenDown);
    EXPECT_EQ(o.HotTrack, c.Expected.HotTrackColor);
    EXPECT_EQ(o.Flat, c.Expected.Flat);
    EXPECT_EQ(o.Modern, c.Expected.Modern);
  }
}

TEST(PresetTest, CustomWritesNothingAfterAPreset) {
  Outputs o{};
  o.From(TQvColorStyle::qcsUltraFlat2);
  // A copy, because the next call gets the same object; the checks then compare with what the
  // preset really left there.
  const Outputs before = o;
  o.From(TQvColorStyle::qcsCustom);
  EXPECT_EQ(o.Color, before.Color);
  EXPECT_EQ(o.Light, before.Light);
  EXPECT_EQ(o.Shadow, before.Shadow);
  EXPECT_EQ(o.WhenDown, before.WhenDown);
  EXPECT_EQ(o.HotTrack, before.HotTrack);
  EXPECT_EQ(o.Flat, before.Flat);
  EXPECT_EQ(o.Modern, before.Modern);
  // Here the custom style shows as an empty optional, where GetColorStyleSettings shows it by
  // leaving its arguments alone.
  EXPECT_FALSE(ColorPreset(TQvColorStyle::qcsCustom).has_value());
}

// Form descriptions store members by name; ordinals are what the painter receives.
TEST(PresetTest, EnumerationNamesReadBothWaysAtTheirOrdinals) {
  // The braces build the value from the bare number, so an enumerator inserted before qcsAqua
  // fails here even if the names still match.
  EXPECT_EQ(NameToEnum<TQvColorStyle>("qcsAqua"), TQvColorStyle{8});
  EXPECT_EQ(EnumToName(TQvColorStyle::qcsUltraFlatXP), "qcsUltraFlatXP");
  EXPECT_EQ(NameToEnum<TQvButtonStyle>("bsShape"), TQvButtonStyle{4});
  EXPECT_EQ(NameToEnum<TQvSpeedButtonStyle>("bsOld"), TQvSpeedButtonStyle{3});
  EXPECT_EQ(NameToEnum<TQvButtonLayout>("blGlyphBottom"), TQvButtonLayout{3});
  EXPECT_EQ(EnumToName(TQvSpeedButtonLayout::blGlyphRight), "blGlyphRight");
  EXPECT_EQ(NameToEnum<TQvButtonKind>("bkAll"), TQvButtonKind{10});
  EXPECT_EQ(EnumToName(TQvButtonKind::bkOK), "bkOK");
  EXPECT_EQ(NameToEnum<TQvButtonStyle>("bsmodern"), std::nullopt);  // names keep their case
  EXPECT_EQ(PainterStyle(TQvSpeedButtonStyle::bsModern), TQvButtonStyle::bsModern);
  EXPECT_EQ(PainterLayout(TQvSpeedButtonLayout::blGlyphTop), TQvButtonLayout::blGlyphTop);
  // Checked while compiling: a wider underlying type stops the build instead of failing a test.
  static_assert(sizeof(TQvColorStyle) == 1 && sizeof(TQvButtonKind) == 1);
}

}  // namespace
