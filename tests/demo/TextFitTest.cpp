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

using TextFitTest = ShowcaseTest;

// Each stored line was written to be one row of its memo; a line that wraps pushes the rows
// after it down, past the box's bottom.
TEST_F(TextFitTest, EveryMemoShowsEachStoredLineAsOneRowAndEveryRowInItsBox) {
  for (TMemo* memo : All<TMemo>()) {
    SCOPED_TRACE(memo->Name());
    EXPECT_EQ(memo->RowCount(), memo->Lines()->Count());
    EXPECT_LE(memo->RowCount(), memo->VisibleRowCount());
  }
}

// A word-wrapped label of a fixed size holds its wrapped text, and the text of no label
// reaches into another label of the same parent.
TEST_F(TextFitTest, EveryLabelHoldsItsTextAndNoneRunsIntoAnother) {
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

}  // namespace
