#pragma once
// What the tests of the real window need of the machine: programs run with a time limit, and
// an X server of the test's own (Xvfb).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace xserver {

using Clock = std::chrono::steady_clock;
inline constexpr auto kCommandLimit = std::chrono::seconds(10);
inline constexpr auto kEventLimit = std::chrono::seconds(5);

inline bool OnPath(const char* program) {
  std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Ends a child: politely first, then for good; never waits longer than a second or two.
inline void EndChild(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// Runs a program with a time limit and returns what it wrote on its standard output; a program
// that fails or overruns fails the test. The output ends when the program does: a process that
// another thread forks meanwhile (the error box is one) holds the pipe open, so its end of file
// may come much later.
inline std::string RunProgram(std::vector<std::string> args) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    ADD_FAILURE() << "cannot start " << args[0];
    return {};
  }
  std::string text;
  int status = 0;
  bool ended = false, endOfFile = false;
  auto readSome = [&](int waitMs) {
    pollfd p{out[0], POLLIN, 0};
    char buf[65536];
    if (poll(&p, 1, waitMs) <= 0) return false;
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) text.append(buf, static_cast<std::size_t>(n));
    endOfFile = n <= 0;
    return n > 0;
  };
  for (auto deadline = Clock::now() + kCommandLimit; !ended && Clock::now() < deadline;) {
    if (endOfFile)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    else
      readSome(20);
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  while (ended && !endOfFile && readSome(0)) {
  }
  close(out[0]);
  if (!ended) {
    ADD_FAILURE() << args[0] << " " << args[1] << " took too long";
    EndChild(pid);
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << args[0] << " " << args[1] << " failed";
  }
  return text;
}

// An X server on a free display for the length of a test. It is started with -displayfd, so it
// picks a display number nobody uses and tells it once it accepts connections; it dies with
// the test process, however that ends. Its one screen is 1024 x 768 at depth 24 unless the
// test asks for another ("640x480x16"). It never resets: by default a server starts itself
// afresh each time its last client leaves (compiling its keymap again, which takes a loaded
// machine well over half a second), and a program connecting meanwhile would wait for that;
// what clients leave on the root (properties, resources) stays for the next one.
class TXvfb {
 public:
  explicit TXvfb(std::vector<std::string> extra = {}, std::string screen = "1024x768x24") {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      std::vector<std::string> args = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                       "-screen",   "0",          screen,
                                       "-nolisten", "tcp",        "-noreset"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("Xvfb", argv.data());
      _exit(127);
    }
    close(fds[1]);
    // The number and its newline come in two writes; the server dies when the second finds the
    // pipe closed, so read on to the newline.
    std::string number;
    auto deadline = Clock::now() + kCommandLimit;
    while (pid_ > 0 && display_.empty() && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      char c = 0;
      if (poll(&p, 1, 100) <= 0) continue;
      if (read(fds[0], &c, 1) != 1) break;
      if (c >= '0' && c <= '9')
        number += c;
      else if (c == '\n' && !number.empty())
        display_ = ":" + number;
    }
    close(fds[0]);
  }
  ~TXvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);  // a frozen server ends only once it runs again
    EndChild(pid_);
  }
  const std::string& Display() const { return display_; }
  void Kill() { kill(pid_, SIGKILL); }
  // Stops the server where it stands: it keeps its socket, and connections wait unanswered.
  void Freeze() { kill(pid_, SIGSTOP); }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// How a program ended: its exit code (128 + the signal when one ended it, -1 when it overran
// and was ended), what it wrote, and how long it ran.
struct TRun {
  int Code = -1;
  std::string Out, Err;
  std::chrono::milliseconds Took{0};
};

// Runs a program with the variables of env set (NAME=value) or removed (NAME=) on top of this
// process's environment; ends it after limit.
inline TRun RunFor(std::vector<std::string> args, const std::vector<std::string>& env,
                   std::chrono::milliseconds limit) {
  TRun result;
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    bool replaced = false;
    for (const std::string& n : env)
      replaced |= v.compare(0, n.find('=') + 1, n, 0, n.find('=') + 1) == 0;
    if (!replaced) vars.push_back(v);
  }
  for (const std::string& n : env)
    if (n.back() != '=') vars.push_back(n);
  std::vector<char*> envp, argv;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  const auto start = Clock::now();
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  if (spawned != 0) {
    close(out[0]);
    close(err[0]);
    return result;
  }
  int status = 0;
  bool ended = false;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.Out, &result.Err};
  while (!ended && Clock::now() - start < limit) {
    if (poll(fds, 2, 5) > 0)
      for (int i = 0; i < 2; ++i)
        if (fds[i].revents) {
          char buf[4096];
          ssize_t n = read(fds[i].fd, buf, sizeof buf);
          if (n > 0)
            into[i]->append(buf, static_cast<std::size_t>(n));
          else
            fds[i].fd = -1;
        }
    ended = waitpid(pid, &status, WNOHANG) == pid;
  }
  result.Took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  if (!ended) {
    EndChild(pid);
  } else {
    result.Code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  for (int i = 0; i < 2; ++i) {  // what is left in the pipes
    char buf[4096];
    for (ssize_t n; fds[i].fd >= 0 && (n = read(fds[i].fd, buf, sizeof buf)) > 0;)
      into[i]->append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  close(err[0]);
  return result;
}

}  // namespace xserver
