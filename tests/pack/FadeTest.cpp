/*
 * Checks the hot-track fade apart from any real button: how entering and leaving set the fade
 * step, how the ticker counts it down to zero and pauses, and how destruction ends it. FakeControl
 * hands TQvHotTrack callbacks that write to a Log, and the tests call its mouse methods directly,
 * then pump the main loop while ticks come in. Expectations compare the logged paints, events and
 * ticks, so the Log has to be declared before the control that writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainLoop.h"
#include "qvbuttons/pack/QvFade.h"

using namespace qv;

namespace {

using namespace mainloop;

// What a fake control saw; kept outside the control so that it outlives it.
struct Log {
  std::vector<int> paints;  // FadeStep at each repaint
  std::vector<std::string> events;
  int ticks = 0;
};

// A control reduced to what the hot-track protocol touches, wired the way the pack's buttons
// wire it: its FadeTick counts the tick and hands it on, its destructor marks the destruction
// under way and shuts the ticker down first thing.
struct FakeControl : TObject {
  explicit FakeControl(Log& log, TQvResumeStyle style = TQvResumeStyle::rsOnce)
      : log_(log),
        hot({[this] { return responsive; },
             [this] {
               // Reads the step at the moment of the repaint, so the log shows that the step
               // changes before the control is painted.
               log_.paints.push_back(hot.FadeStep());
               log_.events.push_back("paint");
             },
             [this] { return destroying; }},
            style, [this](TObject* sender) { FadeTick(sender); }) {
    OnMouseEnter = [this](TObject*) { log_.events.push_back("enter"); };
    OnMouseExit = [this](TObject*) { log_.events.push_back("exit"); };
  }
  ~FakeControl() override {
    destroying = true;
    hot.Shutdown();
  }

  void MouseEnter() { hot.Enter(this, OnMouseEnter); }
  void MouseLeave() { hot.Leave(this, slowDecease, OnMouseExit); }
  void FadeTick(TObject*) {
    // Counted before the tick is handed on, so a tick that arrives during destruction shows in the
    // log even though it paints nothing.
    ++log_.ticks;
    hot.Tick();
  }
  bool Paused() const { return hot.Ticker()->Suspended(); }
  // Both conditions are needed: after an entry the ticker is paused while the step is still 8.
  bool FadeDone() const { return Paused() && hot.FadeStep() == 0; }

  Log& log_;
  bool responsive = true;
  bool destroying = false;
  bool slowDecease = false;
  TNotifyEvent OnMouseEnter, OnMouseExit;
  // Declared last, so it is destroyed first, while the flags and events its callbacks use still
  // exist.
  TQvHotTrack hot;
};

// The 8 is painted on entry and the other eight values by one tick each; a slow leave adds no
// paint of its own.
const std::vector<int> kFullFade = {8, 7, 6, 5, 4, 3, 2, 1, 0};

TEST(FadeTest, WithoutSlowDeceaseEntrySnapsHotAndExitSnapsBack) {
  InitMainThread();
  for (bool responsive : {true, false}) {
    SCOPED_TRACE(responsive ? "responsive" : "disabled or hidden");
    Log log;
    FakeControl c(log);
    c.responsive = responsive;
    EXPECT_FALSE(c.hot.MouseInside());
    EXPECT_EQ(c.hot.FadeStep(), 0);
    EXPECT_TRUE(c.Paused());

    c.MouseEnter();
    EXPECT_EQ(c.hot.MouseInside(), responsive);
    EXPECT_EQ(c.hot.FadeStep(), responsive ? 8 : 0);
    c.MouseLeave();
    EXPECT_FALSE(c.hot.MouseInside());
    EXPECT_EQ(c.hot.FadeStep(), 0);
    PumpFor(100ms);
    EXPECT_TRUE(c.Paused());
    EXPECT_EQ(log.ticks, 0);
    if (responsive)
      EXPECT_EQ(log.events, (std::vector<std::string>{"paint", "enter", "paint", "exit"}));
    else
      EXPECT_EQ(log.events, (std::vector<std::string>{"paint"}));
  }
}

TEST(FadeTest, SlowFadeCountsDownFromEightOnePeriodApartAndPauses) {
  Log log;
  FakeControl c(log);
  c.slowDecease = true;
  c.MouseEnter();
  const auto left = Clock::now();
  c.MouseLeave();
  EXPECT_FALSE(c.hot.MouseInside());
  EXPECT_EQ(c.hot.FadeStep(), 8);  // the hot face stays until the first tick
  EXPECT_EQ(log.events, (std::vector<std::string>{"paint", "enter", "exit"}));
  EXPECT_FALSE(c.Paused());

  ASSERT_TRUE(PumpUntil([&] { return c.FadeDone(); }));
  // Only a lower bound, with 2 ms of slack per period, because a loaded machine can stretch the
  // fade but not shorten it.
  EXPECT_GE(MsSince(left), 8 * (kFadeTickMs - 2));
  EXPECT_EQ(log.paints, kFullFade);
  EXPECT_EQ(log.ticks, 8);
  PumpFor(100ms);
  EXPECT_EQ(log.ticks, 8);
}

TEST(FadeTest, ReentryDuringAFadeRestartsItAtEight) {
  Log log;
  FakeControl c(log);
  c.slowDecease = true;
  c.MouseEnter();
  c.MouseLeave();
  ASSERT_TRUE(PumpUntil([&] { return c.hot.FadeStep() == 5; }));
  c.MouseEnter();
  EXPECT_TRUE(c.hot.MouseInside());
  EXPECT_EQ(c.hot.FadeStep(), 8);

  ASSERT_TRUE(PumpUntil([&] { return c.FadeDone(); }));
  // Four paints, 8 to 5, come before the re-entry, which paints 8 again; eight more ticks then
  // lead to 0.
  EXPECT_EQ(log.paints, (std::vector<int>{8, 7, 6, 5, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_TRUE(c.hot.MouseInside());  // the fade ran on while the pointer stayed inside
}

TEST(FadeTest, LeaveDuringAFadeLetsTheRunningFadeGoOn) {
  Log log;
  FakeControl c(log);
  c.slowDecease = true;
  c.MouseEnter();
  c.MouseLeave();
  ASSERT_TRUE(PumpUntil([&] { return c.hot.FadeStep() == 6; }));
  // A second leave with no entry between; had it restarted the fade, the paints would show another
  // 8 and the ticks would exceed eight.
  c.MouseLeave();
  ASSERT_TRUE(PumpUntil([&] { return c.FadeDone(); }));
  PumpFor(100ms);
  EXPECT_EQ(log.paints, kFullFade);
  EXPECT_EQ(log.ticks, 8);
}

TEST(FadeTest, LeavingAnUnresponsiveControlRunsOneTickFromZero) {
  Log log;
  FakeControl c(log);
  c.responsive = false;
  c.slowDecease = true;
  c.MouseEnter();
  c.MouseLeave();
  EXPECT_FALSE(c.Paused());
  ASSERT_TRUE(PumpUntil([&] { return c.Paused(); }));
  PumpFor(100ms);
  // The step is already 0, so the single tick pauses the ticker instead of counting below zero.
  EXPECT_EQ(log.ticks, 1);
  EXPECT_EQ(log.paints, std::vector<int>{0});
  EXPECT_EQ(log.events, std::vector<std::string>{"paint"});  // no exit event
}

enum class TickerState : std::uint8_t { PausedNeverRun, Running, ParkedInTick };

TEST(FadeTest, DestroyingEndsTheTickerInEveryStateWithAtMostOneIdleTick) {
  for (TQvResumeStyle style : {TQvResumeStyle::rsOnce, TQvResumeStyle::rsWhileSuspended}) {
    for (TickerState state :
         {TickerState::PausedNeverRun, TickerState::Running, TickerState::ParkedInTick}) {
      SCOPED_TRACE(std::string(EnumToName(style)) + " " + std::to_string(int(state)));
      Log log;
      auto c = std::make_unique<FakeControl>(log, style);
      c->slowDecease = true;
      if (state != TickerState::PausedNeverRun) {
        c->MouseEnter();
        c->MouseLeave();
      }
      if (state == TickerState::Running) {
        // Two ticks in, the step is 6, so destruction falls in the middle of a fade.
        ASSERT_TRUE(PumpUntil([&] { return log.ticks == 2; }));
      }
      if (state == TickerState::ParkedInTick) {
        ASSERT_TRUE(PumpUntil([&] { return c->FadeDone(); }));
      }
      const int ticks = log.ticks;
      const auto paints = log.paints;
      const auto start = Clock::now();
      c.reset();
      EXPECT_LT(MsSince(start), 5000.0);
      // One tick may still be delivered while the destructor shuts the ticker down.
      EXPECT_LE(log.ticks, ticks + 1);
      EXPECT_EQ(log.paints, paints);  // the late tick did nothing
      PumpFor(50ms);
      EXPECT_LE(log.ticks, ticks + 1);
    }
  }
}

TEST(FadeTest, AnEventHandlerMayDestroyTheControl) {
  for (bool onEnter : {true, false}) {
    SCOPED_TRACE(onEnter ? "enter" : "exit");
    Log log;
    auto* c = new FakeControl(log);
    c->slowDecease = true;
    TNotifyEvent destroy = [c](TObject*) { delete c; };
    (onEnter ? c->OnMouseEnter : c->OnMouseExit) = destroy;
    c->MouseEnter();
    // On the enter pass the handler has already deleted the control, so it must not be touched
    // again.
    if (!onEnter) c->MouseLeave();
    PumpFor(50ms);
    // The entry's paint comes before either handler runs, and nothing is painted after the
    // deletion.
    EXPECT_EQ(log.paints, std::vector<int>{8});
    EXPECT_LE(log.ticks, 1);
  }
}

}  // namespace
