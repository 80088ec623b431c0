// What a fade costs in the real window: one Synchronize from a worker thread to a main loop
// asleep in the backend's wait, one round of that loop with nothing to do, and one hover cycle
// (enter, leave and the eight ticks of the fade) of a navigation button of the showcase. Each
// reports the processor time of the whole program per iteration (cpu_us), which is what a
// fade costs the machine; the wall time mostly waits for the ticks. Without a display the
// benchmarks run on the headless backend, whose wait is a condition variable.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "Main.h"
#include "demo/Sample.h"
#include "demo/Showcase.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/core/Thread.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

namespace {

double CpuUs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto us = [](const timeval& t) { return t.tv_sec * 1e6 + static_cast<double>(t.tv_usec); };
  return us(u.ru_utime) + us(u.ru_stime);
}

// The processor time of the main thread alone, from the scheduler's own figure (nanoseconds).
double MainThreadCpuUs() {
  std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
  if (!f) return 0;
  unsigned long long ns = 0;
  if (std::fscanf(f, "%llu", &ns) != 1) ns = 0;
  std::fclose(f);
  return static_cast<double>(ns) / 1e3;
}

TForm2* Showcase() {
  static TForm2* form = [] {
    if (!InstallDisplayBackend()) InstallBackend(std::make_unique<THeadless>());
    StartShowcase();
    Form2->Show();
    auto& ws = TWindowSystem::Instance();
    for (int i = 0; i < 200; ++i) ws.Round(0);
    return Form2;
  }();
  return form;
}

void ReportCpu(benchmark::State& state, double cpuUs) {
  state.counters["cpu_us"] = benchmark::Counter(cpuUs / static_cast<double>(state.iterations()));
  state.SetLabel(std::string(Backend().Name()));
}

// A worker that hands calls to the main thread one after the other, as a ticker does.
class TSyncer : public TThread {
 public:
  TSyncer() : TThread(true) {}
  ~TSyncer() override { StopAndWait(); }
  std::atomic<long> Served{0};

 protected:
  void Execute() override {
    while (!Terminated()) Synchronize([this] { Served.fetch_add(1, std::memory_order_relaxed); });
  }
};

// Runs the showcase's loop until the worker's call was served, once an iteration.
template <class Worker>
void MeasureHandOver(benchmark::State& state) {
  Showcase();
  auto& ws = TWindowSystem::Instance();
  Worker syncer;
  syncer.Resume();
  const double cpu0 = CpuUs();
  for (auto _ : state) {
    const long before = syncer.Served.load();
    while (syncer.Served.load() == before) ws.Round(-1);
  }
  ReportCpu(state, CpuUs() - cpu0);
  syncer.Terminate();
  while (!syncer.Finished()) ws.Round(1);
}

void BM_SynchronizeIntoTheWaitingLoop(benchmark::State& state) { MeasureHandOver<TSyncer>(state); }
BENCHMARK(BM_SynchronizeIntoTheWaitingLoop)->Unit(benchmark::kMicrosecond);

// As a ticker does: the worker sleeps a fade tick's time before each call, so that both sides
// are asleep when the hand-over starts and each has to be woken.
class TSleepySyncer : public TSyncer {
 protected:
  void Execute() override {
    while (!Terminated()) {
      SleepEx(30, false);
      Synchronize([this] { Served.fetch_add(1, std::memory_order_relaxed); });
    }
  }
};

void BM_SynchronizeIntoTheSleepingLoop(benchmark::State& state) {
  MeasureHandOver<TSleepySyncer>(state);
}
BENCHMARK(BM_SynchronizeIntoTheSleepingLoop)->Unit(benchmark::kMillisecond)->Iterations(100);

// The floor under the two above: a bare thread that sleeps as long, wakes a loop blocked in
// poll through an eventfd and blocks on a futex until the loop answers; no window system, no
// locks, the fewest system calls a blocking hand-over can make (four, and two wake-ups).
void BM_BareHandOverFloor(benchmark::State& state) {
  const int fd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  std::atomic<int> served{0};
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const int before = served.load();
      std::uint64_t one = 1;
      [[maybe_unused]] ssize_t n = write(fd, &one, sizeof one);
      served.wait(before);
    }
  });
  const double cpu0 = CpuUs();
  for (auto _ : state) {
    pollfd p{fd, POLLIN, 0};
    poll(&p, 1, -1);
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
    served.fetch_add(1);
    served.notify_one();
  }
  ReportCpu(state, CpuUs() - cpu0);
  stop = true;
  std::uint64_t count = 0;
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 100) > 0) {
    [[maybe_unused]] ssize_t n = read(fd, &count, sizeof count);
    served.fetch_add(1);
    served.notify_one();
  }
  worker.join();
  close(fd);
}
BENCHMARK(BM_BareHandOverFloor)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_IdleRoundOfTheShowcase(benchmark::State& state) {
  Showcase();
  auto& ws = TWindowSystem::Instance();
  const double cpu0 = CpuUs();
  for (auto _ : state) ws.Round(0);
  ReportCpu(state, CpuUs() - cpu0);
}
BENCHMARK(BM_IdleRoundOfTheShowcase)->Unit(benchmark::kMicrosecond);

// The pointer comes onto "Standard features" and goes; the iteration ends when the fade has
// run down and the ticker is parked again. cpu_us_per_tick is the time from the leave on
// (the ticker's resume, its eight ticks and their paints) divided by the eight ticks.
void BM_HoverCycleOfANavigationButton(benchmark::State& state) {
  TForm2* form = Showcase();
  auto& ws = TWindowSystem::Instance();
  TQvSpeedButton* button = form->QvSpeedButton3;
  const double cpu0 = CpuUs();
  double ticking = 0, mainTicking = 0;
  for (auto _ : state) {
    button->Perform(CM_MOUSEENTER);
    ws.Round(0);
    const double leave = CpuUs(), mainLeave = MainThreadCpuUs();
    button->Perform(CM_MOUSELEAVE);
    while (button->FadeStep() > 0 || !button->Ticker()->Suspended()) ws.Round(-1);
    ticking += CpuUs() - leave;
    mainTicking += MainThreadCpuUs() - mainLeave;
  }
  ReportCpu(state, CpuUs() - cpu0);
  const double ticks = static_cast<double>(state.iterations()) * 8;
  state.counters["cpu_us_per_tick"] = benchmark::Counter(ticking / ticks);
  // Of which the main thread's: the rest is the ticker's.
  state.counters["main_us_per_tick"] = benchmark::Counter(mainTicking / ticks);
}
BENCHMARK(BM_HoverCycleOfANavigationButton)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

QV_BENCHMARK_MAIN()
