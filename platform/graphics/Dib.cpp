/*
 * Converts between bitmap bytes and an Image whose pixels run top-down. Both readers parse and
 * check the information header, then load the palette, then decode the rows; they differ in
 * whether the position of the bits is read from the file header or computed. Each stage relies on
 * the checks of the one before, because the small byte readers do no checking themselves. Writing
 * goes the other way: it first tries to express every pixel as a palette index, which decides the
 * bit count and so the layout of the whole file. Failures leave as EInvalidGraphic.
 */
#include "qvbuttons/platform/graphics/Dib.h"

#include <cstring>
#include <string>
#include <unordered_map>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

namespace dib {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kBI_RGB = 0;
constexpr std::uint32_t kBI_BITFIELDS = 3;
// Limits that keep a hostile header from making us allocate gigabytes before the size check
// against the actual bytes can refuse it.
constexpr std::int64_t kMaxSide = 32768;
// Two sides at their limit would still make 2^30 pixels, so the area has its own bound: 8192 x
// 8192 just fits.
constexpr std::int64_t kMaxPixels = 64 * 1024 * 1024;

// Never returns, so code after a failed check can take the condition as met.
[[noreturn]] void Fail(const std::string& what) {
  throw EInvalidGraphic("Invalid bitmap: " + what);
}

// Reads the low byte first and does not check bounds; the caller must have made sure that the
// bytes are there.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened to unsigned before its shift, since a high byte shifted by 24 as an int
// could run into the sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
// Keeps the bit pattern, so FF FF FF FF reads as -1. Top-down images depend on this for their
// negative height.
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

// The information header, already checked for sizes and supported formats.
struct Header {
  // The header's own stated length, at least 40 once parsed. The palette starts at Size +
  // MasksSize, counted from the start of the information header.
  std::uint32_t Size = 0;
  int Width = 0;
  int Height = 0;  // always positive here
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = kBI_RGB;
  std::uint32_t PaletteEntries = 0;  // as stored between header and bits
  std::size_t MasksSize = 0;         // colour masks stored after a 40-byte header
};

// The offset counts from the start of the information header. DecodeRow takes colours from fixed
// byte positions, so masks in another arrangement must be refused here.
void CheckMasks(std::span<const std::uint8_t> info, std::size_t at) {
  if (info.size() < at + 12) Fail("the colour masks are truncated");
  const std::uint32_t r = U32(info, at), g = U32(info, at + 4), b = U32(info, at + 8);
  if (r != 0x00FF0000u || g != 0x0000FF00u || b != 0x000000FFu)
    Fail("only the standard colour masks of 32-bit images are supported");
}

void CheckFormat(Header& h, std::span<const std::uint8_t> info) {
  switch (h.BitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      break;
    default:
      Fail("unsupported bit count " + std::to_string(h.BitCount));
  }
  // MasksSize stays 0 for larger headers because their Size already covers the masks; adding 12
  // there would shift the palette and the bits.
  if (h.Compression == kBI_BITFIELDS && h.BitCount == 32) {
    // A 40-byte header keeps its masks after itself; larger headers hold them at offset 40.
    if (h.Size == kInfoHeaderSize) h.MasksSize = 12;
    CheckMasks(info, kInfoHeaderSize);
  } else if (h.Compression != kBI_RGB) {
    Fail("unsupported compression " + std::to_string(h.Compression) + " for " +
         std::to_string(h.BitCount) + " bits per pixel");
  }
}

// Works in 64 bits so that negating the lowest 32-bit height, -2147483648, cannot overflow. The
// sides are tested before the product.
void CheckDimensions(std::int64_t width, std::int64_t height) {
  if (width <= 0) Fail("width " + std::to_string(width) + " is not positive");
  if (height == 0) Fail("height is zero");
  const std::int64_t rows = height < 0 ? -height : height;
  if (width > kMaxSide || rows > kMaxSide || width * rows > kMaxPixels)
    Fail("size " + std::to_string(width) + " x " + std::to_string(rows) + " is too large");
}

Header ParseHeader(std::span<const std::uint8_t> info) {
  if (info.size() < 4) Fail("the information header is truncated");
  Header h;
  h.Size = U32(info, 0);
  if (h.Size < kInfoHeaderSize)
    Fail("unsupported information header of " + std::to_string(h.Size) + " bytes");
  // Once this passes, at least 40 bytes are present, so the fixed offsets read below, up to 32 and
  // its four bytes, are in bounds.
  if (info.size() < h.Size) Fail("the information header is truncated");
  const std::int64_t width = I32(info, 4), height = I32(info, 8);
  CheckDimensions(width, height);
  h.Width = static_cast<int>(width);
  h.TopDown = height < 0;
  // A stored height of -2 becomes Height 2 with TopDown set; the sign is not needed after this.
  h.Height = static_cast<int>(h.TopDown ? -height : height);
  // A device-independent bitmap has one colour plane; other counts are not bitmaps we know.
  if (const std::uint16_t planes = U16(info, 12); planes != 1)
    Fail(std::to_string(planes) + " colour planes, where a bitmap has 1");
  h.BitCount = U16(info, 14);
  h.Compression = U32(info, 16);
  CheckFormat(h, info);
  const std::uint32_t used = U32(info, 32);
  if (h.BitCount <= 8) {
    if (used > 256) Fail("palette of " + std::to_string(used) + " colours is too large");
    // A count of 0 stands for the full palette: 16 entries at 4 bits. A count above that, up to
    // 256, is accepted so that the entries are skipped correctly; Decode uses only those an index
    // can reach.
    h.PaletteEntries = used ? used : (1u << h.BitCount);
  } else {
    // Deeper images may still carry a palette. It is not loaded, but BitsAfterHeaders needs its
    // length to step over it.
    h.PaletteEntries = used;
  }
  return h;
}

std::vector<TColor> ReadPalette(const Header& h, std::span<const std::uint8_t> info) {
  std::vector<TColor> palette;
  if (h.BitCount > 8) return palette;
  const std::size_t at = h.Size + h.MasksSize;
  // Checked before the loop, which reads through a raw pointer.
  if (info.size() < at + std::size_t(h.PaletteEntries) * 4) Fail("the palette is truncated");
  palette.reserve(h.PaletteEntries);
  for (std::uint32_t i = 0; i < h.PaletteEntries; ++i) {
    const std::uint8_t* q = info.data() + at + i * 4;  // blue, green, red, reserved
    palette.push_back(RGB(q[2], q[1], q[0]));
  }
  return palette;
}

// Where the bits start when they directly follow the headers and the palette.
std::uint64_t BitsAfterHeaders(const Header& h) {
  // The 64-bit sum matters for deeper images, whose entry count is unbounded: times 4 it could
  // wrap in 32 bits. A 4-bit image with a full palette gives 40 + 0 + 64 = 104.
  return std::uint64_t(h.Size) + h.MasksSize + std::uint64_t(h.PaletteEntries) * 4;
}

// Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, which rounds up to 96
// bits, or 12 bytes.
std::size_t RowStride(int width, int bits) { return ((std::size_t(width) * bits + 31) / 32) * 4; }

// Decodes one stored row into pixels. Palette indices beyond the palette come out black, as a
// display does with a short palette.
void DecodeRow(const std::uint8_t* src, int width, int bits, const std::vector<TPixel>& lut,
               TPixel* out) {
  switch (bits) {
    case 24:
      for (int x = 0; x < width; ++x, src += 3)
        out[x] = (TPixel(src[2]) << 16) | (src[1] << 8) | src[0];
      return;
    case 32:
      // The fourth byte of each pixel is skipped.
      for (int x = 0; x < width; ++x, src += 4)
        out[x] = (TPixel(src[2]) << 16) | (src[1] << 8) | src[0];
      return;
    default: {
      const int perByte = 8 / bits;
      const unsigned mask = (1u << bits) - 1;
      for (int x = 0; x < width; ++x) {
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; at 1 bit, x = 5 shifts by 2.
        const int shift = 8 - bits * (x % perByte + 1);
        out[x] = lut[(src[x / perByte] >> shift) & mask];
      }
    }
  }
}

Image Decode(const Header& h, std::vector<TColor> palette, std::span<const std::uint8_t> bits) {
  const std::size_t stride = RowStride(h.Width, h.BitCount);
  // Bytes of a row that hold pixels, without padding. Two rows of 3 pixels at 24 bits need 12 + 9
  // = 21 bytes, not 24.
  const std::size_t lastRow = (std::size_t(h.Width) * h.BitCount + 7) / 8;
  // The last row's padding may be missing; its pixels may not.
  if (bits.size() < stride * (h.Height - 1) + lastRow) Fail("the pixel data is truncated");
  // Sized by the bit count and not by the palette, so that every index DecodeRow can extract has
  // an entry; those the palette does not fill stay 0.
  std::vector<TPixel> lut(h.BitCount <= 8 ? (1u << h.BitCount) : 0, 0);
  for (std::size_t i = 0; i < lut.size() && i < palette.size(); ++i)
    lut[i] = PixelFromRGB(palette[i]);
  Image img;
  img.Width = h.Width;
  img.Height = h.Height;
  img.BitCount = h.BitCount;
  img.Palette = std::move(palette);
  img.Pixels.resize(std::size_t(h.Width) * h.Height);
  for (int y = 0; y < h.Height; ++y) {
    // Bottom-up files store the lowest row first, so output row 0 comes from stored row Height -
    // 1.
    const int stored = h.TopDown ? y : h.Height - 1 - y;
    DecodeRow(bits.data() + stride * stored, h.Width, h.BitCount, lut,
              img.Pixels.data() + std::size_t(y) * h.Width);
  }
  return img;
}

}  // namespace

