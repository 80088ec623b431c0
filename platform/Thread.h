#pragma once
// Threads: TThread and the hand-over of work to the main thread (Synchronize).
//
// The main thread is the one that first called InitMainThread (the application object does;
// tests may call it). The message loop of either backend installs a wake-up function with
// SetMainThreadWakeup and calls CheckSynchronize whenever it wakes, so a Synchronize from any
// thread runs on the main thread promptly, even while the loop sleeps waiting for input.
#include <atomic>
#include <exception>
#include <functional>

#include "platform/Classes.h"

void InitMainThread();
bool IsMainThread();

// Called (from any thread) whenever a Synchronize request is queued; the message loop wakes.
void SetMainThreadWakeup(std::function<void()> wake);
// Runs the queued Synchronize requests on the main thread; waits up to timeoutMs for one to
// arrive when none is queued. Returns true when it ran at least one.
bool CheckSynchronize(int timeoutMs = 0);

// Sleeps ms milliseconds. On a TThread's own thread the sleep returns early once that thread
// is asked to terminate. (alertable is accepted for the class library's signature; there are
// no asynchronous procedure calls to deliver.)
void SleepEx(int ms, bool alertable);

enum class TThreadPriority : std::uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
  QV_DECLARE_CLASS(TThread, TObject)

 public:
  explicit TThread(bool createSuspended);
  // Terminates and waits (a running thread is resumed first so that it can end).
  ~TThread() override;

  void Resume();
  void Suspend();
  bool Suspended() const;
  void Terminate();
  bool Terminated() const;
  // Blocks until Execute has returned; on the main thread keeps running Synchronize requests.
  int WaitFor();
  bool Finished() const;

  bool FreeOnTerminate() const;
  void SetFreeOnTerminate(bool v);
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

 private:
  struct State;
  std::unique_ptr<State> state_;
  friend struct ThreadAccess;
};
