#include "qvbuttons/platform/core/Thread.h"

#include <linux/futex.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {

namespace {

// One piece of work for the main thread: a Synchronize call of thread (method set), or the
// deferred start of a thread created running (method null).
struct SyncRequest {
  const std::function<void()>* method = nullptr;
  TThread* thread = nullptr;
  std::atomic<bool> done{false};  // set once the error is in place; the caller then reads it
  std::exception_ptr error;
};

// Where a thread is in its life. Only Started has an operating-system thread behind it.
enum class Stage : std::uint8_t {
  Unstarted,       // created suspended, never resumed
  AwaitingLoop,    // created running: its start waits in the main thread's queue
  AwaitingWorker,  // resumed: handed to an idle worker, or to the launcher to make one
  Started,
  Ended,
};

std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
std::atomic<bool> gMainThreadFixed{false};
thread_local TThread* tCurrentThread = nullptr;

// A hand-over between two threads that are both awake takes microseconds, while waking a
// thread blocked on a condition variable can take tens of them on a busy machine. Where one
// side waits for an answer that is usually that close (the end of a thread being shut down), it
// spins this long before it blocks. A Synchronize caller blocks at once: the call it waits for
// usually paints, which takes about as long as the spin would, all of it spent yielding.
constexpr auto kSpinBeforeBlocking = std::chrono::microseconds(100);

template <class Done>
bool SpinBriefly(Done done) {
  const auto end = std::chrono::steady_clock::now() + kSpinBeforeBlocking;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::yield();
  }
  return true;
}

// A Synchronize caller blocks on a word of its thread's state that the main thread bumps once
// the call has run: one system call each side, no lock and no spin. The word lives in the
// state, which outlives the call, so the wake never reaches memory the caller has given up.
// Returns when the word no longer holds seen, when woken, or once timeout has passed (when given).
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t seen,
               std::optional<std::chrono::nanoseconds> timeout = std::nullopt) {
  static_assert(sizeof(word) == sizeof(std::uint32_t));
  timespec ts{};
  if (timeout) {
    ts.tv_sec = static_cast<time_t>(timeout->count() / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(timeout->count() % 1'000'000'000);
  }
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, seen,
          timeout ? &ts : nullptr, nullptr, 0);
}

void FutexWakeAll(std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT32_MAX,
          nullptr, nullptr, 0);
}

// Scheduling niceness per priority, lowest priority first.
constexpr std::array<int, 7> kNiceness = {19, 10, 5, 0, -5, -10, -20};
static_assert(kNiceness.size() == EnumNames<TThreadPriority>::kNames.size());

}  // namespace

struct TThread::State : std::enable_shared_from_this<State> {
  State(TThread* o, bool createSuspended) : owner(o), suspended(createSuspended) {}

  TThread* owner;
  std::mutex m;
  // Signalled on resume, suspend, terminate, Synchronize completion and the end of the thread;
  // every waiter re-tests its own condition.
  std::condition_variable cv;
  // Written under m; atomic so that the main thread's wait can read them under the queue's lock.
  std::atomic<bool> suspended;
  std::atomic<bool> finished{false};
  std::atomic<bool> terminated{false};
  // Bumped each time one of this thread's Synchronize calls has run (see FutexWait).
  std::atomic<std::uint32_t> syncsServed{0};
  // Bumped by Terminate, to end a sleep at once.
  std::atomic<std::uint32_t> terminations{0};
  Stage stage = Stage::Unstarted;
  bool freeOnTerminate = false;
  TThreadPriority priority = TThreadPriority::tpNormal;
  pid_t tid = 0;
  bool reniced = false;  // the worker's niceness was changed, so it cannot be reused
  int returnValue = 0;
  std::exception_ptr fatal;
  SyncRequest startRequest;
};

// The machinery behind TThread: the main thread's queue, the launcher, and the thread body.
struct ThreadInternals {
  using State = TThread::State;
  using Lock = std::unique_lock<std::mutex>;

  // The main thread's queue. Its condition variable is signalled when a request arrives and
  // when a thread ends or is suspended, so one wait in WaitFor covers all three.
  struct MainQueue {
    std::mutex m;
    std::condition_variable cv;
    std::deque<SyncRequest*> requests;
    std::atomic<std::size_t> queued{0};        // requests.size(), readable without the lock
    std::vector<std::function<void()>> calls;  // QueueOnMainThread's, for the loop only
    std::vector<std::function<void()>> idle;   // QueueIdleCall's
    std::shared_ptr<const std::function<void()>> wake;
  };

