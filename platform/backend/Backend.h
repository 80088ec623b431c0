#pragma once
// What the window system needs of the machine: real windows that show a frame, input events,
// a way to sleep until something happens, the error box, the cursor and the desktop's size.
//
// Forms get a real window each. Popup menus and hint windows are top-level windows of our own
// tree. On most backends the window system draws them over their form's frame before presenting
// it, so the backend never sees them and their input arrives as input of the form beneath. A
// backend whose window system places popups itself, and lets no client know where its windows
// are, says so with NativePopups: then each menu level and each hint gets a window of its own
// (CreatePopup), placed by the window system beside its parent, so that a menu may reach past
// its form's edge and stays on the screen.
//
// Two implementations: Headless (tests and snapshots, no display), here in the platform, and
// the real window, a library of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/Types.h"
#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

using TWindowId = std::uint32_t;  // 0 names no window

struct TWindowParams {
  std::string Caption;
  TRect ClientBounds;        // the client area on the screen
  bool FixedSize = false;    // the user cannot resize it
  bool Dialog = false;       // a dialog's border: no minimise or maximise either (bsDialog)
  bool Centered = false;     // the framed window centred on the screen (poScreenCenter)
  std::string IconResource;  // a resource name ("MAINICON"), empty for none
  // The window it belongs to and stays above: an owned or modal form's owner. A window with
  // an owner is a dialog to the window manager; one without is a normal window.
  TWindowId Owner = 0;
  bool Modal = false;  // it blocks its owner while shown (ShowModal)
};

enum class TPopupKind : std::uint8_t {
  // A menu level: while it is open it has the pointer and the keyboard (a grab, which the
  // backend takes with the latest button press or key press it delivered: the one that opened
  // the menu). A press outside the program's windows, or anything else that makes the window
  // system close it, is told as PopupDismissed.
  Menu,
  // A hint: no grab, and it takes no input; the pointer passes through it to what lies beneath.
  Hint,
};

// A popup window, in logical pixels relative to its parent's client area. It opens with its
// top-left corner at the anchor's top-right corner (a zero-sized anchor: at a point). Where it
// would leave the area it may take, a menu flips: to end at the anchor's left edge, to end at
// the anchor's bottom; where it fits on neither side it slides inside. A hint only slides.
struct TPopupParams {
  TWindowId Parent = 0;  // a form's window, or the popup this one opens from (a submenu)
  TPopupKind Kind = TPopupKind::Menu;
  TRect Anchor;
  int Width = 0, Height = 0;
};

// Where a popup goes by the rule above inside area, both relative to the same origin: its
// top-left corner. A popup larger than the area keeps its top-left corner in it.
TPoint PlacePopup(const TPopupParams& popup, const TRect& area);

enum class TInputKind : std::uint8_t {
  MouseMove,
  MouseDown,
  MouseUp,
  MouseLeave,  // the pointer left the window
  MouseWheel,  // WheelNotches turns of the wheel at Pos
  KeyDown,
  KeyUp,
  Char,          // a typed character; with Alt held, a character the user typed with Alt
  CloseRequest,  // the window's close box
  WindowMoved,   // Pos is the new screen position of the client area
  ScaleChanged,  // the window's scale (WindowScale) is new: its frame is drawn again at it
  // The window got or lost the desktop's keyboard focus: another window, of this program or
  // of another, became the active one.
  WindowActivated,
  WindowDeactivated,
  // A popup's place as the window system chose it: Pos is its top-left corner relative to its
  // parent's client area. It comes before the popup's first input, and again when it moves.
  PopupPlaced,
  // The window system closed a popup (a press outside the program, another window
  // activated): Window is the popup, which the program destroys.
  PopupDismissed,
};

struct TInputEvent {
  TInputKind Kind = TInputKind::MouseMove;
  TWindowId Window = 0;
  // Mouse events: client coordinates of Window, a form's or a popup's (may lie outside while
  // captured).
  TPoint Pos;
  TMouseButton Button = TMouseButton::mbLeft;
  TShiftState Shift;         // keys (ssShift, ssCtrl, ssAlt) and mouse buttons held
  int Key = 0;               // KeyDown, KeyUp: the virtual key
  char32_t Char = 0;         // Char: the character
  bool Repeat = false;       // KeyDown: an auto-repeat of a key already down
  int WheelNotches = 0;      // MouseWheel: positive turned away from the user (up), negative down
  std::uint64_t TimeMs = 0;  // when it happened; double clicks are measured with it
  // KeyDown, KeyUp: the key as the desktop names it, for assistive technology, which reads keys
  // before the program does. Symbol, scan code and modifier mask follow the keyboard
  // description's numbering that X11 and Wayland share (0 where a backend has none); Text is
  // what the key types, empty for a key that types nothing. A key without a virtual key
  // (Key 0) reaches assistive technology only.
  std::uint32_t Symbol = 0;
  std::uint32_t ScanCode = 0;
  std::uint32_t ModMask = 0;
  std::string Text;
};

class TBackend {
 public:
  virtual ~TBackend() = default;
  virtual std::string_view Name() const = 0;

  virtual TWindowId CreateWindow(const TWindowParams& params) = 0;
  virtual void DestroyWindow(TWindowId window) = 0;
  virtual void ShowWindow(TWindowId window, bool visible) = 0;
  virtual void SetCaption(TWindowId window, const std::string& caption) = 0;
  virtual void SetClientBounds(TWindowId window, const TRect& screenBounds) = 0;
  // The window's client pixels changed inside dirty; frame holds the whole client area. One call
  // per round of the message loop and window at most. A backend may keep reading the frame's
  // pixels until the next call for the window, or until FrameWillChange.
  virtual void Present(TWindowId window, const TSurface& frame, const TRect& dirty) = 0;
  // The window's frame is about to change between two presentations (a direct paint, a new
  // size): a backend that reads presented pixels late reads them now.
  virtual void FrameWillChange(TWindowId) {}
  virtual void SetCursor(TCursor cursor) = 0;

