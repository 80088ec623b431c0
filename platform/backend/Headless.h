#pragma once
// A backend without a display, for tests and snapshots.
//
// Input is scripted: each call below queues events, and whatever message loop runs next takes
// them (a modal form's loop or a popup menu's loop as well as the test's own RunUntilIdle).
// Coordinates are client pixels of the reference form: the one given to SetReference, else the
// application's main form, else the first form shown that still has its window.
//
//   auto& d = Headless();
//   d.Move(40, 10);
//   d.Click(40, 10);
//   d.Key(VK_RETURN);
//   d.Type("o");
//   d.RunUntilIdle();
//   EXPECT_EQ(d.ColorAt(40, 10), ColorToRGB(clBtnFace));
//
// With SetNativePopups the backend plays a window system that gives menus and hints windows of
// their own, as a Wayland compositor does: it places each popup inside the work area (the
// screen), tells where (PopupPlaced), routes the script's pointer to the popup beneath it and
// the keys to the innermost menu, and dismisses the menus on a press outside every window of
// the program (PopupDismissed) or when asked to (DismissPopups). Coordinates stay those of the
// reference form's client area, beyond its edges too.
//
// Scripted events carry a clock of their own, so that double clicks do not depend on how fast
// the test runs: presses lie far apart unless they belong to one DoubleClick (Pause moves the
// clock on). RunFor, the hint pause and the threads use real time.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/graphics/Graphics.h"

namespace qv {

class TForm;

class THeadless : public TBackend {
 public:
  THeadless();
  ~THeadless() override;

