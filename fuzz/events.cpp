// Feeds arbitrary bytes to qvshot's events reader. A refusal names its line, which must lie
// within the text; anything else (a crash, an out-of-bounds read, an event that breaks the
// reader's own limits, waits beyond their sum's bound among them) is a finding.
#include "tools/qvshot/Events.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    long long waited = 0;
    for (const qvshot::Event& e : qvshot::ParseEvents(text)) {
      if (e.Line < 1 || e.Line > lines) std::abort();
      if (e.Ms < 0 || e.Ms > qvshot::kMaxWaitMs) std::abort();
      waited += e.Ms;
      if (waited > qvshot::kDefaultMaxTotalWaitMs) std::abort();
      if (std::abs(e.X) > qvshot::kMaxCoordinate || std::abs(e.Y) > qvshot::kMaxCoordinate)
        std::abort();
    }
  } catch (const qvshot::EventError& e) {
    if (e.Line() < 1 || e.Line() > lines) std::abort();
  }
  return 0;
}
