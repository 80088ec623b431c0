#pragma once
// The state the window tree shares, internal to the platform: the top-level windows and their
// frames, the geometry of the tree in frame coordinates, the paint pass, input routing (capture,
// the control under the pointer, the press that may become a double click), the keyboard focus,
// posted messages, and one round of the message loop.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/graphics/Surface.h"
#include "qvbuttons/platform/windows/ChildIndex.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Region.h"

namespace qv {

class TBitmap;

// The pixels of one top-level window, and what changed in them since the last presentation.
// The frame's pixels are device pixels at Scale; everything else the window system keeps of it
// (Dirty, overlay places, the tree's geometry) is logical and mapped where pixels are touched.
struct TFrame {
  std::vector<TPixel> Pixels;
  TSurface Surface;
  TDeviceScale Scale;
  TSize Logical;  // the frame's size in logical pixels
  TRect Dirty;    // logical
  TRect LogicalBounds() const { return {0, 0, Logical.cx, Logical.cy}; }
  TWindowId Window = 0;             // the backend's window, for forms while shown
  std::vector<TPixel> Composed;     // the frame with its overlays drawn over it
  // Composed holds the whole picture as last presented: only the dirty part needs composing
  // again. Presentations without overlays leave it behind.
  bool ComposedInStep = false;
  std::vector<TRect> OverlayRects;  // where overlays covered it at the last presentation
};

struct TPostedMessage {
  TControlRef Target;
  TMessage Message;
};

class TWindowSystem {
 public:
  static TWindowSystem& Instance();

  // --- top-level windows (WindowSystem.cpp)
  void AddTopLevel(TWinControl* w);
  void RemoveTopLevel(TWinControl* w);
  const std::vector<TWinControl*>& TopLevels() const { return topLevels_; }
  TFrame* FrameOf(const TWinControl* topLevel);
  TWinControl* TopLevelOf(const TControl* c) const;
  void ResizeFrame(TWinControl* topLevel);
  // The scale a top-level window's frame is drawn at: its backend window's, else (an overlay)
  // its owner's, else the desktop's.
  double ScaleOf(const TWinControl* topLevel) const;
  // The backend says a window's scale changed: its frame is made again at the new scale and
  // every window drawn again.
  void RescaleWindow(TWindowId window);
  void BringTopLevelToFront(TWinControl* w);
  // An overlay (popup, hint) is drawn over the frame of the form it belongs to.
  void SetOverlayOwner(TWinControl* overlay, TWinControl* form);
  TWinControl* OverlayOwner(const TWinControl* overlay) const;
  TWinControl* FormOfWindow(TWindowId id) const;
  // Where an overlay (a menu level, a hint) opens: beside anchor, in screen coordinates, by
  // the rule of TPopupParams, over parent (its form, or the menu level it opens from). Drawn
  // over the form's frame it is kept inside the form. Where the backend has native popups it
  // gets a window of its own at its next presentation, and the window system places it within
  // the screen and may move it later (PopupPlaced). Returns the top-left corner, in screen
  // coordinates, for the overlay to take before it shows.
  TPoint PlaceOverlay(TWinControl* overlay, TWinControl* parent, const TRect& anchor, int width,
                      int height, TPopupKind kind);
  // The top-level window of our tree that a backend window shows: a form, or an overlay in a
  // popup window of its own.
  TWinControl* TopLevelOfWindow(TWindowId id) const;
  // The overlay's popup window; 0 while it has none.
  TWindowId PopupWindowOf(const TWinControl* overlay) const;
  // Destroys the popup windows opened from w (a form or an overlay) and w's own, the
  // innermost first, as window systems require. A showing overlay gets a new one at the next
  // presentation of a shown form.
  void ClosePopups(const TControl* w);

  // Any change of position, size, visibility, z-order or window style bumps the generation, so
  // that canvases bound to an older layout bind again.
  std::uint64_t Generation() const { return generation_; }
  void LayoutChanged() { ++generation_; }

