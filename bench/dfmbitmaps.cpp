// qvdfmbitmaps' rewriting of a description whose one glyph holds a large bitmap: the time per
// megabyte of stored hex stays flat from 1 MB to 64 MB (the tool's own limit) when the work is
// linear in the value's size.
#include "tools/dfmbitmaps/DfmBitmaps.h"

#include <benchmark/benchmark.h>

#include <string>

#include "Main.h"

using namespace qv;
using namespace qvtools::dfmbitmaps;

namespace {

// A 24-bit bitmap file 1024 pixels wide whose stored form (hex, 64 digits a line) is about
// megabytes of text.
Bytes BitmapOfHexSize(int megabytes) {
  dib::Image image;
  image.Width = 1024;
  image.BitCount = 24;
  // Each byte is two hex digits plus a line's indent and end for every 32 bytes.
  const double hexPerByte = 2.0 + 7.0 / 32.0;
  image.Height = static_cast<int>(megabytes * 1024.0 * 1024.0 / hexPerByte / (1024 * 3));
  image.Pixels.resize(std::size_t(image.Width) * std::size_t(image.Height));
  for (std::size_t i = 0; i < image.Pixels.size(); ++i)
    image.Pixels[i] = static_cast<TPixel>(i * 2654435761u) & 0xFFFFFF;
  return dib::Write(image);
}

std::string DescriptionHolding(const Bytes& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  Bytes stored;
  const auto n = static_cast<std::uint32_t>(file.size());
  for (int i = 0; i < 4; ++i) stored.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  stored.insert(stored.end(), file.begin(), file.end());
  std::string text = "object Form1: TForm1\n  object B: TQvSpeedButton\n    Glyph.Data = {";
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (i % 32 == 0) text += "\n      ";
    text += kHex[stored[i] >> 4];
    text += kHex[stored[i] & 15];
  }
  return text + "}\n  end\nend\n";
}

void BM_RewriteLargeGlyph(benchmark::State& state) {
  const Bytes file = BitmapOfHexSize(static_cast<int>(state.range(0)));
  const std::string description = DescriptionHolding(file);
  for (auto _ : state) {
    Rewriter rewriter({ReadBitmapFile("glyph.bmp", file)});
    benchmark::DoNotOptimize(rewriter.Rewrite(description));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(description.size()));
  state.counters["description_MB"] = static_cast<double>(description.size()) / (1024 * 1024);
}
BENCHMARK(BM_RewriteLargeGlyph)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN()
