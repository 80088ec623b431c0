#include "qvbuttons/platform/text/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "qvbuttons/platform/core/Classes.h"

#include "qvbuttons/platform/core/Sanitizers.h"

namespace qv {

#ifdef QV_ADDRESS_SANITIZED
// Fontconfig loses a few hundred bytes once while it parses its configuration files; that is
// its own affair, and the leak checker should not fail every program that draws text over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace text {

namespace {

constexpr std::string_view kWineFontDir = "/usr/share/wine/fonts";
constexpr std::string_view kMsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr std::string_view kMsSansSerif = "MS Sans Serif";
constexpr std::string_view kFallbackFamily = "DejaVu Sans";

// The fallback's usual home, for a machine whose fontconfig cannot find it by name.
constexpr std::array<std::string_view, 4> kFallbackFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf",
};

// A font height of 0 asks for the default size: the platform font's character height.
constexpr int kDefaultCharacterHeight = 11;
// Pixel sizes are clamped to this range, so a wild height in a form description cannot ask
// FreeType for glyphs of millions of pixels.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool FileExists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

// Bitmap strikes: the strike whose character height (its ascent) is nearest to a negative
// height, or whose cell height (ascent + descent) is nearest to a positive one; on a tie the
// smaller strike wins, as a bitmap font never grows past what was asked.
int ChooseStrike(FT_Face face, int height) {
  int best = 0;
  int bestDistance = 0;
  int bestCell = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    if (FT_Select_Size(face, i) != 0) continue;
    const FT_Size_Metrics& m = face->size->metrics;
    const int ascent = static_cast<int>((m.ascender + 63) >> 6);
    const int cell = ascent + static_cast<int>((-m.descender + 63) >> 6);
    const int distance = height < 0 ? std::abs(ascent + height) : std::abs(cell - height);
    if (i == 0 || distance < bestDistance || (distance == bestDistance && cell < bestCell)) {
      best = i;
      bestDistance = distance;
      bestCell = cell;
    }
  }
  return best;
}

// Outlines: a negative height is the em size in pixels; a positive one is the cell height,
// which the font's own ascent and descent divide into the em size.
int PixelSizeFor(FT_Face face, int height) {
  if (height < 0)
    return static_cast<int>(
        std::clamp(-static_cast<long>(height), long{kMinPixelSize}, long{kMaxPixelSize}));
  long cellUnits = face->ascender - face->descender;
  auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
    cellUnits = os2->usWinAscent + os2->usWinDescent;
  if (cellUnits <= 0) cellUnits = face->units_per_EM;
  const long ppem = (static_cast<long>(height) * face->units_per_EM + cellUnits / 2) / cellUnits;
  return static_cast<int>(std::clamp<long>(ppem, kMinPixelSize, kMaxPixelSize));
}

// Opens the file and sets its size for the height; the size choice identifies the face.
FT_Face OpenSized(FT_Library lib, const std::string& path, int index, int height, int& sizeChoice) {
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), index, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) && face->num_fixed_sizes > 0) {
    sizeChoice = -1 - ChooseStrike(face, height);
    if (FT_Select_Size(face, -1 - sizeChoice) == 0) return face;
  } else if (FT_IS_SCALABLE(face)) {
    sizeChoice = PixelSizeFor(face, height);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizeChoice)) == 0) return face;
  }
  FT_Done_Face(face);
  return nullptr;
}

// The language whose fonts fontconfig should prefer for a character of the script; none for
// scripts shared by several languages (Han follows the desktop's language).
const char* LanguageOfScript(UScriptCode script) {
  struct Entry {
    UScriptCode Script;
    const char* Language;
  };
  static constexpr Entry kLanguages[] = {
      {USCRIPT_ARABIC, "ar"},     {USCRIPT_HEBREW, "he"},     {USCRIPT_DEVANAGARI, "hi"},
      {USCRIPT_BENGALI, "bn"},    {USCRIPT_GURMUKHI, "pa"},   {USCRIPT_GUJARATI, "gu"},
      {USCRIPT_ORIYA, "or"},      {USCRIPT_TAMIL, "ta"},      {USCRIPT_TELUGU, "te"},
      {USCRIPT_KANNADA, "kn"},    {USCRIPT_MALAYALAM, "ml"},  {USCRIPT_SINHALA, "si"},
      {USCRIPT_THAI, "th"},       {USCRIPT_LAO, "lo"},        {USCRIPT_TIBETAN, "bo"},
      {USCRIPT_MYANMAR, "my"},    {USCRIPT_KHMER, "km"},      {USCRIPT_GEORGIAN, "ka"},
      {USCRIPT_ARMENIAN, "hy"},   {USCRIPT_ETHIOPIC, "am"},   {USCRIPT_HANGUL, "ko"},
      {USCRIPT_HIRAGANA, "ja"},   {USCRIPT_KATAKANA, "ja"},   {USCRIPT_GREEK, "el"},
      {USCRIPT_CYRILLIC, "ru"},   {USCRIPT_SYRIAC, "syr"},    {USCRIPT_THAANA, "dv"},
  };
  for (const Entry& e : kLanguages)
    if (e.Script == script) return e.Language;
  return nullptr;
}

}  // namespace