  // The operating-system threads that run the bodies. One whose body has ended waits in the
  // pool for the next start instead of exiting: tearing a thread down takes tens of
  // microseconds, usually on the CPU of the thread waiting for its end, and making one as
  // much again. Resume hands the start to the launcher, which gives it to an idle worker or
  // makes one, so that Resume returns at once, and a thread terminated before its start comes
  // up (as a control's paused ticker is, resumed only to be told to end) wakes no worker and
  // costs no system thread at all.
  struct Worker {
    std::condition_variable cv;  // signalled when job is set
    std::shared_ptr<State> job;
  };
  struct Pool {
    std::mutex m;
    std::vector<Worker*> idle;  // the one parked last (its stack still warm) goes first
    std::condition_variable launcherCv;
    std::deque<std::shared_ptr<State>> launches;
    bool launcherRunning = false;
  };
  // An idle worker exits when no start came for this long, or at once when this many wait.
  static constexpr auto kWorkerKeepAlive = std::chrono::milliseconds(100);
  static constexpr std::size_t kMaxIdleWorkers = 256;

  // Both live as long as the process: an ended thread's last signal may come after main().
  static MainQueue& Queue() {
    static auto* queue = new MainQueue;
    return *queue;
  }
  static Pool& ThePool() {
    static auto* pool = new Pool;
    return *pool;
  }

  static State& StateOf(TThread& t) { return *t.state_; }

  // --- the main thread's queue -----------------------------------------------------------
  static void Enqueue(SyncRequest* request) {
    MainQueue& q = Queue();
    std::shared_ptr<const std::function<void()>> wake;
    {
      std::lock_guard lock(q.m);
      q.requests.push_back(request);
      q.queued = q.requests.size();
      wake = q.wake;
    }
    q.cv.notify_all();
    if (wake && *wake) (*wake)();
  }

  static void Dequeue(SyncRequest* request) {
    MainQueue& q = Queue();
    std::lock_guard lock(q.m);
    std::erase(q.requests, request);
    q.queued = q.requests.size();
  }

  // Taking the lock orders the change a waiter tests before its wait or after it; the signal
  // goes after the lock is released, so the waiter does not wake into a held lock.
  static void NotifyMainWaiters() {
    { std::lock_guard lock(Queue().m); }
    Queue().cv.notify_all();
  }

  static void Run(SyncRequest* r) {
    State& s = StateOf(*r->thread);
    if (!r->method) {
      Lock lock(s.m);
      if (s.stage == Stage::AwaitingLoop) PostStart(s);
      return;
    }
    std::exception_ptr error;
    try {
      (*r->method)();
    } catch (...) {
      error = std::current_exception();
    }
    // Once the caller sees done it may return and end its thread, and the object with it:
    // the state is kept alive for the signal. The error moves over, so that this thread keeps
    // no share of an exception the caller handles.
    const std::shared_ptr<State> keep = s.shared_from_this();
    r->error = std::move(error);
    r->done.store(true, std::memory_order_release);
    s.syncsServed.fetch_add(1, std::memory_order_release);
    FutexWakeAll(s.syncsServed);
  }

  // Runs up to limit queued requests, one at a time, so that a request may itself wait for a
  // thread whose request is still queued. Returns how many ran.
  static std::size_t RunQueued(Lock& queueLock, std::size_t limit) {
    MainQueue& q = Queue();
    std::size_t ran = 0;
    while (ran < limit && !q.requests.empty()) {
      SyncRequest* r = q.requests.front();
      q.requests.pop_front();
      q.queued = q.requests.size();
      queueLock.unlock();
      Run(r);
      ++ran;
      queueLock.lock();
    }
    return ran;
  }

  // --- life of a thread --------------------------------------------------------------------
  // Called with s.m held; the waiters are signalled by the caller.
  static void SetEnded(State& s) {
    s.stage = Stage::Ended;
    s.suspended = false;
    s.finished = true;
  }

  static void NotifyEnded(State& s) {
    s.cv.notify_all();
    NotifyMainWaiters();
  }

  // Called with s.m held (taking the queue's lock inside it is the one allowed order).
  static void MarkEnded(State& s) {
    SetEnded(s);
    NotifyEnded(s);
  }

  // Called with s.m held (the pool's lock comes after it): the launcher takes the thread.
  static void PostStart(State& s) {
    s.stage = Stage::AwaitingWorker;
    Pool& p = ThePool();
    std::lock_guard lock(p.m);
    if (!p.launcherRunning) {
      try {
        std::thread(LauncherLoop).detach();
      } catch (const std::system_error& e) {
        FailStart(s, e);
        return;
      }
      p.launcherRunning = true;
    }
    p.launches.push_back(s.shared_from_this());
    p.launcherCv.notify_one();
  }

