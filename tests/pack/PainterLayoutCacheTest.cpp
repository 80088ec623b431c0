// The layout cache a control lends the painter: a face painted through it has the pixels of one
// painted without it after any change of its inputs, and the caption is measured again exactly
// when something the layout reads has changed.
#include <functional>
#include <memory>
#include <string>

#include "PainterFixture.h"

using namespace qv;

namespace {
using namespace painter_test;

// The inputs of one face and the objects they borrow, changed step by step.
struct Face {
  TQvFaceInputs In = PlainFace(TQvButtonStyle::bsNormal, 100, 23);
  std::string Caption = "Standard features";
  TFont Font;
  TBitmap Glyph;
  Face() {
    FillStrip(Glyph, 4, 16);
    In.NumGlyphs = 4;
    In.Glyph = &Glyph;
    In.Font = &Font;
    In.Caption = Caption;
    In.HotTrackColor = RGB(255, 200, 0);
  }
};

struct Change {
  const char* What;
  std::function<void(Face&)> Apply;
  bool Measures;  // whether the layout has to be measured again
};

const Change kChanges[] = {
    {"a fade step", [](Face& f) { f.In.FadeStep = 7; }, false},
    {"the last fade step", [](Face& f) { f.In.FadeStep = 0; }, false},
    {"the colours", [](Face& f) { f.In.Color = RGB(1, 2, 3), f.In.ShadowColor = clRed; }, false},
    {"the caption", [](Face& f) { f.In.Caption = f.Caption = "Cancel"; }, true},
    {"the caption's text in place, its length kept",
     [](Face& f) { f.Caption[0] = 'W', f.In.Caption = f.Caption; }, true},
    {"the width", [](Face& f) { f.In.Width = 60; }, true},
    {"the height", [](Face& f) { f.In.Height = 40; }, true},
    {"the font's height, same font object", [](Face& f) { f.Font.SetHeight(-16); }, true},
    {"the font's style", [](Face& f) { f.Font.SetStyle(TFontStyles{TFontStyle::fsBold}); }, true},
    {"the font's name", [](Face& f) { f.Font.SetName("DejaVu Serif"); }, true},
    {"the font's colour", [](Face& f) { f.Font.SetColor(clBlue); }, false},
    {"another font object alike", [](Face& f) { f.In.Font = nullptr; }, true},
    {"the glyph strip resized in place", [](Face& f) { FillStrip(f.Glyph, 4, 12); }, true},
    {"the number of glyphs", [](Face& f) { f.In.NumGlyphs = 2; }, true},
    {"the layout", [](Face& f) { f.In.Layout = TQvButtonLayout::blGlyphTop; }, true},
    {"the alignment", [](Face& f) { f.In.Alignment = TAlignment::taRightJustify; }, true},
    {"word wrap", [](Face& f) { f.In.WordWrap = true; }, true},
    {"hot (the glyph cell)", [](Face& f) { f.In.Hot = true; }, true},
    {"down (the content sinks)", [](Face& f) { f.In.Down = true; }, true},
    {"encarta while down (the caption turns bold)",
     [](Face& f) { f.In.Style = TQvButtonStyle::bsEncarta; }, true},
    {"disabled (the grey caption and cell)", [](Face& f) { f.In.Enabled = false; }, true},
    {"a drop-down marker", [](Face& f) { f.In.HasPopup = true; }, true},
    {"shaped", [](Face& f) { f.In.Style = TQvButtonStyle::bsShape; }, true},
    {"nothing", [](Face&) {}, false},
};

TEST(PainterLayoutCache, EveryChangeDrawsWhatAnUncachedPaintDrawsAndMeasuresOnlyWhenNeeded) {
  Face face;
  TQvFaceLayoutCache cache;
  long measures = 0;
  for (const Change& change : kChanges) {
    change.Apply(face);
    FaceImage cached(100, 40), fresh(100, 40);
    PaintButton(cached.Canvas(), face.In, &cache);
    PaintButton(fresh.Canvas(), face.In);
    int wrong = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 100; ++x) wrong += cached.At(x, y) != fresh.At(x, y);
    EXPECT_EQ(wrong, 0) << "pixels differ after " << change.What;
    // The first paint measures whatever it is.
    measures += change.Measures || measures == 0;
    EXPECT_EQ(cache.Measures(), measures) << change.What;
  }
}

// A window at another scale measures its caption in its device font: the same inputs laid out
// on a canvas that measures at another scale are laid out again.
TEST(PainterLayoutCache, ACanvasMeasuringAtAnotherScaleIsMeasuredAgain) {
  Face face;
  face.In.Width = 60;  // narrow enough that the fitted caption depends on the measure
  TQvFaceLayoutCache cache;
  const TQvFaceState state = DeriveFaceState(face.In);
  for (double scale : {1.0, 1.5, 1.0, 2.0, 2.0}) {
    TMeasuringCanvas canvas(TDeviceScale{scale});
    const TQvFaceLayout cached = cache.LayOut(&canvas, face.In, state);
    const TQvFaceLayout fresh = LayOutFace(&canvas, face.In, state);
    EXPECT_EQ(cached.Caption, fresh.Caption) << scale;
    EXPECT_EQ(cached.CaptionWidth, fresh.CaptionWidth) << scale;
    EXPECT_EQ(cached.CaptionHeight, fresh.CaptionHeight) << scale;
    EXPECT_EQ(cached.CaptionRect, fresh.CaptionRect) << scale;
    EXPECT_EQ(cached.GlyphPos, fresh.GlyphPos) << scale;
  }
  EXPECT_EQ(cache.Measures(), 4);  // the repeated 2.0 alone is kept
}

}  // namespace
