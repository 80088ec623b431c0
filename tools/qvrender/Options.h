#pragma once
// The command line of qvrender: one option per painter input, the background and the output.
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "qvbuttons/pack/QvButtons.h"

using namespace qv;

namespace qvrender {

struct Options {
  TQvFaceInputs Face;            // Width, Height and the rest as the options give them
  std::string Caption;           // what Face.Caption views when the face is painted
  std::optional<int> NumGlyphs;  // unset: the glyph's width div its height
  std::string GlyphFile;         // empty: an empty bitmap
  std::string Glyph2xFile;       // empty: no strip for scale 2
  std::string FontName = "MS Sans Serif";
  int FontHeight = -11;
  TFontStyles FontStyle;
  TFontQuality FontQuality = TFontQuality::fqDefault;
  TColor FontColor = clWindowText;
  TColor Background = clWhite;
  TPaletteKind Palette = TPaletteKind::Classic;
  double Scale = 1.0;  // device pixels per face pixel: the picture is this many times larger
  std::string Out;
  bool Help = false;     // --help: the usage on standard output, nothing painted
  bool Version = false;  // --version: the name and version, nothing painted
};

// The largest glyph file read; larger files are refused rather than read into memory.
inline constexpr std::size_t kMaxGlyphFileBytes = 16 * 1024 * 1024;

// A bad command line: one line naming the option or value at fault.
struct UsageError {
  std::string Message;
};

// Reads the arguments after the program name; raises UsageError. "--" ends the options: every
// argument after it is a file name, also one that starts with "-".
Options ParseOptions(std::span<const char* const> args);

// A colour as a form description writes it: decimal, $ followed by hex (0x00BBGGRR), or a
// colour name such as clRed or clBtnFace.
std::optional<TColor> ParseColor(std::string_view text);

// The usage: every option with what it accepts (the names of styles, layouts, alignments,
// font styles and colours) and its default, the exit codes and what the painter cannot draw.
std::string Usage();

}  // namespace qvrender
