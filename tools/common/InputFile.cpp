/*
 * Reads a whole regular file into memory under a size limit. The file is opened first, then its
 * kind and size are taken from the open descriptor, then it is read until end of file, since the
 * stated size is only a starting guess. Each refusal is an InputError that starts with the echoed
 * path.
 */
#include "tools/common/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tools/common/Echo.h"

namespace qvtools {
namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& what) {
  throw InputError(EchoPath(path) + ": " + what);
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Closes the file on every way out, including the exceptions from Refuse. Copying is barred
// because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Larger units are used only when they divide exactly: 2048 gives "2 KB", but 1536 stays "1536
// bytes".
std::string ByteSize(std::size_t bytes) {
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
    return std::to_string(bytes / (1024 * 1024)) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::vector<std::uint8_t> ReadInputFile(const std::string& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one; the kind of
  // file is checked on what was opened, so it cannot change between the check and the read.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) Refuse(path, std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) Refuse(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) Refuse(path, std::string(KindOf(st.st_mode)) + ", not a file to read");
  const std::string tooLarge = "larger than " + ByteSize(maxBytes);
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes) Refuse(path, tooLarge);

  // The spare byte lets an unchanged file finish without growing the buffer: 300 bytes are read
  // into 301, and the next read returns 0.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (used > maxBytes) Refuse(path, tooLarge);
      // Doubling stops at one byte past the limit, and filling that byte proves the file too
      // large. With a limit of 1000, a buffer of 301 grows to 602, then 1001.
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Refuse(path, std::strerror(errno));
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) Refuse(path, tooLarge);
  bytes.resize(used);
  return bytes;
}

}  // namespace qvtools
