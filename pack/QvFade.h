#pragma once
// Hot tracking and the slow fade shared by both pack buttons: the fade ticker thread and the
// piece of each control that owns it (TQvHotTrack).
#include <cstdint>
#include <functional>
#include <memory>

#include "qvbuttons/platform/core/Thread.h"

namespace qv {

// Sleeps between two ticks; the real period adds the time the main thread takes per tick. A
// whole fade (kFadeSteps ticks) so takes a little over 240 ms.
inline constexpr int kFadeTickMs = 30;
// FadeStep on entry: the face is fully blended to the hot-track colour.
inline constexpr int kFadeSteps = 8;

// A background thread that, until terminated, sleeps kFadeTickMs and then has OnTick run on
// the main thread, waiting until it has run. Termination is tested before each sleep, so a
// sleep under way when termination is requested still ends in one last tick. It is created
// suspended; its owner pauses it from inside a tick (it parks when that tick returns) and
// resumes it to start a fade, and the first tick after any resume comes one period later.
class TQvButtonThread : public TThread {
  QV_DECLARE_CLASS(TQvButtonThread, TThread)

 public:
  explicit TQvButtonThread(TNotifyEvent onTick);
  // Ends the thread before OnTick goes, so that no tick can reach a destroyed handler.
  ~TQvButtonThread() override;

  // Called on the main thread once per tick with this thread as Sender.
  TNotifyEvent OnTick;

 protected:
  void Execute() override;

 private:
  void DoTick();
  const std::function<void()> tick_ = [this] { DoTick(); };
};

// How a control resumes its ticker when it shuts it down: the speed button resumes a paused
// ticker once; the focusable button repeats the resume while the ticker reports itself paused.
// Both end in the same state, since the ticker is never paused more than once.
enum class TQvResumeStyle : std::uint8_t { rsOnce, rsWhileSuspended };
QV_ENUM_NAMES(TQvResumeStyle, "rsOnce", "rsWhileSuspended");

// What TQvHotTrack asks of its control.
struct TQvHotTrackHooks {
  // The control is enabled, visible, has a parent and that parent is showing. Entry is
  // ignored otherwise, and the exit event fires only then.
  std::function<bool()> Responsive;
  // The control's repaint rule (paint at once, or invalidate when transparent).
  std::function<void()> Repaint;
  // The control has begun its destruction (csDestroying).
  std::function<bool()> Destroying;
};

// The hot state of one control (MouseInside, FadeStep) and its ticker. The control calls
// Enter and Leave from its mouse-enter and mouse-leave handlers, routes its ticker's ticks to
// Tick, and calls Shutdown first thing in its destructor. Everything runs on the main thread.
//
//   call             | when                       | result
//   -----------------+----------------------------+------------------------------------------
//   Enter            | Responsive                 | MouseInside, FadeStep 8, Repaint, then the
//                    |                            | enter event; a running fade is not touched
//   Enter            | otherwise                  | nothing at all
//   Leave            | slow decease               | MouseInside off; a paused ticker resumes
//                    |                            | (the first tick repaints)
//   Leave            | no slow decease            | MouseInside off, FadeStep 0, Repaint
//   Leave            | then, when Responsive      | the exit event
//   Tick             | Destroying or shut down    | nothing
//   Tick             | otherwise                  | FadeStep - 1; at 0 or below the ticker is
//                    |                            | paused and FadeStep is 0; Repaint
//   Shutdown         | once; later calls ignored  | resume (TQvResumeStyle), terminate and wait,
//                    |                            | each step guarded; release the ticker
//
// Invariants: FadeStep is 0 or 8 except while the ticker runs, and lies within 0 to 8 outside
// a tick; the ticker is paused whenever FadeStep reached 0 through a tick. The events are the
// last thing Enter and Leave do, so a handler may destroy the control.
class TQvHotTrack {
 public:
  // Creates the ticker paused. Its ticks go to onTick when given (the control's FadeTick,
  // which calls Tick), else straight to Tick.
  TQvHotTrack(TQvHotTrackHooks hooks, TQvResumeStyle resumeStyle, TNotifyEvent onTick = {});
  ~TQvHotTrack();  // shuts down, when the control has not
  TQvHotTrack(const TQvHotTrack&) = delete;
  TQvHotTrack& operator=(const TQvHotTrack&) = delete;

  bool MouseInside() const { return mouseInside_; }
  int FadeStep() const { return fadeStep_; }
  // Null once shut down.
  TQvButtonThread* Ticker() const { return ticker_.get(); }

  void Enter(TObject* sender, TNotifyEvent onMouseEnter);
  void Leave(TObject* sender, bool slowDecease, TNotifyEvent onMouseExit);
  void Tick();
  // Never raises: a failure to resume, terminate or wait is swallowed.
  void Shutdown() noexcept;

 private:
  void ResumeForShutdown() noexcept;

  TQvHotTrackHooks hooks_;
  TQvResumeStyle resumeStyle_;
  bool mouseInside_ = false;
  int fadeStep_ = 0;
  bool shutDown_ = false;
  std::unique_ptr<TQvButtonThread> ticker_;
};

}  // namespace qv
