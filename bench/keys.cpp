// What a key costs the showcase while a screen reader listens to keys: the program's processor
// time per key event (a press or a release; every thread of the program counted, the registry's
// and the reader's not; budget 100 us), and each key's latency from its arrival to the
// program's handler, the registry's round trip included. Beside them the same keys with no
// assistive technology at all.
//
// The bench starts a session bus of its own, the accessibility bus's launcher on it (which
// starts the registry when first asked) and a reader (keys_reader.py: pyatspi's keystroke
// listeners for every modifier combination, answering "not consumed"), in a runtime folder of
// its own, and ends them by their process ids. The showcase runs headless in a child process:
// the key path from the backend's event on is the same for every backend (the headless loop
// watches the main thread's key connection as the real windows' loops do). QV_KEY_WIRE=0 in
// the bench's environment measures the bridge thread's libdbus path instead.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "Spawn.h"
#include "demo/Showcase.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

using namespace qv;

extern char** environ;

namespace {

using bench::ReadLine;
using bench::Spawn;

constexpr const char* kChildFlag = "--keys-child";
constexpr int kWarmUpKeys = 20;
constexpr int kKeys = 300;  // keystrokes measured: a press and a release each

std::int64_t NowNs(clockid_t clock = CLOCK_MONOTONIC) {
  timespec t{};
  clock_gettime(clock, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Report {
  bool Gate = false;  // the keys went to the reader first
  double CpuUsPerKey = 0;
  double MainCpuUsPerKey = 0;  // the main thread's part
  double LatencyMedianUs = 0, LatencyP90Us = 0;
};

// The child: the showcase, headless, waiting until keys go to the reader first when one is
// there; then keystrokes one after the other, each timed from its arrival to its handler.
int RunChild(int fd, bool reader) {
  Headless();
  StartShowcase();
  Form2->Show();
  THeadless& d = Headless();
  // The focused memo's caret blinks by the clock, not by the keys: its repaints would be
  // counted per key only because a reader makes each key take longer.
  Application->SetCaretBlinkTime(0);
  d.RunUntilIdle();
  TWindowSystem& ws = TWindowSystem::Instance();
  Report report;
  for (auto end = NowNs() + 10'000'000'000; reader && !report.Gate && NowNs() < end;) {
    ws.Round(20);
    TAccKeyGate* gate = SetAccessibleKeyGate(nullptr);
    SetAccessibleKeyGate(gate);
    report.Gate = gate != nullptr;
  }
  std::int64_t handled = 0;
  int seen = 0;
  ws.PushInputFilter([&](const TInputEvent& e) {
    if (e.Kind == TInputKind::KeyDown || e.Kind == TInputKind::KeyUp) {
      handled = NowNs();
      ++seen;
    }
    return false;
  });
  std::vector<double> latencies;
  auto keyEvent = [&](bool down) {
    const int before = seen;
    const std::int64_t arrived = NowNs();
    if (down)
      d.KeyDown('X', {});
    else
      d.KeyUp('X', {});
    for (const std::int64_t end = arrived + 5'000'000'000; seen == before; ws.Round(-1))
      if (NowNs() > end) _exit(2);  // the key never came through
    return double(handled - arrived) / 1e3;
  };
  for (int i = 0; i < kWarmUpKeys; ++i) keyEvent(true), keyEvent(false);
  const std::int64_t cpu = NowNs(CLOCK_PROCESS_CPUTIME_ID);
  const std::int64_t mainCpu = NowNs(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < kKeys; ++i) {
    latencies.push_back(keyEvent(true));
    latencies.push_back(keyEvent(false));
  }
  report.CpuUsPerKey = double(NowNs(CLOCK_PROCESS_CPUTIME_ID) - cpu) / 1e3 / (2 * kKeys);
  report.MainCpuUsPerKey = double(NowNs(CLOCK_THREAD_CPUTIME_ID) - mainCpu) / 1e3 / (2 * kKeys);
  std::sort(latencies.begin(), latencies.end());
  report.LatencyMedianUs = latencies[latencies.size() / 2];
  report.LatencyP90Us = latencies[latencies.size() * 9 / 10];
  if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) return 1;
  _exit(0);
}

// The environment without anything of the machine's own desktop buses, plus what is given.
std::vector<std::string> Environment(const std::vector<std::string>& plus) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0 &&
        std::strncmp(*e, "AT_SPI_BUS_ADDRESS=", 19) != 0 &&
        std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "QV_ACCESSIBILITY=", 17) != 0)
      env.emplace_back(*e);
  env.insert(env.end(), plus.begin(), plus.end());
  return env;
}

