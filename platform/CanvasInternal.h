#pragma once
// What the canvas's source files share beyond its header: the resolved pen or brush.
#include "platform/Graphics.h"
#include "platform/Raster.h"

// A colour resolved to a pixel, with the way it combines with what is there.
struct TCanvas::Paint {
  TPixel Color = 0;
  raster::Op Mode = raster::Op::Copy;
};
