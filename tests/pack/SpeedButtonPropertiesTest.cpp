/*
 * Checks what each property write stores and how it reaches the screen: by a direct paint, by an
 * invalidation, or not at all. TCountingButton counts these separately, so the usual sequence is
 * to drain the loop, reset the counts, write, and compare. Other tests cover the defaults, the
 * colour presets, the glyph cell count and the conditions for bsModern. Counts are read before the
 * loop runs again, except where a test wants to see whether a paint was left in the queue.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SpeedButtonFixture.h"

namespace {

using namespace speedfixture;
using enum TQvSpeedButtonStyle;
using Style = TControlStyleElem;

struct SpeedButtonPropertiesTest : SpeedButtonTestBase {};

TEST_F(SpeedButtonPropertiesTest, AButtonMadeByCodeStartsWithItsDefaults) {
  auto* b = new TQvSpeedButton(nullptr);
  EXPECT_EQ(b->Width(), 100);
  EXPECT_EQ(b->Height(), 23);
  EXPECT_EQ(b->ControlStyle(), (TControlStyle{Style::csCaptureMouse, Style::csClickEvents,
                                              Style::csSetCaption, Style::csDoubleClicks}));
  EXPECT_EQ(b->Caption(), "");
  EXPECT_EQ(b->LightColor(), clWhite);
  EXPECT_EQ(b->ShadowColor(), clBlack);
  EXPECT_EQ(b->ColorWhenDown(), clNone);
  EXPECT_EQ(b->HotTrackColor(), clNone);
  EXPECT_EQ(b->ColorStyle(), TQvColorStyle::qcsCustom);
  EXPECT_EQ(b->Style(), bsNormal);
  EXPECT_EQ(b->Layout(), TQvSpeedButtonLayout::blGlyphLeft);
  EXPECT_EQ(b->Alignment(), TAlignment::taLeftJustify);
  EXPECT_TRUE(b->Glyph()->Empty());
  EXPECT_EQ(b->NumGlyphs(), 0);
  EXPECT_EQ(b->GroupIndex(), 0);
  EXPECT_FALSE(b->Down() || b->AllowAllUp() || b->Flat() || b->Transparent() ||
               b->UseHotTrackFont() || b->WordWrap() || b->SlowDecease());
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  // The ticker exists from construction but starts suspended, so it does not tick for a button
  // that has just been made.
  ASSERT_NE(b->Ticker(), nullptr);
  EXPECT_TRUE(b->Ticker()->Suspended());
  EXPECT_EQ(b->Color(), clWindow);
  EXPECT_TRUE(b->ParentColor());
  TComponent::Free(b);
}

TEST_F(SpeedButtonPropertiesTest, HotTrackFontStartsAsTheOwnerFormsFontAndIsCopiedOnWrite) {
  // The form's font has to differ from the default before the button is built, or a match could
  // not be told from the fallback tested below.
  form->Font()->SetName("DejaVu Serif");
  form->Font()->SetHeight(-15);
  form->Font()->SetStyle({TFontStyle::fsItalic});
  form->Font()->SetColor(clMaroon);
  auto* owned = new TQvSpeedButton(form);
  EXPECT_TRUE(owned->HotTrackFont()->SameAs(*form->Font()));

  // An owner that is no form has no font to offer, so HotTrackFont equals a default TFont.
  TComponent other(nullptr);
  auto* stray = new TQvSpeedButton(&other);
  EXPECT_TRUE(stray->HotTrackFont()->SameAs(TFont()));
  TComponent::Free(stray);

  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  d.RunUntilIdle();
  b->ResetCounts();
  TFont given;
  given.SetHeight(-20);
  b->SetHotTrackFont(&given);
  // The height of -30 reaches only the caller's font: the button copied it at -20, and taking the
  // copy repainted nothing.
  given.SetHeight(-30);
  EXPECT_EQ(b->HotTrackFont()->Height(), -20);
  EXPECT_EQ(b->directPaints + b->invalidations, 0);
}

TEST_F(SpeedButtonPropertiesTest, GoldPresetWritesItsColoursFlatAndModernStyleAndPaintsOnce) {
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  // Flat and ColorWhenDown start away from what the preset writes, so the checks below prove that
  // it overwrites them.
  b->SetFlat(true);
  b->SetColorWhenDown(clRed);
  d.RunUntilIdle();
  b->ResetCounts();
  b->SetColorStyle(TQvColorStyle::qcsGold);
  EXPECT_EQ(b->Color(), MakeColor(0x00C0C0));
  EXPECT_EQ(b->LightColor(), MakeColor(0x00FFFF));
  EXPECT_EQ(b->ShadowColor(), MakeColor(0x008080));
  EXPECT_EQ(b->ColorWhenDown(), clNone);
  EXPECT_EQ(b->HotTrackColor(), MakeColor(0x00DFDF));
  EXPECT_FALSE(b->Flat());
  EXPECT_EQ(b->Style(), bsModern);
  EXPECT_EQ(b->Alignment(), TAlignment::taLeftJustify);  // not centred as SetStyle would
  EXPECT_FALSE(b->ParentColor());
  // The preset is applied and then forgotten: the property reads back as custom, and only the
  // values it wrote remain.
  EXPECT_EQ(b->ColorStyle(), TQvColorStyle::qcsCustom);
  EXPECT_EQ(b->directPaints, 1);
  EXPECT_EQ(b->invalidations, 1);  // the colour changed
}

TEST_F(SpeedButtonPropertiesTest, EveryPresetAppliesItsTableEntryEvenOnALowColourDisplay) {
  // At 8 bits SetStyle refuses bsModern at run time. A preset sets the style without that test,
  // and the loop would fail if it went through SetStyle.
  SetScreenBitsPerPixel(8);
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  for (int i = 1; i <= static_cast<int>(TQvColorStyle::qcsAqua); ++i) {
    const auto preset = static_cast<TQvColorStyle>(i);
    SCOPED_TRACE(EnumToName(preset));
    const TQvColorPreset& want = *ColorPreset(preset);
    // A preset ends in bsModern or bsNormal, so starting from bsOld proves that it wrote the
    // style. The reset that follows discards the invalidation made here.
    b->SetStyle(bsOld);
    b->ResetCounts();
    b->SetColorStyle(preset);
    EXPECT_EQ(b->Color(), want.Color);
    EXPECT_EQ(b->LightColor(), want.LightColor);
    EXPECT_EQ(b->ShadowColor(), want.ShadowColor);
    EXPECT_EQ(b->ColorWhenDown(), want.ColorWhenDown);
    EXPECT_EQ(b->HotTrackColor(), want.HotTrackColor);
    EXPECT_EQ(b->Flat(), want.Flat);
    EXPECT_EQ(b->Style(), want.Modern ? bsModern : bsNormal);
    EXPECT_EQ(b->directPaints, 1);
  }
}

TEST_F(SpeedButtonPropertiesTest, CustomColorStyleChangesAndPaintsNothing) {
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  // Starting from a preset that leaves Flat and ColorWhenDown away from their defaults would
  // expose any reset done by qcsCustom.
  b->SetColorStyle(TQvColorStyle::qcsUltraFlat2);
  d.RunUntilIdle();
  b->ResetCounts();
  b->SetColorStyle(TQvColorStyle::qcsCustom);
  EXPECT_EQ(b->Color(), clBtnFace);
  EXPECT_EQ(b->ColorWhenDown(), MakeColor(0x0024DABC));
  EXPECT_TRUE(b->Flat());
  EXPECT_EQ(b->Style(), bsNormal);
  EXPECT_EQ(b->directPaints + b->invalidations, 0);
}

TEST_F(SpeedButtonPropertiesTest, GlyphIsCopiedAndGivesItsNumberOfSquareCells) {
  struct Case {
    int w, h, cells;
  };
  // The cell count is the width divided by the height, rounded down: 40 / 16 gives 2 and 10 / 16
  // gives 0. A height of zero must give 0 as well and not reach the division.
  const Case cases[] = {{64, 16, 4}, {40, 16, 2}, {10, 16, 0}, {16, 0, 0}};
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    TBitmap strip(c.w, c.h);
    b->ResetCounts();
    b->SetGlyph(&strip);
    EXPECT_EQ(b->NumGlyphs(), c.cells);
    EXPECT_EQ(b->Glyph()->Width(), c.w);
    EXPECT_EQ(b->Glyph()->Height(), c.h);
    EXPECT_NE(b->Glyph(), &strip);
    EXPECT_EQ(b->invalidations, 1);  // whatever Transparent says
    EXPECT_EQ(b->directPaints, 0);
  }
  TBitmap strip(48, 16);
  b->SetGlyph(&strip);
  strip.SetSize(8, 8);
  EXPECT_EQ(b->Glyph()->Width(), 48);  // the button keeps its own copy

  b->SetGlyph(nullptr);
  EXPECT_EQ(b->Glyph()->Height(), 0);
  EXPECT_EQ(b->Glyph()->Width(), 48);  // only the height is cleared
  EXPECT_EQ(b->NumGlyphs(), 0);

  // The strip is 8 x 8 by now, so the glyph alone gives 1 cell; the explicit 4 then replaces it.
  b->SetGlyph(&strip);
  b->SetNumGlyphs(4);
  EXPECT_EQ(b->NumGlyphs(), 4);  // a later write stands over the computed value
}

TEST_F(SpeedButtonPropertiesTest, ModernStyleAtRunTimeCentresTheCaptionOnceAccepted) {
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  b->ResetCounts();
  b->SetStyle(bsModern);
  EXPECT_EQ(b->Style(), bsModern);
  EXPECT_EQ(b->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(b->invalidations, 1);
  EXPECT_EQ(b->directPaints, 0);
  // Centring happens once, when the style is accepted. A later alignment stands, and leaving
  // bsModern does not bring back the earlier one.
  b->SetAlignment(TAlignment::taRightJustify);
  EXPECT_EQ(b->Alignment(), TAlignment::taRightJustify);
  b->SetStyle(bsNormal);
  EXPECT_EQ(b->Alignment(), TAlignment::taRightJustify);
}

TEST_F(SpeedButtonPropertiesTest, ModernStyleIsRefusedAtRunTimeOnEightBitsOnly) {
  struct Case {
    const char* name;
    int bits;
    bool designing;
    bool onParent;
    TQvSpeedButtonStyle expected;
  };
  // A refusal needs a parent, run time and a low depth together: 4 and 8 bits are refused, 16 is
  // not. A refused write leaves both the style and the alignment as they were.
  const Case cases[] = {
      {"run time, 8 bits", 8, false, true, bsNormal},
      {"run time, 4 bits", 4, false, true, bsNormal},
      {"run time, 16 bits", 16, false, true, bsModern},
      {"design time, 8 bits", 8, true, true, bsModern},
      // Without a window there is no device to ask: bsModern is taken untested.
      {"no parent, 8 bits", 8, false, false, bsModern},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScreenBitsPerPixel(c.bits);
    auto* b = c.onParent ? Make("B", Bounds(10, 10, 100, 23)) : new TQvSpeedButton(nullptr);
    // Depth and design state matter at the moment SetStyle runs, so both are set before it.
    b->SetDesigning(c.designing);
    b->SetStyle(bsModern);
    EXPECT_EQ(b->Style(), c.expected);
    EXPECT_EQ(b->Alignment(),
              c.expected == bsModern ? TAlignment::taCenter : TAlignment::taLeftJustify);
    TComponent::Free(b);
  }
}

// Writes that repaint by the rule: a direct paint when opaque, an invalidation when transparent.
TEST_F(SpeedButtonPropertiesTest, RuleWritesPaintAtOnceWhenOpaqueAndInvalidateWhenTransparent) {
  using Write = std::function<void(TQvSpeedButton*)>;
  // Apart from Down, these entries write back the current value, which shows that the setters
  // repaint without comparing. SetDown returns at once on an equal value, so its entry toggles:
  // false to true to false gives the same two repaints and leaves the button up for the next
  // round.
  const std::pair<const char*, Write> writes[] = {
      {"Alignment", [](auto* b) { b->SetAlignment(b->Alignment()); }},
      {"ColorWhenDown", [](auto* b) { b->SetColorWhenDown(b->ColorWhenDown()); }},
      {"Flat", [](auto* b) { b->SetFlat(b->Flat()); }},
      {"GroupIndex", [](auto* b) { b->SetGroupIndex(b->GroupIndex()); }},
      {"Layout", [](auto* b) { b->SetLayout(b->Layout()); }},
      {"LightColor", [](auto* b) { b->SetLightColor(b->LightColor()); }},
      {"ShadowColor", [](auto* b) { b->SetShadowColor(b->ShadowColor()); }},
      {"WordWrap", [](auto* b) { b->SetWordWrap(b->WordWrap()); }},
      {"Down", [](auto* b) { b->SetDown(!b->Down()); }},
  };
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  for (bool transparent : {false, true}) {
    b->SetTransparent(transparent);
    d.RunUntilIdle();
    for (const auto& [name, write] : writes) {
      SCOPED_TRACE(std::string(name) + (transparent ? " transparent" : " opaque"));
      b->ResetCounts();
      write(b);
      write(b);  // the same value again repaints again
      EXPECT_EQ(b->directPaints, transparent ? 0 : 2);
      EXPECT_EQ(b->invalidations, transparent ? 2 : 0);
      // Draining the loop here keeps one property's pending work away from the next one's counts.
      d.RunUntilIdle();
    }
  }
}

TEST_F(SpeedButtonPropertiesTest, TransparentInvalidatesWhenSetAndPaintsAtOnceWhenCleared) {
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  d.RunUntilIdle();
  b->ResetCounts();
  // A transparent face needs the parent repainted beneath it, which takes an invalidation. An
  // opaque face covers its own area and can be painted directly.
  b->SetTransparent(true);
  EXPECT_EQ(b->invalidations, 1);
  EXPECT_EQ(b->directPaints, 0);
  b->ResetCounts();
  b->SetTransparent(false);
  EXPECT_EQ(b->invalidations, 0);
  EXPECT_EQ(b->directPaints, 1);
}

TEST_F(SpeedButtonPropertiesTest, CaptionGlyphCountAndStyleInvalidateWhateverTransparentSays) {
  using Write = std::function<void(TQvSpeedButton*)>;
  // The button is opaque here, where the rule above would paint directly, so the counts show that
  // these setters do not follow it.
  const std::pair<const char*, Write> writes[] = {
      {"Caption", [](auto* b) { b->SetCaption("Open"); }},
      {"NumGlyphs", [](auto* b) { b->SetNumGlyphs(2); }},
      {"Style", [](auto* b) { b->SetStyle(bsOld); }},
  };
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  d.RunUntilIdle();
  for (const auto& [name, write] : writes) {
    SCOPED_TRACE(name);
    b->ResetCounts();
    write(b);
    EXPECT_EQ(b->invalidations, 1);
    EXPECT_EQ(b->directPaints, 0);
  }
  EXPECT_EQ(b->Caption(), "Open");
  EXPECT_EQ(b->Text(), "Open");
}

TEST_F(SpeedButtonPropertiesTest, StoreOnlyWritesDrawNothingUntilTheNextPaint) {
  TPopupMenu menu(form);
  auto* b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
  d.RunUntilIdle();
  b->ResetCounts();
  b->SetHotTrackColor(clRed);
  b->SetAllowAllUp(true);
  b->SetSlowDecease(true);
  b->SetUseHotTrackFont(true);
  b->SetPopupMenu(&menu);
  b->OnClick = [](TObject*) {};
  b->OnMouseEnter = [](TObject*) {};
  b->SetDown(false);  // unchanged: Down returns at once
  EXPECT_EQ(b->directPaints + b->invalidations, 0);
  d.RunUntilIdle();
  // Looking again after the loop has run rules out a paint that was only queued.
  EXPECT_EQ(b->messagePaints, 0);
  b->SetPopupMenu(nullptr);
}

TEST_F(SpeedButtonPropertiesTest, WritingGroupIndexJoinsAGroupWithoutReleasingAnyone) {
  auto* a = Make("A", Bounds(10, 10, 100, 23));
  auto* b = Make("B", Bounds(10, 40, 100, 23));
  a->SetGroupIndex(1);
  a->SetDown(true);
  // b goes down while still outside group 1, so a is not released. Joining afterwards stores the
  // number without touching the members, and the group ends with two buttons down.
  b->SetDown(true);
  b->SetGroupIndex(1);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(b->Down());
}

TEST_F(SpeedButtonPropertiesTest, AButtonWithoutAParentStoresEveryWriteAndDrawsNothing) {
  auto* b = new TQvSpeedButton(nullptr);
  // These writes would paint an opaque button at once; without a parent they must skip the drawing
  // and still keep the value.
  b->SetFlat(true);
  b->SetGroupIndex(3);
  b->SetDown(true);  // no parent: no group members to release
  b->SetColorStyle(TQvColorStyle::qcsBlue);
  b->SetTransparent(false);
  b->Paint();
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->Style(), bsModern);
  TComponent::Free(b);
}

}  // namespace
