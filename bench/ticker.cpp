// The fade tickers' costs: shutting down a window's worth of them in each state, what paused
// tickers cost while the program idles, and how steady the tick period is when the main loop
// is busy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "Main.h"
#include "qvbuttons/pack/QvFade.h"

using namespace qv;

namespace {

using Clock = std::chrono::steady_clock;

// The number of pack buttons on the showcase window.
constexpr int kWindowButtons = 73;

enum class TickerState : std::uint8_t { PausedNeverRun, Running, ParkedInTick };

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// One control's hot-track state with hooks that do nothing but answer.
struct Button {
  bool destroying = false;
  TQvHotTrack hot{{[] { return true; }, [] {}, [this] { return destroying; }},
                  TQvResumeStyle::rsOnce};
  ~Button() {
    destroying = true;
    hot.Shutdown();
  }
};

void PumpUntil(const std::function<bool()>& done) {
  while (!done()) CheckSynchronize(5);
}

bool All(const std::vector<std::unique_ptr<Button>>& buttons,
         const std::function<bool(const Button&)>& test) {
  for (const auto& b : buttons)
    if (!test(*b)) return false;
  return true;
}

// Running: entered and left, so a fade of eight ticks runs; once the first tick has come, every
// ticker has a thread that is sleeping or ticking. Parked: left without having been hot, so
// the first tick drives FadeStep from 0 to -1, back to 0, and parks the ticker inside the tick.
std::vector<std::unique_ptr<Button>> MakeButtons(TickerState state) {
  std::vector<std::unique_ptr<Button>> buttons;
  for (int i = 0; i < kWindowButtons; ++i) buttons.push_back(std::make_unique<Button>());
  if (state == TickerState::PausedNeverRun) return buttons;
  for (auto& b : buttons) {
    if (state == TickerState::Running) b->hot.Enter(nullptr, {});
    b->hot.Leave(nullptr, true, {});
  }
  if (state == TickerState::Running)
    PumpUntil([&] { return All(buttons, [](const Button& b) { return b.hot.FadeStep() < 8; }); });
  else
    PumpUntil(
        [&] { return All(buttons, [](const Button& b) { return b.hot.Ticker()->Suspended(); }); });
  return buttons;
}

void BM_DestroyWindowOfTickers(benchmark::State& st) {
  InitMainThread();
  const auto state = static_cast<TickerState>(st.range(0));
  double createMs = 0;
  for (auto _ : st) {
    const auto t0 = Clock::now();
    auto buttons = MakeButtons(state);
    const auto t1 = Clock::now();
    buttons.clear();
    const auto t2 = Clock::now();
    createMs += MsBetween(t0, t1);
    st.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
  }
  if (state == TickerState::PausedNeverRun)
    st.counters["create_ms"] = benchmark::Counter(createMs / double(st.iterations()));
}
BENCHMARK(BM_DestroyWindowOfTickers)
    ->ArgName("state")  // 0 paused, never run; 1 running; 2 parked inside a tick
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Context switches of every thread but the main one, from the kernel's per-thread counters.
long OtherThreadsSwitches() {
  long total = 0;
  const std::string self = std::to_string(getpid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    std::string key;
    long value;
    while (status >> key) {
      if (key == "voluntary_ctxt_switches:" || key == "nonvoluntary_ctxt_switches:") {
        if (status >> value) total += value;
      }
    }
  }
  return total;
}

void BM_WakeupsWhileEveryTickerIsPaused(benchmark::State& st) {
  InitMainThread();
  auto parked = MakeButtons(TickerState::ParkedInTick);
  auto neverRun = MakeButtons(TickerState::PausedNeverRun);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the last exits settle
  double perSecond = 0;
  for (auto _ : st) {
    const long before = OtherThreadsSwitches();
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long after = OtherThreadsSwitches();
    perSecond = double(after - before) / (MsBetween(t0, Clock::now()) / 1000.0);
  }
  st.counters["wakeups_per_s"] = benchmark::Counter(perSecond);
  st.counters["tickers"] = benchmark::Counter(double(parked.size() + neverRun.size()));
}
BENCHMARK(BM_WakeupsWhileEveryTickerIsPaused)->Iterations(1)->Unit(benchmark::kMillisecond);

void BurnCpu(double ms) {
  const auto end = Clock::now() + std::chrono::duration<double, std::milli>(ms);
  while (Clock::now() < end) {
  }
}

// Several tickers run while each round of the main loop spends loadMs on other work (painting,
// input) before it serves the queue; each tick costs a short paint of its own.
void BM_TickPeriodUnderLoadedMainLoop(benchmark::State& st) {
  InitMainThread();
  const double loadMs = double(st.range(0));
  const int tickers = int(st.range(1));
  constexpr int kTicksEach = 40;
  std::vector<double> periods;
  for (auto _ : st) {
    std::vector<std::vector<Clock::time_point>> at(static_cast<std::size_t>(tickers));
    std::vector<std::unique_ptr<TQvButtonThread>> threads;
    for (int i = 0; i < tickers; ++i) {
      auto& mine = at[static_cast<std::size_t>(i)];
      threads.push_back(std::make_unique<TQvButtonThread>([&mine](TObject*) {
        mine.push_back(Clock::now());
        BurnCpu(0.3);
      }));
    }
    for (auto& t : threads) t->Resume();
    auto allDone = [&] {
      for (auto& a : at)
        if (a.size() < kTicksEach) return false;
      return true;
    };
    while (!allDone()) {
      BurnCpu(loadMs);
      CheckSynchronize(1);
    }
    threads.clear();
    for (auto& a : at)
      for (std::size_t i = 1; i < kTicksEach; ++i) periods.push_back(MsBetween(a[i - 1], a[i]));
  }
  const double mean = std::accumulate(periods.begin(), periods.end(), 0.0) / double(periods.size());
  double variance = 0;
  for (double p : periods) variance += (p - mean) * (p - mean);
  variance /= double(periods.size());
  st.counters["period_mean_ms"] = benchmark::Counter(mean);
  st.counters["period_sd_ms"] = benchmark::Counter(std::sqrt(variance));
  st.counters["period_max_ms"] =
      benchmark::Counter(*std::max_element(periods.begin(), periods.end()));
}
BENCHMARK(BM_TickPeriodUnderLoadedMainLoop)
    ->ArgNames({"load_ms", "tickers"})
    ->Args({0, 1})
    ->Args({5, 1})
    ->Args({5, 6})
    ->Args({20, 6})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN()