Image Read(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize) Fail("the file header is truncated");
  if (file[0] != 'B' || file[1] != 'M') Fail("the file does not start with \"BM\"");
  const auto info = file.subspan(kFileHeaderSize);
  const Header h = ParseHeader(info);
  auto palette = ReadPalette(h, info);
  // Counted from the start of the file. The stored value is used as it is, so a gap between the
  // palette and the bits is allowed.
  const std::uint64_t offset = U32(file, 10);
  if (offset < kFileHeaderSize + h.Size)
    Fail("the pixel offset " + std::to_string(offset) + " lies inside the headers");
  // An offset equal to the file size passes here and leaves no bits, which Decode then refuses as
  // truncated.
  if (offset > file.size())
    Fail("the pixel offset " + std::to_string(offset) + " lies beyond the end of the file");
  return Decode(h, std::move(palette), file.subspan(offset));
}

Image ReadInfo(std::span<const std::uint8_t> info) {
  const Header h = ParseHeader(info);
  auto palette = ReadPalette(h, info);
  const std::uint64_t offset = BitsAfterHeaders(h);
  // ReadPalette has checked this for up to 8 bits; for deeper images this is the first test that
  // the declared palette is present, and subspan needs it.
  if (offset > info.size()) Fail("the palette is truncated");
  return Decode(h, std::move(palette), info.subspan(offset));
}

