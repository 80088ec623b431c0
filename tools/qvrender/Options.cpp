#include "tools/qvrender/Options.h"

#include <charconv>
#include <functional>
#include <string_view>
#include <vector>

#include "tools/common/ImageFile.h"

namespace qvrender {
namespace {

// Face sizes are capped so a mistyped number cannot ask for gigabytes of pixels.
constexpr int kMaxFaceSide = 4096;
constexpr int kMaxFontHeight = 512;

template <class Int>
std::optional<Int> ParseWhole(std::string_view text, int base = 10) {
  Int value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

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
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
    text = text.substr(1, text.size() - 2);
  TFontStyles styles;
  while (!text.empty()) {
    const auto comma = text.find(',');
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

struct OptionSpec {
  std::string_view Name;
  std::string_view Expected;  // empty for a flag
  // Stores the value; false when the value is bad.
  std::function<bool(Options&, std::string_view)> Apply;
};

bool StoreText(std::string_view text, std::string& into, bool emptyAllowed) {
  into = text;
  return emptyAllowed || !text.empty();
}

template <class T>
bool Store(std::optional<T> parsed, T& into) {
  if (!parsed) return false;
  into = *parsed;
  return true;
}

auto Flag(bool TQvFaceInputs::*member, bool value = true) {
  return [member, value](Options& o, std::string_view) {
    o.Face.*member = value;
    return true;
  };
}
auto FaceColor(TColor TQvFaceInputs::*member) {
  return [member](Options& o, std::string_view v) { return Store(ParseColor(v), o.Face.*member); };
}

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = {
      {"--width", "an integer from 1 to 4096",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 1, kMaxFaceSide), o.Face.Width);
       }},
      {"--height", "an integer from 1 to 4096",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 1, kMaxFaceSide), o.Face.Height);
       }},
      {"--fade-step", "an integer from 0 to 8",
       [](Options& o, std::string_view v) {
         return Store(ParseInRange(v, 0, 8), o.Face.FadeStep);
       }},
      {"--glyph", "a bitmap file",
       [](Options& o, std::string_view v) { return StoreText(v, o.GlyphFile, false); }},
      {"--num-glyphs", "an integer from 0 to 4096",
       [](Options& o, std::string_view v) {
         o.NumGlyphs = ParseInRange(v, 0, kMaxFaceSide);
         return o.NumGlyphs.has_value();
       }},
      {"--down", "", Flag(&TQvFaceInputs::Down)},
      {"--hot", "", Flag(&TQvFaceInputs::Hot)},
      {"--transparent", "", Flag(&TQvFaceInputs::Transparent)},
      {"--disabled", "", Flag(&TQvFaceInputs::Enabled, false)},
      {"--flat", "", Flag(&TQvFaceInputs::Flat)},
      {"--word-wrap", "", Flag(&TQvFaceInputs::WordWrap)},
      {"--popup", "", Flag(&TQvFaceInputs::HasPopup)},
      {"--style", "bsNormal, bsEncarta, bsModern, bsOld or bsShape",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TQvButtonStyle>(v), o.Face.Style);
       }},
      {"--color", "a colour", FaceColor(&TQvFaceInputs::Color)},
      {"--color-when-down", "a colour", FaceColor(&TQvFaceInputs::ColorWhenDown)},
      {"--hot-track-color", "a colour", FaceColor(&TQvFaceInputs::HotTrackColor)},
      {"--light-color", "a colour", FaceColor(&TQvFaceInputs::LightColor)},
      {"--shadow-color", "a colour", FaceColor(&TQvFaceInputs::ShadowColor)},
      {"--font-name", "a font family name",
       [](Options& o, std::string_view v) { return StoreText(v, o.FontName, false); }},
      {"--font-height", "a non-zero integer from -512 to 512",
       [](Options& o, std::string_view v) {
         auto h = ParseInRange(v, -kMaxFontHeight, kMaxFontHeight);
         return h && *h != 0 && Store(h, o.FontHeight);
       }},
      {"--font-style", "font styles such as fsBold,fsUnderline",
       [](Options& o, std::string_view v) { return Store(ParseFontStyles(v), o.FontStyle); }},
      {"--font-color", "a colour",
       [](Options& o, std::string_view v) { return Store(ParseColor(v), o.FontColor); }},
      {"--layout", "blGlyphLeft, blGlyphRight, blGlyphTop or blGlyphBottom",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TQvButtonLayout>(v), o.Face.Layout);
       }},
      {"--caption", "a caption",
       [](Options& o, std::string_view v) { return StoreText(v, o.Caption, true); }},
      {"--alignment", "taLeftJustify, taRightJustify or taCenter",
       [](Options& o, std::string_view v) {
         return Store(ParseEnum<TAlignment>(v), o.Face.Alignment);
       }},
      {"--background", "a colour",
       [](Options& o, std::string_view v) { return Store(ParseColor(v), o.Background); }},
  };
  return specs;
}

