// Writes the bitmaps stored in a form description (Glyph.Data, Picture.Data) again from the
// bitmap files they were made from, so that the description always holds the files as they are.
//
// Usage: qvdfmbitmaps DESCRIPTION BITMAP_DIR
//
// Each stored bitmap is matched with the one file in BITMAP_DIR of the same width, height and
// bit depth; the showcase's bitmaps differ in size, so the match is unambiguous, and a picture
// redrawn within its format is picked up without naming any control here. A stored bitmap
// that matches no file, or more than one, is an error: the description is then left as it was.
// The description keeps its own line ends (LF or CR LF) in the blocks written again.
//
// Exit codes: 0 written; 2 a bad command line, description or bitmap file, named on standard
// error; 1 the description could not be written (it is then left as it was).
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/Echo.h"
#include "tools/common/ExitCodes.h"
#include "tools/common/InputFile.h"
#include "tools/common/OutputFile.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using qvtools::Echo;
using qvtools::EchoPath;

// Limits on what is read into memory: far beyond any description or glyph of a form.
constexpr std::size_t kMaxDescriptionBytes = 64 * 1024 * 1024;
constexpr std::size_t kMaxBitmapFileBytes = 16 * 1024 * 1024;

// A description that cannot be rewritten as it stands: bad input, like an unreadable file.
class BadDescription : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Format {
  std::int32_t width = 0, height = 0;
  std::uint16_t bits = 0;
  bool operator==(const Format&) const = default;
  std::string Text() const {
    return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bits);
  }
};

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
         std::uint32_t(b[at + 3]) << 24;
}

// The size and depth a bitmap file declares, or nothing for bytes that are not one.
std::optional<Format> FormatOf(const Bytes& file, std::size_t at = 0) {
  if (file.size() < at + 30 || file[at] != 'B' || file[at + 1] != 'M') return std::nullopt;
  return Format{static_cast<std::int32_t>(Le32(file, at + 18)),
                static_cast<std::int32_t>(Le32(file, at + 22)),
                static_cast<std::uint16_t>(file[at + 28] | file[at + 29] << 8)};
}

Bytes ReadFile(const fs::path& path, std::size_t maxBytes) {
  return qvtools::ReadInputFile(path.string(), maxBytes);
}

struct Source {
  fs::path path;
  Format format;
  Bytes bytes;
};

std::vector<Source> ReadSources(const fs::path& dir) {
  std::vector<Source> sources;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".bmp") continue;
    Bytes bytes = ReadFile(entry.path(), kMaxBitmapFileBytes);
    if (auto f = FormatOf(bytes)) sources.push_back({entry.path(), *f, std::move(bytes)});
  }
  return sources;
}

// Where the bitmap file starts inside a stored value: after the 4-byte length of Glyph.Data,
// or after the graphic's class name and that length in Picture.Data.
std::size_t FileOffset(const Bytes& data, bool picture) {
  if (!picture) return 4;
  return data.empty() ? 0 : 1 + std::size_t(data[0]) + 4;
}

Bytes StoredValue(const Bytes& oldData, bool picture, const Bytes& file) {
  Bytes data(oldData.begin(),
             oldData.begin() + static_cast<std::ptrdiff_t>(FileOffset(oldData, picture) - 4));
  const auto n = static_cast<std::uint32_t>(file.size());
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  data.insert(data.end(), file.begin(), file.end());
  return data;
}

// The hex lines of a stored value, 32 bytes to a line as the description writer lays them out,
// each line ended as the description ends its lines.
std::string HexLines(const Bytes& data, const std::string& indent, const std::string& eol) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i % 32 == 0) out += eol + indent;
    out += kHex[data[i] >> 4];
    out += kHex[data[i] & 15];
  }
  return out + "}";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Copies the description line by line, replacing the hex of each stored bitmap.
class Rewriter {
 public:
  explicit Rewriter(std::vector<Source> sources) : sources_(std::move(sources)) {}

