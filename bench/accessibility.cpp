// What assistive technology costs the showcase while it is on: reading the accessible tree of
// the whole window (budget 5 ms), and raising one event with the bus bridge listening, up to
// the signal queued for the bus (budget 50 us), and the bridge thread's making of its message. A
// page change, which raises one event for each control of both pages, is measured as well.
// Headless; the bridge's own thread is not started.
#include <benchmark/benchmark.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <vector>

#include "demo/Showcase.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

namespace {

const atspi::TBusIdentity kIdentity{":1.42", {"org.a11y.atspi.Registry", atspi::kRootPath}};

// What the bridge does with an event: on the main thread, the signals noted and queued under a
// lock, the bridge thread woken; on the bridge thread, each signal's message made (libdbus
// takes its time there) and freed once sent.
struct BridgeLikeListener : TAccListener {
  std::mutex m;
  std::deque<atspi::TSignal> outbox;
  std::vector<atspi::TSignal> noted;
  int wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  std::size_t events = 0;
  void AccessibleEvent(const TAccEvent& e) override {
    noted.clear();
    atspi::SignalsFor(e, kIdentity, noted);
    bool first;
    {
      std::lock_guard lock(m);
      first = outbox.empty();
      for (atspi::TSignal& s : noted) outbox.push_back(std::move(s));
    }
    if (first) {
      const std::uint64_t one = 1;
      [[maybe_unused]] ssize_t n = write(wake, &one, sizeof one);
    }
    ++events;
  }
  // The bridge thread's part.
  void Drain() {
    for (const atspi::TSignal& s : outbox) dbus_message_unref(atspi::BuildSignal(s));
    outbox.clear();
    std::uint64_t count;
    [[maybe_unused]] ssize_t n = read(wake, &count, sizeof count);
  }
  ~BridgeLikeListener() override {
    Drain();
    close(wake);
  }
};

struct Showcase {
  Showcase() {
    Headless().Reset();
    StartShowcase();
    Form2->Show();
    Headless().RunUntilIdle();
  }
  ~Showcase() {
    TComponent::Free(Form2);
    Form2 = nullptr;
    Headless().RunUntilIdle();
  }
};

void BM_AccessibleTreeOfTheShowcase(benchmark::State& state) {
  Showcase showcase;
  std::size_t nodes = 0;
  for (auto _ : state) {
    std::vector<TAccNodeInfo> tree = AccDescribeTree(Form2);
    nodes = tree.size();
    benchmark::DoNotOptimize(tree.data());
  }
  state.counters["controls"] = double(nodes);
}
BENCHMARK(BM_AccessibleTreeOfTheShowcase)->Unit(benchmark::kMicrosecond);

void BM_RaiseOneEventWithTheBridgeListening(benchmark::State& state) {
  Showcase showcase;
  BridgeLikeListener listener;
  SetAccessibleListener(&listener);
  TControl* header = Form2->Panel3;
  bool on = false;
  for (auto _ : state) {
    AccStateChanged(header, TAccState::Checked, on = !on);
    state.PauseTiming();
    listener.Drain();
    state.ResumeTiming();
  }
  SetAccessibleListener(nullptr);
}
BENCHMARK(BM_RaiseOneEventWithTheBridgeListening)->Unit(benchmark::kMicrosecond);

void BM_RaiseOneEventWithNobodyListening(benchmark::State& state) {
  Showcase showcase;
  TControl* header = Form2->Panel3;
  bool on = false;
  for (auto _ : state) {
    AccStateChanged(header, TAccState::Checked, on = !on);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RaiseOneEventWithNobodyListening)->Unit(benchmark::kNanosecond);

// The bridge thread's share of one event: its message made and freed.
void BM_SignalMessageOnTheBridgeThread(benchmark::State& state) {
  Showcase showcase;
  std::vector<atspi::TSignal> noted;
  atspi::SignalsFor({TAccEventKind::StateChanged, Form2->QvSpeedButton3, TAccState::Checked, true},
                    kIdentity, noted);
  for (auto _ : state) dbus_message_unref(atspi::BuildSignal(noted.front()));
}
BENCHMARK(BM_SignalMessageOnTheBridgeThread)->Unit(benchmark::kMicrosecond);

// The page-change part of a navigation click: both pages' controls change their showing state.
void BM_PageChangeEventsWithTheBridgeListening(benchmark::State& state) {
  Showcase showcase;
  BridgeLikeListener listener;
  SetAccessibleListener(&listener);
  int page = 0;
  for (auto _ : state) {
    listener.events = 0;
    Form2->Notebook1->SetPageIndex(page = page == 0 ? 1 : 0);
    state.PauseTiming();
    state.counters["events"] = double(listener.events);
    listener.Drain();
    Headless().RunUntilIdle();
    state.ResumeTiming();
  }
  SetAccessibleListener(nullptr);
}
BENCHMARK(BM_PageChangeEventsWithTheBridgeListening)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