std::size_t FontKeyHash::operator()(const FontKeyView& k) const {
  std::size_t h = std::hash<std::string_view>()(k.Name);
  h ^= std::hash<int>()(k.Height) + 0x9e3779b9 + (h << 6) + (h >> 2);
  h ^= std::hash<std::uint32_t>()(k.Style.Bits() | (k.Antialiased ? 1u << 31 : 0)) + 0x9e3779b9 +
       (h << 6) + (h >> 2);
  return h;
}

FontCatalog& FontCatalog::Instance() {
  // Never destroyed: faces handed out stay valid until the very end of the program.
  static FontCatalog* catalog = new FontCatalog();
  return *catalog;
}

FontCatalog::FontCatalog() {
  if (FT_Init_FreeType(&ft_) != 0) throw Exception("the font engine could not start FreeType");
}

// Loading fontconfig's configuration and font lists costs several milliseconds, most of a
// program's start-up; the two families the showcase uses are opened from their files, so the
// configuration is only loaded when some other family is asked for.
_FcConfig* FontCatalog::Config() {
  if (fcLoaded_) return fc_;
  fcLoaded_ = true;
  fc_ = FcInitLoadConfigAndFonts();
  std::error_code ec;
  if (fc_ && std::filesystem::is_directory(std::filesystem::path(kWineFontDir), ec)) {
    const std::string dir(kWineFontDir);
    FcConfigAppFontAddDir(fc_, reinterpret_cast<const FcChar8*>(dir.c_str()));
  }
  return fc_;
}

const Face& FontCatalog::ResolveMiss(const FontKeyView& view) {
  const Face* face = nullptr;
  if (auto found = byKey_.find(view); found != byKey_.end()) {
    face = found->second;
  } else {
    FontKey key{std::string(view.Name), view.Height, view.Style, view.Antialiased};
    face = &Build(key);  // may resolve the fallback face, and so change the map, first
    byKey_.emplace(std::move(key), face);
  }
  Recent& slot = recent_[nextRecent_];
  slot.Key.Name.assign(view.Name);
  slot.Key.Height = view.Height;
  slot.Key.Style = view.Style;
  slot.Key.Antialiased = view.Antialiased;
  slot.Face = face;
  nextRecent_ = (nextRecent_ + 1) % recent_.size();
  return *face;
}

Face& FontCatalog::Build(const FontKey& key) {
  const bool bold = key.Style.Contains(TFontStyle::fsBold);
  const bool italic = key.Style.Contains(TFontStyle::fsItalic);
  const int height = key.Height == 0 ? -kDefaultCharacterHeight : key.Height;
  return BuildFromFile(Locate(key.Name, bold, italic), height, key.Style, key.Antialiased);
}

Face& FontCatalog::BuildFromFile(FontFile file, int height, TFontStyles style, bool antialiased,
                                 const Face* colorFor) {
  const bool bold = style.Contains(TFontStyle::fsBold);
  const bool italic = style.Contains(TFontStyle::fsItalic);
  int sizeChoice = 0;
  FT_Face ftFace = OpenSized(ft_, file.Path, file.Index, height, sizeChoice);
  if (!ftFace) {
    file = FallbackFile(bold, italic);
    ftFace = OpenSized(ft_, file.Path, file.Index, height, sizeChoice);
  }
  if (!ftFace) throw Exception("the font file " + file.Path + " cannot be read");

  // The face's own style decides what is synthesised; fontconfig's answer cannot tell, as
  // its configuration marks a roman face it offers for an italic request as slanted.
  const bool synthBold = bold && !(ftFace->style_flags & FT_STYLE_FLAG_BOLD);
  const bool synthItalic = italic && !(ftFace->style_flags & FT_STYLE_FLAG_ITALIC);
  const bool scaledColor = colorFor && FT_HAS_COLOR(ftFace) && !FT_IS_SCALABLE(ftFace);
  const int colorLine = scaledColor ? colorFor->Ascent() * 4096 + colorFor->Descent() : 0;
  FaceId id{file.Path, file.Index, sizeChoice, synthBold, synthItalic, colorLine, antialiased};
  auto existing = faces_.find(id);
  if (existing != faces_.end()) {
    FT_Done_Face(ftFace);
    return *existing->second;
  }
  auto face = std::make_unique<Face>(ftFace, synthBold, synthItalic, antialiased);
  if (scaledColor) {
    face->SetColorLine(colorFor->Ascent(), colorFor->Descent());
  } else if (!EqualsIgnoreCase(face->FamilyName(), kFallbackFamily)) {
    // Characters this font lacks come from the fallback family at the same character height.
    FontKey fallbackKey{std::string(kFallbackFamily), -face->CharacterHeight(),
                        style * TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}, antialiased};
    face->SetFallback(&Resolve(fallbackKey));
  }
  face->SetFinder(this);
  return *faces_.emplace(std::move(id), std::move(face)).first->second;
}

