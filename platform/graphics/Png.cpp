#include "qvbuttons/platform/graphics/Png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

namespace png {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Side chunks (text, palettes suggested, unknown ones) libpng keeps at most.
constexpr png_uint_32 kMaxSideChunks = 128;

// What libpng's callbacks share with the code that called it: the bytes being read or the
// bytes written, and the message of the error that ended the call. Plain data only, so that
// leaving a call by libpng's jump never skips a destructor.
struct Session {
  std::span<const std::uint8_t> Input;
  std::size_t Position = 0;
  std::vector<std::uint8_t>* Output = nullptr;
  char Message[200] = {};
};

Session& SessionOf(png_structp png) { return *static_cast<Session*>(png_get_error_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  Session& s = SessionOf(png);
  std::snprintf(s.Message, sizeof s.Message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadInput(png_structp png, png_bytep out, png_size_t n) {
  Session& s = SessionOf(png);
  if (n > s.Input.size() - s.Position) png_error(png, "the file ends early");
  std::memcpy(out, s.Input.data() + s.Position, n);
  s.Position += n;
}

void WriteOutput(png_structp png, png_bytep data, png_size_t n) {
  Session& s = SessionOf(png);
  bool stored = true;
  try {
    s.Output->insert(s.Output->end(), data, data + n);
  } catch (...) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");
}

void FlushOutput(png_structp) {}

// The calls into libpng that may end by its jump. Each holds nothing that needs a destructor
// and returns false, with the session's message set, when libpng refused.

bool ReadHeader(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, kMaxChunkBytes);
  png_set_chunk_cache_max(png, kMaxSideChunks);
  png_read_info(png, info);
  // Every colour type and depth becomes 8-bit RGBA: palettes and low depths expand, a
  // transparency chunk becomes alpha, 16 bits scale down, grey becomes RGB, and an image
  // without alpha gets an opaque one.
  const int type = png_get_color_type(png, info);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t(png_get_image_width(png, info)) * 4)
    png_error(png, "unexpected row layout after conversion");
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

bool WriteRows(png_structp png, png_infop info, const TSurface& surface, bool alpha,
               png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, nullptr, WriteOutput, FlushOutput);
  png_set_IHDR(png, info, png_uint_32(surface.Width), png_uint_32(surface.Height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// A chunk type for a message: letters as they are, any other byte as \xNN.
std::string EchoChunkType(const std::string& type) {
  std::string out;
  for (const char c : type) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

// Owns libpng's two structures for one read or write.
class Codec {
 public:
  Codec(Session& session, bool writing) : writing_(writing) {
    png_ = writing ? png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning)
                   : png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      Destroy();
      throw Exception("out of memory for the PNG codec");
    }
  }
  ~Codec() { Destroy(); }
  Codec(const Codec&) = delete;
  Codec& operator=(const Codec&) = delete;
  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  void Destroy() {
    if (!png_) return;
    if (writing_)
      png_destroy_write_struct(&png_, info_ ? &info_ : nullptr);
    else
      png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    png_ = nullptr;
  }
  bool writing_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

std::uint32_t Big32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Walks the file's chunks before libpng sees them: libpng allocates a side chunk's buffer by
// the length the chunk claims before reading it, so a few bytes claiming 2 GB of text would
// cost 2 GB. Every chunk must lie within the bytes given, and a side chunk within the limit;
// the file may end at a chunk's end without its end chunk (libpng then says what is missing).
void CheckChunks(std::span<const std::uint8_t> file) {
  std::size_t at = sizeof kSignature;
  while (at < file.size()) {
    if (file.size() - at < 8) throw EInvalidGraphic("PNG file refused: the file ends early");
    const std::uint32_t length = Big32(&file[at]);
    const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::string what = "PNG file refused: a chunk (" + EchoChunkType(type) + ") of " +
                             std::to_string(length) + " bytes";
    if (std::uint64_t(length) + 12 > file.size() - at)
      throw EInvalidGraphic(what + " where the file holds " + std::to_string(file.size() - at - 8) +
                            " more: the file ends early");
    if (type != "IDAT" && length > kMaxChunkBytes)
      throw EInvalidGraphic(what + ", more than the " + std::to_string(kMaxChunkBytes) +
                            " a chunk other than image data may hold");
    at += 12 + std::size_t(length);
    if (type == "IEND") return;
  }
}

[[noreturn]] void RefuseRead(const Session& s) {
  throw EInvalidGraphic(std::string("PNG file refused: ") + s.Message);
}

}  // namespace

bool HasSignature(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

RgbaImage Read(std::span<const std::uint8_t> file) {
  if (!HasSignature(file)) throw EInvalidGraphic("PNG file refused: no PNG signature");
  CheckChunks(file);
  Session session;
  session.Input = file;
  Codec codec(session, false);
  png_set_read_fn(codec.Png(), nullptr, ReadInput);
  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(codec.Png(), codec.Info(), width, height)) RefuseRead(session);
  if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxPixels)
    throw EInvalidGraphic("PNG file refused: " + std::to_string(width) + " x " +
                          std::to_string(height) + " pixels is more than " +
                          std::to_string(kMaxPixels) + " in all");
  RgbaImage image{int(width), int(height), std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.Rgba.data() + std::size_t(y) * width * 4;
  if (!ReadRows(codec.Png(), rows.data())) RefuseRead(session);
  return image;
}

std::vector<std::uint8_t> Write(const TSurface& surface, const TPixel* key) {
  if (surface.Width <= 0 || surface.Height <= 0)
    throw EWriteError("PNG encoding failed: an image of no pixels");
  const int channels = key ? 4 : 3;
  const std::size_t rowBytes = std::size_t(surface.Width) * channels;
  std::vector<std::uint8_t> bytes(rowBytes * surface.Height);
  std::vector<png_bytep> rows(surface.Height);
  for (int y = 0; y < surface.Height; ++y) {
    std::uint8_t* out = bytes.data() + rowBytes * y;
    rows[y] = out;
    const TPixel* in = surface.Row(y);
    for (int x = 0; x < surface.Width; ++x, out += channels) {
      const TPixel p = in[x] & 0xFFFFFF;
      out[0] = std::uint8_t(p >> 16);
      out[1] = std::uint8_t(p >> 8);
      out[2] = std::uint8_t(p);
      if (key) out[3] = p == (*key & 0xFFFFFF) ? 0 : 0xFF;
    }
  }
  std::vector<std::uint8_t> file;
  Session session;
  session.Output = &file;
  Codec codec(session, true);
  if (!WriteRows(codec.Png(), codec.Info(), surface, key != nullptr, rows.data()))
    throw EWriteError(std::string("PNG encoding failed: ") + session.Message);
  return file;
}

}  // namespace png

}  // namespace qv
