/*
 * Picks the backend a program runs on from the factories that linked window libraries have
 * registered. The session's environment gives an ordered list of names, and each name's factory is
 * tried until one returns a backend. Both ways in share that search and differ on failure: one
 * ends the process, the other reports the reason and leaves the installed backend alone.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

namespace {

// Built on the first call, so a library registering from a variable's initialiser finds the map
// ready whatever the order of static initialisation.
std::map<std::string, TBackendFactory, std::less<>>& DisplayFactories() {
  static std::map<std::string, TBackendFactory, std::less<>> factories;
  return factories;
}

// A variable set to an empty string counts as not set.
bool Set(const char* v) { return v && *v; }

// A compositor's socket where clients look when WAYLAND_DISPLAY is not set.
bool DefaultWaylandSocket(const char* runtimeDir) {
  if (!Set(runtimeDir)) return false;
  struct stat st {};
  return stat((std::string(runtimeDir) + "/wayland-0").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The first backend that opens, trying them in the session's order; Exception with every
// backend's reason when none does.
std::unique_ptr<TBackend> OpenDisplayBackend() {
  std::string reasons;
  for (const std::string& name : DisplayBackendOrder(SessionFromEnvironment())) {
    auto it = DisplayFactories().find(name);
    // A name without a factory only adds its reason; with "wayland" unregistered, "x11" is still
    // tried.
    if (it == DisplayFactories().end()) {
      reasons +=
          (reasons.empty() ? "" : "; ") + std::string("The program links no ") + name + " window";
      continue;
    }
    try {
      return it->second();
    } catch (const Exception& e) {
      reasons += (reasons.empty() ? "" : "; ") + e.Message();
    }
  }
  throw Exception(reasons.empty() ? std::string("No display to show windows on") : reasons);
}

}  // namespace

bool RegisterDisplayBackend(std::string_view name, TBackendFactory factory) {
  DisplayFactories()[std::string(name)] = factory;
  return true;
}

bool DisplayBackendLinked() { return !DisplayFactories().empty(); }

TSessionSettings SessionFromEnvironment() {
  // These pointers lead into the environment itself, so a later setenv or putenv may invalidate
  // them.
  return {std::getenv("QV_BACKEND"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"),
          std::getenv("DISPLAY")};
}

std::vector<std::string> DisplayBackendOrder(const TSessionSettings& s) {
  if (Set(s.Backend)) {
    const std::string_view forced = s.Backend;
    if (forced == "wayland" || forced == "x11") return {std::string(forced)};
    throw Exception("QV_BACKEND=" + std::string(forced) + " names no backend (wayland or x11)");
  }
  if (Set(s.WaylandDisplay) || DefaultWaylandSocket(s.RuntimeDir)) {
    if (Set(s.Display)) return {"wayland", "x11"};
    return {"wayland"};
  }
  return {"x11"};
}

std::unique_ptr<TBackend> CreateDefaultBackend() {
  if (!DisplayBackendLinked()) return std::make_unique<THeadless>();
  try {
    return OpenDisplayBackend();
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, e.Message().c_str());
    std::exit(1);
  }
}

bool InstallDisplayBackend(std::string* whyNot) {
  if (!DisplayBackendLinked()) {
    if (whyNot) *whyNot = "The program links no real window";
    return false;
  }
  // BackendInstalled is asked first because Backend() would install the default one, which exits
  // the process when no display opens.
  if (BackendInstalled() && Backend().Name() != "headless") return true;
  try {
    InstallBackend(OpenDisplayBackend());
    return true;
  } catch (const Exception& e) {
    if (whyNot) *whyNot = e.Message();
    return false;
  }
}

}  // namespace qv
