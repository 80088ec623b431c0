// The face painter's cost per face, beside the cost of filling the same face's pixels once
// (the memory floor). Each paint goes onto a bitmap created before the loop, as a control's
// paint goes onto its off-screen bitmap. On a shared machine the minimum over repetitions
// (--benchmark_repetitions=9) is the figure to compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "Main.h"
#include "qvbuttons/pack/QvButtons.h"

using namespace qv;

namespace {

// A strip of round glyphs on a white ground (white drops out), each cell its own colour.
void MakeRoundGlyphs(TBitmap& strip, int cells, int size) {
  const TPixel colours[] = {0x2060C0, 0x808080, 0x104080, 0x40A0FF};
  strip.SetSize(cells * size, size);
  const int r = size / 2 - 1;
  for (int y = 0; y < size; ++y) {
    TPixel* row = strip.ScanLine(y);
    for (int x = 0; x < cells * size; ++x) {
      const int dx = x % size - size / 2, dy = y - size / 2;
      row[x] = dx * dx + dy * dy <= r * r ? colours[x / size % 4] : 0xFFFFFF;
    }
  }
}

TQvFaceInputs StandardFace(TQvButtonStyle style, const TBitmap& glyph, const TFont& font) {
  TQvFaceInputs in;
  in.Width = 100;
  in.Height = 23;
  in.NumGlyphs = 2;
  in.Glyph = &glyph;
  in.Style = style;
  in.Color = clBtnFace;
  in.LightColor = clWhite;
  in.ShadowColor = clGray;
  in.Font = &font;
  in.Caption = "Standard features";
  in.Alignment = TAlignment::taCenter;
  return in;
}

void BM_PaintFace(benchmark::State& state) {
  const auto style = static_cast<TQvButtonStyle>(state.range(0));
  state.SetLabel(std::string(EnumToName(style)));
  TBitmap glyph;
  MakeRoundGlyphs(glyph, 2, 16);
  TFont font;
  const TQvFaceInputs in = StandardFace(style, glyph, font);
  TBitmap face(in.Width, in.Height);
  for (auto _ : state) {
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  }
}
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_PaintFace)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

void BM_PaintShapeFace(benchmark::State& state) {
  TBitmap glyph;
  MakeRoundGlyphs(glyph, 4, 50);
  glyph.SetSize(400, 50);
  TFont font;
  TQvFaceInputs in = StandardFace(TQvButtonStyle::bsShape, glyph, font);
  in.Height = 50;
  in.NumGlyphs = 4;
  TBitmap face(in.Width, in.Height);
  for (auto _ : state) {
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  }
}
BENCHMARK(BM_PaintShapeFace)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Fastest);

// A face captioned in a script that is shaped, beside a Latin caption of as many code points
// (17 each): once shaped (the same caption painted again, as a face repaints) and cold (a
// caption not painted before on every paint, so it is shaped, broken and ordered each time).
constexpr const char* kScriptCaptions[] = {
    "Standard features",   // Latin
    "مرحبا بالعالم كله",   // Arabic
    "नमस्ते दुनिया सभी",    // Devanagari
};
constexpr const char* kScriptNames[] = {"Latin", "Arabic", "Devanagari"};

void BM_PaintScriptCaption(benchmark::State& state) {
  const auto script = static_cast<std::size_t>(state.range(0));
  const bool cold = state.range(1) != 0;
  TBitmap glyph;
  MakeRoundGlyphs(glyph, 2, 16);
  TFont font;
  TQvFaceInputs in = StandardFace(TQvButtonStyle::bsNormal, glyph, font);
  in.Width = 120;
  const std::string caption = kScriptCaptions[script];
  // Cold captions differ in a final digit-like mark, from more variants than any cache holds.
  std::vector<std::string> variants;
  for (int i = 0; i < 500; ++i) variants.push_back(caption + std::to_string(i));
  TBitmap face(in.Width, in.Height);
  in.Caption = caption;
  state.SetLabel(std::string(kScriptNames[script]) + (cold ? " cold" : " shaped") + ", " +
                 std::to_string(face.Canvas()->TextWidth(caption)) + " px");
  std::size_t next = 0;
  for (auto _ : state) {
    if (cold) in.Caption = variants[next++ % variants.size()];
    PaintButton(face.Canvas(), in);
    benchmark::DoNotOptimize(face.Surface().Pixels);
  }
}
BENCHMARK(BM_PaintScriptCaption)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

// The floor: every pixel of the face written once.
void BM_FillFace(benchmark::State& state) {
  TBitmap face(100, static_cast<int>(state.range(0)));
  const TSurface& s = face.Surface();
  TPixel colour = 0xD4D0C8;
  for (auto _ : state) {
    for (int y = 0; y < s.Height; ++y) std::fill_n(s.Row(y), s.Width, colour);
    benchmark::DoNotOptimize(s.Pixels);
    benchmark::ClobberMemory();
    colour ^= 1;
  }
}
BENCHMARK(BM_FillFace)
    ->Arg(23)
    ->Arg(50)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Fastest);

}  // namespace

QV_BENCHMARK_MAIN()