// ---------------------------------------------------------------------------------------------
namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// The palette index of every pixel, or an empty vector when some pixel's colour is missing
// from the palette (or the palette does not fit the bit count).
std::vector<std::uint8_t> IndexPixels(const Image& image) {
  // The size limit also keeps each index within the pixel's bits and within the uint8_t it is
  // stored in.
  if (image.BitCount > 8 || image.Palette.empty() || image.Palette.size() > (1u << image.BitCount))
    return {};
  std::unordered_map<TPixel, std::uint8_t> index;
  for (std::size_t i = image.Palette.size(); i-- > 0;)  // the first of equal entries wins
    index[PixelFromRGB(image.Palette[i])] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> indices;
  indices.reserve(image.Pixels.size());
  for (TPixel p : image.Pixels) {
    // The top byte of a pixel is ignored, as it is when the image is written with direct colours.
    auto it = index.find(p & 0xFFFFFF);
    if (it == index.end()) return {};
    indices.push_back(it->second);
  }
  return indices;
}

void EncodeIndexedRow(const std::uint8_t* indices, int width, int bits, std::uint8_t* dst) {
  const int perByte = 8 / bits;
  // Pixels are merged in with OR, so the row must be zero beforehand. At 4 bits, indices 10 and 3
  // make the byte 0xA3.
  for (int x = 0; x < width; ++x)
    dst[x / perByte] |= static_cast<std::uint8_t>(indices[x] << (8 - bits * (x % perByte + 1)));
}

