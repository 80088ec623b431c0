/*
 * Chooses an encoder by the path's extension, encodes the surface in memory and hands the finished
 * bytes to WriteOutputFile. PNG takes the surface as it is, while the bitmap route first copies it
 * into an image. An unknown extension raises OutputError before anything is encoded.
 */
#include "tools/common/ImageFile.h"

#include <algorithm>
#include <cctype>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Dib.h"
#include "qvbuttons/platform/graphics/Png.h"
#include "tools/common/Echo.h"
#include "tools/common/OutputFile.h"

using namespace qv;

namespace qvtools {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  // Keeps the start of the comparison below inside s.
  if (s.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), s.end() - suffix.size(), [](char a, char b) {
    // tolower is undefined for negative values, which a plain char may hold in a non-ASCII name.
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::optional<ImageFormat> ImageFormatForPath(std::string_view path) {
  if (EndsWithNoCase(path, ".png")) return ImageFormat::Png;
  if (EndsWithNoCase(path, ".bmp")) return ImageFormat::Bmp;
  return std::nullopt;
}

std::vector<std::uint8_t> EncodePng(const TSurface& surface) { return png::Write(surface); }

std::vector<std::uint8_t> EncodeBmp24(const TSurface& surface) {
  dib::Image image;
  image.Width = surface.Width;
  image.Height = surface.Height;
  image.BitCount = 24;
  image.Pixels.reserve(static_cast<std::size_t>(surface.Width) * surface.Height);
  // Rows are appended from y = 0 without gaps: a 3 by 2 surface gives 6 pixels.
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
