#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

namespace {

using namespace fixture;

// A reader's gate that notes the keys offered and answers only when the test says.
struct TTestGate : TAccKeyGate {
  std::vector<std::pair<std::uint64_t, TInputKind>> offered;
  void OfferKey(std::uint64_t serial, const TInputEvent& key) override {
    offered.push_back({serial, key.Kind});
  }
};

// A focused control that notes its keys and characters, and a form that notes its clicks.
struct KeyGateTest : WindowTest {
  Log log;
  TTestGate gate;
  TWindowRecorder* field = nullptr;

  void SetUp() override {
    WindowTest::SetUp();
    field = Make<TWindowRecorder>(form, "Field", Bounds(0, 0, 50, 20), &log);
    field->SetTabStop(true);
    field->DialogCode = DLGC_WANTCHARS;
    field->SetFocus();
    d.RunUntilIdle();
    SetAccessibleKeyGate(&gate);
    log.clear();
  }
  void TearDown() override {
    SetAccessibleKeyGate(nullptr);
    WindowTest::TearDown();
  }
  Log Seen() {
    Log out;
    for (const std::string& s : log)
      if (s.find("CN_") != std::string::npos || s.find("Down left") != std::string::npos)
        out.push_back(s);
    return out;
  }
};

TEST_F(KeyGateTest, InputWaitsBehindAKeyUntilTheReaderAnswersAndAConsumedKeyTypesNothing) {
  d.KeyDown('A');
  d.Type("a");
  d.KeyUp('A');
  d.Click(10, 10);  // after the keys: it waits behind them
  d.RunUntilIdle();
  ASSERT_EQ(gate.offered.size(), 2u);
  EXPECT_EQ(gate.offered[0].second, TInputKind::KeyDown);
  EXPECT_TRUE(Seen().empty());

  AccKeyAnswered(gate.offered[1].first, false);  // the release first: still behind the press
  EXPECT_TRUE(Seen().empty());
  AccKeyAnswered(gate.offered[0].first, true);  // the press consumed, with its 'a'
  AccKeyAnswered(gate.offered[0].first, false);  // a second answer changes nothing
  const Log seen = Seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("CN_KEYUP"), std::string::npos);
  EXPECT_NE(seen[1].find("Down left"), std::string::npos);

  log.clear();
  d.KeyDown('B');
  d.Type("b");
  d.RunUntilIdle();
  AccKeyAnswered(gate.offered[2].first, false);
  const Log typed = Seen();
  ASSERT_EQ(typed.size(), 2u);
  EXPECT_NE(typed[0].find("CN_KEYDOWN"), std::string::npos);
  EXPECT_NE(typed[1].find("CN_CHAR"), std::string::npos);
}

TEST_F(KeyGateTest, WithoutAGateKeysGoStraightOnAndTheKeysWaitingAreHandled) {
  d.KeyDown('A');
  d.RunUntilIdle();
  EXPECT_TRUE(Seen().empty());
  EXPECT_EQ(SetAccessibleKeyGate(nullptr), &gate);
  EXPECT_EQ(Seen().size(), 1u);
  d.Key('C');
  d.RunUntilIdle();
  EXPECT_EQ(Seen().size(), 3u);
  EXPECT_EQ(gate.offered.size(), 1u);
}

TEST_F(KeyGateTest, AKeyWithoutAVirtualKeyIsTheReadersOnly) {
  int handled = 0;
  field->OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++handled; };
  TInputEvent plus;
  plus.Kind = TInputKind::KeyDown;
  plus.Window = form->BackendWindow();
  plus.Symbol = 0xFFAB;  // the keypad's plus, which has no virtual key
  TWindowSystem::Instance().Dispatch(plus);
  ASSERT_EQ(gate.offered.size(), 1u);
  AccKeyAnswered(gate.offered[0].first, false);
  EXPECT_EQ(handled, 0);
  d.Key('A');
  d.RunUntilIdle();
  AccKeyAnswered(gate.offered[1].first, false);
  EXPECT_EQ(handled, 1);
}

}  // namespace
