#pragma once
// The benchmarks' main function. Google Benchmark's CSV output takes its columns from the first
// benchmark it reports and aborts when a later one brings a counter of its own; this main keeps
// the CSV rows until the end and writes them under one header holding every counter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace bench {

// The library marks its CSV reporter as going away, but it is what --benchmark_format=csv
// prints through today; building on it keeps that output the library's own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class TWholeCsvReporter : public benchmark::CSVReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    runs_.insert(runs_.end(), runs.begin(), runs.end());
  }
  void Finalize() override {
    if (!runs_.empty()) CSVReporter::ReportRuns(runs_);
    runs_.clear();
    CSVReporter::Finalize();
  }

 private:
  std::vector<Run> runs_;
};
#pragma GCC diagnostic pop

inline int Main(int argc, char** argv) {
  bool csv = false;
  for (int i = 1; i < argc; ++i) csv = csv || std::strcmp(argv[i], "--benchmark_format=csv") == 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (csv) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    TWholeCsvReporter reporter;
#pragma GCC diagnostic pop
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench

#define QV_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return bench::Main(argc, argv); }