FontCatalog::FontFile FontCatalog::Locate(std::string_view family, bool bold, bool italic) {
  // The wine folder also holds "MS Sans Serif" as old bitmap font files; the TrueType file
  // with its 13-, 16- and 20-pixel strikes is the one wanted.
  if (EqualsIgnoreCase(family, kMsSansSerif) && FileExists(kMsSansSerifFile))
    return {std::string(kMsSansSerifFile), 0};
  if (EqualsIgnoreCase(family, kFallbackFamily)) return FallbackFile(bold, italic);
  if (auto found = FindFamily(family, bold, italic)) return *found;
  return FallbackFile(bold, italic);
}

// Asks fontconfig for the family; only a font of that very family counts, never one of the
// substitutes fontconfig offers, so that a missing family looks the same on every machine.
std::optional<FontCatalog::FontFile> FontCatalog::FindFamily(std::string_view family, bool bold,
                                                             bool italic) {
  _FcConfig* fc = family.empty() ? nullptr : Config();
  if (!fc) return std::nullopt;
  const std::string name(family);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcConfigSubstitute(fc, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(fc, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FontFile> file;
  bool sameFamily = false;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    sameFamily = sameFamily || EqualsIgnoreCase(reinterpret_cast<const char*>(value), family);
  FcChar8* path = nullptr;
  if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    file = FontFile{reinterpret_cast<const char*>(path), index};
  }
  FcPatternDestroy(match);
  return file;
}

_FcFontSet* FontCatalog::FallbackOrder(const std::string& family, const char* language, bool bold,
                                       bool italic) {
  auto key = std::make_tuple(family, std::string(language ? language : ""), bold, italic);
  if (auto found = fallbackOrders_.find(key); found != fallbackOrders_.end()) return found->second;
  FcFontSet* order = nullptr;
  if (_FcConfig* fc = Config()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (language) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(fc, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    order = FcFontSort(fc, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
  }
  fallbackOrders_.emplace(std::move(key), order);
  return order;
}

const Face* FontCatalog::Covering(const Face& face, char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  const bool bold = face.IsBold(), italic = face.IsItalic();
  FcFontSet* order = FallbackOrder(face.FamilyName(), U_SUCCESS(status) ? LanguageOfScript(script)
                                                                       : nullptr,
                                   bold, italic);
  if (!order) return nullptr;
  const bool picture = u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_PRESENTATION) ||
                       u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EMOJI_MODIFIER) ||
                       u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_REGIONAL_INDICATOR);
  TFontStyles style;
  if (bold) style.Include(TFontStyle::fsBold);
  if (italic) style.Include(TFontStyle::fsItalic);
  // Colour fonts first for a picture, then any outline font.
  for (const bool wantColor : {true, false}) {
    if (wantColor && !picture) continue;
    for (int i = 0; i < order->nfont; ++i) {
      FcPattern* font = order->fonts[i];
      FcCharSet* chars = nullptr;
      FcBool scalable = FcFalse, color = FcFalse;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
          !FcCharSetHasChar(chars, c))
        continue;
      FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
      FcPatternGetBool(font, FC_COLOR, 0, &color);
      if (wantColor != static_cast<bool>(color)) continue;
      if (!wantColor && !scalable) continue;
      FcChar8* path = nullptr;
      if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) continue;
      int index = 0;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      const Face& found = BuildFromFile({reinterpret_cast<const char*>(path), index},
                                        -face.CharacterHeight(), style, face.IsAntialiased(),
                                        wantColor ? &face : nullptr);
      if (found.Covers(c)) return &found;
    }
  }
  return nullptr;
}

FontCatalog::FontFile FontCatalog::FallbackFile(bool bold, bool italic) {
  // The fixed files first, so that the fallback is the same on every machine.
  const std::size_t index = (bold ? 1 : 0) + (italic ? 2 : 0);
  if (FileExists(kFallbackFiles[index])) return {std::string(kFallbackFiles[index]), 0};
  if (auto found = FindFamily(kFallbackFamily, bold, italic)) return *found;
  if (FileExists(kFallbackFiles[0])) return {std::string(kFallbackFiles[0]), 0};
  throw Exception("no usable font: DejaVu Sans is missing (install the package fonts-dejavu-core)");
}

}  // namespace text

}  // namespace qv
