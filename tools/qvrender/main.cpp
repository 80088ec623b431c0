// qvrender [options] OUT: paints one face with PaintButton onto a bitmap filled with the
// background and writes it as PNG or 24-bit bitmap. Any bad option, value or file ends the
// program with exit code 2 and one line naming it, before anything is written.
#include <cstdio>
#include <fstream>
#include <iterator>

#include "qvbuttons/pack/QvButtons.h"
#include "tools/common/ImageFile.h"
#include "tools/qvrender/Options.h"

namespace {

constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::fprintf(stderr, "qvrender: %s\n", message.c_str());
  return kBadInput;
}

void LoadGlyph(const std::string& path, TBitmap& glyph) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EReadError("cannot open glyph file '" + path + "'");
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  try {
    glyph.LoadFromBytes(bytes);
  } catch (const Exception& e) {
    throw EReadError("glyph file '" + path + "': " + e.Message());
  }
}

int DefaultNumGlyphs(const TBitmap& glyph) {
  return glyph.Height() > 0 ? glyph.Width() / glyph.Height() : 0;
}

void Render(const qvrender::Options& o) {
  TBitmap glyph;
  if (!o.GlyphFile.empty()) LoadGlyph(o.GlyphFile, glyph);
  TFont font;
  font.SetName(o.FontName);
  font.SetHeight(o.FontHeight);
  font.SetStyle(o.FontStyle);
  font.SetColor(o.FontColor);

  TQvFaceInputs face = o.Face;
  face.Glyph = &glyph;
  face.Font = &font;
  face.Caption = o.Caption;
  face.NumGlyphs = o.NumGlyphs.value_or(DefaultNumGlyphs(glyph));

  TBitmap image(face.Width, face.Height);
  TCanvas* canvas = image.Canvas();
  canvas->Brush()->SetColor(o.Background);
  canvas->FillRect({0, 0, face.Width, face.Height});
  PaintButton(canvas, face);
  qvtools::WriteImageFile(image.Surface(), o.Out);
}

}  // namespace

int main(int argc, char** argv) {
  qvrender::Options options;
  try {
    options = qvrender::ParseOptions({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  } catch (const qvrender::UsageError& e) {
    return Fail(e.Message);
  }
  if (options.Help) {
    std::fputs(qvrender::kUsage, stdout);
    return 0;
  }
  try {
    Render(options);
  } catch (const Exception& e) {
    return Fail(e.Message());
  }
  return 0;
}
