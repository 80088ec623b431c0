// How a full repaint grows with the controls on a form: N windowless controls or N windowed
// (focusable) ones, for N = 0, 10, 35 and 70 on a showcase-sized form, each kind beside the
// paint of one such control alone.
//
// BM_RepaintSlopes measures every count and the one paint in alternating short batches, so
// that all of them see the same machine (a shared host drifts by half within seconds) and the
// fastest of many batches is one no other program broke into; it reports that batch of each in
// µs per repaint: us_0 ... us_70, paint_us, the slopes per further
// control from 10 to 35 and from 35 to 70, the least-squares slope over 10, 35 and 70, and
// linearity (the second slope over the first: 1 when the cost is linear in the controls).
// Beside them, median_*: the same slopes and linearity computed from each repetition's own four
// batches and their median over the repetitions, which a burst of load on one batch moves less.
// BM_FullRepaint and BM_OnePaint measure one count or the paint alone; scripts/repaint-slopes
// runs them under callgrind for instruction counts, which load does not move.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

#include "Main.h"
#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/windows/Controls.h"

using namespace qv;

namespace {

template <class Base>
class TFill : public Base {
 public:
  using Base::Base;

 protected:
  void Paint() override {
    this->Canvas()->Brush()->SetColor(this->Color());
    this->Canvas()->FillRect(this->ClientRect());
  }
};

// A 632 x 423 form with n controls of 80 x 23 in 7 columns.
template <class Control>
TForm* FormOf(int n) {
  Headless().Reset();
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 632, 423);
  for (int i = 0; i < n; ++i) {
    auto* c = new Control(form);
    c->SetBounds((i % 7) * 90, (i / 7) * 42, 80, 23);
    if constexpr (requires { c->SetCaption("OK"); }) c->SetCaption("Button " + std::to_string(i));
    c->SetColor(RGB(static_cast<std::uint8_t>(i * 3), 200, 100));
    c->SetParent(form);
  }
  form->Show();
  Headless().RunUntilIdle();
  return form;
}

// Called once by each measured repaint or paint, so that an instruction counter that counts
// calls (callgrind) can tell how many there were.
[[gnu::noinline]] void Measured() { benchmark::ClobberMemory(); }

// Everything on the form paints again: the form and each of its controls are invalidated (a
// windowed control's update region is its own), then one round of the loop paints them all.
[[gnu::noinline]] void RepaintAll(TForm* form) {
  Measured();
  form->Invalidate();
  for (int i = 0; i < form->ControlCount(); ++i) form->Controls(i)->Invalidate();
  Application->HandleMessage();
}

// One control's own paint, through its canvas, on the form.
[[gnu::noinline]] void PaintOnce(TControl* c) {
  Measured();
  c->Repaint();
}

template <class Control>
void BM_FullRepaint(benchmark::State& state) {
  TForm* form = FormOf<Control>(static_cast<int>(state.range(0)));
  for (auto _ : state) RepaintAll(form);
  TComponent::Free(form);
}
BENCHMARK_TEMPLATE(BM_FullRepaint, TFill<TGraphicControl>)
    ->Arg(0)
    ->Arg(10)
    ->Arg(35)
    ->Arg(70)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TFill<TCustomControl>)
    ->Arg(0)
    ->Arg(10)
    ->Arg(35)
    ->Arg(70)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TQvSpeedButton)
    ->Arg(0)
    ->Arg(10)
    ->Arg(35)
    ->Arg(70)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TQvButton)
    ->Arg(0)
    ->Arg(10)
    ->Arg(35)
    ->Arg(70)
    ->Unit(benchmark::kMicrosecond);

template <class Control>
void BM_OnePaint(benchmark::State& state) {
  TForm* form = FormOf<Control>(1);
  for (auto _ : state) PaintOnce(form->Controls(0));
  TComponent::Free(form);
}
BENCHMARK_TEMPLATE(BM_OnePaint, TFill<TGraphicControl>)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TFill<TCustomControl>)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TQvSpeedButton)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TQvButton)->Unit(benchmark::kMicrosecond);

