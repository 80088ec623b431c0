#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace {

// A description may store its windowed controls in any order; each takes the tab position it
// was stored with, not the one that was free when it was read.
TEST(TabOrderReadingTest, StoredTabOrdersHoldWhateverOrderTheControlsAreStoredIn) {
  TForm form(nullptr);
  // As on a page whose last controls come before the ones stored ahead of them.
  std::string text = "object Form1: TForm\n";
  const std::pair<const char*, int> stored[] = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 5},
                                                {"E", 4}, {"F", 3}, {"G", 9}, {"H", -1}};
  for (const auto& [name, order] : stored) {
    text += std::string("  object ") + name + ": TPanel\n";
    if (order >= 0) text += "    TabOrder = " + std::to_string(order) + "\n";
    text += "  end\n";
  }
  ReadComponentFromText(text + "end\n", &form);
  auto order = [&](const char* name) {
    return static_cast<TWinControl*>(form.FindComponent(name))->TabOrder();
  };
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    EXPECT_EQ(order(name), std::find_if(std::begin(stored), std::end(stored),
                                        [&](auto& s) { return std::string_view(s.first) == name; })
                               ->second)
        << name;
  // Beyond the end, or not stored: the free places, in the order the controls came.
  EXPECT_EQ(order("G"), 6);
  EXPECT_EQ(order("H"), 7);
  // After reading, a new order applies at once again.
  static_cast<TWinControl*>(form.FindComponent("H"))->SetTabOrder(0);
  EXPECT_EQ(order("H"), 0);
  EXPECT_EQ(order("A"), 1);
}

}  // namespace
