#pragma once
// Where faces come from: FreeType for the files, fontconfig for finding families, and the
// caches that make resolving a font on every paint cheap. One catalog lives for the program.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "qvbuttons/platform/text/Face.h"
#include "qvbuttons/platform/text/TextEngine.h"

// The libraries' own handles, declared where they declare them.
struct FT_LibraryRec_;
struct _FcConfig;
struct _FcFontSet;

namespace qv {

namespace text {

// A font key that borrows its name, so that looking a font up allocates nothing.
struct FontKeyView {
  std::string_view Name;
  int Height = 0;
  TFontStyles Style;
  bool Antialiased = false;
  FontKeyView(std::string_view name, int height, TFontStyles style, bool antialiased)
      : Name(name), Height(height), Style(style), Antialiased(antialiased) {}
  FontKeyView(const FontKey& k)
      : Name(k.Name), Height(k.Height), Style(k.Style), Antialiased(k.Antialiased) {}
  friend bool operator==(const FontKeyView&, const FontKeyView&) = default;
};

struct FontKeyHash {
  using is_transparent = void;
  std::size_t operator()(const FontKeyView& k) const;
};
struct FontKeyEqual {
  using is_transparent = void;
  bool operator()(const FontKeyView& a, const FontKeyView& b) const { return a == b; }
};

class FontCatalog final : public FallbackFinder {
 public:
  static FontCatalog& Instance();
  // The last few fonts resolved answer without hashing or allocating: the face painter
  // resolves its font on every paint.
  const Face& Resolve(std::string_view name, int height, TFontStyles style,
                      bool antialiased = false) {
    for (const Recent& r : recent_)
      if (r.Face && r.Key.Height == height && r.Key.Style == style &&
          r.Key.Antialiased == antialiased && r.Key.Name == name)
        return *r.Face;
    return ResolveMiss({name, height, style, antialiased});
  }
  const Face& Resolve(const FontKey& key) {
    return Resolve(key.Name, key.Height, key.Style, key.Antialiased);
  }

  // Fontconfig's choice for a character the face lacks: the first font, in its order of
  // fallbacks for the face's family and the character's language, that has the character and
  // draws it as an outline, at the face's character height and style. An emoji shown as a
  // picture comes from the first colour font that has it where one is installed, its strike
  // scaled to the face's line.
  const Face* Covering(const Face& face, char32_t c) override;

 private:
  FontCatalog();

  struct FontFile {
    std::string Path;
    int Index = 0;
  };
  struct Recent {
    FontKey Key;
    const text::Face* Face = nullptr;
  };
  // Identifies a built face: file, face index, size choice, synthesised bold and italic, for a
  // colour font the line it is scaled to, and antialiasing.
  using FaceId = std::tuple<std::string, int, int, bool, bool, int, bool>;

  const Face& ResolveMiss(const FontKeyView& key);
  Face& Build(const FontKey& key);
  FontFile Locate(std::string_view family, bool bold, bool italic);
  std::optional<FontFile> FindFamily(std::string_view family, bool bold, bool italic);
  FontFile FallbackFile(bool bold, bool italic);
  Face& BuildFromFile(FontFile file, int height, TFontStyles style, bool antialiased,
                      const Face* colorFor = nullptr);
  _FcFontSet* FallbackOrder(const std::string& family, const char* language, bool bold,
                            bool italic);

  FT_LibraryRec_* ft_ = nullptr;
  _FcConfig* Config();
  _FcConfig* fc_ = nullptr;
  bool fcLoaded_ = false;
  std::array<Recent, 4> recent_;
  std::size_t nextRecent_ = 0;
  std::unordered_map<FontKey, const Face*, FontKeyHash, FontKeyEqual> byKey_;
  std::map<FaceId, std::unique_ptr<Face>> faces_;
  // Fontconfig's sorted fonts for a family, language, boldness and slant.
  std::map<std::tuple<std::string, std::string, bool, bool>, _FcFontSet*> fallbackOrders_;
};

}  // namespace text

}  // namespace qv
