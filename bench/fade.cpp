// What a fade costs in the real window: one Synchronize from a worker thread to a main loop
// asleep in the backend's wait, one round of that loop with nothing to do, and one hover cycle
// (enter, leave and the eight ticks of the fade) of a navigation button of the showcase. Each
// reports the processor time of the whole program per iteration (cpu_us), which is what a
// fade costs the machine; the wall time mostly waits for the ticks. Without a display the
// benchmarks run on the headless backend, whose wait is a condition variable.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Main.h"
#include "demo/Sample.h"
#include "demo/Showcase.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/core/Thread.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

namespace {

double ClockUs(clockid_t clock) {
  timespec t{};
  if (clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The processor time of the whole program (every thread). Read once or twice a tick, so it is
// the one system call that asks for it rather than a resource report or a file to parse: what
// the reading costs is counted in the tick it measures.
double CpuUs() { return ClockUs(CLOCK_PROCESS_CPUTIME_ID); }

// The processor time of the calling thread alone.
double MainThreadCpuUs() { return ClockUs(CLOCK_THREAD_CPUTIME_ID); }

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
// With a call, the loop runs it before it answers: what the loop does for the worker.
class TBareHandOver {
 public:
  explicit TBareHandOver(std::function<void()> call = {})
      : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        call_(std::move(call)),
        worker_([this] { Work(); }) {}
  ~TBareHandOver() {
    stop_ = true;
    Answer();  // ends the worker's wait, or shows it the stop before it waits
    worker_.join();
    close(fd_);
  }
  TBareHandOver(const TBareHandOver&) = delete;
  TBareHandOver& operator=(const TBareHandOver&) = delete;

  // The loop's side: sleeps until the worker's call comes, takes it and answers.
  void Serve() {
    pollfd p{fd_, POLLIN, 0};
    poll(&p, 1, -1);
    std::uint64_t count = 0;
    [[maybe_unused]] ssize_t n = read(fd_, &count, sizeof count);
    if (call_) call_();
    Answer();
  }

 private:
  void Answer() {
    served_.fetch_add(1);
    served_.notify_one();
  }
  void Work() {
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const int before = served_.load();
      if (stop_) break;  // read after before: the last answer either shows or ends the wait
      std::uint64_t one = 1;
      [[maybe_unused]] ssize_t n = write(fd_, &one, sizeof one);
      served_.wait(before);
    }
  }

  const int fd_;
  const std::function<void()> call_;
  std::atomic<int> served_{0};
  std::atomic<bool> stop_{false};
  std::thread worker_;  // last: it starts once the rest is in place
};

void BM_BareHandOverFloor(benchmark::State& state) {
  TBareHandOver pair;
  const double cpu0 = CpuUs();
  for (auto _ : state) pair.Serve();
  ReportCpu(state, CpuUs() - cpu0);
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

// The X server's processor time in microseconds, when QV_X_SERVER_PID names it (the
// scripts/tick-cost driver does), from the process's processor clock; negative when unknown.
class TServerCpu {
 public:
  TServerCpu() {
    const char* pid = std::getenv("QV_X_SERVER_PID");
    char* end = nullptr;
    const long n = pid ? std::strtol(pid, &end, 10) : 0;
    known_ = n > 0 && *end == 0 && clock_getcpuclockid(static_cast<pid_t>(n), &clock_) == 0;
  }
  bool Known() const { return known_; }
  double Us() const { return known_ ? ClockUs(clock_) : -1; }

 private:
  clockid_t clock_{};
  bool known_ = false;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The program's processor time (every thread) and the X server's from one tick to the next, and
// their medians as the counters ticks, program_us_median and xserver_us_median.
class TTickSamples {
 public:
  explicit TTickSamples(const TServerCpu& server) : server_(server) {}
  // The clocks start now: just before the first tick.
  void Start() {
    cpu_ = CpuUs();
    x_ = server_.Us();
  }
  // A tick has ended now.
  void Tick() {
    const double cpuNow = CpuUs(), xNow = server_.Us();
    program_.push_back(cpuNow - cpu_);
    xserver_.push_back(xNow - x_);
    cpu_ = cpuNow;
    x_ = xNow;
  }
  void Report(benchmark::State& state) const {
    state.counters["ticks"] = static_cast<double>(program_.size());
    state.counters["program_us_median"] = Median(program_);
    if (server_.Known()) state.counters["xserver_us_median"] = Median(xserver_);
  }

 private:
  const TServerCpu& server_;
  std::vector<double> program_, xserver_;
  double cpu_ = 0, x_ = 0;
};

// One fade tick at a time: the program's processor time (every thread) and the X server's from
// one tick to the next, for each of the eight ticks of a fade, and their medians over every tick
// of the run (30 fades: 240 ticks). A median leaves out what does not belong to a tick, such as
// the window's first exposure or another program's burst on the server. The figures to set
// beside a single-threaded loop that repaints a face every 30 ms and puts it to the server.
void BM_FadeTick(benchmark::State& state) {
  TForm2* form = Showcase();
  auto& ws = TWindowSystem::Instance();
  TQvSpeedButton* button = form->QvSpeedButton3;
  const TServerCpu server;
  TTickSamples samples(server);
  for (auto _ : state) {
    button->Perform(CM_MOUSEENTER);
    ws.Round(0);
    samples.Start();
    button->Perform(CM_MOUSELEAVE);
    int step = button->FadeStep();
    while (button->FadeStep() > 0 || !button->Ticker()->Suspended()) {
      ws.Round(-1);
      if (button->FadeStep() == step) continue;
      step = button->FadeStep();
      samples.Tick();
    }
  }
  samples.Report(state);
  state.SetLabel(std::string(Backend().Name()));
}
BENCHMARK(BM_FadeTick)->Unit(benchmark::kMillisecond)->Iterations(30);

// Where a fade tick's processor time goes, tick by tick (medians over 240 ticks, as
// BM_FadeTick; each reading adds a system call, so the parts sum to a little more than
// BM_FadeTick's program figure): program_us is every thread, main_us the main thread, of which
// tick_call_us runs the ticker's call (the fade step and the paint of the face into the
// window's frame) and loop_us the rest (waking from the wait, the round around the call, the
// present to the server); ticker_us is the ticker thread's (the rest of the program: its wake
// from the sleep, its hand-over and its wake when the call has run). The specified hand-over
// alone is BM_HandOverMedians's.
void BM_FadeTickBreakdown(benchmark::State& state) {
  TForm2* form = Showcase();
  auto& ws = TWindowSystem::Instance();
  TQvSpeedButton* button = form->QvSpeedButton3;
  TQvButtonThread* ticker = button->Ticker();
  const TNotifyEvent fadeTick = ticker->OnTick;
  double callUs = 0;
  ticker->OnTick = [&](TObject* sender) {
    const double start = MainThreadCpuUs();
    fadeTick(sender);
    callUs = MainThreadCpuUs() - start;
  };
  std::vector<double> program, main, call, loop, tickerUs;
  for (auto _ : state) {
    button->Perform(CM_MOUSEENTER);
    ws.Round(0);
    double cpu = CpuUs(), mainCpu = MainThreadCpuUs();
    button->Perform(CM_MOUSELEAVE);
    int step = button->FadeStep();
    while (button->FadeStep() > 0 || !button->Ticker()->Suspended()) {
      ws.Round(-1);
      if (button->FadeStep() == step) continue;
      step = button->FadeStep();
      const double cpuNow = CpuUs(), mainNow = MainThreadCpuUs();
      program.push_back(cpuNow - cpu);
      main.push_back(mainNow - mainCpu);
      call.push_back(callUs);
      loop.push_back(mainNow - mainCpu - callUs);
      tickerUs.push_back(cpuNow - cpu - (mainNow - mainCpu));
      cpu = cpuNow;
      mainCpu = mainNow;
    }
  }
  ticker->OnTick = fadeTick;
  state.counters["ticks"] = static_cast<double>(program.size());
  state.counters["program_us"] = Median(program);
  state.counters["main_us"] = Median(main);
  state.counters["tick_call_us"] = Median(call);
  state.counters["loop_us"] = Median(loop);
  state.counters["ticker_us"] = Median(tickerUs);
  state.SetLabel(std::string(Backend().Name()));
}
BENCHMARK(BM_FadeTickBreakdown)->Unit(benchmark::kMillisecond)->Iterations(30);

// The hand-over alone, tick by tick: a worker that sleeps 30 ms and hands an empty call to the
// loop asleep in its wait, and the bare floor beside it, each as the median over 200 hand-overs
// of the program's processor time from one to the next.
template <class HandOver>
double MedianHandOverUs(int count, HandOver handOver) {
  std::vector<double> each;
  double cpu = CpuUs();
  for (int i = 0; i < count; ++i) {
    handOver();
    const double now = CpuUs();
    each.push_back(now - cpu);
    cpu = now;
  }
  return Median(each);
}

void BM_HandOverMedians(benchmark::State& state) {
  Showcase();
  auto& ws = TWindowSystem::Instance();
  for (auto _ : state) {
    TSleepySyncer syncer;
    syncer.Resume();
    long seen = syncer.Served.load();
    const double ours = MedianHandOverUs(200, [&] {
      while (syncer.Served.load() == seen) ws.Round(-1);
      seen = syncer.Served.load();
    });
    syncer.Terminate();
    while (!syncer.Finished()) ws.Round(1);

    double floor = 0;
    {
      TBareHandOver pair;
      floor = MedianHandOverUs(200, [&] { pair.Serve(); });
    }
    state.counters["synchronize_us_median"] = ours;
    state.counters["bare_floor_us_median"] = floor;
  }
  state.SetLabel(std::string(Backend().Name()));
}
BENCHMARK(BM_HandOverMedians)->Unit(benchmark::kMillisecond)->Iterations(1);

// The specified design at its barest, with our paint and present: the bare worker above sleeps
// 30 ms and hands over through the eventfd and the futex, and the loop, woken in poll rather
// than in the window system's wait, paints the navigation button's face and presents it before
// it answers; no Synchronize, no round of the loop. The medians over 200 ticks of the program's
// and the X server's processor time. Beside BM_FadeTick, the difference is what our hand-over
// and our loop add to one tick; beside the single-threaded tick floor, what the specified
// hand-over and our paint and present cost. (The face's pixels are the same at each tick: the
// painter and the put do the same work whatever the colour.)
template <bool Parts>
void BareHandOverTick(benchmark::State& state) {
  TForm2* form = Showcase();
  auto& ws = TWindowSystem::Instance();
  TQvSpeedButton* button = form->QvSpeedButton3;
  const TServerCpu server;
  TTickSamples samples(server);
  std::vector<double> paint, present;
  for (auto _ : state) {
    TBareHandOver pair([&] {
      if constexpr (Parts) {
        const double start = MainThreadCpuUs();
        button->Paint();
        const double painted = MainThreadCpuUs();
        ws.PresentAll();
        paint.push_back(painted - start);
        present.push_back(MainThreadCpuUs() - painted);
      } else {
        button->Paint();
        ws.PresentAll();
      }
    });
    samples.Start();
    for (int i = 0; i < 200; ++i) {
      pair.Serve();
      samples.Tick();
    }
  }
  samples.Report(state);
  if constexpr (Parts) {
    state.counters["paint_us_median"] = Median(paint);
    state.counters["present_us_median"] = Median(present);
  }
  state.SetLabel(std::string(Backend().Name()));
}

void BM_BareHandOverTick(benchmark::State& state) { BareHandOverTick<false>(state); }
BENCHMARK(BM_BareHandOverTick)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same with the main thread's processor time of the paint (the control's Paint: the face
// painted into its off-screen bitmap and drawn onto the window's frame) and of the present (the
// frame's changed rectangle copied and put to the server, and the flush) apart; reading the
// clocks adds to its program figure.
void BM_BareHandOverTickParts(benchmark::State& state) { BareHandOverTick<true>(state); }
BENCHMARK(BM_BareHandOverTickParts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

QV_BENCHMARK_MAIN()
