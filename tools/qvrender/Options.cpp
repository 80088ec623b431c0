/*
 * Turns the command line into an Options value and writes the usage text. One table drives both:
 * an entry holds an option's name, its usage words and a function that parses the value and stores
 * it. The argument loop deals with --help, --version, -- and the output path itself and passes
 * other arguments starting with "--" to the table. The parsers return an empty optional on bad
 * input, which the store functions turn into false and ApplyOption into a UsageError. The first
 * fault thus ends parsing, and no half-filled Options is returned.
 */
#include "tools/qvrender/Options.h"

#include <charconv>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/common/Echo.h"
#include "tools/common/ImageFile.h"
#include "tools/common/InputFile.h"
#include "tools/common/PaletteOption.h"
#include "tools/common/UsageText.h"

namespace qvrender {
namespace {

using qvtools::Echo;
using qvtools::EchoPath;

// Face sizes are capped so a mistyped number cannot ask for gigabytes of pixels.
constexpr int kMaxFaceSide = 4096;
// Bounds the magnitude: --font-height takes either sign.
constexpr int kMaxFontHeight = 512;

// The whole text must be the number: "12x" fails because from_chars stops at the x, short of end.
// A leading space or '+' fails too, as does a value too large for Int.
template <class Int>
std::optional<Int> ParseWhole(std::string_view text, int base = 10) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

// Both ends are allowed: with 0 to 8, "8" passes while "9" and "-1" give nothing.
std::optional<int> ParseInRange(std::string_view text, int lo, int hi) {
  auto v = ParseWhole<int>(text);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

template <class E>
std::optional<E> ParseEnum(std::string_view text) {
  return NameToEnum<E>(text);
}

// "fsBold,fsUnderline", optionally in brackets as a form description writes a set.
std::optional<TFontStyles> ParseFontStyles(std::string_view text) {
  // Brackets are dropped only as a pair; a single one stays part of its item and is looked up with
  // it.
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    text = text.substr(1, text.size() - 2);
  TFontStyles styles;
  while (!text.empty()) {
    const auto comma = text.find(',');
    // On the last item comma is npos and substr takes all that is left. For "fsBold, fsUnderline"
    // the first item ends at 6, the second starts as " fsUnderline", and the loops below trim its
    // space.
    std::string_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    auto style = NameToEnum<TFontStyle>(item);
    if (!style) return std::nullopt;
    styles.Include(*style);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return styles;
}

// One row of the option table. An empty Value is what marks a flag, both for ApplyOption and for
// the usage. Default is only printed and sets nothing, so it must be kept in step with the real
// starting value by hand.
struct OptionEntry {
  std::string_view Name;
  std::string_view Value;  // the value's name in the usage; empty for a flag
  std::string Expected;    // what the value may be; for a flag, what it does
  std::string Default;     // as the usage shows it; empty for a flag
  // Stores the value; false when the value is bad.
  std::function<bool(Options&, std::string_view)> Apply;
};

// Writes before it judges, so a refused empty text has already replaced the old one. That does no
// harm here, because ApplyOption then throws and the Options being filled is dropped.
bool StoreText(std::string_view text, std::string& into, bool emptyAllowed) {
  into = text;
  return emptyAllowed || !text.empty();
}

// Joins a parser to a field: a failed parse leaves the field as it was and returns false.
template <class T>
bool Store(std::optional<T> parsed, T& into) {
  if (!parsed) return false;
  into = *parsed;
  return true;
}

// Makes the Apply function of a flag. The value argument is ignored, and the stored value may be
// false, as for --disabled, which clears Enabled.
auto Flag(bool TQvFaceInputs::*member, bool value = true) {
  return [member, value](Options& o, std::string_view) {
    o.Face.*member = value;
    return true;
  };
}
auto FaceColor(TColor TQvFaceInputs::*member) {
  return [member](Options& o, std::string_view v) { return Store(ParseColor(v), o.Face.*member); };
}

// "a, b or c": the members of an enumeration as a value of it is written.
template <class E>
std::string OneOf() {
  const auto& names = EnumNames<E>::kNames;
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text;
}

const std::string kColour = "a colour";

// Built on the first call and constant afterwards, so pointers to its entries stay good. The usage
// lists the options in this order.
const std::vector<OptionEntry>& OptionTable() {
  static const std::vector<OptionEntry> table = {
      {"--width", "N", "an integer from 1 to 4096", "100",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 1, kMaxFaceSide), o.Face.Width);
       }},
      {"--height", "N", "an integer from 1 to 4096", "23",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 1, kMaxFaceSide), o.Face.Height);
       }},
      {"--fade-step", "N", "an integer from 0 to 8", "0",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 0, 8), o.Face.FadeStep);
       }},
      {"--glyph", "FILE",
       "a bitmap or PNG file, not empty, of at most " + qvtools::ByteSize(kMaxGlyphFileBytes),
       "none", [](Options& o, std::string_view v) { return StoreText(v, o.GlyphFile, false); }},
      {"--glyph-2x", "FILE",
       "the glyph strip drawn for scale 2 (twice the pixels each way), drawn at scales above 1; "
       "a file as for --glyph",
       "none", [](Options& o, std::string_view v) { return StoreText(v, o.Glyph2xFile, false); }},
      {"--num-glyphs", "N", "an integer from 0 to 4096", "the glyph's width div its height",
       [](Options& o, std::string_view v) {
         // NumGlyphs is itself optional, so an explicit 0 stays distinct from the option not being
         // given.
         o.NumGlyphs = ParseInRange(v, 0, kMaxFaceSide);
         return o.NumGlyphs.has_value();
       }},
      {"--down", "", "the face is down (pressed)", "", Flag(&TQvFaceInputs::Down)},
      {"--hot", "", "the pointer is over the face", "", Flag(&TQvFaceInputs::Hot)},
      {"--transparent", "", "the background shows through where the face is not painted", "",
       Flag(&TQvFaceInputs::Transparent)},
      {"--disabled", "", "the face is disabled", "", Flag(&TQvFaceInputs::Enabled, false)},
      {"--flat", "", "a flat face", "", Flag(&TQvFaceInputs::Flat)},
      {"--word-wrap", "", "the caption wraps onto more lines", "", Flag(&TQvFaceInputs::WordWrap)},
      {"--popup", "", "the drop-down marker of an attached menu", "",
       Flag(&TQvFaceInputs::HasPopup)},
      {"--style", "NAME", OneOf<TQvButtonStyle>(), "bsNormal",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TQvButtonStyle>(v), o.Face.Style);
       }},
      {"--color", "C", kColour, "clBtnFace", FaceColor(&TQvFaceInputs::Color)},
      {"--color-when-down", "C", kColour, "clNone", FaceColor(&TQvFaceInputs::ColorWhenDown)},
      {"--hot-track-color", "C", kColour, "clNone", FaceColor(&TQvFaceInputs::HotTrackColor)},
      {"--light-color", "C", kColour, "clWhite", FaceColor(&TQvFaceInputs::LightColor)},
      {"--shadow-color", "C", kColour, "clBlack", FaceColor(&TQvFaceInputs::ShadowColor)},
      {"--font-name", "NAME", "a font family name", "MS Sans Serif",
       [](Options& o, std::string_view v) { return StoreText(v, o.FontName, false); }},
      {"--font-height", "N", "a non-zero integer from -512 to 512", "-11",
       [](Options& o, std::string_view v) {
         // The range runs through 0, which is therefore refused separately.
         auto h = ParseInRange(v, -kMaxFontHeight, kMaxFontHeight);
         return h && *h != 0 && Store(h, o.FontHeight);
       }},
      {"--font-style", "STYLES", "any of " + OneOf<TFontStyle>() + ", joined by commas", "none",
       [](Options& o, std::string_view v) { return Store(ParseFontStyles(v), o.FontStyle); }},
      {"--font-quality", "NAME", OneOf<TFontQuality>(), "fqDefault",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TFontQuality>(v), o.FontQuality);
       }},
      {"--font-color", "C", kColour, "clWindowText",
       [](Options& o, std::string_view v) { return Store(ParseColor(v), o.FontColor); }},
      {"--layout", "NAME", OneOf<TQvButtonLayout>(), "blGlyphLeft",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TQvButtonLayout>(v), o.Face.Layout);
       }},
      {"--caption", "TEXT", "a caption", "empty",
       [](Options& o, std::string_view v) { return StoreText(v, o.Caption, true); }},
      {"--alignment", "NAME", OneOf<TAlignment>(), "taLeftJustify",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TAlignment>(v), o.Face.Alignment);
       }},
      {"--background", "C", kColour, "clWhite",
       [](Options& o, std::string_view v) { return Store(ParseColor(v), o.Background); }},
      {"--palette", "NAME", qvtools::PaletteChoices() + "; high-contrast forces colours", "classic",
       [](Options& o, std::string_view v) { return Store(qvtools::PaletteNamed(v), o.Palette); }},
      {"--scale", "S", "a number from 0.5 to 10, fractions allowed (1.5)", "1",
       [](Options& o, std::string_view v) {
         // ParseScale wants a terminated string, which a string_view does not promise, hence the
         // copy.
         o.Scale = ParseScale(std::string(v).c_str());
         return o.Scale > 0;
       }},
  };
  return table;
}

