#pragma once
// Writing a drawn surface to an image file, for the tools: PNG through the platform, or a 24-bit
// bitmap file through the platform's bitmap codec. Both are written without alpha.
#include <optional>
#include <string>
#include <string_view>

#include "qvbuttons/platform/graphics/Surface.h"

using namespace qv;

namespace qvtools {

enum class ImageFormat : std::uint8_t { Png, Bmp };

// The format a path's extension asks for (".png" or ".bmp", any case); none for others.
std::optional<ImageFormat> ImageFormatForPath(std::string_view path);

// The encoded file bytes.
std::vector<std::uint8_t> EncodePng(const TSurface& surface);
std::vector<std::uint8_t> EncodeBmp24(const TSurface& surface);

// Encodes in the format the path's extension names and writes the file as WriteOutputFile
// does. Raises OutputError naming the file when the extension is unknown or the file cannot
// be written; EWriteError when the encoder fails.
void WriteImageFile(const TSurface& surface, const std::string& path);

}  // namespace qvtools
