#include "qvbuttons/platform/backend/Backend.h"

#include <chrono>

namespace qv {

namespace {

std::unique_ptr<TBackend>& Installed() {
  static std::unique_ptr<TBackend> backend;
  return backend;
}

}  // namespace

std::uint64_t TBackend::NowMs() const {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

TBackend& Backend() {
  auto& b = Installed();
  if (!b) b = CreateDefaultBackend();
  return *b;
}

bool BackendInstalled() { return Installed() != nullptr; }

void InstallBackend(std::unique_ptr<TBackend> backend) { Installed() = std::move(backend); }

}  // namespace qv
