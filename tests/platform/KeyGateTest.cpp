#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

// A gate whose answers come on a descriptor the loop watches, as the key connection's do: each
// byte in the pipe answers the oldest key as not consumed, and a key no byte answers is
// answered once its time is up.
struct TWatchedGate : TAccKeyGate {
  int pipe[2] = {-1, -1};
  std::vector<std::uint64_t> waiting;
  std::uint64_t deadlineMs = 0;
  TWatchedGate() {
    EXPECT_EQ(pipe2(pipe, O_NONBLOCK | O_CLOEXEC), 0);
    EXPECT_TRUE(Backend().WatchReadable(pipe[0]));
  }
  ~TWatchedGate() override {
    Backend().UnwatchReadable(pipe[0]);
    close(pipe[0]);
    close(pipe[1]);
  }
  void OfferKey(std::uint64_t serial, const TInputEvent&) override {
    if (waiting.empty()) deadlineMs = Backend().NowMs() + 100;
    waiting.push_back(serial);
  }
  bool ReadKeyAnswers() override {
    char byte;
    const bool answered = !waiting.empty() && (read(pipe[0], &byte, 1) == 1 ||
                                               Backend().NowMs() >= deadlineMs);
    if (!answered) return false;
    const std::uint64_t serial = waiting.front();
    waiting.erase(waiting.begin());
    deadlineMs = Backend().NowMs() + 100;
    AccKeyAnswered(serial, false);
    return true;
  }
  std::uint64_t KeyDeadlineMs() const override { return waiting.empty() ? 0 : deadlineMs; }
};

// A loop that slept without end past the answer, or past the key's time, would run into the
// headless backend's stall guard, which records an error.
TEST_F(KeyGateTest, TheLoopWakesForAnAnswerOnAWatchedDescriptorAndAtTheKeysDeadline) {
  TWatchedGate watched;
  SetAccessibleKeyGate(&watched);
  TWindowSystem& ws = TWindowSystem::Instance();
  d.KeyDown('A');
  d.RunUntilIdle();
  EXPECT_TRUE(Seen().empty());
  ASSERT_EQ(write(watched.pipe[1], "x", 1), 1);
  d.WaitEvent(-1);  // the byte ends the wait
  ws.Round(0);
  EXPECT_EQ(Seen().size(), 1u);

  d.KeyUp('A');
  while (!watched.waiting.empty() || Seen().size() < 2) ws.Round(-1);
  EXPECT_EQ(Seen().size(), 2u);
  EXPECT_TRUE(d.ErrorBoxes().empty());
  SetAccessibleKeyGate(nullptr);
}

}  // namespace
