// The texts of the window in the font the platform draws them with: each shows whole, as its
// stored layout arranges it, and none runs into another.
#include <gtest/gtest.h>

#include "ShowcaseFixture.h"

namespace {

using namespace showcase;

template <class C>
std::vector<C*> All() {
  std::vector<C*> found;
  for (int i = 0; i < Form2->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<C*>(Form2->Components(i))) found.push_back(c);
  return found;
}

// The texts are measured in the font drawn at the device size: at 1, and at the desktop's
// scales, where at 1.75, 2 and 3 an outline font stands in for the bitmap one and must not
// take more rows or lines than the stored layout gives.
struct TextFitTest : ShowcaseTest, ::testing::WithParamInterface<double> {
  void SetUp() override {
    ShowcaseTest::SetUp();
    d.SetScale(GetParam());
    d.RunUntilIdle();
  }
  void TearDown() override {
    d.SetScale(1);
    ShowcaseTest::TearDown();
  }
};

// Each stored line was written to be one row of its memo; a line that wraps pushes the rows
// after it down, past the box's bottom, and one wider than the text area (2 pixels inside
// each side, spaces at its end left out) is cut at its edge.
TEST_P(TextFitTest, EveryMemoShowsEachStoredLineAsOneRowAndEveryRowInItsBox) {
  for (TMemo* memo : All<TMemo>()) {
    SCOPED_TRACE(memo->Name());
    EXPECT_EQ(memo->RowCount(), memo->Lines()->Count());
    EXPECT_LE(memo->RowCount(), memo->VisibleRowCount());
    TCanvas* canvas = memo->Canvas();
    canvas->SetFont(memo->Font());
    for (int i = 0; i < memo->Lines()->Count(); ++i) {
      std::string line = memo->Lines()->Strings(i);
      line.erase(line.find_last_not_of(' ') + 1);  // spaces at a row's end take no room
      EXPECT_LE(canvas->TextWidth(line), memo->ClientWidth() - 4) << line;
    }
  }
}

// A word-wrapped label of a fixed size holds its wrapped text, and the text of no label
// reaches into another label of the same parent.
TEST_P(TextFitTest, EveryLabelHoldsItsTextAndNoneRunsIntoAnother) {
  std::vector<std::pair<TLabel*, TRect>> texts;
  for (TLabel* label : All<TLabel>()) {
    TRect text = label->BoundsRect();
    if (label->WordWrap()) {
      TCanvas* canvas = label->Canvas();
      canvas->SetFont(label->Font());
      TRect measured{0, 0, label->Width(), 0};
      canvas->DrawText(label->Caption(), measured, DT_WORDBREAK | DT_CALCRECT);
      EXPECT_LE(measured.Height(), label->Height()) << label->Name();
      text.Bottom = text.Top + measured.Height();
    }
    texts.emplace_back(label, text);
  }
  ASSERT_GT(texts.size(), 2u);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const auto& [a, ra] = texts[i];
      const auto& [b, rb] = texts[j];
      if (a->Parent() != b->Parent()) continue;
      const bool apart =
          ra.Right <= rb.Left || rb.Right <= ra.Left || ra.Bottom <= rb.Top || rb.Bottom <= ra.Top;
      EXPECT_TRUE(apart) << a->Name() << " and " << b->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TextFitTest, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0),
                         [](const auto& param) {
                           std::string name = "x";
                           return name += std::to_string(int(param.param * 100));
                         });

}  // namespace
