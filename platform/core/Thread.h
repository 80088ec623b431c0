#pragma once
// Threads: TThread and the hand-over of work to the main thread (Synchronize).
//
// The main thread is the one that first called InitMainThread (the application object does;
// tests may call it); until then it is the thread that started the program. The message loop
// of either backend installs a wake-up function with SetMainThreadWakeup and calls
// CheckSynchronize whenever it wakes, so a Synchronize from any thread runs on the main thread
// promptly, even while the loop sleeps waiting for input.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

void InitMainThread();
bool IsMainThread();

// Called (from any thread) whenever a Synchronize request is queued; the message loop wakes.
void SetMainThreadWakeup(std::function<void()> wake);
// Runs the queued Synchronize requests on the main thread; waits up to timeoutMs for one to
// arrive when none is queued. Returns true when it ran at least one. Only the main thread may
// call it (EThread otherwise). Requests queued while it runs wait for the next call, so a busy
// thread cannot keep the message loop from its other work.
bool CheckSynchronize(int timeoutMs = 0);

// Queues call to run on the main thread and returns at once, from any thread. Queued calls run
// in the order queued, at the message loop's CheckSynchronize only: never inside the waits of
// WaitFor or of a thread's destruction, where the window tree may be half torn down. An
// exception escaping a call leaves CheckSynchronize once the calls of that round have run.
void QueueOnMainThread(std::function<void()> call);

// Queues call to run on the main thread the next time its message loop has nothing else to do,
// just before it would sleep: for work that must not delay what the program shows first.
// From any thread; the call does not wake a sleeping loop.
void QueueIdleCall(std::function<void()> call);
// Runs the idle calls queued so far; the message loop calls it when idle. Returns whether it
// ran any. Main thread only.
bool RunIdleCalls();

// Sleeps ms milliseconds (a negative time counts as 0). On a TThread's own thread the sleep
// returns early once that thread is asked to terminate, and a Suspend requested beforehand
// takes effect on entry. (alertable is accepted for the class library's signature; there are
// no asynchronous procedure calls to deliver.)
void SleepEx(int ms, bool alertable);

enum class TThreadPriority : std::uint8_t {
  tpIdle,
  tpLowest,
  tpLower,
  tpNormal,
  tpHigher,
  tpHighest,
  tpTimeCritical
};
QV_ENUM_NAMES(TThreadPriority, "tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest",
              "tpTimeCritical");

// A thread running Execute, with cooperative pausing.
//
// Starting. A thread created suspended has run nothing, not even an operating-system thread,
// until the first Resume. Resume hands the start to a helper thread and returns at once, so
// Execute begins moments after it. A thread created running starts once construction is over:
// at the main thread's next CheckSynchronize (or WaitFor), or at an earlier Resume or WaitFor
// from any thread. (Execute is virtual, so it cannot run while the derived constructors still
// work.) A thread terminated before its Execute began never runs it: it has ended.
//
// Pausing. Suspend never stops the thread at an arbitrary instruction; it asks for a pause
// that the thread takes at its next pause point:
//   request made                          | the thread parks
//   --------------------------------------+------------------------------------------------
//   before the thread started             | before Execute begins (it stays not started)
//   while the thread waits in Synchronize | when that Synchronize returns, before Execute
//                                         | goes on (the pause the fade ticker relies on)
//   while it runs or sleeps elsewhere     | on its next entry to SleepEx or return from
//                                         | Synchronize (a sleep under way is not cut short)
//   by the thread itself                  | at once, inside Suspend
//   after the thread ended                | nowhere: the request is ignored
// Suspended reports the requested state from the moment Suspend returns. Requests do not
// nest: one Resume undoes any number of Suspends, so "resume while suspended" loops end after
// one pass. A parked thread stays parked when it is told to terminate; Resume it to let it end.
//
// Ending. Terminate sets an atomic flag that Execute tests; it also cuts short the thread's
// SleepEx. An exception escaping Execute ends the thread and is kept for FatalException.
// OnTerminate runs on the main thread (through Synchronize) after Execute returned. The
// operating-system thread is detached: once Execute and OnTerminate are over the object no
// longer matters to it, so nobody waits for the system to tear the thread down.
//
// Destroying. The destructor terminates the thread, resumes it when suspended and waits for it
// (serving Synchronize requests on the main thread, and resuming the thread again should one
// of them suspend it). A derived class whose Execute uses the
// derived class's own members must end the thread in its own destructor first (StopAndWait),
// because those members are gone by the time ~TThread runs. With FreeOnTerminate the thread
// deletes its object itself when it ends; nobody else may.
class TThread : public TObject {
  QV_DECLARE_CLASS(TThread, TObject)

 public:
  explicit TThread(bool createSuspended);
  ~TThread() override;

  // Starts or continues the thread; does nothing to a thread that is not suspended. When the
  // operating system refuses to start the thread, it ends with EThread as FatalException.
  void Resume();
  void Suspend();
  bool Suspended() const;
  void Terminate();
  bool Terminated() const;
  // Blocks until the thread has ended and returns ReturnValue; on the main thread it keeps
  // running Synchronize requests meanwhile. Raises EThread when called from the thread itself,
  // on a FreeOnTerminate thread, or on a suspended one (also when a request served during the
  // wait suspends it), each of which would never return or would outlive the object.
  int WaitFor();
  bool Finished() const;

  bool FreeOnTerminate() const;
  void SetFreeOnTerminate(bool v);
  // Applied as the thread's scheduling niceness; raising it above normal needs privileges the
  // program usually lacks, and a refusal leaves the thread at its current priority.
  TThreadPriority Priority() const;
  void SetPriority(TThreadPriority p);
  // The exception that escaped Execute, if any.
  std::exception_ptr FatalException() const;
  int ReturnValue() const;

  TNotifyEvent OnTerminate;

 protected:
  virtual void Execute() = 0;
  // Runs method on the main thread and blocks until it has returned; on the main thread it
  // runs at once. An exception from method is re-raised in the calling thread.
  void Synchronize(const std::function<void()>& method);
  void SetReturnValue(int v);
  // Terminates, resumes when suspended and waits for the end; safe to call more than once, and
  // does nothing on the thread itself. Never raises.
  void StopAndWait() noexcept;

 private:
  struct State;
  friend struct ThreadInternals;
  // Shared with the running thread, which may outlive the object by its last few instructions.
  std::shared_ptr<State> state_;
};

}  // namespace qv