  // Called with s.m held.
  static void FailStart(State& s, const std::system_error& e) {
    s.fatal = std::make_exception_ptr(EThread(std::string("Cannot start a thread: ") + e.what()));
    MarkEnded(s);
  }

  static void LauncherLoop() {
    Pool& p = ThePool();
    for (;;) {
      std::shared_ptr<State> next;
      {
        Lock lock(p.m);
        p.launcherCv.wait(lock, [&] { return !p.launches.empty(); });
        next = std::move(p.launches.front());
        p.launches.pop_front();
      }
      Launch(next);
    }
  }

  static void Launch(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::lock_guard lock(s.m);
    if (s.stage != Stage::AwaitingWorker) return;  // terminated in the meantime
    if (HandToIdleWorker(state)) return;
    try {
      std::thread(WorkerMain, state).detach();
    } catch (const std::system_error& e) {
      FailStart(s, e);
    }
  }

  static bool HandToIdleWorker(const std::shared_ptr<State>& state) {
    Pool& p = ThePool();
    std::lock_guard lock(p.m);
    if (p.idle.empty()) return false;
    Worker* w = p.idle.back();
    p.idle.pop_back();
    w->job = state;
    w->cv.notify_one();  // under the lock: once it sees its job the worker may go
    return true;
  }

  static void WorkerMain(std::shared_ptr<State> job) {
    Worker self;
    do {
      const bool reusable = RunBody(std::move(job));
      if (!reusable) return;
    } while (AwaitJob(self, job));
  }

  // Parks the worker in the pool until a start is handed to it; false when none came in time
  // or the pool is full, and the worker is to exit.
  static bool AwaitJob(Worker& w, std::shared_ptr<State>& job) {
    Pool& p = ThePool();
    Lock lock(p.m);
    if (p.idle.size() >= kMaxIdleWorkers) return false;
    p.idle.push_back(&w);
    if (!w.cv.wait_for(lock, kWorkerKeepAlive, [&] { return w.job != nullptr; })) {
      std::erase(p.idle, &w);
      return false;
    }
    job = std::move(w.job);
    return true;
  }

  // Runs one thread's life on this worker, unless it was terminated before it came up.
  // Returns whether the worker can serve another thread.
  static bool RunBody(std::shared_ptr<State> state) {
    State& s = *state;
    TThread* self = s.owner;
    {
      Lock lock(s.m);
      if (s.stage != Stage::AwaitingWorker) return true;  // terminated in the meantime
      s.stage = Stage::Started;
      s.tid = gettid();
      if (s.priority != TThreadPriority::tpNormal) ApplyPriority(s);
      tCurrentThread = self;
      Park(s, lock);  // a Suspend between Resume and the start
    }
    if (!s.terminated) {
      try {
        self->Execute();
      } catch (...) {
        std::lock_guard lock(s.m);
        s.fatal = std::current_exception();
      }
      RunOnTerminate(*self);
    }
    bool freeSelf, reusable;
    {
      std::lock_guard lock(s.m);
      freeSelf = s.freeOnTerminate;
      reusable = !s.reniced;
      SetEnded(s);
    }
    // From here on the object may be gone (its owner stops waiting); only state is ours. The
    // waiters are signalled once the lock is free, so that the owner does not wake into it.
    NotifyEnded(s);
    if (freeSelf) delete self;  // its destructor sees tCurrentThread and does not wait
    tCurrentThread = nullptr;
    return reusable;
  }

  static void RunOnTerminate(TThread& t) {
    if (!t.OnTerminate) return;
    try {
      t.Synchronize([&t] { t.OnTerminate(&t); });
    } catch (...) {
      State& s = StateOf(t);
      std::lock_guard lock(s.m);
      if (!s.fatal) s.fatal = std::current_exception();
    }
  }

  static void Park(State& s, Lock& lock) {
    s.cv.wait(lock, [&] { return !s.suspended; });
  }

  // A sleep blocks on the word Terminate bumps, with a timeout: no lock to take again when it
  // ends, which after a wait on a condition variable costs one more system call to release.
  static void Sleep(State& s, int ms) {
    if (s.suspended) {
      Lock lock(s.m);
      Park(s, lock);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const std::uint32_t seen = s.terminations.load(std::memory_order_acquire);
      if (s.terminated) return;
      const auto left = end - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return;
      FutexWait(s.terminations, seen, std::chrono::duration_cast<std::chrono::nanoseconds>(left));
    }
  }