  // Whether menus and hints get windows of their own (see above). A backend that says so
  // implements CreatePopup; the others never see it called.
  virtual bool NativePopups() const { return false; }
  // A popup window of the given size beside its parent, shown with its first presentation
  // (Present, as for any window) and gone with DestroyWindow. The program destroys a popup's
  // submenus before it, and every popup of a form before the form's window.
  virtual TWindowId CreatePopup(const TPopupParams&) { return 0; }

  // Takes the next waiting input event; false when none is waiting.
  virtual bool PollEvent(TInputEvent& event) = 0;
  // Sleeps until an event is waiting, Wake is called or timeoutMs has passed (negative: no
  // timeout). Must not spin: an idle program uses no processor time.
  virtual void WaitEvent(int timeoutMs) = 0;
  // Ends a WaitEvent early. Safe from any thread.
  virtual void Wake() = 0;
  // Watches a descriptor of the program's own as well: WaitEvent also ends while it has
  // something to read (the caller reads it, or the wait ends at once again). False where the
  // backend cannot watch one; the caller keeps to a way of its own then. Main thread.
  virtual bool WatchReadable(int) { return false; }
  virtual void UnwatchReadable(int) {}

  // Shows the error box for an exception that escaped an event handler. The box is a modal
  // form of the window system's own, the same on every backend; a backend may override this
  // to note it (the headless one records the message and, unless asked, shows nothing).
  virtual void ShowErrorBox(const std::string& title, const std::string& message);
  virtual TRect DesktopRect() const = 0;
  // The part of the desktop that panels and docks leave to windows; the whole desktop where
  // nothing says otherwise.
  virtual TRect WorkArea() const { return DesktopRect(); }
  // Whether the window system tells where windows are on the screen. Where it does not (a
  // Wayland compositor places windows and keeps their places to itself), the places a form
  // has are only the ones the program gave it, and assistive technology that asks in screen
  // coordinates is answered in the window's own, as toolkits there answer.
  virtual bool KnowsScreenPositions() const { return true; }
  // Device pixels per logical pixel (any real number: 1.25, 1.5, 2...). Frames are drawn at
  // the scale, and Present receives them in device pixels; every coordinate the backend
  // exchanges with the window system (bounds, the pointer, the desktop) stays logical. A new
  // window takes DesktopScale; a window whose scale changes later says so with ScaleChanged.
  virtual double DesktopScale() const { return 1.0; }
  virtual double WindowScale(TWindowId) const { return DesktopScale(); }
  virtual int DoubleClickTimeMs() const { return 500; }
  // A monotonic clock in milliseconds (hint pauses and other timers run on it).
  virtual std::uint64_t NowMs() const;
};

// Where a window of width x height goes when it is centred on `around`: moved into `area` as
// far as it fits, and where it is larger than the area, its left or top edge on the area's, so
// that its title and its top-left corner are always there to reach.
TPoint CentredPlacement(const TRect& around, const TRect& area, int width, int height);

// The backend in use; the default one is installed on first use.
TBackend& Backend();
bool BackendInstalled();
// Replaces the backend. Only while no form has a window.
void InstallBackend(std::unique_ptr<TBackend> backend);
// The real-window backends the program links (QvButtons::window and QvButtons::wayland, which
// QvButtons::pack brings): each library registers a factory under its name ("x11",
// "wayland") while the program starts. A factory raises Exception when it finds nothing to
// show windows on.
using TBackendFactory = std::unique_ptr<TBackend> (*)();
// Returns true, so a backend library can register itself in the initialiser of a variable.
bool RegisterDisplayBackend(std::string_view name, TBackendFactory factory);
bool DisplayBackendLinked();
// The real-window backends to try, in order, for a session with these settings (null for a
// variable that is not set): the one QV_BACKEND names alone ("wayland" or "x11"); else, in a
// Wayland session (WAYLAND_DISPLAY, or a compositor's default socket wayland-0 under
// XDG_RUNTIME_DIR), Wayland first and X11 after it where DISPLAY is set too; else X11.
// Exception for a QV_BACKEND that names neither.
struct TSessionSettings {
  const char* Backend = nullptr;         // QV_BACKEND
  const char* WaylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* RuntimeDir = nullptr;      // XDG_RUNTIME_DIR
  const char* Display = nullptr;         // DISPLAY
};
std::vector<std::string> DisplayBackendOrder(const TSessionSettings& session);
// The settings of this process's environment.
TSessionSettings SessionFromEnvironment();

// The backend a program gets when it installs none: the real window when the program links
// one, else the headless one, so that tests and tools never need a display. Each backend of
// DisplayBackendOrder is tried until one opens; a program that links a real window but finds
// nothing to show it on writes one line saying why to stderr (each backend's reason, joined
// by "; ") and exits with code 1, as desktop programs do.
std::unique_ptr<TBackend> CreateDefaultBackend();
// Installs the real window backend and returns true when the program links one and a display
// is available; otherwise keeps the headless backend and returns false, with the reason in
// *whyNot when given (one sentence, "The display :1 does not answer within 500 ms"). For
// programs that have something else to do without a display.
bool InstallDisplayBackend(std::string* whyNot = nullptr);

}  // namespace qv
