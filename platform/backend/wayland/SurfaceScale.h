#pragma once
// A surface's scale as the compositor's events make it, and how a buffer of device pixels is
// shown at the logical size. No protocol objects: the events' values alone, so the rules are
// tested without a compositor.
#include <cstdint>
#include <map>

namespace qv::wayland {

class TSurfaceScale {
 public:
  // A scale the program or the user fixed (QV_SCALE): the compositor's events no longer move it.
  void Fix(double scale) { fixed_ = scale; }
  // wl_surface.enter and leave, with the output's scale (wl_output.scale) as last known.
  void Entered(std::uint32_t output, int scale) { outputs_[output] = scale < 1 ? 1 : scale; }
  void Left(std::uint32_t output) { outputs_.erase(output); }
  // wl_output.scale of an output the surface may be on.
  void OutputScale(std::uint32_t output, int scale) {
    if (auto it = outputs_.find(output); it != outputs_.end()) it->second = scale < 1 ? 1 : scale;
  }
  // wp_fractional_scale_v1.preferred_scale: the scale in 120ths.
  void Preferred(std::uint32_t in120ths) { preferred_ = in120ths; }

  // The scale to draw at: the fixed one, else the compositor's preferred fractional one, else
  // the largest of the outputs the surface is on; fallback while it is on none (before its
  // first enter, or between outputs).
  double Scale(double fallback) const {
    if (fixed_ > 0) return fixed_;
    if (preferred_ > 0) return preferred_ / 120.0;
    int largest = 0;
    for (const auto& [output, scale] : outputs_) largest = scale > largest ? scale : largest;
    return largest > 0 ? largest : fallback;
  }

 private:
  double fixed_ = 0;
  std::uint32_t preferred_ = 0;
  std::map<std::uint32_t, int> outputs_;
};

// How the compositor is told a buffer's size: a whole buffer scale when the buffer is that many
// times the logical size in both directions; else, with viewporter, a viewport of the logical
// size over a buffer of scale 1; else the buffer at scale 1 as it is (the window then shows at
// the buffer's size: never a size the compositor would refuse).
struct TBufferPlacement {
  int BufferScale = 1;
  bool Viewport = false;
  friend bool operator==(const TBufferPlacement&, const TBufferPlacement&) = default;
};

inline TBufferPlacement PlaceBuffer(int logicalWidth, int logicalHeight, int bufferWidth,
                                    int bufferHeight, bool viewporter) {
  if (logicalWidth > 0 && logicalHeight > 0 && bufferWidth % logicalWidth == 0) {
    const int k = bufferWidth / logicalWidth;
    if (k >= 1 && bufferHeight == k * logicalHeight) return {k, false};
  }
  if (viewporter && logicalWidth > 0 && logicalHeight > 0) return {1, true};
  return {1, false};
}

}  // namespace qv::wayland
