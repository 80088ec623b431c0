#pragma once
// A Wayland compositor of the test's own: weston's headless backend in a runtime folder made
// for it (mode 700), with its socket named wayland-0 so that a client finds it both through
// WAYLAND_DISPLAY and as the session's default socket. Ended by its process id.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qvbuttons/platform/Forms.h"
#include "window/XServer.h"

namespace wayland_test {

using namespace xserver;

// Runs the program's loop until the condition holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = kEventLimit) {
  for (auto deadline = Clock::now() + limit;;) {
    qv::Application->ProcessMessages();
    if (done()) return true;
    if (Clock::now() > deadline) return false;
    qv::Backend().WaitEvent(5);
  }
}

class TWeston {
 public:
  // extra: further options of the headless backend ("--scale=2").
  explicit TWeston(std::vector<std::string> extra = {}) {
    char folder[] = "/tmp/qv-weston-XXXXXX";
    if (!mkdtemp(folder)) return;
    dir_ = folder;
    chmod(folder, 0700);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("DISPLAY");
      std::vector<std::string> args = {"weston",
                                       "--backend=headless-backend.so",
                                       "--socket=wayland-0",
                                       "--width=1024",
                                       "--height=768",
                                       "--idle-time=0"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp("weston", argv.data());
      _exit(127);
    }
    // Ready once its socket takes connections.
    for (auto deadline = Clock::now() + kCommandLimit; pid_ > 0 && Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      if (Connects(dir_ + "/wayland-0")) {
        ready_ = true;
        break;
      }
    }
  }
  ~TWeston() {
    if (pid_ > 0) EndChild(pid_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool Ready() const { return ready_; }
  const std::string& RuntimeDir() const { return dir_; }
  // Ends the compositor at once, under its clients' feet.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  static bool Connects(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    path.copy(a.sun_path, sizeof a.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
  }

 private:
  pid_t pid_ = -1;
  std::string dir_;
  bool ready_ = false;
};

// A socket that takes connections and never answers them: a compositor that hangs.
class TMuteCompositor {
 public:
  explicit TMuteCompositor(const std::string& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    path.copy(a.sun_path, sizeof a.sun_path - 1);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~TMuteCompositor() {
    if (fd_ >= 0) close(fd_);
  }
  bool Listening() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// A compositor that answers a client's first requests with a protocol error on its registry,
// its message spread over two lines.
class TFaultyCompositor {
 public:
  explicit TFaultyCompositor(const std::string& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    path.copy(a.sun_path, sizeof a.sun_path - 1);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 8) != 0) return;
    thread_ = std::thread([this] {
      for (;;) {
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return;
        char request[256];
        if (read(client, request, sizeof request) > 0) {
          // wl_display.error(object wl_registry@2, code 7, message)
          const char message[] = "the test's own\nerror";                 // 21 bytes with its end
          std::uint32_t event[2 + 3 + 6] = {1, 0, 2, 7, sizeof message};  // header, 3 args
          std::memcpy(&event[5], message, sizeof message);
          event[1] = static_cast<std::uint32_t>(sizeof event) << 16;
          [[maybe_unused]] ssize_t n = write(client, event, sizeof event);
        }
        clients_.push_back(client);  // open until the end: the error alone ends it
      }
    });
  }
  ~TFaultyCompositor() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    if (thread_.joinable()) thread_.join();
    for (int c : clients_) close(c);
  }

 private:
  int fd_ = -1;
  std::thread thread_;
  std::vector<int> clients_;
};

}  // namespace wayland_test
