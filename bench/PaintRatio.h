#pragma once
// A control's Paint against the bare painter drawing the same face, measured in alternating
// batches so that both see the same machine: on a shared host the speed drifts by half or more
// within seconds, and two benchmarks run one after the other compare two different machines.
// The bare side draws the inputs Paint would hand over onto a bitmap made once. Reports the
// fastest batch of each (per paint) and their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "qvbuttons/pack/QvButtons.h"

using namespace qv;

namespace bench {

template <class Paint>
void MeasurePaintOverBare(benchmark::State& state, Paint&& paint, const TQvFaceInputs& in) {
  TBitmap face(in.Width, in.Height);
  auto bare = [&] {
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  };
  using Clock = std::chrono::steady_clock;
  constexpr int kBatch = 200;
  double bestPaint = std::numeric_limits<double>::infinity(), bestBare = bestPaint;
  auto timeBatch = [](auto& work) {
    const auto start = Clock::now();
    for (int i = 0; i < kBatch; ++i) work();
    return std::chrono::duration<double>(Clock::now() - start).count() / kBatch;
  };
  for (auto _ : state) {
    const double b = timeBatch(bare), p = timeBatch(paint);
    bestBare = std::min(bestBare, b);
    bestPaint = std::min(bestPaint, p);
    state.SetIterationTime((b + p) * kBatch);
  }
  state.counters["paint_ns"] = bestPaint * 1e9;
  state.counters["bare_ns"] = bestBare * 1e9;
  state.counters["ratio"] = bestPaint / bestBare;
}

}  // namespace bench