const OptionEntry* FindOption(std::string_view name) {
  for (const auto& entry : OptionTable())
    if (entry.Name == name) return &entry;
  return nullptr;
}

// Applies the option at args[i], taking its value from after '=' or from the next argument. In the
// second case i is moved on to that argument, so the caller's loop does not read it again as an
// option or output file.
void ApplyOption(Options& o, std::string_view arg, std::span<const char* const> args,
                 std::size_t& i) {
  std::string_view name = arg;
  std::optional<std::string_view> value;
  // Only the first '=' splits, so "--caption=a=b" gives the caption "a=b". "--caption=" gives an
  // empty value, which is not the same as a missing one.
  if (auto eq = arg.find('='); eq != std::string_view::npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
  }
  const OptionEntry* entry = FindOption(name);
  if (!entry) throw UsageError{"unknown option " + Echo(name) + " (qvrender --help lists them)"};
  const std::string option(entry->Name);
  if (entry->Value.empty()) {
    if (value) throw UsageError{option + " takes no value"};
    // The result can be ignored: the functions made by Flag return true whatever they are given.
    entry->Apply(o, {});
    return;
  }
  if (!value) {
    if (i + 1 >= args.size()) throw UsageError{option + " needs " + entry->Expected};
    // Taken whatever it looks like: "--caption --flat" makes "--flat" the caption.
    value = args[++i];
  }
  if (!entry->Apply(o, *value))
    throw UsageError{"bad value " + Echo(*value) + " for " + option + ": expected " +
                     entry->Expected};
}

}  // namespace

