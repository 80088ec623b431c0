#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "MainLoop.h"
#include "qvbuttons/pack/QvFade.h"

using namespace qv;

namespace {

using namespace mainloop;

// Records each tick: when it came, on which thread, from which sender.
struct TickLog {
  std::vector<Clock::time_point> at;
  std::vector<std::thread::id> thread;
  std::vector<TObject*> sender;
  std::function<void()> then;  // runs inside the tick, after recording it

  TNotifyEvent Handler() {
    return [this](TObject* s) {
      at.push_back(Clock::now());
      thread.push_back(std::this_thread::get_id());
      sender.push_back(s);
      if (then) then();
    };
  }
  std::size_t Count() const { return at.size(); }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(TickerTest, PausedUntilResumedThenTicksOnTheMainThreadEveryPeriod) {
  InitMainThread();
  TickLog log;
  TQvButtonThread ticker(log.Handler());
  EXPECT_TRUE(ticker.Suspended());
  EXPECT_EQ(ticker.Priority(), TThreadPriority::tpNormal);
  PumpFor(100ms);
  EXPECT_EQ(log.Count(), 0u);

  const auto resumed = Clock::now();
  ticker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return log.Count() >= 5; }));
  for (std::size_t i = 0; i < log.Count(); ++i) {
    EXPECT_EQ(log.thread[i], std::this_thread::get_id());
    EXPECT_EQ(log.sender[i], &ticker);
  }
  // A sleep of one period comes before every tick; the upper bound only guards against a
  // ticker that stalls, so it leaves room for a loaded or instrumented build.
  EXPECT_GE(Ms(log.at[0] - resumed), kFadeTickMs - 2);
  for (std::size_t i = 1; i < log.Count(); ++i)
    EXPECT_GE(Ms(log.at[i] - log.at[i - 1]), kFadeTickMs - 2) << "tick " << i;
  const double mean = Ms(log.at.back() - log.at.front()) / double(log.Count() - 1);
  EXPECT_LT(mean, 10.0 * kFadeTickMs);
}

TEST(TickerTest, TickThatSuspendsParksTheTickerAndResumeTicksOnePeriodLater) {
  TickLog log;
  TQvButtonThread ticker(log.Handler());
  log.then = [&] {
    if (log.Count() == 2) ticker.Suspend();
  };
  ticker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return log.Count() == 2; }));
  EXPECT_TRUE(ticker.Suspended());
  PumpFor(150ms);
  EXPECT_EQ(log.Count(), 2u);

  const auto resumed = Clock::now();
  ticker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return log.Count() == 3; }));
  EXPECT_GE(Ms(log.at[2] - resumed), kFadeTickMs - 2);
  EXPECT_LT(Ms(log.at[2] - resumed), 10.0 * kFadeTickMs);
}

TEST(TickerTest, TerminationEndsTheTickerWithAtMostOneFurtherTick) {
  TickLog log;
  TQvButtonThread ticker(log.Handler());
  ticker.Resume();
  ASSERT_TRUE(PumpUntil([&] { return log.Count() == 1; }));
  std::this_thread::sleep_for(5ms);  // most likely asleep again by now
  ticker.Terminate();
  ticker.WaitFor();
  EXPECT_TRUE(ticker.Finished());
  EXPECT_LE(log.Count(), 2u);
  EXPECT_FALSE(ticker.FatalException());
}

}  // namespace
