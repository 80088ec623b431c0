/*
 * Reads a form of speed buttons from text, checks what the buttons then hold and paint, and writes
 * the form back to text. One literal form feeds the tests; a test that needs a variant edits a
 * copy of the text before reading it. The headless display and the screen colour depth outlive a
 * test, so the fixture resets both before and after. Registering the pack comes before reading,
 * since the text names its button class.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SpeedButtonFixture.h"
#include "StreamingHelpers.h"
#include "qvbuttons/pack/QvPack.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace {

using namespace speedfixture;
using enum TQvSpeedButtonStyle;

// A form holding a group whose second member is stored down, one button with every property
// of its own away from its default, and one with none. The 4 x 2 glyph is white with a red
// pixel at (1, 0) and a blue one at (2, 1).
constexpr const char* kForm = R"(object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object First: TQvSpeedButton
    Left = 10
    Top = 10
    Width = 100
    Height = 23
    Caption = 'First'
    ColorWhenDown = clLime
    GroupIndex = 1
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
  end
  object Second: TQvSpeedButton
    Left = 10
    Top = 40
    Width = 100
    Height = 23
    Caption = 'Second'
    ColorWhenDown = clLime
    Down = True
    GroupIndex = 1
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
  end
  object Full: TQvSpeedButton
    Left = 150
    Top = 10
    Width = 120
    Height = 40
    Hint = 'tip'
    Alignment = taRightJustify
    AllowAllUp = True
    Caption = '&Full'
    Color = 1193046
    Flat = True
    Glyph.Data = {
      4E000000424D4E00000000000000360000002800000004000000020000000100
      1800000000001800000000000000000000000000000000000000FFFFFFFFFFFF
      FF0000FFFFFFFFFFFF0000FFFFFFFFFFFFFF}
    GroupIndex = 2
    HotTrackColor = clBlue
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clRed
    HotTrackFont.Height = -20
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = [fsBold]
    Layout = blGlyphTop
    LightColor = clYellow
    NumGlyphs = 1
    ParentColor = False
    ShadowColor = clGray
    SlowDecease = True
    Style = bsOld
    Transparent = True
    UseHotTrackFont = True
    WordWrap = True
  end
  object Plain: TQvSpeedButton
    Left = 150
    Top = 60
    Width = 100
    Height = 23
    HotTrackFont.Charset = DEFAULT_CHARSET
    HotTrackFont.Color = clWindowText
    HotTrackFont.Height = -11
    HotTrackFont.Name = 'MS Sans Serif'
    HotTrackFont.Style = []
  end
end
)";

struct SpeedButtonStreamingTest : ::testing::Test {
  THeadless& d = Headless();
  streaminghelpers::OwnedForm<TForm> form;

  void SetUp() override {
    d.Reset();
    SetScreenBitsPerPixel(32);
    RegisterQvPack();
  }
  void TearDown() override {
    // The form goes before the display it was shown on is reset. The depth returns to 32 because
    // one test lowers it to 8.
    form.reset();
    d.Reset();
    SetScreenBitsPerPixel(32);
  }
  void Read(std::string_view text) {
    // Frees the earlier form before building the next, so pointers got from Button before this
    // call dangle after it.
    form.reset();
    form = streaminghelpers::ReadForm<TForm>(text);
  }
  TQvSpeedButton* Button(std::string_view name) {
    return As<TQvSpeedButton>(form->FindComponent(name));
  }
};

TEST_F(SpeedButtonStreamingTest, AStoredFormReadsBackAndWritesTheSameText) {
  Read(kForm);
  TQvSpeedButton* full = Button("Full");
  EXPECT_EQ(full->Alignment(), TAlignment::taRightJustify);
  EXPECT_EQ(full->Style(), bsOld);
  EXPECT_EQ(full->Glyph()->Width(), 4);
  EXPECT_EQ(full->Glyph()->Canvas()->Pixel(1, 0), clRed);
  EXPECT_EQ(full->HotTrackFont()->Height(), -20);
  EXPECT_EQ(full->HotTrackFont()->Style(), TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(full->Hint(), "tip");
  EXPECT_EQ(full->Caption(), "&Full");
  EXPECT_EQ(Button("Plain")->Caption(), "");  // read while loading: it does not take its name
  // Comparing the whole text also checks order and omissions: a property written out at its
  // default would fail here.
  EXPECT_EQ(WriteComponentToText(form.get()), kForm);
}

TEST_F(SpeedButtonStreamingTest, AStoredGroupLoadsWithItsDownMemberAndPaintsIt) {
  Read(kForm);
  EXPECT_FALSE(Button("First")->Down());
  EXPECT_TRUE(Button("Second")->Down());
  form->SetBounds(0, 0, 300, 200);
  form->Show();
  d.RunUntilIdle();
  // Both probes hit the same spot of their button, 80 across and 3 down, so the colours differ
  // through Down alone.
  EXPECT_EQ(d.ColorAt(10 + 80, 10 + 3), ColorToRGB(clBtnFace));  // the parent's colour
  EXPECT_EQ(d.ColorAt(10 + 80, 40 + 3), clLime);
}

TEST_F(SpeedButtonStreamingTest, DownIsAppliedBeforeGroupIndexSoAStoredPairStaysDown) {
  std::string text(kForm);
  // The caption is part of the search text because Second has the same ColorWhenDown line. Down
  // lands ahead of GroupIndex, where the writer puts it, so First is down before it joins group 1
  // and Second's arrival does not release it. If the text is not found, replace throws instead of
  // testing the unchanged form.
  const std::string first = "    Caption = 'First'\n    ColorWhenDown = clLime\n";
  text.replace(text.find(first), first.size(), first + "    Down = True\n");
  Read(text);
  EXPECT_TRUE(Button("First")->Down());
  EXPECT_TRUE(Button("Second")->Down());
}

TEST_F(SpeedButtonStreamingTest, GlyphAndNumGlyphsAreReadApart) {
  std::string text(kForm);
  const std::string count = "    NumGlyphs = 1\n";
  text.erase(text.find(count), count.size());
  Read(text);
  EXPECT_EQ(Button("Full")->Glyph()->Width(), 4);
  EXPECT_EQ(Button("Full")->NumGlyphs(), 0);  // not computed from the stored glyph
}

TEST_F(SpeedButtonStreamingTest, AStoredModernStyleIsCentredAndTestedForColourDepth) {
  std::string text(kForm);
  const std::string style = "Style = bsOld";
  text.replace(text.find(style), style.size(), "Style = bsModern");
  for (int bits : {32, 8}) {
    SCOPED_TRACE(bits);
    // The depth must be set before the form is read, as loading looks at it. At 32 bits bsModern
    // stays and overrides the stored taRightJustify with taCenter; at 8 bits the style falls back
    // to bsNormal and the stored alignment survives.
    SetScreenBitsPerPixel(bits);
    Read(text);
    TQvSpeedButton* full = Button("Full");
    EXPECT_EQ(full->Style(), bits > 8 ? bsModern : bsNormal);
    EXPECT_EQ(full->Alignment(), bits > 8 ? TAlignment::taCenter : TAlignment::taRightJustify);
  }
}

TEST_F(SpeedButtonStreamingTest, APresetIsStoredOnlyThroughThePropertiesItWrote) {
  Read(kForm);
  Button("Plain")->SetColorStyle(TQvColorStyle::qcsGold);
  const std::string text = WriteComponentToText(form.get());
  EXPECT_EQ(text.find("ColorStyle"), std::string::npos);
  // Plain is the last button, so the text from here on has no other button's lines. Searching the
  // whole form would prove less: Full also stores LightColor = clYellow.
  const std::string plain = text.substr(text.find("object Plain"));
  for (const char* line : {"Color = 49344", "HotTrackColor = 57311", "LightColor = clYellow",
                           "ShadowColor = clOlive", "Style = bsModern"})
    EXPECT_NE(plain.find(line), std::string::npos) << line << "\n" << plain;
}

}  // namespace
