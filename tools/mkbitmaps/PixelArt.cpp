/*
 * Turns text drawings into pictures of palette indices, and those into 4-bit images. Loading reads
 * the whole file and hands its text to the parser, with the path as the name for error messages.
 * The parser goes line by line and throws at the first fault. A character's place in the legend is
 * also its colour's place in the palette, while negative indices stand for no colour and are
 * refused when the image is made.
 */
#include "tools/mkbitmaps/PixelArt.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "qvbuttons/platform/graphics/Surface.h"

using namespace qv;

namespace art {
namespace {

// The order must stay in step with StandardPalette: 'r' is at 1, clMaroon, and 'w' at 15, clWhite.
constexpr std::string_view kLegend = "krgybpcsdRGYBPCw";

int IndexOfCharacter(char c) {
  auto at = kLegend.find(c);
  return at == std::string_view::npos ? kNoBackground : static_cast<int>(at);
}

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
  throw std::runtime_error(name + ":" + std::to_string(line) + ": " + what);
}

int ParseBackground(std::string_view value, const std::string& name, int line) {
  if (value == "none") return kTransparent;
  if (value.size() == 1 && IndexOfCharacter(value[0]) >= 0) return IndexOfCharacter(value[0]);
  Fail(name, line, "background must be one legend character or 'none'");
}

}  // namespace

const std::vector<TColor>& StandardPalette() {
  static const std::vector<TColor> palette = {
      clBlack, clMaroon, clGreen, clOlive,  clNavy, clPurple,  clTeal, clSilver,
      clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};
  return palette;
}

IndexedPicture ParsePixelArt(const std::string& text, const std::string& name) {
  IndexedPicture picture;
  std::istringstream in(text);
  std::string row;
  for (int line = 1; std::getline(in, row); ++line) {
    if (!row.empty() && row.back() == '\r') row.pop_back();
    if (row.empty() || row[0] == '#') continue;
    if (row.starts_with("background ")) {
      picture.Background = ParseBackground(std::string_view(row).substr(11), name, line);
      continue;
    }
    if (picture.Width == 0) picture.Width = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != picture.Width)
      Fail(name, line,
           "row is " + std::to_string(row.size()) + " pixels wide, expected " +
               std::to_string(picture.Width));
    for (char c : row) {
      // Dots are resolved as they are read, so a background line governs only the rows below it.
      // Without one, a dot gives kNoBackground, the same value as an unknown character, and c
      // tells the two messages apart.
      int index = c == '.' ? picture.Background : IndexOfCharacter(c);
      if (index == kNoBackground)
        Fail(name, line,
             c == '.' ? "'.' used but no background given"
                      : std::string("unknown colour character '") + c + "'");
      picture.Indices.push_back(index);
    }
    ++picture.Height;
  }
  if (picture.Height == 0) Fail(name, 0, "no pixels");
  return picture;
}

IndexedPicture LoadPixelArt(const std::string& path) {
  // Binary mode leaves any '\r' in place; the parser strips it from the row's end.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return ParsePixelArt(text.str(), path);
}

dib::Image ToImage(const IndexedPicture& picture) {
  dib::Image image;
  image.Width = picture.Width;
  image.Height = picture.Height;
  image.BitCount = 4;
  image.Palette = StandardPalette();
  for (int index : picture.Indices) {
    // Callers replace kTransparent beforehand, as the icon maker does with index 0.
    if (index < 0) throw std::runtime_error("a see-through pixel has no colour in a bitmap");
    image.Pixels.push_back(PixelFromRGB(image.Palette[index]));
  }
  return image;
}

}  // namespace art
