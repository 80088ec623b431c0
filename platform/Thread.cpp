#include "platform/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace {

// One piece of work for the main thread: a Synchronize call of thread (method set), or the
// deferred start of a thread created running (method null).
struct SyncRequest {
  const std::function<void()>* method = nullptr;
  TThread* thread = nullptr;
  std::atomic<bool> done{false};  // written under the thread's state mutex
  std::exception_ptr error;
};

// Where a thread is in its life. Only Started has an operating-system thread behind it.
enum class Stage : std::uint8_t {
  Unstarted,         // created suspended, never resumed
  AwaitingLoop,      // created running: its start waits in the main thread's queue
  AwaitingLauncher,  // resumed: its start waits for the launcher
  Started,
  Ended,
};

std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
std::atomic<bool> gMainThreadFixed{false};
thread_local TThread* tCurrentThread = nullptr;

// A hand-over between two threads that are both awake takes microseconds, while waking a
// thread blocked on a condition variable can take tens of them on a busy machine. Where one
// side waits for an answer that is usually that close (the end of a thread being shut down, a
// Synchronize the main thread is serving), it spins this long before it blocks.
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
  Stage stage = Stage::Unstarted;
  bool freeOnTerminate = false;
  TThreadPriority priority = TThreadPriority::tpNormal;
  pid_t tid = 0;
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
    std::atomic<std::size_t> queued{0};  // requests.size(), readable without the lock
    std::shared_ptr<const std::function<void()>> wake;
  };

  // Starts operating-system threads for Resume, so that Resume returns at once and a thread
  // terminated before its start comes up costs no system thread at all.
  struct Launcher {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::shared_ptr<State>> starts;
    bool running = false;
  };

  // Both live as long as the process: an ended thread's last signal may come after main().
  static MainQueue& Queue() {
    static auto* queue = new MainQueue;
    return *queue;
  }
  static Launcher& TheLauncher() {
    static auto* launcher = new Launcher;
    return *launcher;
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

  static void NotifyMainWaiters() {
    std::lock_guard lock(Queue().m);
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
    // Notify under the lock: once the caller sees done it may return and end the thread. The
    // error moves over, so that this thread keeps no share of an exception the caller handles.
    std::lock_guard lock(s.m);
    r->error = std::move(error);
    r->done = true;
    s.cv.notify_all();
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
  // Called with s.m held (taking the queue's lock inside it is the one allowed order).
  static void MarkEnded(State& s) {
    s.stage = Stage::Ended;
    s.suspended = false;
    s.finished = true;
    s.cv.notify_all();
    NotifyMainWaiters();
  }

  // Called with s.m held: the launcher takes the thread from here.
  static void PostStart(State& s) {
    s.stage = Stage::AwaitingLauncher;
    Launcher& l = TheLauncher();
    std::lock_guard lock(l.m);
    if (!l.running) {
      try {
        std::thread(LauncherLoop).detach();
      } catch (const std::system_error& e) {
        FailStart(s, e);
        return;
      }
      l.running = true;
    }
    l.starts.push_back(s.shared_from_this());
    l.cv.notify_one();
  }

  // Called with s.m held.
  static void FailStart(State& s, const std::system_error& e) {
    s.fatal = std::make_exception_ptr(EThread(std::string("Cannot start a thread: ") + e.what()));
    MarkEnded(s);
  }

  static void LauncherLoop() {
    Launcher& l = TheLauncher();
    for (;;) {
      std::shared_ptr<State> next;
      {
        Lock lock(l.m);
        l.cv.wait(lock, [&] { return !l.starts.empty(); });
        next = std::move(l.starts.front());
        l.starts.pop_front();
      }
      Start(next);
    }
  }

  static void Start(const std::shared_ptr<State>& state) {
    State& s = *state;
    std::lock_guard lock(s.m);
    if (s.stage != Stage::AwaitingLauncher) return;  // terminated in the meantime
    try {
      std::thread(ThreadMain, state).detach();
      s.stage = Stage::Started;
    } catch (const std::system_error& e) {
      FailStart(s, e);
    }
  }

  static void ThreadMain(std::shared_ptr<State> state) {
    State& s = *state;
    TThread* self = s.owner;
    tCurrentThread = self;
    {
      Lock lock(s.m);
      s.tid = gettid();
      if (s.priority != TThreadPriority::tpNormal) ApplyPriority(s);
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
    bool freeSelf;
    {
      std::lock_guard lock(s.m);
      freeSelf = s.freeOnTerminate;
      MarkEnded(s);
    }
    // From here on the object may be gone (its owner stops waiting); only state is ours.
    if (freeSelf) delete self;  // its destructor sees tCurrentThread and does not wait
    tCurrentThread = nullptr;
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

  static void Sleep(State& s, int ms) {
    Lock lock(s.m);
    Park(s, lock);
    s.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.terminated.load(); });
  }

  static void ApplyPriority(const State& s) {
    if (s.tid == 0) return;
    // A refusal (raising priority without the privilege) leaves the thread as it was.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid),
                      kNiceness[static_cast<std::size_t>(s.priority)]);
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
      MainQueue& q = Queue();
      Lock lock(q.m);
      while (!settled()) {
        if (RunQueued(lock, 1) > 0) continue;
        lock.unlock();
        const bool woke = SpinBriefly([&] { return settled() || q.queued > 0; });
        lock.lock();
        if (!woke && !settled() && q.requests.empty()) q.cv.wait(lock);
      }
    } else if (!SpinBriefly(settled)) {
      Lock lock(s.m);
      s.cv.wait(lock, settled);
    }
    return s.finished;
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
  if (q.requests.empty() && timeoutMs > 0)
    q.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                  [&] { return !q.requests.empty(); });
  return ThreadInternals::RunQueued(lock, q.requests.size()) > 0;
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

TThread::TThread(bool createSuspended)
    : state_(std::make_shared<State>(this, createSuspended)) {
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
  std::lock_guard lock(s.m);
  ThreadInternals::StartIfAwaitingLoop(s);
  if (!s.suspended) return;
  s.suspended = false;
  if (s.stage == Stage::Unstarted) ThreadInternals::PostStart(s);
  s.cv.notify_all();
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
  std::lock_guard lock(s.m);  // also so that a sleep about to wait cannot miss the signal
  if (s.stage == Stage::AwaitingLoop) ThreadInternals::Dequeue(&s.startRequest);
  if (s.stage != Stage::Started && s.stage != Stage::Ended)
    ThreadInternals::MarkEnded(s);  // Execute never began, and now never will
  s.cv.notify_all();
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
  SpinBriefly([&] { return request.done.load(); });
  std::unique_lock lock(s.m);
  s.cv.wait(lock, [&] { return request.done.load(); });
  // The pause a handler asked for (Suspend inside method) takes effect here.
  if (tCurrentThread == this) ThreadInternals::Park(s, lock);
  lock.unlock();
  if (request.error) std::rethrow_exception(request.error);
}
