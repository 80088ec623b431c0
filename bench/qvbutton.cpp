// A TQvButton's Paint (off-screen bitmap, caption font, keyed copy for the modern and shape
// faces, the copy to the window and the focus rectangle) beside the bare PaintButton of the
// same face onto a bitmap made before the loop. Each runs for every style, focused and not.
// On a shared machine the minimum over repetitions (--benchmark_repetitions=9) is the figure
// to compare.
#include "qvbuttons/pack/QvButton.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Main.h"
#include "PaintRatio.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A shown form holding one 100 x 23 button with a two-cell glyph and a caption; the focus is
// on the button or on the form itself.
struct Scene {
  TForm* form = nullptr;
  TQvButton* button = nullptr;

  Scene(TQvButtonStyle style, bool focused) {
    Headless().Reset();
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 60);
    button = new TQvButton(form);
    button->SetBounds(10, 10, 100, 23);
    button->SetParent(form);
    button->SetKind(TQvButtonKind::bkOK);
    button->SetCaption("Standard features");
    button->SetStyle(style);
    button->SetTabStop(focused);
    form->Show();
    if (focused)
      button->SetFocus();
    else
      form->SetFocus();
    Headless().RunUntilIdle();
  }
  ~Scene() { TComponent::Free(form); }
};

void Label(benchmark::State& state) {
  const auto style = static_cast<TQvButtonStyle>(state.range(0));
  state.SetLabel(std::string(EnumToName(style)) + (state.range(1) ? " focused" : ""));
}

void BM_QvButtonPaint(benchmark::State& state) {
  Label(state);
  Scene scene(static_cast<TQvButtonStyle>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) scene.button->Paint();
}

void BM_BarePaintButton(benchmark::State& state) {
  Label(state);
  Scene scene(static_cast<TQvButtonStyle>(state.range(0)), state.range(1) != 0);
  TFont font;
  font.Assign(scene.button->Font());
  const TQvFaceInputs in = scene.button->FaceInputs(&font);
  TBitmap face(in.Width, in.Height);
  for (auto _ : state) {
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  }
}

// The two above in alternating batches: the budget's figure, steady on a busy machine.
void BM_QvButtonPaintOverBare(benchmark::State& state) {
  Label(state);
  Scene scene(static_cast<TQvButtonStyle>(state.range(0)), state.range(1) != 0);
  TFont font;
  font.Assign(scene.button->Font());
  bench::MeasurePaintOverBare(
      state, [&] { scene.button->Paint(); }, scene.button->FaceInputs(&font));
}

void Styles(benchmark::internal::Benchmark* b) {
  b->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
      ->Unit(benchmark::kMicrosecond)
      ->ComputeStatistics("min", Fastest);
}
BENCHMARK(BM_QvButtonPaint)->Apply(Styles);
BENCHMARK(BM_BarePaintButton)->Apply(Styles);
BENCHMARK(BM_QvButtonPaintOverBare)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN()
