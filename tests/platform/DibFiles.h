#pragma once
// Builds bitmap files byte by byte for the codec and bitmap tests, independently of dib::Write,
// so that a reader fault and a writer fault cannot cancel out.
#include <cstdint>
#include <vector>

namespace testdib {

struct FileSpec {
  int Width = 0;
  int Height = 0;  // negative: top-down
  int Bits = 24;
  std::uint32_t Compression = 0;
  std::uint32_t HeaderSize = 40;
  std::uint32_t ClrUsed = 0;
  std::vector<std::uint32_t> Palette;  // 0x00RRGGBB, written as blue, green, red, 0
  bool MasksAfterHeader = false;       // three standard masks after a 40-byte header
  // Pixel values of every row, top row first: palette indices for up to 8 bits, 0x00RRGGBB
  // otherwise.
  std::vector<std::vector<std::uint32_t>> Rows;
};

inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline std::vector<std::uint8_t> EncodeRow(const std::vector<std::uint32_t>& row, int bits) {
  const std::size_t stride = ((row.size() * bits + 31) / 32) * 4;
  std::vector<std::uint8_t> out(stride, 0);
  for (std::size_t x = 0; x < row.size(); ++x) {
    const std::uint32_t v = row[x];
    if (bits >= 24) {
      std::uint8_t* p = &out[x * (bits / 8)];
      p[0] = v & 0xFF;
      p[1] = (v >> 8) & 0xFF;
      p[2] = (v >> 16) & 0xFF;
      if (bits == 32) p[3] = 0xAB;  // alpha bytes must be ignored
    } else {
      const std::size_t bit = x * bits;
      out[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bits - bit % 8));
    }
  }
  return out;
}

// The information header, masks, palette and bits (the resource form).
inline std::vector<std::uint8_t> BuildInfo(const FileSpec& s) {
  std::vector<std::uint8_t> b;
  Put32(b, s.HeaderSize);
  Put32(b, static_cast<std::uint32_t>(s.Width));
  Put32(b, static_cast<std::uint32_t>(s.Height));
  Put16(b, 1);
  Put16(b, s.Bits);
  Put32(b, s.Compression);
  for (int i = 0; i < 3; ++i) Put32(b, 0);  // image size, resolution
  Put32(b, s.ClrUsed);
  Put32(b, 0);
  if (s.HeaderSize > 40) {  // larger headers carry the masks first
    Put32(b, 0x00FF0000);
    Put32(b, 0x0000FF00);
    Put32(b, 0x000000FF);
    b.resize(s.HeaderSize, 0);
  }
  if (s.MasksAfterHeader) {
    Put32(b, 0x00FF0000);
    Put32(b, 0x0000FF00);
    Put32(b, 0x000000FF);
  }
  for (std::uint32_t c : s.Palette)
    b.insert(b.end(), {std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16), 0});
  const bool topDown = s.Height < 0;
  for (std::size_t i = 0; i < s.Rows.size(); ++i) {
    const auto& row = s.Rows[topDown ? i : s.Rows.size() - 1 - i];
    auto enc = EncodeRow(row, s.Bits);
    b.insert(b.end(), enc.begin(), enc.end());
  }
  return b;
}

inline std::vector<std::uint8_t> BuildFile(const FileSpec& s) {
  const std::vector<std::uint8_t> info = BuildInfo(s);
  std::size_t bitsAt = s.HeaderSize + (s.MasksAfterHeader ? 12 : 0) + s.Palette.size() * 4;
  std::vector<std::uint8_t> b{'B', 'M'};
  Put32(b, 14 + info.size());
  Put32(b, 0);
  Put32(b, 14 + bitsAt);
  b.insert(b.end(), info.begin(), info.end());
  return b;
}

}  // namespace testdib