  // --- geometry (WindowSystem.cpp). Frame coordinates: pixels of the top-level's frame.
  TPoint FrameOrigin(const TControl* c) const;        // the control's top-left corner
  TPoint FrameClientOrigin(const TControl* c) const;  // its client area's top-left corner
  TPoint FrameClientOrigin(const TWinControl* w) const;
  // The part of the control's rectangle that shows, in frame coordinates: clipped by every
  // parent's client area, by the windowed siblings above it and above each parent, and (for a
  // window) by its own windowed children. Empty when the control does not show; banded
  // (Region.h), so that the part of it under a child is found by binary search.
  TClipRegion VisibleRegion(const TControl* c) const;
  // The visible region of a window's client area only (without its border).
  TClipRegion ClientVisibleRegion(const TWinControl* w) const;
  // Where the window's windowed children lie at the current layout, made again after it
  // changed.
  TChildIndex& ChildIndexOf(const TWinControl* parent) const;

  // --- painting (Painting.cpp)
  void InvalidateWindow(TWinControl* w, const TRect& frameRect);
  // Marks the area in every window of the tree under it: the tree's windows are visited only
  // where their parent's client area meets it, since nothing of them shows elsewhere.
  void InvalidateTreeArea(TWinControl* root, const TRect& frameRect);
  bool HasPendingPaint() const;
  bool PaintPending();
  void PaintWindowNow(TWinControl* w, bool withChildren);
  void MarkDirty(const TWinControl* topLevel, const TRect& frameRect);
  void PresentAll();
  // The form's frame with its popups and hints drawn over it, as it is presented.
  void ComposeFrame(TWinControl* form, TBitmap& out);

  // --- input (MouseInput.cpp, Keyboard.cpp)
  void Dispatch(const TInputEvent& event);
  TControl* CaptureControl() const { return capture_; }
  void SetCaptureControl(TControl* c);
  TControl* MouseControl() const { return mouseControl_; }
  void UpdateMouseControl();
  void UpdateCursor();
  // The filters see every input event first; one that returns true consumes it. A popup menu's
  // loop installs one for its keys and for clicks outside it.
  using TInputFilter = std::function<bool(const TInputEvent&)>;
  int PushInputFilter(TInputFilter filter);
  void RemoveInputFilter(int id);

  // Keys offered to a reader first (accessibility/Accessible.h, KeyGate.cpp).
  TAccKeyGate* SetKeyGate(TAccKeyGate* gate);
  void KeyAnswered(std::uint64_t serial, bool consumed);

  TWinControl* Focused() const { return focused_; }
  void SetFocusTo(TWinControl* c);
  // Moves the focus away from c and its children: quietly while c is removed or destroyed, to
  // the form (with the usual events) when c is hidden.
  void DefocusControl(TControl* c, bool removing);
  TForm* ActiveForm() const;
  void SetActiveForm(TForm* f);
  // Whether the form is the active one and its window has the desktop's keyboard focus (it
  // has unless the backend said it lost it): what a caret asks before it shows.
  bool FormActive(const TForm* f) const;
  // The backend's word that a window got or lost the desktop's focus. The active form's
  // controls hear of it through CM_ACTIVATE and CM_DEACTIVATE, sent to the form and passed on
  // to its focused control.
  void WindowFocusChanged(TWindowId window, bool focused);
  // The form a reader is told is the active window: the one whose window the backend last said
  // got the desktop's focus (none once it said that one lost it), or, from a backend that has
  // said nothing of the focus yet (headless), the active form.
  TForm* AccessibleActiveForm() const;
  // A focused form's tab may have changed (a click on another one, the program's own change):
  // a reader is told the focus moved to the new one. Cheap unless a reader listens.
  void FollowAccessibleFocus();