  std::string Rewrite(std::istream& in) {
    std::string out, line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      // The last line may end the file without a line end; it stays so.
      const std::string ending = in.eof() ? "" : "\n";
      const auto brace = line.find("Data = {");
      if (brace == std::string::npos) {
        out += line + ending;
        continue;
      }
      // The block is written with the line end its first line has.
      const std::string eol = line.ends_with('\r') ? "\r\n" : "\n";
      const int first = number;
      const std::string header = line.substr(0, brace + 8);
      const std::string indent(line.find_first_not_of(' '), ' ');
      std::string hex = line.substr(brace + 8);
      bool lastLine = in.eof();
      while (hex.find('}') == std::string::npos) {
        if (!std::getline(in, line)) Fail(first, "the stored value has no closing '}'");
        ++number;
        hex += line;
        lastLine = in.eof();
      }
      if (hex.find_first_not_of(" \t\r", hex.find('}') + 1) != std::string::npos)
        Fail(number, "text after the closing '}'");
      const bool picture = header.find("Picture.Data") != std::string::npos;
      out += header + HexLines(Refresh(first, picture, hex), indent + "  ", eol) +
             (lastLine ? "" : eol);
    }
    return out;
  }

  int Refreshed() const { return refreshed_; }

 private:
  Bytes Refresh(int line, bool picture, const std::string& hex) {
    const Bytes data = Decode(line, hex);
    const auto format = FormatOf(data, FileOffset(data, picture));
    if (!format) Fail(line, "the stored value holds no bitmap file");
    ++refreshed_;
    return StoredValue(data, picture, Match(line, *format).bytes);
  }

  static Bytes Decode(int line, const std::string& hex) {
    Bytes data;
    int high = -1;
    for (char c : hex.substr(0, hex.find('}'))) {
      if (c == ' ' || c == '\t' || c == '\r') continue;
      const int d = HexDigit(c);
      if (d < 0) Fail(line, Echo(std::string(1, c)) + " is not a hex digit");
      if (high < 0) {
        high = d;
      } else {
        data.push_back(static_cast<std::uint8_t>(high << 4 | d));
        high = -1;
      }
    }
    if (high >= 0) Fail(line, "an odd number of hex digits");
    return data;
  }

  const Source& Match(int line, const Format& format) const {
    const Source* found = nullptr;
    for (const Source& s : sources_) {
      if (!(s.format == format)) continue;
      if (found)
        Fail(line, format.Text() + " matches both " + found->path.filename().string() + " and " +
                       s.path.filename().string());
      found = &s;
    }
    if (!found) Fail(line, "no bitmap file is " + format.Text());
    return *found;
  }

  [[noreturn]] static void Fail(int line, const std::string& what) {
    throw BadDescription("line " + std::to_string(line) + ": " + what);
  }

  std::vector<Source> sources_;
  int refreshed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvdfmbitmaps DESCRIPTION BITMAP_DIR\n");
    return qvtools::kExitBadInput;
  }
  const fs::path description = argv[1];
  const auto fail = [&](const std::string& what, int code) {
    std::fprintf(stderr, "qvdfmbitmaps: %s: %s\n", EchoPath(description.string()).c_str(),
                 what.c_str());
    return code;
  };
  try {
    Rewriter rewriter(ReadSources(argv[2]));
    const Bytes bytes = ReadFile(description, kMaxDescriptionBytes);
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    const std::string text = rewriter.Rewrite(in);
    qvtools::WriteOutputFile(description.string(),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::printf("qvdfmbitmaps: %d stored bitmaps of %s written from %s\n", rewriter.Refreshed(),
                EchoPath(description.filename().string()).c_str(), EchoPath(argv[2]).c_str());
    return qvtools::kExitDone;
  } catch (const qvtools::OutputError& e) {
    return fail(e.what(), qvtools::kExitFailure);
  } catch (const qvtools::InputError& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const BadDescription& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const fs::filesystem_error& e) {
    return fail(e.what(), qvtools::kExitBadInput);
  } catch (const std::exception& e) {
    return fail(e.what(), qvtools::kExitFailure);
  }
}
