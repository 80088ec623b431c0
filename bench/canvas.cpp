// The canvas operations a face paint is made of, on a 100 x 23 face, and what a control's
// Paint adds around them: the fresh bitmap, its copy onto the control's canvas (opaque or
// keyed) and the focus rectangle. On a shared machine the minimum over repetitions
// (--benchmark_repetitions=9) is the figure to compare.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Main.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace {

constexpr int kW = 100, kH = 23;

double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
#define QV_BENCH(f) BENCHMARK(f)->ComputeStatistics("min", Fastest)

// The memory floor: writing every pixel of the face once.
void BM_FillPixelsOnce(benchmark::State& state) {
  std::vector<TPixel> pixels(kW * kH);
  for (auto _ : state) {
    std::fill(pixels.begin(), pixels.end(), 0x00D4D0C8);
    benchmark::DoNotOptimize(pixels.data());
  }
}
QV_BENCH(BM_FillPixelsOnce);

void BM_FillRect(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  c->Brush()->SetColor(clBtnFace);
  for (auto _ : state) {
    c->FillRect({0, 0, kW, kH});
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
QV_BENCH(BM_FillRect);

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
QV_BENCH(BM_FillRectOnePixel);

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
QV_BENCH(BM_TwoGradients);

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
QV_BENCH(BM_FrameAndRoundRect);

void BM_BitmapCreateAndFree(benchmark::State& state) {
  for (auto _ : state) {
    auto* b = new TBitmap;
    b->SetWidth(kW);
    b->SetHeight(kH);
    benchmark::DoNotOptimize(b->Canvas());
    delete b;
  }
}
QV_BENCH(BM_BitmapCreateAndFree);

// The bitmap a button's paint makes when its painter covers every pixel: no fill at all.
void BM_BitmapForOverwriteCreateAndFree(benchmark::State& state) {
  for (auto _ : state) {
    TBitmap b(kW, kH, TBitmap::ForOverwrite{});
    benchmark::DoNotOptimize(b.Canvas());
  }
}
QV_BENCH(BM_BitmapForOverwriteCreateAndFree);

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
QV_BENCH(BM_KeyedDraw);

// The copy floor: the face's rows copied once into a wider surface, as onto a window's frame.
void BM_CopyPixelsOnce(benchmark::State& state) {
  std::vector<TPixel> face(kW * kH, 0x00D4D0C8), frame(200 * 60);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y)
      std::memcpy(frame.data() + (y + 10) * 200 + 10, face.data() + y * kW, kW * sizeof(TPixel));
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
}
QV_BENCH(BM_CopyPixelsOnce);

void BM_FocusRectOnBitmap(benchmark::State& state) {
  TBitmap b(kW, kH);
  TCanvas* c = b.Canvas();
  for (auto _ : state) {
    c->DrawFocusRect({4, 4, kW - 4, kH - 4});
    benchmark::DoNotOptimize(b.Surface().Pixels);
  }
}
QV_BENCH(BM_FocusRectOnBitmap);

// A shown form holding one 100 x 23 windowed control at (10, 10), drawn on outside a paint
// message, as a control's direct Paint does.
struct ControlScene {
  TForm* form = nullptr;
  TCustomControl* control = nullptr;
  TBitmap opaque{kW, kH}, keyed{kW, kH};

  ControlScene() {
    Headless().Reset();
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 60);
    control = new TCustomControl(form);
    control->SetBounds(10, 10, kW, kH);
    control->SetParent(form);
    form->Show();
    Headless().RunUntilIdle();
    opaque.Canvas()->Brush()->SetColor(clBtnFace);
    opaque.Canvas()->FillRect({0, 0, kW, kH});
    keyed.Canvas()->Brush()->SetColor(clFuchsia);
    keyed.Canvas()->FillRect({0, 0, kW, kH});
    keyed.Canvas()->Brush()->SetColor(clBtnFace);
    keyed.Canvas()->FillRect({3, 3, kW - 3, kH - 3});
    keyed.SetTransparent(true);
    keyed.SetTransparentColor(clFuchsia);
  }
  ~ControlScene() { TComponent::Free(form); }
};

void BM_OpaqueDrawOnControl(benchmark::State& state) {
  ControlScene scene;
  for (auto _ : state) scene.control->Canvas()->Draw(0, 0, &scene.opaque);
}
QV_BENCH(BM_OpaqueDrawOnControl);

void BM_KeyedDrawOnControl(benchmark::State& state) {
  ControlScene scene;
  for (auto _ : state) scene.control->Canvas()->Draw(0, 0, &scene.keyed);
}
QV_BENCH(BM_KeyedDrawOnControl);

void BM_FocusRectOnControl(benchmark::State& state) {
  ControlScene scene;
  for (auto _ : state) scene.control->Canvas()->DrawFocusRect({4, 4, kW - 4, kH - 4});
}
QV_BENCH(BM_FocusRectOnControl);

// A control's Paint: a fresh white bitmap, a fill, the opaque copy to the window.
void BM_FreshBitmapToControl(benchmark::State& state) {
  ControlScene scene;
  for (auto _ : state) {
    TBitmap face(kW, kH);
    face.Canvas()->Brush()->SetColor(clBtnFace);
    face.Canvas()->FillRect({2, 2, kW - 2, kH - 2});
    scene.control->Canvas()->Draw(0, 0, &face);
  }
}
QV_BENCH(BM_FreshBitmapToControl);

}  // namespace

QV_BENCHMARK_MAIN()
