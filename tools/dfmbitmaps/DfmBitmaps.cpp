#include "tools/dfmbitmaps/DfmBitmaps.h"

#include <algorithm>
#include <array>

#include "qvbuttons/platform/core/Classes.h"
#include "tools/common/Echo.h"
#include "tools/common/InputFile.h"

namespace fs = std::filesystem;

namespace qvtools::dfmbitmaps {

namespace {

// A bitmap file is read into memory whole: far beyond any glyph or picture of a form.
constexpr std::size_t kMaxBitmapFileBytes = 16 * 1024 * 1024;

[[noreturn]] void Fail(int line, const std::string& what) {
  throw BadDescription("line " + std::to_string(line) + ": " + what);
}

std::string FormatText(const qv::dib::Image& image) {
  return std::to_string(image.Width) + "x" + std::to_string(image.Height) + "x" +
         std::to_string(image.BitCount);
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

// Appends the hex lines of a stored value, 32 bytes to a line as the description writer lays
// them out, each line ended as the description ends its lines, and the closing brace.
void AppendHexLines(std::string& out, const Bytes& data, const std::string& indent,
                    const std::string& eol) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Room grows geometrically: an exact reserve for each of many blocks would copy the text
  // gathered so far once a block.
  const std::size_t need =
      out.size() + data.size() * 2 + (data.size() / 32 + 1) * (eol.size() + indent.size()) + 1;
  if (out.capacity() < need) out.reserve(std::max(need, 2 * out.capacity()));
  std::string line = eol + indent;
  const std::size_t start = line.size();
  for (std::size_t i = 0; i < data.size(); i += 32) {
    line.resize(start);
    for (std::size_t j = i; j < std::min(i + 32, data.size()); ++j) {
      line += kHex[data[j] >> 4];
      line += kHex[data[j] & 15];
    }
    out.append(line);
  }
  out += '}';
}

// The value of each hex digit; kSkip for the blanks a stored value may hold, kBad otherwise.
constexpr std::int8_t kSkip = -1, kBad = -2;
constexpr std::array<std::int8_t, 256> kHexValue = [] {
  std::array<std::int8_t, 256> v{};
  v.fill(kBad);
  for (int c = '0'; c <= '9'; ++c) v[std::size_t(c)] = static_cast<std::int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) v[std::size_t(c)] = static_cast<std::int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) v[std::size_t(c)] = static_cast<std::int8_t>(c - 'a' + 10);
  v[' '] = v['\t'] = v['\r'] = kSkip;
  return v;
}();

// Hex digits to bytes, a piece at a time: a digit pair may span two lines of a stored value.
class HexDecoder {
 public:
  explicit HexDecoder(int line) : line_(line) {}
  void Add(std::string_view hex) {
    for (char c : hex) {
      const int d = kHexValue[static_cast<unsigned char>(c)];
      if (d == kSkip) continue;
      if (d == kBad) Fail(line_, Echo(std::string(1, c)) + " is not a hex digit");
      if (high_ < 0) {
        high_ = d;
      } else {
        data_.push_back(static_cast<std::uint8_t>(high_ << 4 | d));
        high_ = -1;
      }
    }
  }
  Bytes Finish() {
    if (high_ >= 0) Fail(line_, "an odd number of hex digits");
    return std::move(data_);
  }

 private:
  int line_;
  int high_ = -1;
  Bytes data_;
};

// The lines of a text, each with whether a line end ('\n') followed it.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line, bool& ended) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    ended = end != std::string_view::npos;
    line = text_.substr(pos_, (ended ? end : text_.size()) - pos_);
    pos_ = ended ? end + 1 : text_.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

BitmapFile ReadBitmapFile(std::string name, Bytes bytes) {
  try {
    qv::dib::Image image = qv::dib::Read(bytes);
    return {std::move(name), std::move(bytes), std::move(image)};
  } catch (const qv::Exception& e) {
    throw BadBitmapFile(EchoPath(name) + ": not a bitmap the bitmap reader accepts: " + e.what());
  }
}

