// Writes every bitmap and icon the project carries from the picture sources in art/.
// Usage: qvmkbitmaps ART_DIR OUT_ROOT
// The files land under OUT_ROOT/resources and OUT_ROOT/demo/bitmaps, as in the repository.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tools/mkbitmaps/Clouds.h"
#include "tools/mkbitmaps/Encode.h"
#include "tools/mkbitmaps/Globe.h"
#include "tools/mkbitmaps/Glyphs.h"
#include "tools/mkbitmaps/Icon.h"
#include "tools/mkbitmaps/Ovals.h"
#include "tools/mkbitmaps/PixelArt.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// One file to produce. Make runs only when main reaches the entry, so building the list reads no
// pictures, and errors in a source surface inside main's try block.
struct Output {
  // An absolute path here would replace the output root when the two are joined.
  const char* Path;  // relative to the output root
  std::function<Bytes(const fs::path& artDir)> Make;
};

art::IndexedPicture Load(const fs::path& artDir, const char* name) {
  return art::LoadPixelArt((artDir / name).string());
}

// Suits only pictures without see-through pixels, because ToImage throws on them.
Bytes Plain(const fs::path& artDir, const char* name) {
  return art::EncodeBitmap(art::ToImage(Load(artDir, name)));
}

// A normal cell and its disabled cell side by side.
Bytes TwoCellStrip(const fs::path& artDir, const char* name) {
  // The source must name a background colour, since Embossed throws without one. The normal cell
  // is the picture unchanged, so the strip is twice its width.
  auto normal = Load(artDir, name);
  return art::EncodeBitmap(art::ToImage(art::SideBySide({normal, art::Embossed(normal)})));
}

Output Strip(const char* path, const char* source) {
  // The lambda keeps just the pointer, so `source` must outlive the list; the string literals
  // passed in Outputs do.
  return {path, [source](const fs::path& dir) { return TwoCellStrip(dir, source); }};
}
Output Single(const char* path, const char* source) {
  return {path, [source](const fs::path& dir) { return Plain(dir, source); }};
}

// Icon pictures may hold see-through pixels: MakeIcon turns them into the mask before the colours
// are encoded.
Bytes Icon(const fs::path& dir) { return art::MakeIcon(Load(dir, "icon.txt")); }
// The size is that of one cell; with four states the strip is 400 x 30.
Bytes SmallOvals(const fs::path&) { return art::EncodeBitmap(art::MakeOvalStrip(100, 30)); }
Bytes LargeOvals(const fs::path&) { return art::EncodeBitmap(art::MakeOvalStrip(100, 50)); }
Bytes Clouds(const fs::path&) { return art::EncodeBitmap(art::MakeCloudTexture(96)); }
Bytes Globe(const fs::path& dir) {
  // Both arguments have the same type, so the compiler would not notice a swap: the parts picture
  // comes first, the tick second.
  return art::EncodeBitmap(
      art::MakeGlobeStrip(Load(dir, "globe.txt"), Load(dir, "globe-tick.txt")));
}

// Files are written in list order. Several entries may share a source, as QVOK, QVYES and the
// demo's tick do, so editing one picture changes all of them.
const std::vector<Output>& Outputs() {
  static const std::vector<Output> outputs = {
      // The pack's resources.
      Single("resources/QVARROW.bmp", "qvarrow.txt"),
      Strip("resources/QVOK.bmp", "tick.txt"),
      Strip("resources/QVCANCEL.bmp", "cross.txt"),
      Strip("resources/QVHELP.bmp", "help.txt"),
      Strip("resources/QVYES.bmp", "tick.txt"),
      Strip("resources/QVNO.bmp", "no.txt"),
      Strip("resources/QVCLOSE.bmp", "door.txt"),
      Strip("resources/QVABORT.bmp", "cross.txt"),
      Strip("resources/QVRETRY.bmp", "retry.txt"),
      Strip("resources/QVIGNORE.bmp", "walker.txt"),
      Strip("resources/QVALL.bmp", "doubletick.txt"),
      Single("resources/TQVSPEEDBUTTON.bmp", "speedbutton.txt"),
      Single("resources/TQVBUTTON.bmp", "button.txt"),
      {"resources/MAINICON.ico", Icon},
      // The showcase's stored glyphs and pictures.
      Strip("demo/bitmaps/printer.bmp", "printer.txt"),
      Single("demo/bitmaps/arrow.bmp", "arrow.txt"),
      Strip("demo/bitmaps/tick.bmp", "tick.txt"),
      {"demo/bitmaps/ovals-small.bmp", SmallOvals},
      {"demo/bitmaps/globe.bmp", Globe},
      {"demo/bitmaps/ovals-large.bmp", LargeOvals},
      {"demo/bitmaps/clouds.bmp", Clouds},
  };
  return outputs;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A failed open needs no check of its own: it leaves the stream in a failed state, which also
  // shows here after the write.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qvmkbitmaps ART_DIR OUT_ROOT\n");
    return 2;
  }
  try {
    fs::path artDir = argv[1], outRoot = argv[2];
    // Make finishes before WriteFile opens the target, so a faulty picture leaves its own old file
    // alone. The first error ends the run, with the files of earlier entries already written.
    for (const auto& output : Outputs()) WriteFile(outRoot / output.Path, output.Make(artDir));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qvmkbitmaps: %s\n", e.what());
    return 1;
  }
  return 0;
}
