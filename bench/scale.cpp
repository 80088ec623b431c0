// A full repaint of the showcase's window (page 1, the busiest: glyphs, text, bevels, a
// transparent face over a picture) at scales 1, 1.5 and 2, measured in alternating batches so
// that each scale sees the same machine, with the ratios to the repaint at 1. Four times the
// pixels at 2 should cost at most 4.5 times the repaint at 1; at 1.5, 2.25 times the pixels
// and the filtering of glyphs at most 3 times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>

#include "Main.h"
#include "demo/Sample.h"
#include "demo/Showcase.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

namespace {

constexpr std::array<double, 3> kScales = {1.0, 1.5, 2.0};

void SetScale(double scale) {
  Headless().SetScale(scale);
  Headless().RunUntilIdle();
}

void InvalidateTree(TWinControl* w) {
  w->Invalidate();
  for (int i = 0; i < w->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(w->Controls(i))) InvalidateTree(child);
}

// One full repaint: every window and control erased and painted, the frame presented once.
void Repaint() {
  InvalidateTree(Form2);
  Headless().RunUntilIdle();
}

void BM_FullRepaintOfTheShowcaseAtScales(benchmark::State& state) {
  Headless().Reset();
  StartShowcase();
  Form2->Show();
  Headless().RunUntilIdle();
  Form2->Notebook1->SetPageIndex(1);
  Headless().RunUntilIdle();
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 20;
  std::array<double, kScales.size()> best;
  best.fill(std::numeric_limits<double>::infinity());
  for (auto _ : state) {
    double total = 0;
    for (std::size_t i = 0; i < kScales.size(); ++i) {
      SetScale(kScales[i]);
      Repaint();  // the first paint at a new scale resolves its fonts
      const auto start = Clock::now();
      for (int k = 0; k < kBatch; ++k) Repaint();
      const double t = std::chrono::duration<double>(Clock::now() - start).count() / kBatch;
      best[i] = std::min(best[i], t);
      total += t * kBatch;
    }
    state.SetIterationTime(total);
  }
  state.counters["at1_us"] = best[0] * 1e6;
  state.counters["at1.5_us"] = best[1] * 1e6;
  state.counters["at2_us"] = best[2] * 1e6;
  state.counters["ratio1.5"] = best[1] / best[0];
  state.counters["ratio2"] = best[2] / best[0];
  SetScale(1);
  HaltShowcase();
  Headless().Reset();
}
BENCHMARK(BM_FullRepaintOfTheShowcaseAtScales)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace

QV_BENCHMARK_MAIN()
