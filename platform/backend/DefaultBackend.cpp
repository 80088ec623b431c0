#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/backend/sdl2/Sdl2.h"

std::unique_ptr<TBackend> CreateDefaultBackend() { return std::make_unique<THeadless>(); }

bool InstallDisplayBackend() {
  if (BackendInstalled() && Backend().Name() == "sdl2") return true;
  try {
    InstallBackend(std::make_unique<TSdl2Backend>());
    return true;
  } catch (const Exception&) {
    return false;
  }
}
