// The showcase program's start and end as a user meets them, headless: from exec to the first
// frame of the window (budget 20 ms), from closing the window to the process's exit (budget
// 20 ms), and the resident memory once the window is up (budget 15 MB).
//
// Each iteration runs a fresh process: this program again, told to play the showcase's
// start-up (the same calls the program's main makes) and to report its moments through a pipe.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "demo/Showcase.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--startup-child";

std::int64_t NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);  // one clock for every process of the machine
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// What the child reports.
struct Moments {
  std::int64_t FirstFrameNs = 0, CloseNs = 0;
  long ResidentKb = 0;
};

// The child: the program's start-up, the first frame, then the window's close box.
int RunChild(int fd) {
  Headless();
  StartShowcase();
  Form2->Show();
  Headless().RunUntilIdle();
  Moments m;
  m.FirstFrameNs = Headless().Presentations().empty() ? 0 : NowNs();
  m.ResidentKb = ResidentKb();
  m.CloseNs = NowNs();
  if (write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) return 1;
  Headless().CloseBox();
  Application->Run();
  HaltShowcase();
  return 0;
}

struct Run {
  Moments Child;
  std::int64_t SpawnNs = 0, ExitNs = 0;
  bool Ok = false;
};

Run SpawnChild() {
  Run run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::string fd = std::to_string(pipeFds[1]);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, const_cast<char*>(kChildFlag), fd.data(), nullptr};
  pid_t pid = 0;
  run.SpawnNs = NowNs();
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned == 0) {
    const bool read_ =
        read(pipeFds[0], &run.Child, sizeof run.Child) == static_cast<ssize_t>(sizeof run.Child);
    int status = 0;
    waitpid(pid, &status, 0);
    run.ExitNs = NowNs();
    run.Ok = read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.Child.FirstFrameNs != 0;
  }
  close(pipeFds[0]);
  return run;
}

void BM_ExecToFirstFrame(benchmark::State& state) {
  double closeToExitMs = 0, residentMb = 0;
  int runs = 0;
  for (auto _ : state) {
    const Run run = SpawnChild();
    if (!run.Ok) {
      state.SkipWithError("the showcase process failed");
      return;
    }
    state.SetIterationTime(double(run.Child.FirstFrameNs - run.SpawnNs) / 1e9);
    closeToExitMs += double(run.ExitNs - run.Child.CloseNs) / 1e6;
    residentMb += double(run.Child.ResidentKb) / 1024;
    ++runs;
  }
  state.counters["close_to_exit_ms"] = closeToExitMs / runs;
  state.counters["rss_MB"] = residentMb / runs;
}
BENCHMARK(BM_ExecToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