void EncodeDirectRow(const TPixel* src, int width, int bits, std::uint8_t* dst) {
  // At 32 bits the step passes over a fourth byte that is not written and keeps the zero it was
  // filled with.
  const int step = bits / 8;
  for (int x = 0; x < width; ++x, dst += step) {
    dst[0] = src[x] & 0xFF;
    dst[1] = (src[x] >> 8) & 0xFF;
    dst[2] = (src[x] >> 16) & 0xFF;
  }
}

}  // namespace

std::vector<std::uint8_t> Write(const Image& image) {
  CheckDimensions(image.Width, image.Height);
  // Together with the size check this guarantees at least one pixel, so an empty result from
  // IndexPixels can only mean that the palette does not serve.
  if (image.Pixels.size() != std::size_t(image.Width) * image.Height)
    Fail("the pixel count does not match the size");
  const std::vector<std::uint8_t> indices = IndexPixels(image);
  // Without usable indices a 32-bit image stays at 32 and every other falls back to 24, then
  // written without a palette.
  const int bits = !indices.empty() ? image.BitCount : image.BitCount == 32 ? 32 : 24;
  const std::uint32_t paletteEntries = indices.empty() ? 0 : image.Palette.size();
  const std::size_t stride = RowStride(image.Width, bits);
  // Everything before the bits: 54 bytes without a palette, 118 with 16 entries.
  const std::size_t offset = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
  const std::size_t imageSize = stride * image.Height;

  std::vector<std::uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, image.Width);
  Put32(out, image.Height);  // positive: bottom-up
  Put16(out, 1);
  Put16(out, bits);
  Put32(out, kBI_RGB);
  Put32(out, imageSize);
  Put32(out, 0);
  Put32(out, 0);
  // A full palette is written as "all colours" (0), a shorter one with its count.
  Put32(out, paletteEntries != 0 && paletteEntries == (1u << bits) ? 0 : paletteEntries);
  Put32(out, 0);
  for (std::uint32_t i = 0; i < paletteEntries; ++i) {
    const TColor c = image.Palette[i];
    // Blue first and a zero last, the order in which ReadPalette takes them back.
    out.insert(out.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  }
  // Must follow the headers and palette, which are appended. The zeros added here serve as row
  // padding and as the blank rows that both encoders rely on.
  out.resize(offset + imageSize, 0);
  for (int y = 0; y < image.Height; ++y) {
    // Image row 0 goes to the last stored row, matching the positive height in the header.
    std::uint8_t* dst = out.data() + offset + stride * (image.Height - 1 - y);
    const std::size_t first = std::size_t(y) * image.Width;
    if (!indices.empty())
      EncodeIndexedRow(indices.data() + first, image.Width, bits, dst);
    else
      EncodeDirectRow(image.Pixels.data() + first, image.Width, bits, dst);
  }
  return out;
}

}  // namespace dib

}  // namespace qv
