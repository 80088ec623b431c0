// The window system's costs: a full repaint of a showcase-sized form holding 70 windowless
// controls, one round of the message loop with nothing to do, and the processor time an idle
// loop uses (it should sleep, not spin).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "Main.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/windows/Controls.h"

using namespace qv;

namespace {

// A windowless control that fills its rectangle with its colour.
class TFiller : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// A 632 x 423 form with 70 controls of 80 x 23 in 7 columns and 10 rows.
TForm* ShowcaseSizedForm() {
  Headless().Reset();
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 632, 423);
  for (int i = 0; i < 70; ++i) {
    auto* c = new TFiller(form);
    c->SetBounds((i % 7) * 90, (i / 7) * 42, 80, 23);
    c->SetColor(RGB(static_cast<std::uint8_t>(i * 3), 200, 100));
    c->SetParent(form);
  }
  form->Show();
  Headless().RunUntilIdle();
  return form;
}

void BM_FullRepaintOf70WindowlessControls(benchmark::State& state) {
  TForm* form = ShowcaseSizedForm();
  for (auto _ : state) {
    form->Invalidate();
    Application->HandleMessage();  // one round: erase, paint the 70, present once
  }
  TComponent::Free(form);
}
BENCHMARK(BM_FullRepaintOf70WindowlessControls)->Unit(benchmark::kMicrosecond);

// What a full repaint costs beyond its controls' paints: the erase of the whole form and the
// presentation, on a form of the showcase's size with nothing on it; beside it, the floor of
// one fill of a window-sized bitmap.
void BM_FullRepaintOfAnEmptyShowcaseSizedForm(benchmark::State& state) {
  Headless().Reset();
  auto* form = new TForm(nullptr);
  form->SetBounds(0, 0, 632, 423);
  form->Show();
  Headless().RunUntilIdle();
  for (auto _ : state) {
    form->Invalidate();
    Application->HandleMessage();
  }
  TComponent::Free(form);
}
BENCHMARK(BM_FullRepaintOfAnEmptyShowcaseSizedForm)->Unit(benchmark::kMicrosecond);

void BM_FillAShowcaseSizedBitmap(benchmark::State& state) {
  TBitmap b(632, 423);
  b.Canvas()->Brush()->SetColor(clBtnFace);
  for (auto _ : state) {
    b.Canvas()->FillRect({0, 0, 632, 423});
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
BENCHMARK(BM_FillAShowcaseSizedBitmap)->Unit(benchmark::kMicrosecond);

void BM_IdleRoundOfTheMessageLoop(benchmark::State& state) {
  TForm* form = ShowcaseSizedForm();
  for (auto _ : state) Application->ProcessMessages();
  TComponent::Free(form);
}
BENCHMARK(BM_IdleRoundOfTheMessageLoop)->Unit(benchmark::kNanosecond);

double ProcessSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

// One second of an idle loop: the processor time it used, in milliseconds per second.
void BM_IdleLoopProcessorTime(benchmark::State& state) {
  TForm* form = ShowcaseSizedForm();
  double used = 0;
  for (auto _ : state) {
    double before = ProcessSeconds();
    Headless().RunFor(1000);
    used = ProcessSeconds() - before;
  }
  state.counters["cpu_ms_per_idle_s"] = used * 1000.0;
  TComponent::Free(form);
}
BENCHMARK(BM_IdleLoopProcessorTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

QV_BENCHMARK_MAIN()
