// Which real window a session gets: the one QV_BACKEND names, else Wayland in a Wayland
// session (with X11 after it where there is an X server too), else X11.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/core/Classes.h"

using namespace qv;

namespace {

using Order = std::vector<std::string>;

TEST(BackendChoiceTest, TheSessionOrTheVariableChoosesTheBackendsToTry) {
  char folder[] = "/tmp/qv-session-XXXXXX";
  // mkdtemp writes the unique name over the X's, so the folder name has to be a writable array.
  ASSERT_TRUE(mkdtemp(folder));
  const std::string withSocket = folder;
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  (withSocket + "/wayland-0").copy(a.sun_path, sizeof a.sun_path - 1);
  // Binding creates the socket file wayland-0, which is what the "default socket" case needs to
  // find in its runtime folder.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  const char* none = nullptr;
  // Session holds, in order, the values of QV_BACKEND, WAYLAND_DISPLAY, the runtime folder and the
  // X display. An empty string counts as unset, and x11 is the answer even when nothing is set.
  struct Case {
    const char* What;
    TSessionSettings Session;
    Order Want;
  } cases[] = {
      {"nothing set", {none, none, none, none}, {"x11"}},
      {"an X server", {none, none, none, ":0"}, {"x11"}},
      {"a Wayland session", {none, "wayland-1", none, none}, {"wayland"}},
      {"Wayland with XWayland", {none, "wayland-1", none, ":0"}, {"wayland", "x11"}},
      {"the default socket", {none, none, withSocket.c_str(), ":0"}, {"wayland", "x11"}},
      {"a runtime folder without one", {none, none, "/nonexistent/qv", ":0"}, {"x11"}},
      {"an empty WAYLAND_DISPLAY", {none, "", none, ":0"}, {"x11"}},
      {"X11 asked for", {"x11", "wayland-1", none, ":0"}, {"x11"}},
      {"Wayland asked for", {"wayland", none, none, ":0"}, {"wayland"}},
      {"an empty QV_BACKEND", {"", "wayland-1", none, none}, {"wayland"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(DisplayBackendOrder(c.Session), c.Want);
  }
  // An unknown name is an error, not a reason to fall back to the session. ADD_FAILURE does not
  // return, so the clean-up below still runs.
  try {
    DisplayBackendOrder({"gdi", none, none, ":0"});
    ADD_FAILURE() << "a backend that does not exist was taken";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "QV_BACKEND=gdi names no backend (wayland or x11)");
  }
  close(fd);
  // Closing a bound socket leaves its file behind; it goes with the folder.
  std::filesystem::remove_all(withSocket);
}

}  // namespace
