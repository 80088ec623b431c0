#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "qvbuttons/platform/core/Thread.h"

using namespace qv;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A thread whose Execute is given by the test, with the protected operations opened up.
class TestThread : public TThread {
 public:
  using Body = std::function<void(TestThread&)>;
  TestThread(bool createSuspended, Body body) : TThread(createSuspended), body_(std::move(body)) {}
  ~TestThread() override { StopAndWait(); }
  using TThread::SetReturnValue;
  using TThread::Synchronize;

 protected:
  void Execute() override { body_(*this); }

 private:
  Body body_;
};

// The main thread's loop in these tests: serve Synchronize requests until done() holds.
// Gives up after a generous limit, so that a fault shows as a failure rather than a hang.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    CheckSynchronize(5);
  }
  return true;
}

void PumpFor(std::chrono::milliseconds span) {
  const auto end = Clock::now() + span;
  while (Clock::now() < end) CheckSynchronize(5);
}

std::string MessageOf(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  }
  return {};
}

TEST(ThreadTest, CreatedSuspendedRunsNothingUntilResumed) {
  InitMainThread();
  std::atomic<bool> ran{false};
  TestThread t(true, [&](TestThread&) { ran = true; });
  EXPECT_TRUE(t.Suspended());
  EXPECT_FALSE(t.FreeOnTerminate());
  EXPECT_EQ(t.Priority(), TThreadPriority::tpNormal);
  PumpFor(100ms);
  EXPECT_FALSE(ran);
  t.Resume();
  EXPECT_FALSE(t.Suspended());
  t.WaitFor();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(t.Finished());
}

TEST(ThreadTest, CreatedRunningStartsOnceTheMainLoopTurns) {
  std::atomic<bool> ran{false};
  TestThread t(false, [&](TestThread& self) {
    self.SetReturnValue(42);
    ran = true;
  });
  EXPECT_FALSE(t.Suspended());
  EXPECT_TRUE(PumpUntil([&] { return t.Finished(); }));
  EXPECT_TRUE(ran);
  EXPECT_EQ(t.WaitFor(), 42);
}

TEST(ThreadTest, SynchronizeRunsOnTheMainThreadAndBlocksTheCaller) {
  std::atomic<int> wakes{0};
  SetMainThreadWakeup([&] { ++wakes; });
  const auto mainId = std::this_thread::get_id();
  std::vector<std::string> log;  // written by the thread only around Synchronize
  std::thread::id methodId, terminateId;
  TestThread t(true, [&](TestThread& self) {
    log.push_back("before");
    self.Synchronize([&] {
      log.push_back("method");
      methodId = std::this_thread::get_id();
    });
    log.push_back("after");
  });
  t.OnTerminate = [&](TObject* sender) {
    EXPECT_EQ(sender, &t);
    terminateId = std::this_thread::get_id();
    log.push_back("terminate");
  };
  bool ranAtOnce = false;
  t.Synchronize([&] { ranAtOnce = true; });  // on the main thread: no queue, no wake-up
  EXPECT_TRUE(ranAtOnce);
  EXPECT_EQ(wakes, 0);
  t.Resume();
  t.WaitFor();  // serves both requests
  SetMainThreadWakeup(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"before", "method", "after", "terminate"}));
  EXPECT_EQ(methodId, mainId);
  EXPECT_EQ(terminateId, mainId);
  EXPECT_EQ(wakes, 2);
}

TEST(ThreadTest, ExceptionsEndTheThreadOrReachTheSynchronizingCaller) {
  TestThread escaping(true, [](TestThread&) { throw EInvalidOperation("escaped Execute"); });
  escaping.Resume();
  EXPECT_NO_THROW(escaping.WaitFor());
  EXPECT_EQ(MessageOf(escaping.FatalException()), "escaped Execute");

  std::string caught;
  TestThread synced(true, [&](TestThread& self) {
    try {
      self.Synchronize([] { throw EInvalidOperation("raised on the main thread"); });
    } catch (const EInvalidOperation& e) {
      caught = e.what();
    }
  });
  synced.Resume();
  synced.WaitFor();
  EXPECT_EQ(caught, "raised on the main thread");
  EXPECT_FALSE(synced.FatalException());
}

