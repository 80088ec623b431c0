// End to end on a real X server: the showcase program in its own window under Xvfb, driven by
// real X events (xdotool), photographed (ImageMagick's import) and compared pixel for pixel
// with qvshot's picture of the same page. Skipped only when Xvfb is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ShowcaseFixture.h"

extern char** environ;

namespace {

using namespace showcase;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kBinaryDir = QV_BINARY_DIR;

bool OnPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process that is always ended with its owner: asked first, then killed; and killed
// by the system should the test process die first.
class Child {
 public:
  // Starts argv[0] from the path with env added to this process's environment, its output
  // dropped. Descriptors not marked close-on-exec are inherited (Xvfb's -displayfd relies on
  // it). Everything the new process needs is prepared before the fork.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    env_ = env;
    for (char** e = environ; *e; ++e) env_.push_back(*e);  // the first of a name wins
    for (const std::string& e : env_) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execvpe(args[0], args.data(), envp.data());
      _exit(127);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { End(); }

  bool Started() const { return pid_ > 0; }
  // Waits for the process to end by itself; its exit status, or nothing when it did not.
  std::optional<int> WaitExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() > end) return std::nullopt;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }
  void End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!WaitExit(3s)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }

 private:
  std::vector<std::string> env_;
  pid_t pid_ = 0;
};

// Runs a shell command; its exit status and standard output.
std::pair<int, std::string> Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return {-1, out};
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  const int status = pclose(p);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Xvfb on a display it chooses itself, free by construction; it reports the number when ready.
struct Xvfb {
  std::unique_ptr<Child> Server;
  std::string Display;

  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    Server = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"},
        std::vector<std::string>{});
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (Server->Started() && poll(&p, 1, 10000) == 1) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) return false;
    Display = ":" + number;
    return true;
  }
  std::string Env() const { return "DISPLAY=" + Display + " "; }
};

struct XvfbTest : ShowcaseTest {
  fs::path work;
  void SetUp() override {
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    for (const char* tool : {"xdotool", "import", "compare"})
      ASSERT_TRUE(OnPath(tool)) << tool << " is missing (scripts/setup installs it)";
    ShowcaseTest::SetUp();  // the same window in this process, for its controls' positions
    work = fs::temp_directory_path() / ("qv-xvfb-" + std::to_string(getpid()));
    fs::create_directories(work);
  }
  void TearDown() override {
    if (!work.empty()) fs::remove_all(work);
    if (Form2) ShowcaseTest::TearDown();
  }
};

TEST_F(XvfbTest, TheRealProgramShowsEachPageAsQvshotDoesAndClosesWithItsCloseButton) {
  Xvfb x;
  ASSERT_TRUE(x.Start()) << "Xvfb did not start";

  // qvshot's pictures of the six pages.
  const std::string qvshot = kBinaryDir + "/tools/qvshot/qvshot";
  for (int page = 0; page < 6; ++page) {
    const std::string file = (work / ("qvshot-" + std::to_string(page) + ".png")).string();
    ASSERT_EQ(Shell(qvshot + " --page " + std::to_string(page) + " " + file).first, 0);
  }

  // The system libraries behind the real window (Xlib and its locale and input-method data) keep
  // some memory to the end of the process; a sanitizer build would call that a leak of the
  // program's. The program's own code is checked for leaks by the headless tests and qvshot.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions =
      std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":detect_leaks=0";
  Child program({kBinaryDir + "/qvshowcase"}, {"DISPLAY=" + x.Display, asanOptions});
  ASSERT_TRUE(program.Started());
  const auto [found, ids] =
      Shell(x.Env() + "timeout 20 xdotool search --sync --onlyvisible --name '^Form2$'");
  ASSERT_EQ(found, 0) << "no window named Form2 appeared";
  const std::string window = ids.substr(0, ids.find('\n'));

  // Fixed size, centred on the 1280 x 1024 screen.
  const std::string geometry = Shell(x.Env() + "xdotool getwindowgeometry " + window).second;
  EXPECT_NE(geometry.find("Geometry: 632x423"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Position: 324,300"), std::string::npos) << geometry;

  auto click = [&](const TControl* c) {
    const TPoint p = Centre(c);
    ASSERT_EQ(Shell(x.Env() + "xdotool mousemove --window " + window + " " + std::to_string(p.X) +
                    " " + std::to_string(p.Y) + " click 1")
                  .first,
              0);
  };
  TQvSpeedButton* const navigation[] = {Form2->QvSpeedButton2, Form2->QvSpeedButton3,
                                        Form2->QvSpeedButton4, Form2->QvSpeedButton32,
                                        Form2->QvSpeedButton6, Form2->QvSpeedButton63};
  std::string previous;
  // Page 0 first, as qvshot shows it: the text on it still has the keyboard focus then.
  for (int page : {0, 1, 2, 3, 4, 5}) {
    SCOPED_TRACE("page " + std::to_string(page));
    click(navigation[page]);
    // The pointer leaves the window, and the button's hot colour fades out.
    Shell(x.Env() + "xdotool mousemove 0 0");
    std::this_thread::sleep_for(700ms);
    const std::string shot = (work / ("x-" + std::to_string(page) + ".png")).string();
    const std::string expected = (work / ("qvshot-" + std::to_string(page) + ".png")).string();
    // The memo's caret blinks (qvshot shows it on): within a blink period one picture has it.
    std::pair<int, std::string> compared;
    for (int attempt = 0; attempt < 8 && (attempt == 0 || compared.first != 0); ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(150ms);
      ASSERT_EQ(Shell(x.Env() + "import -window " + window + " " + shot).first, 0);
      compared = Shell("compare -metric AE " + shot + " " + expected + " null: 2>&1");
    }
    const auto& [same, differing] = compared;
    EXPECT_EQ(same, 0) << differing << " pixels differ from qvshot's picture";
    if (!previous.empty()) {  // the header and the page changed with the click
      EXPECT_NE(Shell("compare -metric AE " + shot + " " + previous + " null: 2>&1").first, 0);
    }
    previous = shot;
  }

  // "Close" on page Intro ends the program.
  click(Form2->QvSpeedButton6);
  click(Form2->QvButton2);
  EXPECT_EQ(program.WaitExit(10s), std::optional<int>(0));
}

}  // namespace
