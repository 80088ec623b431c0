/*
 * Writes a tool's result so that a regular file is either fully replaced or left alone.
 * WriteOutputFile first resolves links, then looks at what the final path names: nothing or a
 * regular file goes through a temporary file and a rename, a directory is refused, and other kinds
 * are opened and written directly. System errors become OutputError with the text for errno, so
 * errno must still hold the failing call's value when FailErrno runs.
 */
#include "tools/common/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/common/Echo.h"

namespace qvtools {
namespace {

// As the system resolves a path, before it gives up on a loop of links.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw OutputError(EchoPath(path) + ": " + what);
}

[[noreturn]] void FailErrno(const std::string& path, const std::string& doing) {
  Fail(path, doing + ": " + std::strerror(errno));
}

// "a.png" gives ".", "/a.png" gives "/" and "out/a.png" gives "out".
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path with every symbolic link at its end followed; a dangling link gives the path it
// names, where the file is then made.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // Some links, such as those under /proc, report size 0, so 255 is assumed. The extra byte
    // tells a complete target from a cut one, as readlink truncates silently: a full buffer means
    // the target was longer than expected.
    std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) FailErrno(path, "cannot read the link");
    if (static_cast<std::size_t>(n) >= target.size()) Fail(path, "the link changed while read");
    std::string next(target.data(), static_cast<std::size_t>(n));
    // A relative target counts from the link's own directory: "out/a.png" pointing to "b.png"
    // becomes "out/b.png".
    path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
  }
  Fail(path, "too many levels of symbolic links");
}

void WriteAll(int fd, std::span<const std::uint8_t> bytes, const std::string& path) {
  std::size_t done = 0;
  // write may accept only part of the bytes, so the loop goes on from where it stopped.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailErrno(path, "cannot be written");
    done += static_cast<std::size_t>(n);
  }
}

mode_t NewFileMode() {
  // umask can only be read by setting it, so the old mask is put back at once. A mask of 022 gives
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A device, a FIFO and the like: it is what it is, so it is written as it stands.
void WriteInPlace(const std::string& path, std::span<const std::uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) FailErrno(path, "cannot be opened");
  try {
    WriteAll(fd, bytes, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) FailErrno(path, "cannot be written");
}

void ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode) {
  // The temporary file must share the target's directory, because rename cannot cross file
  // systems. mkstemp replaces the X's in place.
  std::string temp = DirectoryOf(path) + "/." + NameOf(path) + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) FailErrno(path, "cannot make a temporary file beside it");
  try {
    // mkstemp creates the file readable and writable by its owner only; fchmod sets the wanted
    // mode exactly, unaffected by the mask.
    if (::fchmod(fd, mode) != 0) FailErrno(path, "cannot set the permissions");
    WriteAll(fd, bytes, path);
    // Must come before the rename, or a crash could leave the final name on incomplete data.
    if (::fsync(fd) != 0) FailErrno(path, "cannot be written");
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  // Kept outside the try block, whose handler would close the descriptor a second time.
  if (::close(fd) != 0) {
    // unlink may overwrite errno, which FailErrno still needs.
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    FailErrno(path, "cannot be written");
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    FailErrno(path, "cannot be replaced");
  }
}

}  // namespace

void WriteOutputFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) Fail(path, "no file name");
  const std::string target = FollowLinks(path);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) FailErrno(path, "cannot be reached");
    return ReplaceFile(target, bytes, NewFileMode());
  }
  if (S_ISDIR(st.st_mode)) Fail(path, "is a directory");
  if (!S_ISREG(st.st_mode)) return WriteInPlace(target, bytes);
  // Keeps the permission, set-id and sticky bits and drops the file type bits.
  ReplaceFile(target, bytes, st.st_mode & 07777);
}

}  // namespace qvtools
