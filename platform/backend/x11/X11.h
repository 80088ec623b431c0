#pragma once
// The real window, spoken to the X server directly through Xlib.
//
// Xlib rather than xcb: the input method (composed and non-Latin characters arriving as text)
// is Xlib's XIM and has no xcb counterpart, and Xlib brings xcb along anyway. The program gets
// libX11 and libXext (shared-memory images) and nothing else.
//
// Each form is one X window of the default visual. The window keeps the last frame it was
// shown as an image of display pixels: a presentation copies only the changed rectangle into
// it (scaled) and puts only that rectangle on the screen, through shared memory where the
// server offers it and through the connection otherwise; an exposure is answered from the
// image without asking the window system.
//
// Scale: the window system draws frames in display pixels, Scale of them to a pixel of ours;
// it follows the desktop's own setting: QV_SCALE when set (a fraction such as 1.5 is taken),
// else the resource Xft.dpi that desktops write (divided by 96 to the nearest quarter: 144
// gives 1.5, 192 gives 2), else the screen's density as the server states it. A new Xft.dpi
// written while the program runs (the resource manager property on the root window) rescales
// every window. Coordinates the window system sees (the window's position and size, the
// pointer, the desktop) are always in our pixels.
//
// The window manager is told each window's role: a dialog border asks for a frame without
// minimise, maximise or resize (Motif hints), every window has a fixed size, a window with an
// owner is a dialog transient for it, a modal one is in the modal state. Positions are those
// of the client area (static gravity); a centred window centres its frame, whose size it asks
// of the manager before it maps.
//
// Failures: with no usable display (none named, none listening, or one that does not answer
// within a second) the constructor raises Exception. Protocol errors are handled: each is
// written to stderr as one line and the program goes on. A connection that breaks ends the
// program (exit code 1) after one line saying so; nothing on the way out speaks to the display.
//
// The loop sleeps in epoll on the connection and an event descriptor of our own; Wake writes to
// that descriptor from any thread. No other thread ever calls Xlib.
#include <cstdint>
#include <memory>
#include <string>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"

namespace qv {

class TX11Backend : public TBackend {
 public:
  // Opens the display named by DISPLAY. The scale is the desktop's (see above) unless given.
  explicit TX11Backend(double scale = 0);
  ~TX11Backend() override;
  TX11Backend(const TX11Backend&) = delete;
  TX11Backend& operator=(const TX11Backend&) = delete;

  std::string_view Name() const override { return "x11"; }
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetCaption(TWindowId window, const std::string& caption) override;
  void SetClientBounds(TWindowId window, const TRect& screenBounds) override;
  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override;
  void SetCursor(TCursor cursor) override;
  bool PollEvent(TInputEvent& event) override;
  void WaitEvent(int timeoutMs) override;
  void Wake() override;
  bool WatchReadable(int fd) override;
  void UnwatchReadable(int fd) override;
  TRect DesktopRect() const override;
  TRect WorkArea() const override;
  double DesktopScale() const override;

  double Scale() const;
  // The X window of a window of ours (they are the same number); 0 for none.
  std::uint64_t NativeHandle(TWindowId window) const;
  // Whether presentations go through shared memory.
  bool SharedMemory() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The scale a desktop asks for: override (QV_SCALE's value, may be null) when it is a number
// from 0.5 to 10, else the Xft.dpi entry of resources (the server's resource string, may be
// null) through ScaleForDpi, else screenDpi likewise. An Xft.dpi that is no density (outside
// 48-960, or not finite) gives 1, with one warning on stderr.
double DesktopScale(const char* override, const char* resources, double screenDpi);

}  // namespace qv