  // Called with s.m held.
  static void ApplyPriority(State& s) {
    if (s.tid == 0) return;
    // A refusal (raising priority without the privilege) leaves the thread as it was.
    const int nice = kNiceness[static_cast<std::size_t>(s.priority)];
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid), nice) == 0 && nice != 0)
      s.reniced = true;  // lowering the niceness again may need that privilege
  }

  // Called with s.m held: a thread created running starts now rather than at the next turn of
  // the main loop.
  static void StartIfAwaitingLoop(State& s) {
    if (s.stage != Stage::AwaitingLoop) return;
    Dequeue(&s.startRequest);
    PostStart(s);
  }

  // Waits until the thread has ended (true) or is asked to pause (false), which would make
  // the wait endless. On the main thread it serves the queue meanwhile: the thread may be
  // blocked in Synchronize, waiting for us.
  static bool WaitUntilEndedOrSuspended(State& s) {
    auto settled = [&] { return s.finished || s.suspended; };
    if (IsMainThread()) {
      ServeQueueUntil(settled);
    } else if (!SpinBriefly(settled)) {
      Lock lock(s.m);
      s.cv.wait(lock, settled);
    }
    return s.finished;
  }

  // On the main thread: runs queued requests one at a time until done holds. The queue's lock
  // is taken only when there is a request to run or nothing left but to block, so the end of
  // the thread we wait for never meets it held.
  template <class Done>
  static void ServeQueueUntil(Done done) {
    MainQueue& q = Queue();
    while (!done()) {
      if (q.queued > 0) {
        Lock lock(q.m);
        RunQueued(lock, 1);
        continue;
      }
      if (SpinBriefly([&] { return done() || q.queued > 0; })) continue;
      Lock lock(q.m);
      if (!done() && q.requests.empty()) q.cv.wait(lock);
    }
  }
};

// ---------------------------------------------------------------------------------------------
void InitMainThread() {
  bool expected = false;
  if (gMainThreadFixed.compare_exchange_strong(expected, true))
    gMainThread = std::this_thread::get_id();
}

bool IsMainThread() { return std::this_thread::get_id() == gMainThread.load(); }

void SetMainThreadWakeup(std::function<void()> wake) {
  auto shared = std::make_shared<const std::function<void()>>(std::move(wake));
  auto& q = ThreadInternals::Queue();
  std::lock_guard lock(q.m);
  q.wake = std::move(shared);
}

bool CheckSynchronize(int timeoutMs) {
  if (!IsMainThread())
    throw EThread("CheckSynchronize was called from a thread other than the main thread");
  auto& q = ThreadInternals::Queue();
  std::unique_lock lock(q.m);
  if (q.requests.empty() && q.calls.empty() && timeoutMs > 0)
    q.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                  [&] { return !q.requests.empty() || !q.calls.empty(); });
  bool ran = ThreadInternals::RunQueued(lock, q.requests.size()) > 0;
  if (q.calls.empty()) return ran;
  std::vector<std::function<void()>> calls;
  calls.swap(q.calls);
  lock.unlock();
  std::exception_ptr error;
  for (auto& call : calls) {
    try {
      call();
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  if (error) std::rethrow_exception(error);
  return true;
}

void QueueOnMainThread(std::function<void()> call) {
  auto& q = ThreadInternals::Queue();
  std::shared_ptr<const std::function<void()>> wake;
  {
    std::lock_guard lock(q.m);
    q.calls.push_back(std::move(call));
    wake = q.wake;
  }
  q.cv.notify_all();
  if (wake && *wake) (*wake)();
}

void QueueIdleCall(std::function<void()> call) {
  auto& q = ThreadInternals::Queue();
  std::lock_guard lock(q.m);
  q.idle.push_back(std::move(call));
}

bool RunIdleCalls() {
  if (!IsMainThread())
    throw EThread("RunIdleCalls was called from a thread other than the main thread");
  auto& q = ThreadInternals::Queue();
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(q.m);
    calls.swap(q.idle);
  }
  for (auto& call : calls) call();
  return !calls.empty();
}