// Builds the text from the option table, so a new entry shows up here by itself. The lines for
// --help, --version and -- are added by hand, because ParseOptions handles those outside the
// table.
std::string Usage() {
  std::string text =
      "usage: qvrender [options] [--] OUT.png|OUT.bmp\n"
      "Paints one button face with the pack's face painter and writes it to OUT, a PNG or a\n"
      "24-bit bitmap file. A value follows its option or is joined to it by '=' (--width=80).\n"
      "\n";
  auto line = [&text](std::string left, const std::string& right) {
    // Descriptions start at this column. "  --width N" is 11 characters long and gets 15 spaces; a
    // left part of 26 or more puts its description on the next line, so the two never touch.
    constexpr std::size_t kColumn = 26;
    left = "  " + left;
    text += left.size() < kColumn ? left + std::string(kColumn - left.size(), ' ')
                                  : left + "\n" + std::string(kColumn, ' ');
    text += right + "\n";
  };
  for (const OptionEntry& option : OptionTable()) {
    if (option.Value.empty())
      line(std::string(option.Name), option.Expected);
    else
      line(std::string(option.Name) + " " + std::string(option.Value),
           option.Expected + " [" + option.Default + "]");
  }
  line("--help", "this text");
  line("--version", "the program's name and version");
  line("--", "the end of the options: the output file may then start with '-'");
  text +=
      "\n"
      "A colour C is a decimal number, $ and up to 8 hex digits (00BBGGRR), or a colour\n"
      "name, in any case:\n" +
      qvtools::NameBlock(ColorIdents()) +
      "\n"
      "The caption may be in any script: characters the font lacks come from an installed\n"
      "font that has them, and right-to-left text (its first strong letter decides) is\n"
      "ordered and shaped as it reads.\n"
      "\n"
      "Exit codes: 0 the face was written; 2 a bad option, value or glyph file, named on\n"
      "standard error, and nothing written; 1 the output could not be written (a file that\n"
      "was there is left as it was).\n";
  return text;
}

