// The canvas operations a face paint is made of, on a 100 x 23 face.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/Graphics.h"

namespace {

constexpr int kW = 100, kH = 23;

// The memory floor: writing every pixel of the face once.
void BM_FillPixelsOnce(benchmark::State& state) {
  std::vector<TPixel> pixels(kW * kH);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), 0x00D4D0C8);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_FillPixelsOnce);

void BM_FillRect(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBtnFace);
  for (auto _ : state) {
    c->FillRect({0, 0, kW, kH});
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
BENCHMARK(BM_FillRect);

// What one call costs besides its pixels.
void BM_FillRectOnePixel(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBtnFace);
  for (auto _ : state) {
    c->FillRect({5, 5, 6, 6});
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
BENCHMARK(BM_FillRectOnePixel);

// The gradient pattern of a modern face: two runs of 32 overlapping bands.
void Gradient(TCanvas* c, int top, int bottom) {
  const int span = bottom - top, band = span / 31 + 1;
  double r = 255, g = 255, bl = 255;
  const double dr = (212 - r) / 31.0, dg = (208 - g) / 31.0, db = (200 - bl) / 31.0;
  for (int i = 0; i < 32; ++i) {
    const int offset = i * span / 31;
    c->Brush()->SetColor(RGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t(bl)));
    r += dr, g += dg, bl += db;
    c->FillRect({2, top + offset, kW - 2, std::min(top + offset + band, bottom)});
  }
}

void BM_TwoGradients(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  c->Pen()->SetStyle(TPenStyle::psClear);
  for (auto _ : state) {
    Gradient(c, 2, kH / 4);
    Gradient(c, kH / 4, kH - 1);
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
BENCHMARK(BM_TwoGradients);

void BM_FrameAndRoundRect(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  for (auto _ : state) {
    c->Rectangle(1, 1, kW - 1, kH - 1);
    c->RoundRect(0, 0, kW, kH, 6, 6);
    c->MoveTo(0, kH - 1);
    c->LineTo(0, 0);
    c->LineTo(kW - 1, 0);
    c->LineTo(kW - 1, kH - 1);
    c->LineTo(0, kH - 1);
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
BENCHMARK(BM_FrameAndRoundRect);

void BM_BitmapCreateAndFree(benchmark::State& state) {
  for (auto _ : state) {
    auto* b = new TBitmap;
    b->SetWidth(kW);
    b->SetHeight(kH);
    benchmark::DoNotOptimize(b->Canvas());
    delete b;
  }
}
BENCHMARK(BM_BitmapCreateAndFree);

void BM_KeyedDraw(benchmark::State& state) {
  TBitmap face(kW, kH), screen(kW, kH);
  face.Canvas()->Brush()->SetColor(clFuchsia);
  face.Canvas()->FillRect({0, 0, kW, kH});
  face.Canvas()->Brush()->SetColor(clBtnFace);
  face.Canvas()->FillRect({3, 3, kW - 3, kH - 3});
  face.SetTransparent(true);
  face.SetTransparentColor(clFuchsia);
  for (auto _ : state) {
    screen.Canvas()->Draw(0, 0, &face);
    benchmark::DoNotOptimize(screen.Surface().Pixels);
  }
}
BENCHMARK(BM_KeyedDraw);

}  // namespace

BENCHMARK_MAIN();
