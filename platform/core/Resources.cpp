/*
 * Keeps the registered resource tables in one list and searches them in registration order, so
 * when two entries share a name the one registered first wins.
 */
#include "qvbuttons/platform/core/Resources.h"

#include <cctype>
#include <vector>

namespace qv {

namespace {
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
// Filled while the program starts, before main, and only read afterwards.
std::vector<const TResourceEntry*>& Tables() {
  // Constructed on first call, so a table registering itself from another file's static
  // initialiser never meets an unconstructed vector.
  static std::vector<const TResourceEntry*> tables;
  return tables;
}
}  // namespace

bool RegisterResources(const TResourceEntry* table) {
  Tables().push_back(table);
  return true;
}

TResourceLookup FindResource(std::string_view name) {
  for (const TResourceEntry* table : Tables())
    for (const TResourceEntry* e = table; e->Name; ++e)
      if (SameName(e->Name, name)) return {true, {e->Data, e->Size}};
  return {};
}

}  // namespace qv
