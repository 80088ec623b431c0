/*
 * Exercises the hover fade of a speed button by moving a simulated pointer over it and watching
 * FadeStep, the painted steps, a face pixel and the event log. Step 8 is the full hot colour and
 * step 0 the plain face. Entry jumps to 8; leaving either snaps to 0 or, with SlowDecease, lets
 * the ticker count down step by step and then suspend itself. The fixture's counting button
 * records each paint, and the loop has to be run for ticks and pending paints to arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "SpeedButtonFixture.h"

namespace {

using namespace speedfixture;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The two ends of the fade are different greys, so a single pixel tells a fully hot face from a
// plain one.
constexpr TColor kFace = MakeColor(0x808080);
constexpr TColor kHot = MakeColor(0xF0F0F0);

struct SpeedButtonFadeTest : SpeedButtonTestBase {
  TCountingButton* b = nullptr;

  void SetUp() override {
    SpeedButtonTestBase::SetUp();
    // The pointer is parked off the button before the button exists, so the first Enter is a real
    // entry. The counts are reset last to drop the initial paint.
    d.Move(250, 150);
    b = Make<TCountingButton>("B", Bounds(10, 10, 100, 23));
    b->SetColor(kFace);
    b->SetHotTrackColor(kHot);
    Record(b);
    d.RunUntilIdle();
    b->ResetCounts();
  }
  void Enter() {
    d.Move(50, 20);
    d.RunUntilIdle();
  }
  void Leave() {
    d.Move(250, 150);
    d.RunUntilIdle();
  }
  // Runs the loop until done holds, within a limit generous enough for a loaded machine.
  bool RunUntil(const std::function<bool()>& done) {
    // The deadline only guards against a fade that never ends; running the loop in 5 ms slices
    // lets the condition be checked between ticks.
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (Clock::now() > end) return false;
      d.RunFor(5);
    }
    return true;
  }
  bool Paused() const { return b->Ticker()->Suspended(); }
  // A face pixel clear of frame and caption.
  TColor FacePixel() { return At(60, 15); }
};

TEST_F(SpeedButtonFadeTest, WithoutSlowDeceaseEntryAndExitSnapAndRepaintOnceEach) {
  // Replaces the enter handler that Record installed but leaves its exit handler, hence "B exit"
  // in the log later. The text shows that the hot face is painted before the event fires.
  b->OnMouseEnter = [this](TObject*) {
    log.push_back("enter after " + std::to_string(b->directPaints) + " paint");
  };
  Enter();
  EXPECT_TRUE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 8);
  EXPECT_EQ(FacePixel(), kHot);
  EXPECT_EQ(log, (Log{"enter after 1 paint"}));
  Leave();
  EXPECT_FALSE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  EXPECT_EQ(FacePixel(), kFace);
  EXPECT_EQ(b->paintedSteps, (std::vector<int>{8, 0}));
  EXPECT_EQ(log, (Log{"enter after 1 paint", "B exit"}));
  // Waits long enough for a stray tick to show up, then checks that no further paint has come.
  d.RunFor(100);
  EXPECT_TRUE(Paused());
  EXPECT_EQ(b->paintedSteps.size(), 2u);
}

TEST_F(SpeedButtonFadeTest, SlowDeceaseFadesBackInEightTicksByTheRepaintRule) {
  b->SetSlowDecease(true);
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    b->SetTransparent(transparent);
    Enter();
    // Drops the paint made on entry, so only the fade's own steps are compared.
    b->ResetCounts();
    const auto left = Clock::now();
    Leave();
    EXPECT_FALSE(b->MouseInside());
    EXPECT_EQ(b->FadeStep(), 8);
    EXPECT_TRUE(b->paintedSteps.empty());  // the hot face stays until the first tick
    if (!transparent) {                    // a transparent face has no fill
      EXPECT_EQ(FacePixel(), kHot);
    }
    ASSERT_TRUE(RunUntil([&] { return Paused(); }));
    d.RunUntilIdle();
    // Eight steps of at least 28 ms make 224 ms. Only the lower limit is checked, as a busy
    // machine may take longer.
    EXPECT_GE(MsSince(left), 8 * 28);
    EXPECT_EQ(b->paintedSteps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0}));
    // An opaque face is drawn directly by each tick, while a transparent one goes through a paint
    // message.
    EXPECT_EQ(transparent ? b->messagePaints : b->directPaints, 8);
    EXPECT_EQ(b->FadeStep(), 0);
    if (!transparent) {
      EXPECT_EQ(FacePixel(), kFace);
    }
    d.RunFor(100);
    EXPECT_EQ(b->paintedSteps.size(), 8u);
  }
}

TEST_F(SpeedButtonFadeTest, ReenteringDuringAFadeJumpsBackToFullHotAndFadesOnInside) {
  b->SetSlowDecease(true);
  Enter();
  Leave();
  // Waits until the fade is clearly under way, so that the jump from 5 or less back to 8 can be
  // seen.
  ASSERT_TRUE(RunUntil([&] { return b->FadeStep() <= 5; }));
  Enter();
  EXPECT_EQ(b->FadeStep(), 8);
  EXPECT_EQ(FacePixel(), kHot);
  EXPECT_FALSE(Paused());
  ASSERT_TRUE(RunUntil([&] { return Paused(); }));
  d.RunUntilIdle();
  EXPECT_TRUE(b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  EXPECT_EQ(FacePixel(), kFace);
}

TEST_F(SpeedButtonFadeTest, ADisabledButtonIgnoresEntryButItsLeaveStillCounts) {
  struct Case {
    const char* name;
    bool enabledOnEntry, enabledOnLeave;
    Log expected;
  };
  // Each event depends on the enabled state at its own moment, so an exit can be logged without an
  // enter and the other way round. MouseInside and FadeStep are reset on leaving in all three
  // cases.
  const Case cases[] = {
      {"disabled throughout", false, false, {}},
      {"enabled after entry", false, true, {"B exit"}},
      {"disabled while inside", true, false, {"B enter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    b->SetEnabled(c.enabledOnEntry);
    d.RunUntilIdle();
    b->ResetCounts();
    Enter();
    EXPECT_EQ(b->MouseInside(), c.enabledOnEntry);
    EXPECT_EQ(b->paintedSteps, c.enabledOnEntry ? std::vector<int>{8} : std::vector<int>{});
    b->SetEnabled(c.enabledOnLeave);
    Leave();
    EXPECT_FALSE(b->MouseInside());
    EXPECT_EQ(b->FadeStep(), 0);
    EXPECT_EQ(log, c.expected);
  }
}

// The entry was ignored, so the step is already 0, yet leaving still starts the ticker. Its single
// tick paints step 0 and suspends again.
TEST_F(SpeedButtonFadeTest, LeavingADisabledSlowButtonRunsOneIdleTick) {
  b->SetSlowDecease(true);
  b->SetEnabled(false);
  d.RunUntilIdle();
  b->ResetCounts();
  Enter();
  Leave();
  EXPECT_FALSE(Paused());
  ASSERT_TRUE(RunUntil([&] { return Paused(); }));
  d.RunFor(100);
  EXPECT_EQ(b->paintedSteps, std::vector<int>{0});
  EXPECT_EQ(b->FadeStep(), 0);
}

TEST_F(SpeedButtonFadeTest, DestroyingEndsTheTickerInEveryState) {
  enum class State : std::uint8_t { NeverRun, Running, ParkedInTick };
  for (State state : {State::NeverRun, State::Running, State::ParkedInTick}) {
    SCOPED_TRACE(static_cast<int>(state));
    auto* x = Make<TCountingButton>("X", Bounds(150, 100, 100, 23));
    x->SetSlowDecease(true);
    // The temporary bitmap is gone at the end of this statement, so the button must not depend on
    // it afterwards.
    x->SetGlyph(std::make_unique<TBitmap>(32, 16).get());
    d.RunUntilIdle();
    if (state != State::NeverRun) {
      // X covers 150 to 250 across and 100 to 123 down, so the first move enters it and the second
      // leaves it, which starts the fade.
      d.Move(200, 110);
      d.Move(250, 180);
      d.RunUntilIdle();
      ASSERT_TRUE(RunUntil(
          [&] { return state == State::Running ? x->FadeStep() <= 6 : x->Ticker()->Suspended(); }));
    }
    ASSERT_EQ(x->Ticker()->Suspended(), state != State::Running);
    const auto start = Clock::now();
    TComponent::Free(x);
    EXPECT_LT(MsSince(start), 5000.0);
    d.RunFor(60);  // a late tick, if any, finds nothing
  }
}

}  // namespace