// A session bus, its accessibility bus and a reader listening to keys, all the bench's own.
struct Desktop {
  std::vector<pid_t> Children;  // in the order started
  std::string Folder, Session, Accessibility;
  Desktop() {
    char folder[] = "/tmp/qv-bench-keys-XXXXXX";
    if (!mkdtemp(folder)) return;
    Folder = folder;
    const std::string runtime = "XDG_RUNTIME_DIR=" + Folder;
    int out = -1;
    Children.push_back(Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"},
                             Environment({runtime}), &out));
    Session = ReadLine(out);
    close(out);
    if (Session.empty()) return;
    const std::vector<std::string> env =
        Environment({runtime, "DBUS_SESSION_BUS_ADDRESS=" + Session, "GSETTINGS_BACKEND=memory",
                     "HOME=" + Folder});
    Children.push_back(Spawn({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, env, &out));
    close(out);
    Children.push_back(
        Spawn({"/usr/bin/python3", QV_SOURCE_DIR "/bench/keys_reader.py"}, env, &out));
    const std::string ready = ReadLine(out);
    close(out);
    if (ready.rfind("ready ", 0) == 0) Accessibility = ready.substr(6);
  }
  ~Desktop() {
    for (auto it = Children.rbegin(); it != Children.rend(); ++it)
      if (*it > 0) {
        kill(*it, SIGTERM);
        waitpid(*it, nullptr, 0);
      }
    if (!Folder.empty()) std::filesystem::remove_all(Folder);
  }
};

bool RunShowcase(const std::vector<std::string>& env, bool reader, Report& report) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string fd = std::to_string(fds[1]);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, const_cast<char*>(kChildFlag), fd.data(),
                  const_cast<char*>(reader ? "1" : "0"), nullptr};
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  bool ok = false;
  if (spawned == 0) {
    ok = read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
    waitpid(pid, nullptr, 0);
  }
  close(fds[0]);
  return ok;
}

// Argument 1: a reader listens to keys; 0: no assistive technology.
void BM_KeyCost(benchmark::State& state) {
  const bool reader = state.range(0) == 1;
  std::unique_ptr<Desktop> desktop;
  std::vector<std::string> env = Environment({"QV_ACCESSIBILITY=0"});
  if (reader) {
    desktop = std::make_unique<Desktop>();
    if (desktop->Accessibility.empty()) {
      state.SkipWithError("no session bus, accessibility bus or reader could be started");
      return;
    }
    env = Environment({"QV_ACCESSIBILITY=1", "XDG_RUNTIME_DIR=" + desktop->Folder,
                       "DBUS_SESSION_BUS_ADDRESS=" + desktop->Session,
                       "AT_SPI_BUS_ADDRESS=" + desktop->Accessibility});
  }
  double latency = 0, p90 = 0, main = 0;
  for (auto _ : state) {
    Report r;
    if (!RunShowcase(env, reader, r) || r.Gate != reader) {
      state.SkipWithError(reader ? "the keys did not go to the reader first" : "the showcase failed");
      return;
    }
    state.SetIterationTime(r.CpuUsPerKey / 1e6);
    latency += r.LatencyMedianUs;
    main += r.MainCpuUsPerKey;
    p90 += r.LatencyP90Us;
  }
  state.counters["main_thread_cpu_us"] = benchmark::Counter(main, benchmark::Counter::kAvgIterations);
  state.counters["latency_median_us"] = benchmark::Counter(latency, benchmark::Counter::kAvgIterations);
  state.counters["latency_p90_us"] = benchmark::Counter(p90, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyCost)
    ->ArgName("reader")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0)
    return RunChild(std::atoi(argv[2]), std::strcmp(argv[3], "1") == 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