  // --- loop (WindowSystem.cpp)
  void Post(TControl* target, TMsgNum msg, std::uintptr_t wparam, std::intptr_t lparam);
  // One round: posted messages, waiting input, main-thread calls from other threads, then the
  // paint pass and one presentation per frame. Sleeps up to waitMs when there was nothing to
  // do (0: never, negative: until something happens). Returns whether anything was done.
  bool Round(int waitMs);
  // Loops run inside one another: a modal form's inside the application's, a popup menu's
  // inside a click's handler. Each one says so for as long as it runs (TNestedLoop), so that
  // a round stops reading input only for the innermost loop's modal form once its result is
  // set, never for a loop that still runs inside that form.
  void EnterLoop(TControl* modalForm);  // nullptr: a loop of no form
  void LeaveLoop();
  // The deadline that ends a sleep early (the hint window's pauses); 0 for none. The round
  // after it passed runs HintTimer.
  void SetTimerDeadline(std::uint64_t atMs) { timerDeadline_ = atMs; }
  // A control's timer: every intervalMs (at the first round after that) the control gets
  // WM_TIMER with the timer's id in WParam, until KillTimer or the control's end. The loop's
  // sleep ends in time for the next one, and with no timer running it sleeps without end.
  int SetTimer(TControl* target, int intervalMs);
  void KillTimer(int id);
  // Reports the exception being handled, one that escaped a handler: the application object
  // shows it in its error box.
  void ReportException();

  // Window handles.
  HWND NewHandle(TWinControl* w);
  void ReleaseHandle(HWND h);
  TWinControl* FindWindow(HWND h) const;

  void ControlDestroyed(TControl* c);

  // --- the hint window (Hint.cpp)
  void HintControlChanged(TControl* c);
  void HideHint();
  void HintTimer();

 private:
  TWindowSystem() = default;
  struct Overlay {
    TWinControl* Window;
    TWinControl* Owner;  // the form whose frame it is drawn over, or whose popup it is
    // Set by PlaceOverlay: a popup of its own (Native) beside Anchor (screen) over Parent, the
    // form or the overlay it opens from.
    bool Native = false;
    TWinControl* Parent = nullptr;
    TRect Anchor;
    TPopupKind Kind = TPopupKind::Menu;
    TWindowId Popup = 0;
  };
  Overlay* FindOverlay(const TControl* overlay);
  const Overlay* FindOverlay(const TControl* overlay) const;
  Overlay* OverlayOfPopup(TWindowId popup);
  bool OpenPopup(Overlay& o);
  void PresentPopups(TWinControl* form);
  void PopupPlaced(TWindowId popup, TPoint relative);
  void PopupDismissed(TWindowId popup);
  bool RunPosted();
  void RunTimer();
  // Of the hint's pause, the timers and the key gate's answers; 0 for none.
  std::uint64_t NextDeadline() const;
  bool ModalEnding() const;
  void PresentFrame(TWinControl* form, TFrame& frame);
  std::vector<std::pair<TWinControl*, TRect>> OverlaysOf(TWinControl* form) const;
  // Tells the backend before a frame changes outside the loop's paint and present.
  void FrameWillChange(const TWinControl* topLevel);
  void DispatchNow(const TInputEvent& e);
  void Hold(const TInputEvent& e);
  void ReleaseHeld();
  void DispatchMouse(const TInputEvent& e);
  void DispatchKey(const TInputEvent& e);
  void DispatchChar(const TInputEvent& e);
  TControl* ControlAtScreen(TPoint screen, bool allowDisabled) const;
  TWinControl* TopLevelAtScreen(TPoint screen) const;
  bool AcceptsInput(const TWinControl* topLevel) const;
  void DeliverMouse(TControl* target, TMsgNum msg, TPoint screen, std::uintptr_t keys);
  void DeliverWheel(TControl* target, int delta, TPoint screen, std::uintptr_t keys);