// The time per call of `work` over one batch, in µs, on a form of n controls made for it
// (n < 0: the paint of one control alone); a few calls first, untimed, warm the caches.
template <class Control>
double TimeBatch(int n, int calls) {
  TForm* form = FormOf<Control>(n < 0 ? 1 : n);
  auto once = [&] { n < 0 ? PaintOnce(form->Controls(0)) : RepaintAll(form); };
  for (int i = 0; i < 5; ++i) once();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < calls; ++i) once();
  const double us =
      std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  TComponent::Free(form);
  return us / calls;
}

// The slopes of one set of times for 0, 10, 35 and 70 controls.
struct TSlopes {
  double First = 0;   // per further control from 10 to 35
  double Second = 0;  // from 35 to 70
  double Fit = 0;     // least squares over 10, 35 and 70
};

template <std::size_t N>
TSlopes SlopesOf(const std::array<int, N>& counts, const std::array<double, N>& us) {
  TSlopes s;
  s.First = (us[2] - us[1]) / (counts[2] - counts[1]);
  s.Second = (us[3] - us[2]) / (counts[3] - counts[2]);
  double mx = 0, my = 0;
  for (std::size_t i = 1; i < N; ++i) mx += counts[i], my += us[i];
  mx /= N - 1, my /= N - 1;
  double sxy = 0, sxx = 0;
  for (std::size_t i = 1; i < N; ++i) {
    sxy += (counts[i] - mx) * (us[i] - my);
    sxx += (counts[i] - mx) * (counts[i] - mx);
  }
  s.Fit = sxy / sxx;
  return s;
}

double MedianOf(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

template <class Control>
void BM_RepaintSlopes(benchmark::State& state) {
  constexpr std::array kCounts{0, 10, 35, 70};
  constexpr int kCalls = 10;
  std::array<double, kCounts.size()> best;
  best.fill(std::numeric_limits<double>::infinity());
  double paint = std::numeric_limits<double>::infinity();
  std::vector<double> firsts, seconds, fits, linearities;
  double timed = 0;
  for (auto _ : state) {
    std::array<double, kCounts.size()> round{};
    for (std::size_t i = 0; i < kCounts.size(); ++i) {
      const double us = TimeBatch<Control>(kCounts[i], kCalls);
      round[i] = us;
      best[i] = std::min(best[i], us);
      timed += us * kCalls;
    }
    const TSlopes r = SlopesOf(kCounts, round);
    firsts.push_back(r.First);
    seconds.push_back(r.Second);
    fits.push_back(r.Fit);
    linearities.push_back(r.Second / r.First);
    const double us = TimeBatch<Control>(-1, kCalls);
    paint = std::min(paint, us);
    timed += us * kCalls;
    state.SetIterationTime(timed * 1e-6);
    timed = 0;
  }
  for (std::size_t i = 0; i < kCounts.size(); ++i)
    state.counters["us_" + std::to_string(kCounts[i])] = best[i];
  state.counters["paint_us"] = paint;
  // From the fastest batch of each count: a burst of load on any one of them moves the slopes.
  const TSlopes b = SlopesOf(kCounts, best);
  state.counters["slope_10_35"] = b.First;
  state.counters["slope_35_70"] = b.Second;
  state.counters["slope_fit"] = b.Fit;
  state.counters["linearity"] = b.Second / b.First;
  // From each repetition's own four batches, taken back to back, and the median over the
  // repetitions: what a loaded machine does to one repetition leaves the median alone.
  state.counters["median_slope_10_35"] = MedianOf(firsts);
  state.counters["median_slope_35_70"] = MedianOf(seconds);
  state.counters["median_slope_fit"] = MedianOf(fits);
  state.counters["median_linearity"] = MedianOf(linearities);
}
BENCHMARK_TEMPLATE(BM_RepaintSlopes, TFill<TGraphicControl>)->UseManualTime()->Iterations(200);
BENCHMARK_TEMPLATE(BM_RepaintSlopes, TFill<TCustomControl>)->UseManualTime()->Iterations(200);
BENCHMARK_TEMPLATE(BM_RepaintSlopes, TQvSpeedButton)->UseManualTime()->Iterations(200);
BENCHMARK_TEMPLATE(BM_RepaintSlopes, TQvButton)->UseManualTime()->Iterations(200);

}  // namespace

QV_BENCHMARK_MAIN()
