/*
 * Holds the process's one TBackend and the default clock and placement arithmetic. Backend creates
 * the default on first use unless InstallBackend came earlier.
 */
#include "qvbuttons/platform/backend/Backend.h"

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

std::unique_ptr<TBackend>& Installed() {
  static std::unique_ptr<TBackend> backend;
  return backend;
}

}  // namespace

// A steady clock with an arbitrary start: only differences between two values mean anything.
std::uint64_t TBackend::NowMs() const {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

namespace {

int CentredStart(int aroundStart, int aroundLength, int areaStart, int areaEnd, int length) {
  const int centred = aroundStart + (aroundLength - length) / 2;
  // The start edge is applied last, so something longer than the area begins at areaStart and runs
  // over the end.
  return std::max(std::min(centred, areaEnd - length), areaStart);
}

}  // namespace

TPoint CentredPlacement(const TRect& around, const TRect& area, int width, int height) {
  return {CentredStart(around.Left, around.Width(), area.Left, area.Right, width),
          CentredStart(around.Top, around.Height(), area.Top, area.Bottom, height)};
}

namespace {

// One axis of PlacePopup: from start towards end, else (flip) ending at flipEnd, else inside.
int PlaceOnAxis(int start, int flipEnd, int length, int areaStart, int areaEnd, bool flips) {
  // With start 900, length 200, areaEnd 1000 and flipEnd 850, the popup moves to 650.
  if (flips && start + length > areaEnd) start = flipEnd - length;
  // std::clamp needs ordered bounds, hence the maximum for a popup longer than the area.
  return std::clamp(start, areaStart, std::max(areaStart, areaEnd - length));
}

}  // namespace

TPoint PlacePopup(const TPopupParams& popup, const TRect& area) {
  const bool flips = popup.Kind == TPopupKind::Menu;
  const TRect& a = popup.Anchor;
  return {PlaceOnAxis(a.Right, a.Left, popup.Width, area.Left, area.Right, flips),
          PlaceOnAxis(a.Top, a.Bottom, popup.Height, area.Top, area.Bottom, flips)};
}

TBackend& Backend() {
  auto& b = Installed();
  if (!b) b = CreateDefaultBackend();
  return *b;
}

bool BackendInstalled() { return Installed() != nullptr; }

// Destroys the previous backend, so references obtained from Backend before this dangle.
void InstallBackend(std::unique_ptr<TBackend> backend) { Installed() = std::move(backend); }

}  // namespace qv
