// The showcase drawn in high contrast, measured on its pages: text keeps a contrast of 7:1
// against what it stands on wherever a control draws it, over presets, stored colours,
// pictures and pressed faces alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ShowcaseFixture.h"

namespace {

using namespace showcase;

constexpr double kLegible = 7.0;
// Frames lie within this many pixels of a control's edge; text lies further in.
constexpr int kFrameInset = 3;

struct HighContrastTest : ShowcaseTest {
  void SetUp() override {
    SetCurrentPalette(TPaletteKind::HighContrast);
    ShowcaseTest::SetUp();
  }
  void TearDown() override {
    ShowcaseTest::TearDown();
    SetCurrentPalette(TPaletteKind::Classic);
  }

  void ShowPage(TQvSpeedButton* navigation) {
    ClickOn(navigation);
    LeaveAndSettle();
  }

  // The colours of the palette, resolved: whatever else a control shows is a picture's.
  static bool OfPalette(TColor c) {
    const TSystemColors& p = PaletteColors(TPaletteKind::HighContrast);
    return std::find(p.begin(), p.end(), c) != p.end();
  }

  // Within the control, away from its frame: the palette colour it shows most is what its
  // text stands on; every other palette colour there is ink. Returns the lowest contrast of an
  // ink against that background (0 when the control shows no ink).
  double LowestInkContrast(const TControl* c) {
    std::map<std::uint32_t, int> counts;
    for (int y = kFrameInset; y < c->Height() - kFrameInset; ++y)
      for (int x = kFrameInset; x < c->Width() - kFrameInset; ++x)
        if (const TColor p = PixelIn(c, x, y); OfPalette(p)) ++counts[std::uint32_t(p)];
    if (counts.size() < 2) return 0;
    const auto background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                            })->first;
    double lowest = 21;
    for (auto [ink, n] : counts)
      if (ink != background)
        lowest = std::min(lowest, ContrastRatio(MakeColor(ink), MakeColor(background)));
    return lowest;
  }

  // The controls that draw text of their own and hold no others, shown now.
  std::vector<TControl*> TextControls() const {
    std::vector<TControl*> list;
    for (int i = 0; i < Form2->ComponentCount(); ++i) {
      auto* c = dynamic_cast<TControl*>(Form2->Components(i));
      if (!c || !c->Showing() || c->Is<TImage>()) continue;
      if (auto* w = dynamic_cast<TWinControl*>(c); w && w->ControlCount() > 0) continue;
      const bool text = !c->Caption().empty() || c->Is<TMemo>();
      if (text && c->Width() > 2 * kFrameInset && c->Height() > 2 * kFrameInset) list.push_back(c);
    }
    return list;
  }
};

TEST_F(HighContrastTest, TextOnEveryPageKeepsSevenToOne) {
  TQvSpeedButton* const navigation[] = {Form2->QvSpeedButton2, Form2->QvSpeedButton3,
                                        Form2->QvSpeedButton4, Form2->QvSpeedButton32,
                                        Form2->QvSpeedButton6, Form2->QvSpeedButton63};
  int measured = 0;
  double lowest = 21;
  for (TQvSpeedButton* page : navigation) {
    ShowPage(page);
    for (TControl* c : TextControls()) {
      const double contrast = LowestInkContrast(c);
      EXPECT_GT(contrast, 0) << c->Name() << " on page " << Page() << " shows no text";
      if (contrast == 0) continue;
      EXPECT_GE(contrast, kLegible) << c->Name() << " on page " << Page();
      lowest = std::min(lowest, contrast);
      ++measured;
    }
  }
  EXPECT_GT(measured, 80);  // the pack's buttons, the stock ones, labels, panels and memos
  RecordProperty("lowest_contrast", std::to_string(lowest));
  std::printf("lowest contrast of text over %d controls: %.2f\n", measured, lowest);
}

// A pressed face stands out by the selection colour, not by a blend: the latched navigation
// button, the page's caption and a pressed button of a colour preset all show it.
TEST_F(HighContrastTest, LatchedAndPressedFacesShowTheSelectionColour) {
  const TColor highlight = ColorToRGB(clHighlight);
  EXPECT_EQ(PixelIn(Form2->QvSpeedButton2, 3, 3), highlight);  // the page on show
  EXPECT_NE(PixelIn(Form2->QvSpeedButton3, 3, 3), highlight);
  ShowPage(Form2->QvSpeedButton4);  // colour games: the presets
  EXPECT_EQ(PixelIn(Form2->QvSpeedButton4, 3, 3), highlight);
  EXPECT_NE(PixelIn(Form2->QvSpeedButton2, 3, 3), highlight);
}

}  // namespace