void SleepEx(int ms, bool /*alertable*/) {
  ms = std::max(ms, 0);
  if (tCurrentThread) {
    ThreadInternals::Sleep(ThreadInternals::StateOf(*tCurrentThread), ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_ABSTRACT(TThread, TObject, nullptr)

TThread::TThread(bool createSuspended) : state_(std::make_shared<State>(this, createSuspended)) {
  if (createSuspended) return;
  state_->stage = Stage::AwaitingLoop;
  state_->startRequest.thread = this;
  ThreadInternals::Enqueue(&state_->startRequest);
}

TThread::~TThread() { StopAndWait(); }

void TThread::StopAndWait() noexcept {
  if (tCurrentThread == this) return;  // FreeOnTerminate: the thread deletes its own object
  Terminate();
  // A thread suspended again by a request it had waiting is resumed again: it has to end.
  do {
    Resume();
  } while (!ThreadInternals::WaitUntilEndedOrSuspended(*state_));
}

void TThread::Resume() {
  State& s = *state_;
  {
    std::lock_guard lock(s.m);
    ThreadInternals::StartIfAwaitingLoop(s);
    if (!s.suspended) return;
    s.suspended = false;
    if (s.stage == Stage::Unstarted) ThreadInternals::PostStart(s);
  }
  s.cv.notify_all();  // after the lock, so that the parked thread does not wake into it
}

void TThread::Suspend() {
  State& s = *state_;
  {
    std::unique_lock lock(s.m);
    if (s.stage == Stage::Ended) return;
    s.suspended = true;
    s.cv.notify_all();
  }
  ThreadInternals::NotifyMainWaiters();  // a WaitFor under way would otherwise never end
  if (tCurrentThread == this) {
    std::unique_lock lock(s.m);
    ThreadInternals::Park(s, lock);
  }
}

bool TThread::Suspended() const { return state_->suspended; }

void TThread::Terminate() {
  State& s = *state_;
  s.terminated = true;
  {
    std::lock_guard lock(s.m);  // also so that a sleep about to wait cannot miss the signal
    if (s.stage == Stage::AwaitingLoop) ThreadInternals::Dequeue(&s.startRequest);
    if (s.stage != Stage::Started && s.stage != Stage::Ended)
      ThreadInternals::MarkEnded(s);  // Execute never began, and now never will
  }
  s.cv.notify_all();  // after the lock, so that a parked thread does not wake into it
  s.terminations.fetch_add(1, std::memory_order_release);
  FutexWakeAll(s.terminations);
}

bool TThread::Terminated() const { return state_->terminated; }

int TThread::WaitFor() {
  if (tCurrentThread == this) throw EThread("A thread cannot wait for its own end");
  State& s = *state_;
  {
    std::lock_guard lock(s.m);
    ThreadInternals::StartIfAwaitingLoop(s);
    if (s.freeOnTerminate)
      throw EThread("Cannot wait for a thread that frees itself when it ends (FreeOnTerminate)");
  }
  if (!ThreadInternals::WaitUntilEndedOrSuspended(s))
    throw EThread("Cannot wait for a suspended thread: it would never end; resume it first");
  return ReturnValue();
}

bool TThread::Finished() const { return state_->finished; }

bool TThread::FreeOnTerminate() const {
  std::lock_guard lock(state_->m);
  return state_->freeOnTerminate;
}

void TThread::SetFreeOnTerminate(bool v) {
  std::lock_guard lock(state_->m);
  state_->freeOnTerminate = v;
}

TThreadPriority TThread::Priority() const {
  std::lock_guard lock(state_->m);
  return state_->priority;
}

void TThread::SetPriority(TThreadPriority p) {
  std::lock_guard lock(state_->m);
  state_->priority = p;
  // An ended thread's id may already belong to another thread.
  if (state_->stage == Stage::Started) ThreadInternals::ApplyPriority(*state_);
}

std::exception_ptr TThread::FatalException() const {
  std::lock_guard lock(state_->m);
  return state_->fatal;
}

int TThread::ReturnValue() const {
  std::lock_guard lock(state_->m);
  return state_->returnValue;
}

void TThread::SetReturnValue(int v) {
  std::lock_guard lock(state_->m);
  state_->returnValue = v;
}

void TThread::Synchronize(const std::function<void()>& method) {
  if (IsMainThread()) {
    method();
    return;
  }
  SyncRequest request;
  request.method = &method;
  request.thread = this;
  ThreadInternals::Enqueue(&request);
  State& s = *state_;
  for (;;) {
    const std::uint32_t seen = s.syncsServed.load(std::memory_order_acquire);
    if (request.done.load(std::memory_order_acquire)) break;
    FutexWait(s.syncsServed, seen);
  }
  // The pause a handler asked for (Suspend inside method) takes effect here; it was requested
  // before done was set, so the flag shows it without the lock.
  if (tCurrentThread == this && s.suspended) {
    std::unique_lock lock(s.m);
    ThreadInternals::Park(s, lock);
  }
  if (request.error) std::rethrow_exception(request.error);
}

}  // namespace qv
