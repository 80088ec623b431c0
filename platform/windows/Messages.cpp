/*
 * Builds a compile-time table of message numbers and names from QV_MESSAGE_LIST and looks names up
 * in it. The static_asserts stop the build if an entry is lost or two messages share a number.
 */
#include "qvbuttons/platform/windows/Messages.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

struct MessageEntry {
  TMsgNum Num;
  std::string_view Name;
};

#define QV_MESSAGE_ENTRY(name, value) MessageEntry{value, #name},
constexpr std::array kMessages = {QV_MESSAGE_LIST(QV_MESSAGE_ENTRY)};
#undef QV_MESSAGE_ENTRY

#define QV_MESSAGE_ONE(name, value) +1
// Expands to 0 +1 +1 and so on, one for each list entry.
constexpr std::size_t kMessageCount = 0 QV_MESSAGE_LIST(QV_MESSAGE_ONE);
#undef QV_MESSAGE_ONE
static_assert(kMessages.size() == kMessageCount);

// Two messages with one number would make a WndProc answer the wrong one.
constexpr bool NumbersAreDistinct() {
  for (std::size_t i = 0; i < kMessages.size(); ++i)
    for (std::size_t j = i + 1; j < kMessages.size(); ++j)
      if (kMessages[i].Num == kMessages[j].Num) return false;
  return true;
}
static_assert(NumbersAreDistinct(), "two messages share a number");

}  // namespace

std::string_view MessageName(TMsgNum msg) {
  auto it = std::find_if(kMessages.begin(), kMessages.end(),
                         [msg](const MessageEntry& e) { return e.Num == msg; });
  // The names are string literals, so the returned view stays valid for the whole run.
  return it == kMessages.end() ? std::string_view{} : it->Name;
}

}  // namespace qv