std::vector<BitmapFile> ReadBitmapFolder(const fs::path& folder) {
  std::vector<fs::path> paths;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".bmp") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<BitmapFile> files;
  for (const fs::path& p : paths)
    files.push_back(
        ReadBitmapFile(p.filename().string(), ReadInputFile(p.string(), kMaxBitmapFileBytes)));
  return files;
}

std::string Rewriter::Rewrite(std::string_view description) {
  std::string out;
  out.reserve(description.size());
  Lines lines(description);
  std::string_view line;
  bool ended = false;
  int number = 0;
  while (lines.Next(line, ended)) {
    ++number;
    const auto brace = line.find("Data = {");
    if (brace == std::string_view::npos) {
      out.append(line).append(ended ? "\n" : "");
      continue;
    }
    // The block is written with the line end its first line has.
    const std::string eol = line.ends_with('\r') ? "\r\n" : "\n";
    const int first = number;
    const std::string_view header = line.substr(0, brace + 8);
    const std::string indent(line.find_first_not_of(' '), ' ');
    // Each line is decoded as it is read, so the work is linear in the value's size.
    HexDecoder decoder(first);
    std::string_view rest = line.substr(brace + 8);
    for (;;) {
      const std::size_t close = rest.find('}');
      decoder.Add(rest.substr(0, close));
      if (close != std::string_view::npos) {
        if (rest.find_first_not_of(" \t\r", close + 1) != std::string_view::npos)
          Fail(number, "text after the closing '}'");
        break;
      }
      if (!lines.Next(line, ended)) Fail(first, "the stored value has no closing '}'");
      ++number;
      rest = line;
    }
    const bool picture = header.find("Picture.Data") != std::string_view::npos;
    out.append(header);
    AppendHexLines(out, Refresh(first, picture, decoder.Finish()), indent + "  ", eol);
    out.append(ended ? eol : "");
  }
  return out;
}

Bytes Rewriter::Refresh(int line, bool picture, const Bytes& data) {
  const std::size_t offset = FileOffset(data, picture);
  if (offset >= data.size()) Fail(line, "the stored value holds no bitmap file");
  ++refreshed_;
  return StoredValue(data, picture, Match(line, std::span(data).subspan(offset)).FileBytes);
}

const BitmapFile& Rewriter::Match(int line, std::span<const std::uint8_t> stored) const {
  qv::dib::Image image;
  try {
    image = qv::dib::Read(stored);
  } catch (const qv::Exception& e) {
    Fail(line, std::string("the stored bitmap is not one the bitmap reader accepts: ") + e.what());
  }
  std::vector<const BitmapFile*> sameFormat;
  for (const BitmapFile& f : files_)
    if (f.Image.Width == image.Width && f.Image.Height == image.Height &&
        f.Image.BitCount == image.BitCount)
      sameFormat.push_back(&f);
  if (sameFormat.empty()) Fail(line, "no bitmap file is " + FormatText(image));
  if (sameFormat.size() == 1) return *sameFormat.front();
  // Several files of the format: the one the description holds already, byte for byte or
  // pixel for pixel, is the one it was made from.
  const auto pick = [&](auto same) -> const BitmapFile* {
    const BitmapFile* found = nullptr;
    for (const BitmapFile* f : sameFormat) {
      if (!same(*f)) continue;
      if (found)
        Fail(line, FormatText(image) + " holds what both " + EchoPath(found->Name) + " and " +
                       EchoPath(f->Name) + " hold");
      found = f;
    }
    return found;
  };
  if (const BitmapFile* f =
          pick([&](const BitmapFile& b) { return std::ranges::equal(b.FileBytes, stored); }))
    return *f;
  if (const BitmapFile* f =
          pick([&](const BitmapFile& b) { return b.Image.Pixels == image.Pixels; }))
    return *f;
  Fail(line, FormatText(image) + " matches both " + EchoPath(sameFormat[0]->Name) + " and " +
                 EchoPath(sameFormat[1]->Name) + ", and neither holds the stored pixels");
}

}  // namespace qvtools::dfmbitmaps
