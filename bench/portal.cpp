// What reading the desktop's appearance costs the showcase's start: the processor time of a
// fresh process from exec to its first frame (headless, every thread counted), without a
// session bus, with a bus where no portal runs, and with a portal answering the settings.
// Budget: a portal present costs at most 1 ms more than no bus.
//
// The bench starts its own session bus (dbus-daemon) and, for the last case, the tests' small
// portal (tests/portal/fake_portal.py), and ends them by their process ids.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Spawn.h"
#include "demo/Showcase.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;

extern char** environ;

namespace {

using bench::ReadLine;
using bench::Spawn;

constexpr const char* kChildFlag = "--portal-child";

double CpuMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int RunChild(int fd) {
  Headless();
  StartShowcase();
  Form2->Show();
  Headless().RunUntilIdle();
  const double ms = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
  if (write(fd, &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) return 1;
  _exit(0);  // the start is measured; the end is another bench's
}

std::vector<std::string> Environment(const std::string& bus) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "DBUS_SESSION_BUS_ADDRESS=", 25) != 0) env.emplace_back(*e);
  if (!bus.empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
  env.push_back("QV_ACCESSIBILITY=0");
  return env;
}

// A session bus of the bench's own, and the portal on it when asked for.
struct Session {
  pid_t Bus = -1, Portal = -1;
  std::string Address;
  explicit Session(bool portal) {
    int out = -1;
    Bus =
        Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, Environment(""), &out);
    Address = ReadLine(out);
    close(out);
    if (!portal || Address.empty()) return;
    Portal = Spawn({"/usr/bin/python3", QV_SOURCE_DIR "/tests/portal/fake_portal.py",
                    "org.freedesktop.appearance", "color-scheme", "u", "0",
                    "org.gnome.desktop.a11y.interface", "high-contrast", "b", "false"},
                   Environment(Address), &out);
    if (ReadLine(out) != "ready") Address.clear();
    close(out);
  }
  ~Session() {
    for (pid_t p : {Portal, Bus})
      if (p > 0) {
        kill(p, SIGTERM);
        waitpid(p, nullptr, 0);
      }
  }
};

// The child's processor time to its first frame, or a negative number when it failed.
double ChildCpuMs(const std::vector<std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string fd = std::to_string(fds[1]);
  char self[] = "/proc/self/exe";
  char* argv[] = {self, const_cast<char*>(kChildFlag), fd.data(), nullptr};
  std::vector<char*> envp;
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  double ms = -1;
  if (spawned == 0) {
    if (read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
    int status = 0;
    waitpid(pid, &status, 0);
  }
  close(fds[0]);
  return ms;
}

enum class Setting { NoBus, BusWithoutPortal, Portal };

void BM_StartCpu(benchmark::State& state) {
  const auto setting = static_cast<Setting>(state.range(0));
  Session session(setting == Setting::Portal);
  if (setting != Setting::NoBus && session.Address.empty()) {
    state.SkipWithError("no session bus or portal could be started");
    return;
  }
  const auto env = Environment(setting == Setting::NoBus ? "" : session.Address);
  for (auto _ : state) {
    const double ms = ChildCpuMs(env);
    if (ms < 0) {
      state.SkipWithError("the showcase process failed");
      return;
    }
    state.SetIterationTime(ms / 1e3);
  }
}
BENCHMARK(BM_StartCpu)
    ->ArgName("no_bus0_bus1_portal2")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
