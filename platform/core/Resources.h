#pragma once
// Named resources compiled into the program at build time (bitmaps, form descriptions, the
// icon). The program opens no file: everything it shows comes from here. Each library and the
// program bring their own tables (the pack its bitmaps, a program its forms and its icon).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv {

struct TResourceEntry {
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};

// Adds a table of resources, ending with a null Name, to those FindResource searches. The
// tables the build generates (qv_add_resources) call it while the program starts; the table
// must live as long as the program. Returns true, so a generated table can register itself in
// the initialiser of a variable.
bool RegisterResources(const TResourceEntry* table);

// The bytes of the resource with that name (case-insensitive), or an empty span with found
// false when there is none.
struct TResourceLookup {
  bool Found = false;
  std::span<const std::uint8_t> Bytes;
};
TResourceLookup FindResource(std::string_view name);

}  // namespace qv