// The first character picks the form: '$' for hex, a digit or '-' for decimal, anything else for a
// colour name. A text that starts as a number is not tried as a name when it fails.
std::optional<TColor> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '$') {
    // Nine is the '$' and eight digits. A lone '$' leaves an empty text, which ParseWhole refuses.
    if (text.size() > 9) return std::nullopt;
    auto v = ParseWhole<std::uint32_t>(text.substr(1), 16);
    return v ? std::optional(MakeColor(*v)) : std::nullopt;
  }
  if (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')) {
    // Decimal values are signed 32-bit, so negative ones pass but 4294967295 is out of range; the
    // same bits can be written as $FFFFFFFF.
    auto v = ParseWhole<std::int32_t>(text);
    return v ? std::optional(static_cast<TColor>(*v)) : std::nullopt;
  }
  return IdentToColor(text);
}

// Reads the arguments from left to right, options and the one output path in any order. Throws
// UsageError at the first fault, or at the end when no output path was given.
Options ParseOptions(std::span<const char* const> args) {
  Options o;
  // These are the real defaults behind the "100" and "23" shown in the option table; change both
  // together.
  o.Face.Width = 100;
  o.Face.Height = 23;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!optionsEnded) {
      if (arg == "--") {
        optionsEnded = true;
        continue;
      }
      if (arg == "--help" || arg == "-h") {
        // Returns at once: later arguments are not looked at and no output path is needed. A fault
        // in an earlier argument has already thrown by then.
        o.Help = true;
        return o;
      }
      if (arg == "--version") {
        o.Version = true;
        return o;
      }
      if (arg.starts_with("--")) {
        ApplyOption(o, arg, args, i);
        continue;
      }
      // Catches single-dash words such as "-x". After "--" this whole block is skipped, so
      // "-x.png" can be the output file.
      if (arg.starts_with("-") && arg.size() > 1)
        throw UsageError{"unknown option " + Echo(arg) + " (qvrender --help lists them)"};
    }
    if (!o.Out.empty())
      throw UsageError{"more than one output file: " + EchoPath(o.Out) + " and " + EchoPath(arg)};
    // The ending is checked here, while parsing, so a wrong one is reported as a usage error.
    if (!qvtools::ImageFormatForPath(arg))
      throw UsageError{"output file " + EchoPath(arg) + " must end in .png or .bmp"};
    o.Out = arg;
  }
  if (o.Out.empty()) throw UsageError{"no output file given (qvrender [options] OUT.png)"};
  return o;
}

}  // namespace qvrender