  std::vector<TWinControl*> topLevels_;  // bottom to top
  std::vector<std::unique_ptr<TFrame>> frames_;
  std::vector<TWinControl*> frameOwners_;
  std::vector<Overlay> overlays_;
  std::uint64_t generation_ = 1;
  mutable std::unordered_map<const TControl*, TChildIndex> childIndexes_;  // by window
  bool painting_ = false;  // the loop's paint and present, after which the frame is presented
  // Counts of the changes the round's later steps depend on: every InvalidateWindow, every
  // MarkDirty. With the generation they tell a round whether the pointer's control, the paint
  // walk or the presentation can have anything new to do since the step last ran.
  std::uint64_t invalidations_ = 0;
  std::uint64_t frameMarks_ = 0;
  using TStepMarks = std::array<std::uint64_t, 2>;
  TStepMarks mouseSeen_{}, paintSeen_{}, presentSeen_{};

  TControl* capture_ = nullptr;
  TControl* mouseControl_ = nullptr;
  TPoint mouseScreen_;
  bool mouseInside_ = false;
  TWindowId mouseWindow_ = 0;
  struct LastPress {
    TControl* Target = nullptr;
    TMouseButton Button = TMouseButton::mbLeft;
    TPoint Screen;
    std::uint64_t TimeMs = 0;
    bool WasDouble = false;
    bool Valid = false;
  } lastPress_;
  TCursor shownCursor_ = crDefault;
  std::uintptr_t heldButtons_ = 0;
  std::vector<std::pair<int, TInputFilter>> filters_;
  int nextFilterId_ = 1;

  // Input waiting behind a key that the gate has not answered yet, in the order it came.
  struct THeldInput {
    TInputEvent Event;
    std::uint64_t Serial = 0;  // a key's, 0 for other input
    bool Waiting = false;
    bool Consumed = false;
  };
  TAccKeyGate* keyGate_ = nullptr;
  std::deque<THeldInput> held_;
  std::uint64_t keySerial_ = 0;
  bool dropChars_ = false;  // the characters after a consumed key press are its own

  TWinControl* focused_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool desktopFocus_ = true;  // a window of ours has the desktop's keyboard focus
  TWindowId desktopFocusWindow_ = 0;  // the form's window the backend last said got or lost
  bool desktopFocusIn_ = false;       // the desktop's focus, got (true) or lost
  // The backend has spoken of the active form's window since the form became active.
  bool activeSeenByDesktop_ = false;
  TControlRef accActive_;  // the form a reader was last told is active
  TControlRef accFocus_;   // the control a reader was last told has the focus
  bool accFocusKnown_ = false;  // a reader listened when accFocus_ was taken
  void UpdateAccessibleActive();
  void FollowDesktopActivation(TWindowId window);

  std::unordered_map<HWND, TWinControl*> handles_;
  HWND nextHandle_ = 0x100;
  std::vector<TPostedMessage> posted_;
  std::vector<TControlRef> loops_;  // the running loops' modal forms, outermost first
  std::uint64_t timerDeadline_ = 0;
  struct Timer {
    int Id;
    TControlRef Target;
    int IntervalMs;
    std::uint64_t DueMs;
  };
  std::vector<Timer> timers_;
  int nextTimerId_ = 1;

  enum class THintPhase : std::uint8_t { Idle, Waiting, Shown };
  THintPhase hintPhase_ = THintPhase::Idle;
  TControlRef hintControl_;
  THintWindow* hintWindow_ = nullptr;
};

// A running message loop, from its start to its end (see TWindowSystem::EnterLoop).
class TNestedLoop {
 public:
  explicit TNestedLoop(TControl* modalForm = nullptr) {
    TWindowSystem::Instance().EnterLoop(modalForm);
  }
  ~TNestedLoop() { TWindowSystem::Instance().LeaveLoop(); }
  TNestedLoop(const TNestedLoop&) = delete;
  TNestedLoop& operator=(const TNestedLoop&) = delete;
};

// Paints one control with its canvas bound to the area being painted: the scope binds the canvas
// and unbinds it at its end.
class TPaintScope {
 public:
  TPaintScope(TControl* control, const TClipRegion& clip);
  ~TPaintScope();
  TPaintScope(const TPaintScope&) = delete;
  TPaintScope& operator=(const TPaintScope&) = delete;

 private:
  TControlCanvas* canvas_;
};

}  // namespace qv
