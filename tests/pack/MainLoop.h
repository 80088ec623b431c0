#pragma once
// The main thread's loop in the pack's thread tests: serve Synchronize requests, as a message
// loop does, until a condition holds or a generous limit passes (a fault then shows as a
// failure rather than a hang).
#include <chrono>
#include <functional>

#include "qvbuttons/platform/core/Thread.h"

using namespace qv;

namespace mainloop {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto end = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > end) return false;
    CheckSynchronize(5);
  }
  return true;
}

inline void PumpFor(std::chrono::milliseconds span) {
  const auto end = Clock::now() + span;
  while (Clock::now() < end) CheckSynchronize(5);
}

inline double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace mainloop
