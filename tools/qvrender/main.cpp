// qvrender [options] OUT: paints one face with PaintButton onto a bitmap filled with the
// background and writes it as PNG or 24-bit bitmap. A bad option, value or glyph file ends
// the program with exit code 2 and one line naming it, before anything is written; an output
// that cannot be written ends it with exit code 1 (qvrender --help has the whole usage).
#include <cstdio>
#include <exception>

#include "qvbuttons/Version.h"
#include "qvbuttons/pack/QvButtons.h"
#include "qvbuttons/platform/graphics/Png.h"
#include "tools/common/Echo.h"
#include "tools/common/ExitCodes.h"
#include "tools/common/ImageFile.h"
#include "tools/common/InputFile.h"
#include "tools/common/PaletteOption.h"
#include "tools/qvrender/Options.h"

using namespace qv;

namespace {

int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "qvrender: %s\n", message.c_str());
  return code;
}

// A glyph the painter cannot use is bad input, like a bad option: refused before anything
// is painted.
struct BadGlyph {
  std::string Message;
};

// A bitmap file, or a PNG file (told by its first bytes) whose partial alpha is blended with
// the face's colour, as a program loading it for that button would.
void LoadGlyph(const std::string& path, TColor faceColor, TBitmap& glyph) {
  std::vector<std::uint8_t> bytes;
  try {
    bytes = qvtools::ReadInputFile(path, qvrender::kMaxGlyphFileBytes);
  } catch (const qvtools::InputError& e) {
    throw BadGlyph{std::string("glyph file ") + e.what()};
  }
  // The bitmap reads no bytes as no glyph; given as a file, they are a mistake.
  if (bytes.empty())
    throw BadGlyph{"glyph file " + qvtools::EchoPath(path) + ": the file is empty"};
  try {
    if (png::HasSignature(bytes)) {
      TPngImage image;
      image.SetBackgroundColor(faceColor);
      image.LoadFromBytes(bytes);
      glyph.Assign(&image);
    } else {
      glyph.LoadFromBytes(bytes);
    }
  } catch (const Exception& e) {
    throw BadGlyph{"glyph file " + qvtools::EchoPath(path) + ": " + e.Message()};
  }
}

int DefaultNumGlyphs(const TBitmap& glyph) {
  return glyph.Height() > 0 ? glyph.Width() / glyph.Height() : 0;
}

void Render(const qvrender::Options& o, const TBitmap& glyph, const TScaledBitmaps& glyphs) {
  TFont font;
  font.SetName(o.FontName);
  font.SetHeight(o.FontHeight);
  font.SetStyle(o.FontStyle);
  font.SetQuality(o.FontQuality);
  font.SetColor(o.FontColor);

  TQvFaceInputs face = o.Face;
  face.Glyph = &glyph;
  face.ScaledGlyphs = &glyphs;
  face.Font = &font;
  face.Caption = o.Caption;
  face.NumGlyphs = o.NumGlyphs.value_or(DefaultNumGlyphs(glyph));

  // At a scale the face is painted at the device's resolution, as a window at that scale
  // draws it, not blown up afterwards.
  const TDeviceScale scale{o.Scale};
  const TRect bounds{0, 0, face.Width, face.Height};
  TBitmap image(scale.DeviceLength(face.Width), scale.DeviceLength(face.Height));
  TOffsetCanvas scaled(image, scale, bounds);
  TCanvas* canvas = scale.Identity() ? image.Canvas() : &scaled;
  // The background stands for the face's parent, whose colour is forced like the face's.
  canvas->Brush()->SetColor(ForcedColor(o.Background, clBtnFace));
  canvas->FillRect(bounds);
  PaintButton(canvas, face);
  qvtools::WriteImageFile(image.Surface(), o.Out);
}

int Run(int argc, char** argv) {
  qvrender::Options options;
  try {
    options = qvrender::ParseOptions({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)});
  } catch (const qvrender::UsageError& e) {
    return Fail(e.Message, qvtools::kExitBadInput);
  }
  if (options.Help) {
    std::fputs(qvrender::Usage().c_str(), stdout);
    return qvtools::kExitDone;
  }
  if (options.Version) {
    std::puts("qvrender " QV_VERSION_STRING);
    return qvtools::kExitDone;
  }
  TBitmap glyph;
  TScaledBitmaps scaled;
  try {
    if (!options.GlyphFile.empty()) LoadGlyph(options.GlyphFile, options.Face.Color, glyph);
    if (!options.Glyph2xFile.empty()) {
      TBitmap twice;
      LoadGlyph(options.Glyph2xFile, options.Face.Color, twice);
      scaled.SetBitmap(2, &twice);
    }
  } catch (const BadGlyph& e) {
    return Fail(e.Message, qvtools::kExitBadInput);
  }
  qvtools::UsePalette(options.Palette);
  Render(options, glyph, scaled);
  return qvtools::kExitDone;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const Exception& e) {
    return Fail(e.Message(), qvtools::kExitFailure);
  } catch (const std::exception& e) {
    return Fail(e.what(), qvtools::kExitFailure);
  } catch (...) {
    return Fail("an unexpected error", qvtools::kExitFailure);
  }
}
