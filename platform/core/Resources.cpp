#include "qvbuttons/platform/core/Resources.h"

#include <cctype>

namespace {
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

TResourceLookup FindResource(std::string_view name) {
  for (const TResourceEntry* e = kEmbeddedResources; e->Name; ++e)
    if (SameName(e->Name, name)) return {true, {e->Data, e->Size}};
  return {};
}
