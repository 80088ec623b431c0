#pragma once
// What the Wayland window's sources share: the connection and its globals, the windows, their
// buffers, the seat and our own title bar. One file per role: Display.cpp (connection,
// registry, outputs, the loop), Toplevel.cpp (windows), Buffers.cpp (shared memory and the
// presents), Keyboard.cpp, TextInput.cpp, Pointer.cpp (with the cursors), TitleBar.cpp.
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "qvbuttons/platform/backend/wayland/SurfaceScale.h"
#include "qvbuttons/platform/backend/wayland/Wayland.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "text-input-unstable-v3-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace qv::wayland {

// One shared-memory buffer of 32-bit pixels: XRGB8888, the frame's 0x00RRGGBB with its top
// byte set. A compositor ignores that byte, but tools that read the screen may not: weston's
// screenshooter takes it for the alpha of what it captured, and a window whose byte is 0
// comes out transparent black, as no other toolkit's does.
struct TBuffer {
  wl_buffer* Buffer = nullptr;
  TPixel* Pixels = nullptr;
  std::size_t Bytes = 0;
  int Width = 0, Height = 0;
  bool Busy = false;    // attached and not yet released: the compositor may read it
  bool Doomed = false;  // of a size no longer used: destroyed once released
  std::unordered_set<TBuffer*>* Orphans = nullptr;  // where a doomed one waits for its release
  TRect Stale;          // device pixels shown from other buffers since this one was drawn
  // Copies the part r of from (in device pixels, clipped to both) into the buffer.
  void CopyFrom(const TSurface& from, const TRect& r);
  ~TBuffer();
};

// A surface's buffers, all of one size; a buffer that the compositor holds when the size
// changes goes once it is released.
class TBufferPool {
 public:
  // Buffers let go of while the compositor holds them wait in orphans for their release.
  TBufferPool(wl_shm* shm, std::unordered_set<TBuffer*>* orphans) : shm_(shm), orphans_(orphans) {}
  ~TBufferPool();
  TBufferPool(const TBufferPool&) = delete;
  TBufferPool& operator=(const TBufferPool&) = delete;
  // A buffer the compositor does not hold, of that size (made when none is free); its Stale
  // says what it lacks of the picture shown last.
  TBuffer* Take(int width, int height);
  // The rectangle was shown from `shown`: every other buffer now lacks it.
  void Shown(TBuffer* shown, const TRect& r);
  bool Holds(const TBuffer* b) const;
  // Every buffer lacks the whole picture (the surface lost its content).
  void Forget();

 private:
  void Orphan(std::unique_ptr<TBuffer>& b);

  wl_shm* shm_;
  std::unordered_set<TBuffer*>* orphans_;
  std::vector<std::unique_ptr<TBuffer>> buffers_;
};

struct TWindow;

// Our own title bar's picture, width logical pixels wide and TitleBarHeight() high, and where
// its close box is in it.
void PaintTitleBar(TCanvas& canvas, int width, const std::string& caption, bool active,
                   bool closePressed);
TRect TitleBarCloseBox(int width);

// Our own title bar: a subsurface above the client area.
struct TTitleBar {
  wl_surface* Surface = nullptr;
  wl_subsurface* Sub = nullptr;
  std::unique_ptr<TBufferPool> Pool;
  bool CloseHot = false;      // the pointer is over the close box
  bool ClosePressed = false;  // the left button went down on the close box and is still down
  bool Drawn = false;
  ~TTitleBar();
};

struct TWindow {
  TWaylandBackend::Impl* Backend = nullptr;
  TWindowId Id = 0;
  wl_surface* Surface = nullptr;
  xdg_surface* Xdg = nullptr;
  xdg_toplevel* Toplevel = nullptr;
  xdg_popup* Popup = nullptr;  // a menu's or a hint's (Popups.cpp)
  TWindowId Parent = 0;        // a popup's: the window it opens from
  zxdg_toplevel_decoration_v1* Decoration = nullptr;
  wp_viewport* Viewport = nullptr;
  wp_fractional_scale_v1* Fractional = nullptr;
  TRect Bounds;  // logical; only the size is the window's
  std::string Caption;
  TWindowId Owner = 0;
  bool Shown = false;
  bool Configured = false;  // the first configure of this mapping was acknowledged
  bool Mapped = false;      // a buffer was committed since
  bool Activated = false;
  bool ActivatedNext = false;  // as the configure being sent says
  bool ServerSide = false;     // the compositor draws the frame
  std::unique_ptr<TTitleBar> Title;
  TSurfaceScale Scale;
  double ScaleShown = 1;  // the scale the program was last told
  std::unique_ptr<TBufferPool> Pool;
  TBuffer* Prepared = nullptr;  // drawn, waiting for the frame callback to be committed
  TBuffer* Latest = nullptr;    // the newest picture committed
  TRect PendingDamage;
  TBufferPlacement Placement;  // as last committed
  bool ViewportSet = false;
  wl_callback* Frame = nullptr;
  int Commits = 0;  // buffers committed
  TRect LastDamage;
};

struct TOutput {
  TWaylandBackend::Impl* Backend = nullptr;
  std::uint32_t Name = 0;
  wl_output* Output = nullptr;
  int Scale = 1;
  int Width = 0, Height = 0;  // the current mode, device pixels
};