  // --- scripted input
  void Move(int x, int y);
  void Press(int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
  void Release(int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
  // Moves there, presses and releases.
  void Click(int x, int y, TMouseButton button = TMouseButton::mbLeft, TShiftState shift = {});
  // Two left clicks within the double-click time.
  void DoubleClick(int x, int y);
  // The wheel turned at (x, y): positive notches away from the user (up), negative down.
  void Wheel(int x, int y, int notches);
  // The pointer leaves the window.
  void LeaveWindow();
  void KeyDown(int key, TShiftState shift = {}, bool repeat = false);
  void KeyUp(int key, TShiftState shift = {});
  // A key pressed and released; no character is typed (use Type for that).
  void Key(int key, TShiftState shift = {});
  // One character event per character of the text.
  void Type(std::string_view utf8, TShiftState shift = {});
  // The reference form's close box.
  void CloseBox();
  // The reference form's window loses the desktop's focus to a window of another program, or
  // gets it back.
  void Deactivate();
  void Activate();
  // Moves the script's clock on (the time between a press and the one before it).
  void Pause(int ms);
  // The window system closes every open popup, the innermost first (the user switched to
  // another program).
  void DismissPopups();

  // --- running the loop
  // Rounds of the message loop until no input is waiting and nothing is left to paint.
  void RunUntilIdle();
  // Rounds of the message loop for ms real milliseconds, sleeping while there is nothing to do.
  void RunFor(int ms);

  // --- what the user would see
  // The reference form's client area as last presented, its popups and hints drawn over it
  // (with native popups: their windows, where they cover the form).
  // Read from the window system's frame when asked for (or when the frame is about to change
  // before its next presentation), so that a presentation costs nothing but its record.
  const TBitmap& Frame();
  // The colour of a pixel of the frame, as an explicit colour (compare with ColorToRGB); beyond
  // the frame, of a popup window there, else clNone.
  TColor ColorAt(int x, int y);
  // Menus and hints in windows of their own from now on (see above); off by default, and again
  // after Reset. Popups open before the switch keep their way until they close.
  void SetNativePopups(bool native) { nativePopups_ = native; }
  // The popup windows open now, outermost first, and where they are relative to the reference
  // form's client area.
  struct TPopupRecord {
    TWindowId Id = 0;
    TWindowId Parent = 0;
    TPopupKind Kind = TPopupKind::Menu;
    TRect Bounds;
  };
  std::vector<TPopupRecord> Popups();
  const std::vector<std::string>& ErrorBoxes() const { return errors_; }
  // Whether the error box opens as it does on a display (a modal form the script must close)
  // besides being recorded in ErrorBoxes; off by default, so a script goes on past an error.
  void SetShowErrorBoxes(bool show) { showErrorBoxes_ = show; }
  TCursor Cursor() const { return cursor_; }
  // The dirty rectangles of the presentations, in order.
  const std::vector<TRect>& Presentations() const { return presentations_; }
  void SetReference(TForm* form) { reference_ = form; }
  void SetDesktop(const TRect& r) { desktop_ = r; }
  // The work area within the desktop; the whole desktop until set, and again after Reset.
  void SetWorkArea(const TRect& r) { workArea_ = r; }
  // The scale windows are drawn at, as a desktop would set it; a change is told to every
  // window as a display would (ScaleChanged). Scripted pointer positions stay logical, and the
  // frames read above are in device pixels.
  void SetScale(double scale);
  bool InputWaiting();
  // Drops waiting input and the records above, forgets the reference, and lets the
  // application's loop run again after an earlier Terminate.
  void Reset();

  // --- TBackend
  std::string_view Name() const override { return "headless"; }
  TWindowId CreateWindow(const TWindowParams& params) override;
  void DestroyWindow(TWindowId window) override;
  void ShowWindow(TWindowId window, bool visible) override;
  void SetCaption(TWindowId window, const std::string& caption) override;
  void SetClientBounds(TWindowId window, const TRect& screenBounds) override;
  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override;
  void FrameWillChange(TWindowId window) override;
  void SetCursor(TCursor cursor) override { cursor_ = cursor; }
  bool PollEvent(TInputEvent& event) override;
  void WaitEvent(int timeoutMs) override;
  void Wake() override;
  bool WatchReadable(int fd) override;
  void UnwatchReadable(int fd) override;
  void ShowErrorBox(const std::string& title, const std::string& message) override;
  TRect DesktopRect() const override { return desktop_; }
  TRect WorkArea() const override { return workArea_.value_or(desktop_); }
  double DesktopScale() const override { return scale_; }
  bool NativePopups() const override { return nativePopups_; }
  TWindowId CreatePopup(const TPopupParams& params) override;

  // The window's parameters as the form gave them (tests of placement and border style).
  const TWindowParams* WindowParams(TWindowId window) const;

 private:
  struct Window {
    TWindowId Id = 0;
    TWindowParams Params;  // a popup's ClientBounds: where it is on the screen
    bool Visible = false;
    TBitmap Frame;       // as last read
    bool Stale = false;  // presented since then
    bool IsPopup = false;
    TPopupParams Popup;
  };
  void ReadFrame(Window& w);
  Window* Find(TWindowId id);
  Window* ReferenceWindow();
  // Popups: the form they open from, the topmost one at a screen point that takes input, the
  // innermost menu, and the input the window system gives them.
  Window* FormOf(Window& popup);
  Window* InputPopupAt(TPoint screen);
  Window* InnermostMenu();
  bool RoutePopupInput(TInputEvent& event);
  void QueueDismissals(bool menusOnly);
  const TBitmap& ScreenOfReference();
  void Queue(TInputEvent e);
  TInputEvent MouseEvent(TInputKind kind, int x, int y, TMouseButton b, TShiftState s);

  void WakeWaiter();

  std::mutex mutex_;
  const int wakeFd_;
  bool waiting_ = false;  // the loop sleeps in WaitEvent, or is about to
  static constexpr std::size_t kMaxWatched = 4;
  std::vector<int> watched_;
  std::deque<TInputEvent> queue_;
  std::uint64_t scriptMs_ = 0;
  std::vector<std::unique_ptr<Window>> windows_;
  TWindowId nextWindow_ = 1;
  TForm* reference_ = nullptr;
  std::vector<std::string> errors_;
  bool showErrorBoxes_ = false;
  std::vector<TRect> presentations_;
  TCursor cursor_ = crDefault;
  TRect desktop_{0, 0, 1920, 1080};
  std::optional<TRect> workArea_;
  double scale_ = 1.0;
  TBitmap empty_;
  bool nativePopups_ = false;
  TBitmap screen_;  // the reference form's frame with its popup windows over it
  bool screenStale_ = true;
};

// The headless backend, installed first if another one is in use.
THeadless& Headless();

}  // namespace qv
