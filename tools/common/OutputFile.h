#pragma once
// Writing a file that a tool made (an image, a rewritten description).
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace qvtools {

// An output that could not be written: the message names the file and what went wrong.
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the bytes as the whole content of the file at path.
//
// A regular file, or a name where nothing is yet, is written to a temporary file beside it
// that replaces it only once every byte is on the disk: after a failed write what was there
// is untouched, and no half-written file is left. A replaced file keeps its permissions; a
// new one gets those the user's file mode mask allows. A symbolic link is followed, so the
// link stays and the file it names is replaced. Anything else (a device such as /dev/null,
// a FIFO) is written to directly, and nothing is removed when that fails.
void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace qvtools