struct TKeyboard {
  wl_keyboard* Keyboard = nullptr;
  xkb_context* Context = nullptr;
  xkb_keymap* Keymap = nullptr;
  xkb_state* State = nullptr;
  xkb_compose_table* ComposeTable = nullptr;
  xkb_compose_state* Compose = nullptr;
  bool ComposeTried = false;
  TWindowId Focus = 0;
  std::unordered_set<std::uint32_t> Down;  // key codes
  int RepeatRate = 25;                     // per second; 0: keys do not repeat
  int RepeatDelay = 600;                   // ms
  std::uint32_t RepeatKey = 0;             // the key code repeating, 0 for none
  std::uint64_t NextRepeat = 0;            // ms on the backend's clock
  ~TKeyboard();
};

// The compositor's text input, where it offers one (TextInput.cpp).
struct TTextInput {
  zwp_text_input_manager_v3* Manager = nullptr;
  zwp_text_input_v3* Input = nullptr;
  TWindowId Focus = 0;
  std::string Committed;  // by the input method, until its done
  ~TTextInput();
};

struct TPointer {
  wl_pointer* Pointer = nullptr;
  wl_surface* Over = nullptr;  // the surface the pointer is on
  std::uint32_t EnterSerial = 0;
  TPoint Pos;            // logical, on Over
  unsigned Buttons = 0;  // bits: 1 left, 2 right, 4 middle
  double AxisValue = 0;  // vertical scroll not yet turned into notches
  int AxisDiscrete = 0;
  bool AxisSeen = false;
  std::uint64_t AxisTime = 0;
  wl_cursor_theme* Theme = nullptr;
  int ThemeScale = 0;
  wl_surface* CursorSurface = nullptr;
};

}  // namespace qv::wayland

namespace qv {

struct TWaylandBackend::Impl {
  TWaylandBackend* Self = nullptr;
  wl_display* Display = nullptr;
  wl_registry* Registry = nullptr;
  wl_compositor* Compositor = nullptr;
  wl_subcompositor* Subcompositor = nullptr;
  wl_shm* Shm = nullptr;
  xdg_wm_base* WmBase = nullptr;
  zxdg_decoration_manager_v1* DecorationManager = nullptr;
  wp_viewporter* Viewporter = nullptr;
  wp_fractional_scale_manager_v1* FractionalManager = nullptr;
  wl_seat* Seat = nullptr;
  std::uint32_t SeatVersion = 0;
  std::vector<std::unique_ptr<wayland::TOutput>> Outputs;
  std::unordered_map<TWindowId, std::unique_ptr<wayland::TWindow>> Windows;
  TWindowId NextId = 1;
  std::deque<TInputEvent> Pending;
  wayland::TKeyboard Keys;
  wayland::TPointer Mouse;
  wayland::TTextInput Text;
  TCursor CursorShown = crDefault;
  // QV_DECORATIONS=client: our own title bar even where the compositor would draw the frame.
  bool OwnDecorations = false;
  double FixedScale = 0;                          // the program's or QV_SCALE's; 0: the outputs'
  std::unordered_set<wayland::TBuffer*> Orphans;  // buffers of gone surfaces or sizes, still held
  std::uint32_t LastSerial = 0;  // of the last press or key, for requests that need one
  int WakeFd = -1;
  static constexpr std::size_t kMaxWatched = 4;
  std::vector<int> Watched;  // the program's own descriptors the loop's poll watches too

  // Display.cpp
  void Connect();
  // Destroys every object of the connection and closes it.
  void Disconnect();
  void Bind(wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t version);
  void Unbind(std::uint32_t name);
  // Reads and dispatches what the compositor sent, waiting up to timeoutMs (0: not at all,
  // negative: until something comes) for the connection or the wake descriptor.
  void Pump(int timeoutMs);
  void Flush();
  [[noreturn]] void ConnectionFailed();
  std::string ProtocolError() const;
  wayland::TOutput* FindOutput(wl_output* o);
  int LargestOutputScale() const;

  // Toplevel.cpp
  wayland::TWindow* Find(TWindowId id);
  wayland::TWindow* FindSurface(wl_surface* s);
  void MapToplevel(wayland::TWindow& w);
  void UnmapToplevel(wayland::TWindow& w);
  void SetFixedSize(wayland::TWindow& w);
  void Configured(wayland::TWindow& w);
  void ScaleMayHaveChanged(wayland::TWindow& w);
  void Push(TInputKind kind, TWindowId window) {
    TInputEvent e;
    e.Kind = kind;
    e.Window = window;
    Pending.push_back(e);
  }

  // Popups.cpp
  void UnmapPopup(wayland::TWindow& w);

  // Buffers.cpp
  void Commit(wayland::TWindow& w);
  void FrameDone(wayland::TWindow& w);

  // TitleBar.cpp
  void UseOwnTitleBar(wayland::TWindow& w, bool own);
  void DrawTitleBar(wayland::TWindow& w);
  bool TitleBarPointer(wayland::TWindow& w, TInputKind kind, TPoint pos, std::uint32_t serial);

  // Keyboard.cpp
  void BindKeyboard(bool present);
  void RepeatKeys(std::uint64_t now);
  int MsToNextRepeat(std::uint64_t now) const;
  TShiftState KeyShift() const;

  // TextInput.cpp
  void BindTextInput();

  // Pointer.cpp
  void BindPointer(bool present);
  void ShowCursor();
};

}  // namespace qv
