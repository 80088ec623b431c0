#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

namespace {
TBackendFactory& DisplayFactory() {
  static TBackendFactory factory = nullptr;
  return factory;
}
}  // namespace

bool RegisterDisplayBackend(TBackendFactory factory) {
  DisplayFactory() = factory;
  return true;
}

bool DisplayBackendLinked() { return DisplayFactory() != nullptr; }

std::unique_ptr<TBackend> CreateDefaultBackend() {
  if (!DisplayBackendLinked()) return std::make_unique<THeadless>();
  try {
    return DisplayFactory()();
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
  if (BackendInstalled() && Backend().Name() != "headless") return true;
  try {
    InstallBackend(DisplayFactory()());
    return true;
  } catch (const Exception& e) {
    if (whyNot) *whyNot = e.Message();
    return false;
  }
}

}  // namespace qv