const OptionSpec* FindSpec(std::string_view name) {
  for (const auto& entry : Specs())
    if (entry.Name == name) return &entry;
  return nullptr;
}

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

void ApplyOption(Options& o, std::string_view arg, std::span<const char* const> args,
                 std::size_t& i) {
  std::string_view name = arg;
  std::optional<std::string_view> value;
  if (auto eq = arg.find('='); eq != std::string_view::npos) {
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
  }
  const OptionSpec* entry = FindSpec(name);
  if (!entry) throw UsageError{"unknown option " + Quoted(name)};
  if (entry->Expected.empty()) {
    if (value) throw UsageError{std::string(name) + " takes no value"};
    entry->Apply(o, {});
    return;
  }
  if (!value) {
    if (i + 1 >= args.size())
      throw UsageError{std::string(name) + " needs " + std::string(entry->Expected)};
    value = args[++i];
  }
  if (!entry->Apply(o, *value))
    throw UsageError{"bad value " + Quoted(*value) + " for " + std::string(name) + ": expected " +
                     std::string(entry->Expected)};
}

}  // namespace

const char* const kUsage =
    "usage: qvrender [options] OUT.png|OUT.bmp\n"
    "Paints one button face and writes it to OUT.\n"
    "  --width N [100]  --height N [23]  --fade-step N [0]\n"
    "  --glyph FILE.bmp [none]  --num-glyphs N [glyph width div height]\n"
    "  --down --hot --transparent --disabled --flat --word-wrap --popup\n"
    "  --style NAME [bsNormal]  --layout NAME [blGlyphLeft]  --alignment NAME [taLeftJustify]\n"
    "  --color C [clBtnFace]  --color-when-down C [clNone]  --hot-track-color C [clNone]\n"
    "  --light-color C [clWhite]  --shadow-color C [clBlack]  --background C [clWhite]\n"
    "  --font-name S [MS Sans Serif]  --font-height N [-11]  --font-style fsBold,... [none]\n"
    "  --font-color C [clWindowText]  --caption TEXT [empty]\n"
    "Colours: decimal, $hex (00BBGGRR) or a name such as clRed.\n";

std::optional<TColor> ParseColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text.front() == '$') {
    if (text.size() > 9) return std::nullopt;
    auto v = ParseWhole<std::uint32_t>(text.substr(1), 16);
    return v ? std::optional(MakeColor(*v)) : std::nullopt;
  }
  if (text.front() == '-' || (text.front() >= '0' && text.front() <= '9')) {
    auto v = ParseWhole<std::int32_t>(text);
    return v ? std::optional(static_cast<TColor>(*v)) : std::nullopt;
  }
  return IdentToColor(text);
}

Options ParseOptions(std::span<const char* const> args) {
  Options o;
  o.Face.Width = 100;
  o.Face.Height = 23;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--help" || arg == "-h") {
      o.Help = true;
      return o;
    }
    if (arg.starts_with("--")) {
      ApplyOption(o, arg, args, i);
      continue;
    }
    if (!o.Out.empty())
      throw UsageError{"more than one output file: " + Quoted(o.Out) + " and " + Quoted(arg)};
    if (!qvtools::ImageFormatForPath(arg))
      throw UsageError{"output file " + Quoted(arg) + " must end in .png or .bmp"};
    o.Out = arg;
  }
  if (o.Out.empty()) throw UsageError{"no output file given (qvrender [options] OUT.png)"};
  return o;
}

}  // namespace qvrender
