/*
 * Times the text engine on one short caption: measuring its width, fitting a prefix, computing a
 * wrapped rectangle, drawing it, and looking up its face. The benchmarks that measure or draw
 * fetch the face before their loop, so lookup cost stays out of their figures, while the last two
 * time the lookup by itself.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Main.h"
#include "qvbuttons/platform/text/TextEngine.h"

using namespace qv;

namespace {

constexpr std::string_view kCaption = "Standard features";

const text::Face& Caption() { return text::Resolve({"MS Sans Serif", -11, {}}); }

void BM_TextWidth(benchmark::State& state) {
  const text::Face& face = Caption();
  for (auto _ : state) benchmark::DoNotOptimize(text::TextWidth(face, kCaption));
}
BENCHMARK(BM_TextWidth);

void BM_FitPrefix(benchmark::State& state) {
  const text::Face& face = Caption();
  // Half the full width, so the whole caption cannot fit and the search has to stop inside the
  // text.
  const int limit = text::TextWidth(face, kCaption) / 2;
  for (auto _ : state) benchmark::DoNotOptimize(text::FitPrefix(face, kCaption, limit));
}
BENCHMARK(BM_FitPrefix);

void BM_DrawTextCalcRect(benchmark::State& state) {
  const text::Face& face = Caption();
  for (auto _ : state) {
    // Rebuilt each round because DT_CALCRECT writes its result into the rectangle, which would
    // otherwise feed the next round.
    TRect r{0, 0, 92, 0};
    benchmark::DoNotOptimize(
        text::DrawText({}, face, {}, 0, kCaption, r, DT_CALCRECT | DT_WORDBREAK));
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_DrawTextCalcRect);

// Drawing the caption onto a 100 x 23 face, as the face painter does on every paint.
void BM_DrawTextDraw(benchmark::State& state) {
  const text::Face& face = Caption();
  std::vector<TPixel> pixels(100 * 23, 0xD4D0C8);
  TSurface surface{pixels.data(), 100, 23, 100};
  const TClipRegion clip{{0, 0, 100, 23}};
  const text::Target target{&surface, &clip, {}};
  for (auto _ : state) {
    // 96 - 4 = 92 pixels wide, the width BM_DrawTextCalcRect wraps to.
    TRect r{4, 5, 96, 18};
    benchmark::DoNotOptimize(text::DrawText(target, face, {}, 0, kCaption, r, DT_WORDBREAK));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextDraw);

void BM_ResolveHit(benchmark::State& state) {
  const text::FontKey key{"MS Sans Serif", -11, {}};
  // Resolved once outside the loop, so the loop times repeated lookups only.
  text::Resolve(key);
  for (auto _ : state) benchmark::DoNotOptimize(&text::Resolve(key));
}
BENCHMARK(BM_ResolveHit);

void BM_ResolveHitByName(benchmark::State& state) {
  const std::string name = "MS Sans Serif";
  text::Resolve(name, -11, {});
  for (auto _ : state) benchmark::DoNotOptimize(&text::Resolve(name, -11, {}));
}
BENCHMARK(BM_ResolveHitByName);

}  // namespace

QV_BENCHMARK_MAIN()
