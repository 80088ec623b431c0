#pragma once
// Reading a file that a tool was given to read (a glyph, an events file, a description).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace qvtools {

// A file that cannot be read as input: the message names the file and what is wrong.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole of a regular file of at most maxBytes bytes. Anything else is refused before a
// byte is read: a directory, a device (/dev/zero would never end), a FIFO or a socket (a
// FIFO without a writer would block for ever); so is a file larger than the limit, also one
// that grows past it while it is read.
std::vector<std::uint8_t> ReadInputFile(const std::string& path, std::size_t maxBytes);

// "16 MB", "512 KB" or "300 bytes": a limit as a message states it.
std::string ByteSize(std::size_t bytes);

}  // namespace qvtools
