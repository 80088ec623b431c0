#include "tools/common/ImageFile.h"

#include <png.h>

#include <algorithm>
#include <cctype>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Dib.h"
#include "tools/common/Echo.h"
#include "tools/common/OutputFile.h"

using namespace qv;

namespace qvtools {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng reports errors by longjmp; this turns them into an exception after the jump.
[[noreturn]] void RaisePngError(const char* message) {
  throw EWriteError(std::string("PNG encoding failed: ") + message);
}

void ToRgbRow(const TSurface& surface, int y, png_byte* row) {
  const TPixel* src = surface.Row(y);
  for (int x = 0; x < surface.Width; ++x) {
    row[3 * x] = (src[x] >> 16) & 0xFF;
    row[3 * x + 1] = (src[x] >> 8) & 0xFF;
    row[3 * x + 2] = src[x] & 0xFF;
  }
}

}  // namespace

std::optional<ImageFormat> ImageFormatForPath(std::string_view path) {
  if (EndsWithNoCase(path, ".png")) return ImageFormat::Png;
  if (EndsWithNoCase(path, ".bmp")) return ImageFormat::Bmp;
  return std::nullopt;
}

std::vector<std::uint8_t> EncodePng(const TSurface& surface) {
  std::vector<std::uint8_t> out;
  // Allocated before the jump point: nothing with a destructor lives between it and libpng.
  std::vector<png_byte> row(static_cast<std::size_t>(surface.Width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) RaisePngError("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    RaisePngError("out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    RaisePngError("libpng error");
  }
  png_set_write_fn(png, &out, AppendToVector, nullptr);
  png_set_IHDR(png, info, surface.Width, surface.Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < surface.Height; ++y) {
    ToRgbRow(surface, y, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::vector<std::uint8_t> EncodeBmp24(const TSurface& surface) {
  dib::Image image;
  image.Width = surface.Width;
  image.Height = surface.Height;
  image.BitCount = 24;
  image.Pixels.reserve(static_cast<std::size_t>(surface.Width) * surface.Height);
  for (int y = 0; y < surface.Height; ++y)
    image.Pixels.insert(image.Pixels.end(), surface.Row(y), surface.Row(y) + surface.Width);
  return dib::Write(image);
}

void WriteImageFile(const TSurface& surface, const std::string& path) {
  const auto format = ImageFormatForPath(path);
  if (!format) throw OutputError(EchoPath(path) + ": the file name must end in .png or .bmp");
  WriteOutputFile(path, *format == ImageFormat::Png ? EncodePng(surface) : EncodeBmp24(surface));
}

}  // namespace qvtools
