#pragma once
// sway, headless, for what weston's headless backend cannot give: a seat (keys typed by wtype
// through a virtual keyboard) and decorations drawn by the compositor. sway refuses to run as
// root: it runs as nobody in a runtime folder that nobody owns (mode 700), which a root client
// can still reach. Ended by its process id.
#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "wayland/Weston.h"

namespace wayland_test {

class TSway {
 public:
  static bool Available() { return OnPath("sway") && OnPath("setpriv") && getuid() == 0; }

  TSway() {
    char folder[] = "/tmp/qv-sway-XXXXXX";
    if (!mkdtemp(folder)) return;
    dir_ = folder;
    constexpr uid_t kNobody = 65534;
    if (chown(folder, kNobody, kNobody) != 0 || chmod(folder, 0700) != 0) return;
    std::ofstream(dir_ + "/config") << "default_border none\ndefault_floating_border none\n"
                                       "output HEADLESS-1 resolution 1024x768\n";
    chown((dir_ + "/config").c_str(), kNobody, kNobody);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      const std::string home = "HOME=" + dir_, runtime = "XDG_RUNTIME_DIR=" + dir_,
                        config = dir_ + "/config";
      execlp("setpriv", "setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env", "-i",
             home.c_str(), runtime.c_str(), "WLR_BACKENDS=headless", "WLR_RENDERER=pixman",
             "WLR_LIBINPUT_NO_DEVICES=1", "sway", "-c", config.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    for (auto deadline = Clock::now() + kCommandLimit; Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        const std::string name = entry.path().filename();
        if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos &&
            TWeston::Connects(entry.path()))
          socket_ = name;
      }
      if (!socket_.empty()) return;
    }
  }
  ~TSway() {
    if (pid_ > 0) EndChild(pid_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool Ready() const { return !socket_.empty(); }
  const std::string& RuntimeDir() const { return dir_; }
  const std::string& Socket() const { return socket_; }
  // Runs a client of the compositor (wtype, swaymsg) and waits for it.
  bool Run(std::vector<std::string> args) const {
    std::string ipc;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0) ipc = entry.path();
    TRun run = RunFor(std::move(args),
                      {"XDG_RUNTIME_DIR=" + dir_, "WAYLAND_DISPLAY=" + socket_, "SWAYSOCK=" + ipc},
                      kCommandLimit);
    return run.Code == 0;
  }

 private:
  pid_t pid_ = -1;
  std::string dir_;
  std::string socket_;
};

}  // namespace wayland_test
