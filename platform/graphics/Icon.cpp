/*
 * Turns the bytes of an icon file into a single picture of 32-bit pixels. Read runs the steps in a
 * fixed order: list the directory, choose one entry, measure its parts, decode the colours, then
 * merge an alpha value into each pixel. Measure is the gate in that chain, since the functions
 * after it index the bytes by its Layout without further checks. Entries and layouts only point
 * into the caller's bytes, and a failed check leaves by an exception before any picture is
 * returned.
 */
#include "qvbuttons/platform/graphics/Icon.h"

#include <cstdlib>
#include <string>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Dib.h"

namespace qv {

namespace icon {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kMaxSide = 256;

[[noreturn]] void Fail(const std::string& what) { throw EInvalidGraphic("Invalid icon: " + what); }

// Low byte first: 0x20 0x01 reads as 0x0120, which is 288. These readers check no bounds, so the
// caller must have compared the size first.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 would
// not fit a signed int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}
std::int32_t I32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(U32(b, at));
}

struct Entry {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;  // as the directory claims it; 0 when it does not say
  std::span<const std::uint8_t> Bytes;
};

std::vector<Entry> ReadDirectory(std::span<const std::uint8_t> file) {
  if (file.size() < kDirectorySize) Fail("the header is truncated");
  if (U16(file, 0) != 0 || U16(file, 2) != 1) Fail("the file does not start with an icon header");
  const std::size_t count = U16(file, 4);
  if (count == 0) Fail("the directory holds no image");
  if (file.size() < kDirectorySize + count * kEntrySize) Fail("the directory is truncated");
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirectorySize + i * kEntrySize;
    // Held in 64 bits so that the sum below cannot wrap: in 32 bits, offset 0xFFFFFFF0 plus size
    // 0x20 would come to 0x10 and pass.
    const std::uint64_t size = U32(file, at + 8), offset = U32(file, at + 12);
    if (size == 0 || offset + size > file.size() || offset < kDirectorySize + count * kEntrySize)
      Fail("image " + std::to_string(i) + " lies outside the file");
    Entry e;
    e.Width = file[at] == 0 ? kMaxSide : file[at];  // a stored 0 means 256
    e.Height = file[at + 1] == 0 ? kMaxSide : file[at + 1];
    e.BitCount = U16(file, at + 6);
    // A view, not a copy: the file's bytes must outlive the entries.
    e.Bytes = file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
    entries.push_back(e);
  }
  return entries;
}

// Needs at least one entry, which ReadDirectory ensures. Only widths are compared: for a preferred
// 40, widths 32 and 48 are both 8 away, so the higher claimed bit count wins, and on a full tie
// the earlier entry stays. The result refers into the vector.
const Entry& Choose(const std::vector<Entry>& entries, int preferredSize) {
  const Entry* best = &entries.front();
  for (const Entry& e : entries) {
    const int distance = std::abs(e.Width - preferredSize),
              bestDistance = std::abs(best->Width - preferredSize);
    if (distance < bestDistance || (distance == bestDistance && e.BitCount > best->BitCount))
      best = &e;
  }
  return *best;
}

// Bytes in a row padded to a multiple of four: 33 pixels of 1 bit give (33 + 31) / 32 = 2 units,
// so 8 bytes.
std::size_t RowStride(int width, int bits) { return ((std::size_t(width) * bits + 31) / 32) * 4; }

// Where the parts of one image lie in its bytes, checked against them.
struct Layout {
  int Width = 0;
  int Height = 0;  // of one picture: half the stored height
  int BitCount = 0;
  std::size_t HeaderSize = 0;
  std::size_t BitsAt = 0;  // the colour bits, after the header and the palette
  std::size_t MaskAt = 0;
  std::size_t ColourStride = 0;
  std::size_t MaskStride = 0;
};

void CheckFormat(std::span<const std::uint8_t> image, int bits) {
  if (U16(image, 12) != 1) Fail("an image has " + std::to_string(U16(image, 12)) + " planes");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    Fail("unsupported bit count " + std::to_string(bits));
  if (U32(image, 16) != 0) Fail("unsupported compression " + std::to_string(U32(image, 16)));
}

