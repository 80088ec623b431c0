// How a full repaint grows with the controls on a form: N windowless controls or N windowed
// (focusable) ones, each painting one fill, for N = 0, 10, 35 and 70 on a showcase-sized form.
// The slope between two counts is what each further control costs; beside it, the paint of one
// control alone, which is the floor of that slope.
#include <benchmark/benchmark.h>

#include <string>

#include "Main.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvSpeedButton.h"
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

// Everything on the form paints again: the form and each of its controls are invalidated (a
// windowed control's update region is its own), then one round of the loop paints them all.
[[gnu::noinline]] void RepaintAll(TForm* form) {
  form->Invalidate();
  for (int i = 0; i < form->ControlCount(); ++i) form->Controls(i)->Invalidate();
  Application->HandleMessage();
}

template <class Control>
void BM_FullRepaint(benchmark::State& state) {
  TForm* form = FormOf<Control>(static_cast<int>(state.range(0)));
  for (auto _ : state) RepaintAll(form);
  TComponent::Free(form);
}
BENCHMARK_TEMPLATE(BM_FullRepaint, TFill<TGraphicControl>)
    ->Arg(0)->Arg(10)->Arg(35)->Arg(70)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TFill<TCustomControl>)
    ->Arg(0)->Arg(10)->Arg(35)->Arg(70)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TQvSpeedButton)
    ->Arg(0)->Arg(10)->Arg(35)->Arg(70)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullRepaint, TQvButton)
    ->Arg(0)->Arg(10)->Arg(35)->Arg(70)->Unit(benchmark::kMicrosecond);

// One control's own paint, through its canvas, on the same form.
template <class Control>
void BM_OnePaint(benchmark::State& state) {
  TForm* form = FormOf<Control>(1);
  auto* c = static_cast<Control*>(form->Controls(0));
  for (auto _ : state) c->Repaint();
  TComponent::Free(form);
}
BENCHMARK_TEMPLATE(BM_OnePaint, TFill<TGraphicControl>)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TFill<TCustomControl>)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TQvSpeedButton)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_OnePaint, TQvButton)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN()
