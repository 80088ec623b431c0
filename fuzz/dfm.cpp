// Feeds arbitrary bytes to the form-description reader (FuzzForm.h says what it reads into).
// A refusal is an Exception; anything else is a finding: a crash, an out-of-bounds read, or a
// description that, once read, does not write back as text that reads and writes again to the
// very same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzForm.h"

using namespace qv;
using namespace qv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RegisterFuzzClasses();
  std::string written;
  try {
    written = ReadAndWrite(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Exception&) {
    return 0;
  }
  CheckRoundTrip(written);
  return 0;
}
