#pragma once
// Builds PNG files byte by byte for the tests: any colour type, depth, palette, transparency
// chunk and interlace flag, with the image data in stored (uncompressed) deflate blocks, so a
// test states its pixels exactly and can damage any byte it likes.
#include <cstdint>
#include <string>
#include <vector>

namespace testpng {

inline std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320U & (0U - (c & 1U)));
  }
  return c ^ 0xFFFFFFFFU;
}

inline void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

inline void Chunk(std::vector<std::uint8_t>& out, const char* type,
                  const std::vector<std::uint8_t>& data) {
  Put32(out, std::uint32_t(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
inline std::vector<std::uint8_t> Stored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z = {0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.push_back(std::uint8_t(n));
    z.push_back(std::uint8_t(n >> 8));
    z.push_back(std::uint8_t(~n));
    z.push_back(std::uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
    at += n;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  return z;
}

struct Recipe {
  std::uint32_t Width = 1;
  std::uint32_t Height = 1;
  int Depth = 8;
  int ColorType = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
  int Interlace = 0;
  std::vector<std::uint8_t> Palette;  // PLTE: RGB triples
  std::vector<std::uint8_t> Trns;     // tRNS as stored
  std::vector<std::uint8_t> Rows;     // scan lines, each with its filter byte first
};

inline std::vector<std::uint8_t> Build(const Recipe& s) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  Put32(ihdr, s.Width);
  Put32(ihdr, s.Height);
  ihdr.insert(ihdr.end(), {std::uint8_t(s.Depth), std::uint8_t(s.ColorType), 0, 0,
                           std::uint8_t(s.Interlace)});
  Chunk(out, "IHDR", ihdr);
  if (!s.Palette.empty()) Chunk(out, "PLTE", s.Palette);
  if (!s.Trns.empty()) Chunk(out, "tRNS", s.Trns);
  Chunk(out, "IDAT", Stored(s.Rows));
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace testpng
