// Our own title bar's picture: the caption on the classic strip, active or not, and the close
// box, raised or pressed, at scale 1 and at 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"

using namespace qv;

namespace {

constexpr int kWidth = 240;

std::unique_ptr<TBitmap> Title(double scale, bool active, bool pressed) {
  const TDeviceScale s{scale};
  const int height = TWaylandBackend::TitleBarHeight();
  auto picture = std::make_unique<TBitmap>(s.DeviceLength(kWidth), s.DeviceLength(height));
  TOffsetCanvas canvas(*picture, s, TRect{0, 0, kWidth, height});
  wayland::PaintTitleBar(canvas, kWidth, "Caption", active, pressed);
  if (const char* dir = std::getenv("QV_TITLE_BAR_PICTURES"))  // to look at them
    picture->SaveToFile(std::string(dir) + "/title-" + std::to_string(scale) +
                        (active ? "-active" : "") + (pressed ? "-pressed" : "") + ".bmp");
  return picture;
}

int Count(const std::unique_ptr<TBitmap>& picture, const TRect& device, TColor c) {
  const TBitmap& b = *picture;
  const TPixel want = PixelFromRGB(ColorToRGB(c));
  int n = 0;
  for (int y = device.Top; y < device.Bottom; ++y)
    for (int x = device.Left; x < device.Right; ++x) n += b.Surface().Row(y)[x] == want;
  return n;
}

TEST(WaylandTitleBarTest, TheCaptionStripFollowsTheActivationAndTheCloseBoxItsPress) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    const TDeviceScale s{scale};
    const TRect box = s.ToDevice(wayland::TitleBarCloseBox(kWidth));
    const TRect text = s.ToDevice(TRect{4, 2, 60, TWaylandBackend::TitleBarHeight() - 2});
    const auto active = Title(scale, true, false), inactive = Title(scale, false, false);
    EXPECT_GT(Count(active, text, clActiveCaption), text.Width() * text.Height() / 2);
    EXPECT_GT(Count(active, text, clCaptionText), 0) << "the caption is drawn";
    EXPECT_EQ(Count(active, text, clInactiveCaption), 0);
    EXPECT_GT(Count(inactive, text, clInactiveCaption), text.Width() * text.Height() / 2);
    EXPECT_GT(Count(inactive, text, clInactiveCaptionText), 0);
    // The box is the button face with the cross in the button text's colour; pressed, its edge
    // is sunken: its top-left corner turns dark.
    const auto pressed = Title(scale, true, true);
    EXPECT_GT(Count(active, box, clBtnText), 0);
    const TRect corner{box.Left, box.Top, box.Left + 1, box.Top + 1};
    EXPECT_EQ(Count(active, corner, clBtnHighlight), 1);
    EXPECT_EQ(Count(pressed, corner, clBtnHighlight), 0);
  }
}

}  // namespace
