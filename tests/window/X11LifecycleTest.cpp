// The real window's start and end: without a usable display a program says so in one line and
// ends at once; the showcase opens and closes a hundred times without an X error, also while
// the pointer moves over it and a fade runs; the scale follows the X server's settings.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "qvbuttons/platform/core/Sanitizers.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/x11/X11.h"
#include "window/XServer.h"
#include "window/XUser.h"

using namespace qv;

namespace {

using namespace xserver;
using namespace std::chrono_literals;

const std::string kShowcase = std::string(QV_BINARY_DIR) + "/qvshowcase";

// This test program run again for one of its disabled tests alone.
std::vector<std::string> Self(const char* test) {
  return {"/proc/self/exe", "--gtest_also_run_disabled_tests",
          std::string("--gtest_filter=X11Child.") + test};
}

// Run as a child: takes the backend a program gets by default, which is the real window here.
TEST(X11Child, DISABLED_TakeTheDefaultBackend) {
  std::printf("backend %s\n", std::string(Backend().Name()).c_str());
}

// A display number no server uses.
std::string UnusedDisplay() {
  for (int n = 917;; ++n) {
    struct stat st {};
    const std::string number = std::to_string(n);
    std::string socket = "/tmp/.X11-unix/X";
    if (stat(socket.append(number).c_str(), &st) != 0) return std::string(":").append(number);
  }
}

// A TCP listener on a display port that takes connections and never answers them: an X server
// that hangs. The kernel completes the connection before anybody accepts it.
class TMuteServer {
 public:
  TMuteServer() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    for (int n = 60; n < 200 && fd_ >= 0; ++n) {
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 8) == 0) {
        display_ = "127.0.0.1:" + std::to_string(n);
        return;
      }
    }
  }
  ~TMuteServer() {
    if (fd_ >= 0) close(fd_);
  }
  const std::string& Display() const { return display_; }

 private:
  int fd_ = -1;
  std::string display_;
};

// A second, as users are promised; sanitizer builds take longer to start and to end.
#if defined(QV_THREAD_SANITIZED) || defined(QV_ADDRESS_SANITIZED)
constexpr auto kQuickExit = std::chrono::milliseconds(3000);
#else
constexpr auto kQuickExit = std::chrono::milliseconds(1000);
#endif

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each program's one line says why there is no window: both the default backend's and the
// showcase's, which says so itself.
void ExpectRefusedInOneLine(const std::vector<std::string>& env, const std::string& why) {
  for (const auto& program : {Self("DISABLED_TakeTheDefaultBackend"), {kShowcase}}) {
    SCOPED_TRACE(program.back());
    TRun run = RunFor(program, env, 5s);
    EXPECT_EQ(run.Code, 1) << run.Err;
    EXPECT_LT(run.Took, kQuickExit);
    EXPECT_EQ(Lines(run.Err), 1) << run.Err;
    EXPECT_NE(run.Err.find(why), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out.find("backend"), std::string::npos) << run.Out;
  }
}

TEST(X11NoDisplayTest, EveryProgramSaysWhyInOneLineAndEndsWithinASecond) {
  TMuteServer mute;
  ASSERT_FALSE(mute.Display().empty());
  const std::string none = UnusedDisplay();
  struct Case {
    const char* What;
    std::vector<std::string> Env;
    std::string Why;
  } cases[] = {
      {"no DISPLAY", {"DISPLAY="}, "DISPLAY is not set"},
      {"a DISPLAY naming no server", {"DISPLAY=" + none}, "Cannot open the display " + none},
      {"a server that does not answer",
       {"DISPLAY=" + mute.Display()},
       "The display " + mute.Display() + " does not answer within 500 ms"},
      // The session's own choice, which looks for a compositor's socket in the runtime folder.
      {"an invalid XDG_RUNTIME_DIR",
       {"DISPLAY=" + none, "XDG_RUNTIME_DIR=/nonexistent/qv", "QV_BACKEND=", "WAYLAND_DISPLAY="},
       "Cannot open the display " + none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ExpectRefusedInOneLine(c.Env, c.Why);
  }
}

// Real servers that cannot take the window: one whose screen has fewer colours, one that stopped
// before it answered.
TEST(X11NoDisplayTest, AServerThatCannotTakeTheWindowIsNamedWithItsReason) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  for (const char* depth : {"16", "8"}) {
    SCOPED_TRACE(std::string("depth ") + depth);
    TXvfb x({}, std::string("640x480x") + depth);
    ASSERT_FALSE(x.Display().empty());
    ExpectRefusedInOneLine({"DISPLAY=" + x.Display()},
                           "The display " + x.Display() +
                               " has no 24-bit true-colour visual (its default visual has " +
                               depth + " bits)");
  }
  TXvfb frozen;
  ASSERT_FALSE(frozen.Display().empty());
  frozen.Freeze();
  ExpectRefusedInOneLine({"DISPLAY=" + frozen.Display()},
                         "The display " + frozen.Display() + " does not answer within 500 ms");
}

// The same child finds the real window where there is a display.
TEST(X11NoDisplayTest, WithADisplayTheDefaultBackendIsTheRealWindow) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TXvfb x;
  ASSERT_FALSE(x.Display().empty());
  TRun run = RunFor(Self("DISABLED_TakeTheDefaultBackend"), {"DISPLAY=" + x.Display()}, 10s);
  EXPECT_EQ(run.Code, 0) << run.Err;
  EXPECT_NE(run.Out.find("backend x11"), std::string::npos) << run.Out;
}