Layout Measure(const Entry& e) {
  const auto image = e.Bytes;
  // Tested ahead of the header so that a PNG gets its own message instead of having its signature
  // read as a header size.
  if (image.size() >= 8 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' &&
      image[3] == 'G')
    Fail("images stored as PNG are not supported");
  if (image.size() < kInfoHeaderSize) Fail("the image header is truncated");
  Layout l;
  l.HeaderSize = U32(image, 0);
  if (l.HeaderSize < kInfoHeaderSize || l.HeaderSize > image.size())
    Fail("unsupported image header of " + std::to_string(l.HeaderSize) + " bytes");
  // Read as signed: a negative height, which marks a top-down bitmap, can't equal twice the
  // entry's height and is refused. AlphaAt relies on that when it counts rows from the bottom.
  const std::int64_t width = I32(image, 4), height = I32(image, 8);
  if (width != e.Width || height != 2 * std::int64_t(e.Height))
    Fail("the image header's size " + std::to_string(width) + " x " + std::to_string(height) +
         " does not match the directory's " + std::to_string(e.Width) + " x " +
         std::to_string(e.Height));
  l.Width = e.Width;
  l.Height = e.Height;
  l.BitCount = U16(image, 14);
  CheckFormat(image, l.BitCount);
  const std::uint32_t used = U32(image, 32);
  const std::uint32_t limit = l.BitCount <= 8 ? (1u << l.BitCount) : 256;
  if (used > limit) Fail("a palette of " + std::to_string(used) + " colours is too large");
  // A stored 0 means a full palette up to 8 bits, so 16 colours at 4 bits, but no palette at 24 or
  // 32.
  const std::uint32_t paletteEntries = used == 0 && l.BitCount <= 8 ? limit : used;
  l.ColourStride = RowStride(l.Width, l.BitCount);
  l.MaskStride = RowStride(l.Width, 1);
  l.BitsAt = l.HeaderSize + std::size_t(paletteEntries) * 4;
  // For 32 x 32 at 4 bits with a 40-byte header, the palette takes 64 bytes, the colours start at
  // 104 and the mask at 104 + 16 * 32 = 616; with 4 * 32 mask bytes the image needs 744.
  l.MaskAt = l.BitsAt + l.ColourStride * l.Height;
  if (l.MaskAt + l.MaskStride * l.Height > image.size())
    Fail("the image's palette, colours or mask are truncated");
  return l;
}

// The colour picture through the bitmap reader: the same bytes, up to the end of the colour
// bits, with the height of one picture.
dib::Image ReadColours(std::span<const std::uint8_t> image, const Layout& l) {
  std::vector<std::uint8_t> info(image.begin(),
                                 image.begin() + static_cast<std::ptrdiff_t>(l.MaskAt));
  const auto h = static_cast<std::uint32_t>(l.Height);
  // Patches the copy's height field, low byte first; the stored value also counts the mask, whose
  // rows were left out of the copy.
  for (int i = 0; i < 4; ++i) info[8 + i] = static_cast<std::uint8_t>(h >> (8 * i));
  return dib::ReadInfo(info);
}

// One nonzero alpha byte anywhere is enough. When all are zero the channel would hide the whole
// picture, so the mask is used instead.
bool HasAlpha(std::span<const std::uint8_t> image, const Layout& l) {
  if (l.BitCount != 32) return false;
  for (int y = 0; y < l.Height; ++y)
    for (int x = 0; x < l.Width; ++x)
      if (image[l.BitsAt + l.ColourStride * y + 4 * std::size_t(x) + 3] != 0) return true;
  return false;
}

// Rows are stored bottom-up.
std::uint32_t AlphaAt(std::span<const std::uint8_t> image, const Layout& l, bool ownAlpha, int x,
                      int y) {
  const std::size_t row = std::size_t(l.Height - 1 - y);
  if (ownAlpha) return image[l.BitsAt + l.ColourStride * row + 4 * std::size_t(x) + 3];
  const std::uint8_t bits = image[l.MaskAt + l.MaskStride * row + std::size_t(x) / 8];
  // The leftmost pixel is the highest bit: x = 10 lies in byte 1, at bit 7 - 2 = 5.
  return (bits >> (7 - x % 8)) & 1 ? 0 : 255;
}

}  // namespace

Image Read(std::span<const std::uint8_t> file, int preferredSize) {
  const std::vector<Entry> entries = ReadDirectory(file);
  const Entry& e = Choose(entries, preferredSize);
  const Layout l = Measure(e);
  const dib::Image colours = ReadColours(e.Bytes, l);
  // Decided once for the whole picture, so its pixels never mix the two sources of alpha.
  const bool ownAlpha = HasAlpha(e.Bytes, l);
  Image out;
  out.Width = l.Width;
  out.Height = l.Height;
  out.BitCount = l.BitCount;
  out.Pixels.resize(colours.Pixels.size());
  for (int y = 0; y < l.Height; ++y)
    for (int x = 0; x < l.Width; ++x) {
      const std::size_t i = std::size_t(y) * l.Width + x;
      // The top byte from the bitmap reader is dropped, leaving AlphaAt as the only source of
      // alpha; transparent pixels keep their colour.
      out.Pixels[i] = (AlphaAt(e.Bytes, l, ownAlpha, x, y) << 24) | (colours.Pixels[i] & 0xFFFFFF);
    }
  return out;
}

}  // namespace icon

}  // namespace qv
