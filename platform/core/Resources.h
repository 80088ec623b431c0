#pragma once
// Named resources compiled into the program at build time (bitmaps, form descriptions, the
// icon). The program opens no file: everything it shows comes from here.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct TResourceEntry {
  const char* Name;
  const unsigned char* Data;
  std::size_t Size;
};

// The table the build generates from resources/ and the form descriptions; ends with a null Name.
extern const TResourceEntry kEmbeddedResources[];

// The bytes of the resource with that name (case-insensitive), or an empty span with found
// false when there is none.
struct TResourceLookup {
  bool Found = false;
  std::span<const std::uint8_t> Bytes;
};
TResourceLookup FindResource(std::string_view name);
