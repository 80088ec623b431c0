// A speed button's paint on a shown form, beside the bare painter drawing the same face onto a
// bitmap made once: the difference is what the button adds (its fresh off-screen bitmap with
// its ground, the draw onto the form's frame). Also the paints of a whole slow
// fade: the entry and the eight ticks. On a shared machine compare the minima over repetitions
// (--benchmark_repetitions=9), or read the ratio of the alternating benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Main.h"
#include "PaintRatio.h"
#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

namespace {

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// A strip of two round glyphs on a white ground (white drops out).
void MakeRoundGlyphs(TBitmap& strip, int size) {
  const TPixel colours[] = {0x2060C0, 0x808080};
  strip.SetSize(2 * size, size);
  const int r = size / 2 - 1;
  for (int y = 0; y < size; ++y) {
    TPixel* row = strip.ScanLine(y);
    for (int x = 0; x < 2 * size; ++x) {
      const int dx = x % size - size / 2, dy = y - size / 2;
      row[x] = dx * dx + dy * dy <= r * r ? colours[x / size] : 0xFFFFFF;
    }
  }
}

// A shown form holding one 100 x 23 button with a caption and a two-cell glyph.
struct Scene {
  TForm* form = nullptr;
  TQvSpeedButton* button = nullptr;

  explicit Scene(TQvSpeedButtonStyle style) {
    InitMainThread();
    Headless().Reset();
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 100);
    button = new TQvSpeedButton(form);
    button->SetBounds(10, 10, 100, 23);
    button->SetParent(form);
    TBitmap glyph;
    MakeRoundGlyphs(glyph, 16);
    button->SetGlyph(&glyph);
    button->SetCaption("Standard features");
    button->SetStyle(style);
    button->SetAlignment(TAlignment::taCenter);
    form->Show();
    Headless().RunUntilIdle();
  }
  ~Scene() {
    TComponent::Free(form);
    Headless().RunUntilIdle();
  }
};

void BM_SpeedButtonPaint(benchmark::State& state) {
  const auto style = static_cast<TQvSpeedButtonStyle>(state.range(0));
  state.SetLabel(std::string(EnumToName(style)));
  Scene scene(style);
  for (auto _ : state) scene.button->Paint();
}
BENCHMARK(BM_SpeedButtonPaint)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// The same face with the painter alone, onto a bitmap made before the loop.
void BM_BarePaintButton(benchmark::State& state) {
  const auto style = static_cast<TQvSpeedButtonStyle>(state.range(0));
  state.SetLabel(std::string(EnumToName(style)));
  Scene scene(style);
  const TQvFaceInputs in = scene.button->FaceInputs();
  TBitmap face(in.Width, in.Height);
  for (auto _ : state) {
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  }
}
BENCHMARK(BM_BarePaintButton)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// The two above in alternating batches: the budget's figure, steady on a busy machine.
void BM_SpeedButtonPaintOverBare(benchmark::State& state) {
  const auto style = static_cast<TQvSpeedButtonStyle>(state.range(0));
  state.SetLabel(std::string(EnumToName(style)));
  Scene scene(style);
  bench::MeasurePaintOverBare(
      state, [&] { scene.button->Paint(); }, scene.button->FaceInputs());
}
BENCHMARK(BM_SpeedButtonPaintOverBare)
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The entry paint and the eight tick paints of a slow fade, run directly on this thread (the
// ticker's sleeps are not part of the cost). The navigation buttons of the showcase fade this
// way: flat bsEncarta faces with a hot-track colour.
void BM_SpeedButtonFade(benchmark::State& state) {
  Scene scene(TQvSpeedButtonStyle::bsEncarta);
  TQvSpeedButton* b = scene.button;
  b->SetFlat(true);
  b->SetHotTrackColor(MakeColor(0xC9B2AD));
  for (auto _ : state) {
    b->Perform(CM_MOUSEENTER);
    for (int tick = 0; tick < 8; ++tick) b->FadeTick(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_SpeedButtonFade)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

}  // namespace

QV_BENCHMARK_MAIN()