TEST(ThreadTest, SuspendInsideSynchronizeParksTheThreadWhenTheCallReturns) {
  std::atomic<bool> pastFirstCall{false};
  std::atomic<int> calls{0};
  TestThread t(true, [&](TestThread& self) {
    self.Synchronize([&] {
      ++calls;
      self.Suspend();
    });
    pastFirstCall = true;
    self.Synchronize([&] { ++calls; });
  });
  t.Resume();
  ASSERT_TRUE(PumpUntil([&] { return calls == 1; }));
  EXPECT_TRUE(t.Suspended());
  PumpFor(100ms);
  EXPECT_FALSE(pastFirstCall);
  EXPECT_EQ(calls, 1);
  t.Resume();
  t.WaitFor();
  EXPECT_TRUE(pastFirstCall);
  EXPECT_EQ(calls, 2);
}

TEST(ThreadTest, SuspendTakesEffectOnlyAtPausePoints) {
  // Requested from outside while the thread runs: it goes on until its next SleepEx.
  std::atomic<bool> entered{false}, go{false}, beforeSleep{false}, afterSleep{false};
  TestThread outside(true, [&](TestThread&) {
    entered = true;
    while (!go) std::this_thread::yield();
    beforeSleep = true;
    SleepEx(0, false);
    afterSleep = true;
  });
  outside.Resume();
  ASSERT_TRUE(PumpUntil([&] { return entered.load(); }));
  outside.Suspend();
  EXPECT_TRUE(outside.Suspended());
  go = true;
  PumpFor(100ms);
  EXPECT_TRUE(beforeSleep);
  EXPECT_FALSE(afterSleep);
  outside.Resume();
  outside.WaitFor();
  EXPECT_TRUE(afterSleep);
  outside.Suspend();  // an ended thread ignores the request
  EXPECT_FALSE(outside.Suspended());

  // Requested by the thread itself: it parks inside Suspend.
  std::atomic<bool> resumed{false};
  TestThread self(true, [&](TestThread& me) {
    me.Suspend();
    resumed = true;
  });
  self.Resume();
  ASSERT_TRUE(PumpUntil([&] { return self.Suspended(); }));
  PumpFor(50ms);
  EXPECT_FALSE(resumed);
  self.Resume();
  self.WaitFor();
  EXPECT_TRUE(resumed);
}

