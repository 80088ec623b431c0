#pragma once
// The command line of qvrender: one option per painter input, the background and the output.
#include <optional>
#include <span>
#include <string>

#include "qvbuttons/pack/QvButtons.h"

namespace qvrender {

struct Options {
  TQvFaceInputs Face;            // Width, Height and the rest as the options give them
  std::string Caption;           // what Face.Caption views when the face is painted
  std::optional<int> NumGlyphs;  // unset: the glyph's width div its height
  std::string GlyphFile;         // empty: an empty bitmap
  std::string FontName = "MS Sans Serif";
  int FontHeight = -11;
  TFontStyles FontStyle;
  TColor FontColor = clWindowText;
  TColor Background = clWhite;
  std::string Out;
  bool Help = false;
};

// A bad command line: one line naming the option or value at fault.
struct UsageError {
  std::string Message;
};

// Reads the arguments after the program name; raises UsageError.
Options ParseOptions(std::span<const char* const> args);

// A colour as a form description writes it: decimal, $ followed by hex (0x00BBGGRR), or a
// colour name such as clRed or clBtnFace.
std::optional<TColor> ParseColor(std::string_view text);

extern const char* const kUsage;

}  // namespace qvrender
