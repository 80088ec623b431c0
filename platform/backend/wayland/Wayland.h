#pragma once
// The real window on a Wayland compositor, spoken to through libwayland-client, with the
// keyboard through xkbcommon and the pointer's cursors from the cursor theme.
//
// Each form is one xdg-shell toplevel: its title, a fixed size (the minimum and maximum are
// the client area's), a dialog of an owner parented to the owner's toplevel (a modal one as
// well: blocking the owner's input is the window tree's business). The compositor's ping is
// answered as soon as it is read, wherever events are read, modal loops and waits included.
// The activated state of a toplevel tells WindowActivated and WindowDeactivated; the close
// request is CloseRequest.
//
// Icons: the compositor finds a window's icon through its app id, the program's short name (a
// desktop file of that name); the protocols of Debian 12 have no way to hand it the pixels of
// the form's icon resource, which goes unused here.
//
// Positions: a Wayland client is never told where its windows are, nor may it place them. Each
// window keeps the logical bounds the program gave it: their size is the window's, their place
// is only remembered (the compositor places the toplevel, a centred form included), and
// WindowMoved never comes. DesktopRect is the first output's size in logical pixels at (0, 0);
// 1920 x 1080 until an output is known.
//
// Popups: each menu level and each hint is an xdg popup beside its parent, placed by an xdg
// positioner that lets the compositor keep it on the output (Popups.cpp); a menu grabs with the
// latest press or key, and the compositor's popup_done is PopupDismissed.
//
// Decorations: the compositor's own frame through xdg-decoration where it offers it; else, or
// where the user asks for it with QV_DECORATIONS=client, our own title bar in the classic look
// (caption, close box), drawn by the platform's canvas on a subsurface above the client area. A
// subsurface rather than the same surface: the client area's buffers stay the program's frame pixel
// for pixel, pointer positions on it are client coordinates as they are, and the title bar is drawn
// again only when its caption, its activation or its scale change. A press on its caption moves the
// window (the compositor's interactive move), a click on its close box asks to close the window as
// the compositor's close request does.
//
// Input: the keyboard through the compositor's keymap (replaced whenever it sends another),
// its modifiers, compose sequences from the locale's table and the repeat of a held key at the
// compositor's rate and delay, which the loop makes itself; keys are told as the X11 window
// tells them, with the key symbol, the key code and the modifier mask assistive technology
// reads. Where the compositor offers a text input, text an input method commits arrives as
// characters (its pre-edit is the input method's own to show). The pointer's buttons and wheel
// (in notches), its cursor from the desktop's cursor theme.
//
// Presents: shared-memory buffers, a few per window, each reused once the compositor releases
// it and never written while the compositor holds it. A buffer about to be shown again is
// brought up to date from the frame where it is behind (the rectangles shown from the other
// buffers since), and only the changed rectangle is damaged. A frame callback paces the
// commits: a Present while the last commit's callback is pending copies its rectangle into the
// next buffer at once and commits it when the callback comes, so nothing in the loop ever waits
// for the compositor and the frame is never read after Present returns.
//
// Scale: the largest scale of the outputs the surface is on (set_buffer_scale), or the
// compositor's preferred fractional scale where it offers fractional-scale with viewporter
// (the buffer at the device size, the viewport at the logical size). QV_SCALE fixes the scale.
// A new scale is told with ScaleChanged; the frame that follows at the new device size is
// presented at it. Neither Debian 12 compositor offers fractional-scale: that path is tested
// with its events alone, never against a compositor.
//
// Failures: no compositor (no socket, a refused connection, none that answers within 500 ms,
// or one without the shell or shared memory) makes the constructor raise Exception. A protocol
// error, which ends the connection, and a connection that breaks each end the program with
// one line on stderr (exit code 1); nothing on the way out speaks to the compositor.
//
// The loop sleeps in poll on the connection and an event descriptor of our own; Wake writes to
// that descriptor from any thread. Only the thread that made the backend calls libwayland.
#include <cstdint>
#include <memory>
#include <string>

#include "qvbuttons/platform/backend/Backend.h"

namespace qv {

class TWaylandBackend : public TBackend {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names (wayland-0 when none). The scale is the
  // outputs' (see above) unless given.
  explicit TWaylandBackend(double scale = 0);
  ~TWaylandBackend() override;
  TWaylandBackend(const TWaylandBackend&) = delete;
  TWaylandBackend& operator=(const TWaylandBackend&) = delete;

  std::string_view Name() const override { return "wayland"; }
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetCaption(TWindowId window, const std::string& caption) override;
  void SetClientBounds(TWindowId window, const TRect& screenBounds) override;
  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override;
  void SetCursor(TCursor cursor) override;
  bool NativePopups() const override { return true; }
  TWindowId CreatePopup(const TPopupParams& params) override;
  bool PollEvent(TInputEvent& event) override;
  void WaitEvent(int timeoutMs) override;
  void Wake() override;
  bool WatchReadable(int fd) override;
  void UnwatchReadable(int fd) override;
  TRect DesktopRect() const override;
  bool KnowsScreenPositions() const override { return false; }
  double DesktopScale() const override;
  double WindowScale(TWindowId window) const override;

  // What the compositor offers that changes how windows look.
  bool ServerDecorations() const;
  bool FractionalScale() const;
  // Whether the window has our own title bar, and its height in logical pixels.
  bool OwnTitleBar(TWindowId window) const;
  static int TitleBarHeight();
  // Whether the window has been shown by the compositor at least once (its first configure
  // was answered and a buffer committed).
  bool Mapped(TWindowId window) const;
  // The buffers committed for the window so far, and the damage of the last one (device
  // pixels).
  int Commits(TWindowId window) const;
  TRect LastDamage(TWindowId window) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