TEST(ThreadTest, TerminateCutsTheThreadsSleepShort) {
  TestThread t(true, [](TestThread&) { SleepEx(60'000, false); });
  t.Resume();
  PumpFor(20ms);
  const auto start = Clock::now();
  t.Terminate();
  EXPECT_TRUE(t.Terminated());
  t.WaitFor();
  EXPECT_LT(Clock::now() - start, 30s);
}

TEST(ThreadTest, WaitForRefusesWaitsThatCouldNeverEnd) {
  TestThread suspended(true, [](TestThread&) {});
  EXPECT_THROW(suspended.WaitFor(), EThread);

  std::string ownError;
  TestThread own(true, [&](TestThread& self) {
    try {
      self.WaitFor();
    } catch (const EThread& e) {
      ownError = e.what();
    }
  });
  own.Resume();
  own.WaitFor();
  EXPECT_FALSE(ownError.empty());

  std::atomic<bool> release{false};
  TestThread freeing(true, [&](TestThread&) {
    while (!release) SleepEx(1, false);
  });
  freeing.SetFreeOnTerminate(true);
  freeing.Resume();
  EXPECT_THROW(freeing.WaitFor(), EThread);
  freeing.SetFreeOnTerminate(false);  // so that the stack object is not deleted by its thread
  release = true;
}

TEST(ThreadTest, CheckSynchronizeBelongsToTheMainThread) {
  std::atomic<bool> raised{false};
  std::thread other([&] {
    try {
      CheckSynchronize();
    } catch (const EThread&) {
      raised = true;
    }
  });
  other.join();
  EXPECT_TRUE(raised);
}

TEST(ThreadTest, QueuedCallsRunOnTheMainThreadAtTheLoopsCheckOnly) {
  InitMainThread();
  std::vector<int> order;
  bool onMain = true;
  // Queued from another thread that ends at once: the wait for its end serves Synchronize
  // requests but runs none of the queued calls.
  TestThread thread(false, [&](TestThread&) {
    for (int i = 0; i < 3; ++i)
      QueueOnMainThread([&, i] {
        onMain = onMain && IsMainThread();
        order.push_back(i);
      });
  });
  thread.WaitFor();
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(CheckSynchronize(0));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
  EXPECT_FALSE(CheckSynchronize(0));

  // A call that raises leaves CheckSynchronize after the others of its round ran.
  QueueOnMainThread([] { throw EThread("queued"); });
  QueueOnMainThread([&] { order.push_back(3); });
  EXPECT_THROW(CheckSynchronize(0), EThread);
  EXPECT_EQ(order.back(), 3);

  // A call queued while the loop waits ends the wait.
  std::thread late([] {
    std::this_thread::sleep_for(20ms);
    QueueOnMainThread([] {});
  });
  const auto start = Clock::now();
  EXPECT_TRUE(CheckSynchronize(5000));
  EXPECT_LT(Clock::now() - start, 4s);
  late.join();

  // Idle calls wait for RunIdleCalls.
  int idle = 0;
  QueueIdleCall([&] { ++idle; });
  EXPECT_FALSE(CheckSynchronize(0));
  EXPECT_EQ(idle, 0);
  EXPECT_TRUE(RunIdleCalls());
  EXPECT_EQ(idle, 1);
  EXPECT_FALSE(RunIdleCalls());
}

TEST(ThreadTest, FreeOnTerminateDeletesTheObjectWhenTheThreadEnds) {
  std::atomic<bool> deleted{false};
  struct Noting : TestThread {
    std::atomic<bool>* deleted;
    Noting(std::atomic<bool>* d) : TestThread(true, [](TestThread&) {}), deleted(d) {}
    ~Noting() override { *deleted = true; }
  };
  auto* t = new Noting(&deleted);
  t->SetFreeOnTerminate(true);
  t->Resume();
  EXPECT_TRUE(PumpUntil([&] { return deleted.load(); }));
}

// The destructor ends the thread whatever it is doing. It serves a Synchronize the thread waits
// on, and resumes the thread again when that very request suspends it. A thread that never ran
// is ended without running Execute at all.
enum class Activity : std::uint8_t {
  NeverRun,
  Sleeping,
  ParkedInSynchronize,
  WaitingInSynchronize
};

TEST(ThreadTest, DestructorEndsTheThreadInEveryState) {
  for (Activity activity : {Activity::NeverRun, Activity::Sleeping, Activity::ParkedInSynchronize,
                            Activity::WaitingInSynchronize}) {
    SCOPED_TRACE(static_cast<int>(activity));
    std::atomic<bool> inside{false}, sawTerminated{false};
    auto t = std::make_unique<TestThread>(true, [&](TestThread& self) {
      inside = true;
      while (!self.Terminated()) {
        if (activity == Activity::Sleeping) {
          SleepEx(60'000, false);
        } else {
          self.Synchronize([&] { self.Suspend(); });
        }
      }
      sawTerminated = true;
    });
    if (activity != Activity::NeverRun) {
      t->Resume();
      ASSERT_TRUE(PumpUntil([&] { return inside.load(); }));
    }
    if (activity == Activity::ParkedInSynchronize) {
      ASSERT_TRUE(PumpUntil([&] { return t->Suspended(); }));
    }
    if (activity == Activity::WaitingInSynchronize) std::this_thread::sleep_for(20ms);
    t.reset();
    EXPECT_EQ(inside, activity != Activity::NeverRun);
    EXPECT_EQ(sawTerminated, activity != Activity::NeverRun);
  }
}

// Threads started one after another, each once the one before has ended, may run on the same
// operating-system thread: each must still start at its own priority and have its own sleep
// cut short by its own termination.
TEST(ThreadTest, ThreadsStartedAfterOthersEndedRunAsNewOnes) {
  auto niceness = [] { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); };
  int lowered = 0;
  TestThread low(true, [&](TestThread&) { lowered = niceness(); });
  low.SetPriority(TThreadPriority::tpLower);
  low.Resume();
  low.WaitFor();
  EXPECT_GT(lowered, 0);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int normal = -100;
    std::atomic<bool> sleeping{false};
    TestThread t(true, [&](TestThread& self) {
      normal = niceness();
      sleeping = true;
      SleepEx(60'000, false);
      self.SetReturnValue(round);
    });
    t.Resume();
    ASSERT_TRUE(PumpUntil([&] { return sleeping.load(); }));
    const auto start = Clock::now();
    t.Terminate();
    EXPECT_EQ(t.WaitFor(), round);
    EXPECT_LT(Clock::now() - start, 30s);
    EXPECT_EQ(normal, 0);
  }
}

TEST(ThreadTest, WaitForRaisesWhenARequestItServesSuspendsTheThread) {
  TestThread t(true, [](TestThread& self) { self.Synchronize([&] { self.Suspend(); }); });
  t.Resume();
  EXPECT_THROW(t.WaitFor(), EThread);
  EXPECT_TRUE(t.Suspended());
}

}  // namespace