// ---------------------------------------------------------------------------------------------
// The showcase started in the background with its standard error in a pipe.
class TShowcase {
 public:
  explicit TShowcase(const std::string& display) {
    if (pipe2(err_, O_CLOEXEC) != 0) return;
    std::string env = "DISPLAY=" + display;
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "DISPLAY=", 8) != 0) envp.push_back(*e);
    envp.push_back(env.data());
    envp.push_back(nullptr);
    std::string path = kShowcase;
    char* argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err_[1], 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(err_[1]);
  }
  ~TShowcase() {
    if (pid_ > 0) EndChild(pid_);
    close(err_[0]);
  }
  // The exit code once it ended by itself within the limit, else -1; its standard error.
  int Wait(std::chrono::milliseconds limit, std::string& err) {
    int status = 0;
    auto deadline = Clock::now() + limit;
    while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) != pid_) {
      if (Clock::now() > deadline) return -1;
      std::this_thread::sleep_for(2ms);
    }
    pid_ = 0;
    char buf[4096];
    for (ssize_t n; (n = read(err_[0], buf, sizeof buf)) > 0;) err.append(buf, std::size_t(n));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
  int err_[2] = {-1, -1};
};

// Every other run closes while the pointer crosses the navigation column, so that a hot-track
// fade is under way at the close.
TEST(X11CloseTest, TheShowcaseOpensAndClosesAHundredTimesWithoutAnXError) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  TXvfb x({"-dpi", "96"});
  ASSERT_FALSE(x.Display().empty());
  TUser user(x.Display());
  ASSERT_TRUE(user.Open());
  for (int run = 0; run < 100; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TShowcase showcase(x.Display());
    unsigned long w = 0;
    for (auto deadline = Clock::now() + 10s; !w && Clock::now() < deadline;
         std::this_thread::sleep_for(2ms))
      w = user.Find("Form2");
    ASSERT_NE(w, 0u) << "the window did not appear";
    if (run % 2) {
      for (int step = 0; step < 12; ++step) {  // over "Standard features", then the one below
        user.MovePointer(w, 10 + step * 8, step % 2 ? 60 : 82);
        std::this_thread::sleep_for(4ms);
      }
    }
    user.CloseBox(w);
    if (run % 2) user.MovePointer(w, 100, 60);
    std::string err;
    EXPECT_EQ(showcase.Wait(10s, err), 0);
    EXPECT_EQ(err, "");
    if (HasFailure()) break;
  }
}

// ---------------------------------------------------------------------------------------------
// The scale a real X server asks for: its density (-dpi), overridden by the desktop's Xft.dpi
// (xrdb), overridden by QV_SCALE; the window is that many times its size in our pixels.
TEST(X11ScaleTest, AWindowTakesTheScaleOfTheServerAndTheDesktop) {
  if (!OnPath("Xvfb") || !OnPath("xrdb")) GTEST_SKIP() << "Xvfb or xrdb is not installed";
  struct Case {
    const char* ServerDpi;
    const char* XftDpi;  // null: no resource
    const char* Override;
    double Scale;
  } cases[] = {
      {"96", nullptr, nullptr, 1}, {"192", nullptr, nullptr, 2}, {"96", "192", nullptr, 2},
      {"96", "288", nullptr, 3},   {"192", "96", nullptr, 1},    {"96", "192", "1", 1},
      {"96", "96", "2", 2},        {"96", "144", nullptr, 1.5},  {"96", "120", nullptr, 1.25},
      {"96", "96", "1.75", 1.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("-dpi ") + c.ServerDpi + ", Xft.dpi " + (c.XftDpi ? c.XftDpi : "-") +
                 ", QV_SCALE " + (c.Override ? c.Override : "-"));
    TXvfb x({"-dpi", c.ServerDpi});
    ASSERT_FALSE(x.Display().empty());
    setenv("DISPLAY", x.Display().c_str(), 1);
    if (c.XftDpi) {
      std::string cmd = "echo 'Xft.dpi: " + std::string(c.XftDpi) + "' | xrdb -merge";
      ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    if (c.Override)
      setenv("QV_SCALE", c.Override, 1);
    else
      unsetenv("QV_SCALE");
    auto backend = std::make_unique<TX11Backend>();
    unsetenv("QV_SCALE");
    TX11Backend* x11 = backend.get();
    EXPECT_EQ(x11->Scale(), c.Scale);
    InstallBackend(std::move(backend));
    {
      TForm form(nullptr);
      form.SetBounds(10, 20, 100, 50);
      form.Show();
      Application->ProcessMessages();
      std::string geometry = RunProgram({"xdotool", "getwindowgeometry",
                                         std::to_string(x11->NativeHandle(form.BackendWindow()))});
      const TDeviceScale s{c.Scale};
      std::string size =
          std::to_string(s.DeviceLength(100)) + "x" + std::to_string(s.DeviceLength(50));
      EXPECT_NE(geometry.find("Geometry: " + size), std::string::npos) << geometry;
      EXPECT_EQ(Screen->Width(), s.ToLogical(1024));
    }
    InstallBackend(std::make_unique<THeadless>());
  }
}

}  // namespace
