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

// One piece of work for the main thread: a Synchronize call (method set), or the deferred
// start of a thread created running (method null).
struct SyncRequest {
  const std::function<void()>* method = nullptr;
  TThread* thread = nullptr;
  bool done = false;  // guarded by the requesting thread's state mutex
  std::exception_ptr error;
};

// The main thread's queue. The condition variable is signalled when a request arrives and when
// a thread ends, so one wait in WaitFor covers both.
struct MainQueue {
  std::mutex m;
  std::condition_variable cv;
  std::deque<SyncRequest*> requests;
  std::shared_ptr<const std::function<void()>> wake;
};

MainQueue& Queue() {
  static MainQueue queue;
  return queue;
}

std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};
std::atomic<bool> gMainThreadFixed{false};
thread_local TThread* tCurrentThread = nullptr;

// Scheduling niceness per priority, lowest priority first.
constexpr std::array<int, 7> kNiceness = {19, 10, 5, 0, -5, -10, -20};
static_assert(kNiceness.size() == EnumNames<TThreadPriority>::kNames.size());

void Enqueue(SyncRequest* request) {
  MainQueue& q = Queue();
  std::shared_ptr<const std::function<void()>> wake;
  {
    std::lock_guard lock(q.m);
    q.requests.push_back(request);
    wake = q.wake;
  }
  q.cv.notify_all();
  if (wake && *wake) (*wake)();
}

void Dequeue(SyncRequest* request) {
  MainQueue& q = Queue();
  std::lock_guard lock(q.m);
  std::erase(q.requests, request);
}

}  // namespace

struct TThread::State {
  explicit State(bool createSuspended) : suspended(createSuspended) {}

  std::mutex m;
  // Signalled on resume, terminate, Synchronize completion and the end of the thread; every
  // waiter re-tests its own condition.
  std::condition_variable cv;
  bool suspended;
  bool started = false;      // the operating-system thread has been launched
  bool startQueued = false;  // created running, waiting for its deferred start
  std::atomic<bool> terminated{false};
  std::atomic<bool> finished{false};
  bool freeOnTerminate = false;
  TThreadPriority priority = TThreadPriority::tpNormal;
  pid_t tid = 0;
  int returnValue = 0;
  std::exception_ptr fatal;
  std::thread thread;
  SyncRequest startRequest;
};

// The parts of the machinery that work on a thread's private state from outside its members.
struct ThreadInternals {
  static TThread::State& StateOf(TThread& t) { return *t.state_; }

  static void Park(TThread::State& s, std::unique_lock<std::mutex>& lock) {
    s.cv.wait(lock, [&] { return !s.suspended; });
  }

  static void Sleep(TThread& t, int ms) {
    TThread::State& s = StateOf(t);
    std::unique_lock lock(s.m);
    Park(s, lock);
    s.cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return s.terminated.load(); });
  }

  static void ApplyPriority(const TThread::State& s) {
    if (s.tid == 0) return;
    // A refusal (raising priority without the privilege) leaves the thread as it was.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(s.tid),
                      kNiceness[static_cast<std::size_t>(s.priority)]);
  }

  static void Run(SyncRequest* r) {
    if (!r->method) {
      StartDeferred(*r->thread);
      return;
    }
    std::exception_ptr error;
    try {
      (*r->method)();
    } catch (...) {
      error = std::current_exception();
    }
    TThread::State& s = StateOf(*r->thread);
    // Notify under the lock: once the caller sees done it may return and end the thread. The
    // error moves over, so that this thread keeps no share of an exception the caller handles.
    std::lock_guard lock(s.m);
    r->error = std::move(error);
    r->done = true;
    s.cv.notify_all();
  }

  // A thread created running that the system refuses to start counts as ended, with the
  // refusal kept as its fatal exception, so that nobody waits for it forever.
  static void StartDeferred(TThread& t) {
    try {
      t.LaunchIfPending();
    } catch (...) {
      TThread::State& s = StateOf(t);
      {
        std::lock_guard lock(s.m);
        s.fatal = std::current_exception();
        s.finished = true;
        s.cv.notify_all();
      }
      std::lock_guard q(Queue().m);
      Queue().cv.notify_all();
    }
  }

  // Runs up to limit queued requests, one at a time, so that a request may itself wait for a
  // thread whose request is still queued. Returns how many ran.
  static std::size_t RunQueued(std::unique_lock<std::mutex>& queueLock, std::size_t limit) {
    MainQueue& q = Queue();
    std::size_t ran = 0;
    while (ran < limit && !q.requests.empty()) {
      SyncRequest* r = q.requests.front();
      q.requests.pop_front();
      queueLock.unlock();
      Run(r);
      ++ran;
      queueLock.lock();
    }
    return ran;
  }

  static void WaitUntilFinished(TThread& t) {
    TThread::State& s = StateOf(t);
    if (IsMainThread()) {
      // The thread may be blocked in Synchronize, waiting for us: keep serving the queue.
      MainQueue& q = Queue();
      std::unique_lock lock(q.m);
      while (!s.finished) {
        if (RunQueued(lock, 1) == 0) q.cv.wait(lock);
      }
      return;
    }
    std::unique_lock lock(s.m);
    s.cv.wait(lock, [&] { return s.finished.load(); });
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
  std::lock_guard lock(Queue().m);
  Queue().wake = std::move(shared);
}

bool CheckSynchronize(int timeoutMs) {
  if (!IsMainThread())
    throw EThread("CheckSynchronize was called from a thread other than the main thread");
  MainQueue& q = Queue();
  std::unique_lock lock(q.m);
  if (q.requests.empty() && timeoutMs > 0)
    q.cv.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                  [&] { return !q.requests.empty(); });
  return ThreadInternals::RunQueued(lock, q.requests.size()) > 0;
}

void SleepEx(int ms, bool /*alertable*/) {
  ms = std::max(ms, 0);
  if (tCurrentThread) {
    ThreadInternals::Sleep(*tCurrentThread, ms);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_ABSTRACT(TThread, TObject, nullptr)

TThread::TThread(bool createSuspended) : state_(std::make_unique<State>(createSuspended)) {
  if (createSuspended) return;
  state_->startQueued = true;
  state_->startRequest.thread = this;
  Enqueue(&state_->startRequest);
}

TThread::~TThread() { StopAndWait(); }

void TThread::StopAndWait() noexcept {
  State& s = *state_;
  if (tCurrentThread == this) {
    // FreeOnTerminate: the thread deletes its own object after Execute; it cannot join itself.
    if (s.thread.joinable()) s.thread.detach();
    return;
  }
  Terminate();
  try {
    Resume();
  } catch (...) {
    // The thread could not be started: there is nothing to wait for.
  }
  bool started;
  {
    std::lock_guard lock(s.m);
    started = s.started;
  }
  if (started) ThreadInternals::WaitUntilFinished(*this);
  if (s.thread.joinable()) s.thread.join();
}

// Called with the state mutex held.
void TThread::Launch() {
  State& s = *state_;
  try {
    s.thread = std::thread([this] { Run(); });
  } catch (const std::system_error& e) {
    throw EThread(std::string("Cannot start a thread: ") + e.what());
  }
  s.started = true;
}

void TThread::LaunchIfPending() {
  State& s = *state_;
  Dequeue(&s.startRequest);
  std::lock_guard lock(s.m);
  if (!s.startQueued) return;
  s.startQueued = false;
  Launch();
}

void TThread::Run() {
  tCurrentThread = this;
  State& s = *state_;
  {
    std::unique_lock lock(s.m);
    s.tid = gettid();
    if (s.priority != TThreadPriority::tpNormal) ThreadInternals::ApplyPriority(s);
    ThreadInternals::Park(s, lock);  // a Suspend between Resume and the start
  }
  try {
    Execute();
  } catch (...) {
    std::lock_guard lock(s.m);
    s.fatal = std::current_exception();
  }
  if (OnTerminate) {
    try {
      Synchronize([this] { OnTerminate(this); });
    } catch (...) {
      std::lock_guard lock(s.m);
      if (!s.fatal) s.fatal = std::current_exception();
    }
  }
  bool freeSelf;
  {
    std::lock_guard lock(s.m);
    s.finished = true;
    freeSelf = s.freeOnTerminate;
    s.cv.notify_all();
  }
  {
    std::lock_guard lock(Queue().m);
    Queue().cv.notify_all();
  }
  if (freeSelf) delete this;  // the destructor sees tCurrentThread and only detaches
  tCurrentThread = nullptr;
}

void TThread::Resume() {
  LaunchIfPending();
  State& s = *state_;
  std::lock_guard lock(s.m);
  if (!s.suspended) return;
  if (!s.started && !s.finished) Launch();  // raises and stays suspended when refused
  s.suspended = false;
  s.cv.notify_all();
}

void TThread::Suspend() {
  State& s = *state_;
  std::unique_lock lock(s.m);
  if (s.finished) return;
  s.suspended = true;
  if (tCurrentThread == this) ThreadInternals::Park(s, lock);
}

bool TThread::Suspended() const {
  std::lock_guard lock(state_->m);
  return state_->suspended;
}

void TThread::Terminate() {
  State& s = *state_;
  s.terminated = true;
  std::lock_guard lock(s.m);  // so that a sleep about to wait cannot miss the signal
  s.cv.notify_all();
}

bool TThread::Terminated() const { return state_->terminated; }

int TThread::WaitFor() {
  if (tCurrentThread == this) throw EThread("A thread cannot wait for its own end");
  LaunchIfPending();
  {
    State& s = *state_;
    std::lock_guard lock(s.m);
    if (s.freeOnTerminate)
      throw EThread("Cannot wait for a thread that frees itself when it ends (FreeOnTerminate)");
    if (s.suspended && !s.finished)
      throw EThread("Cannot wait for a suspended thread: it would never end; resume it first");
  }
  ThreadInternals::WaitUntilFinished(*this);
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
  if (!state_->finished) ThreadInternals::ApplyPriority(*state_);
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
  Enqueue(&request);
  State& s = *state_;
  std::unique_lock lock(s.m);
  s.cv.wait(lock, [&] { return request.done; });
  // The pause a handler asked for (Suspend inside method) takes effect here.
  if (tCurrentThread == this) ThreadInternals::Park(s, lock);
  lock.unlock();
  if (request.error) std::rethrow_exception(request.error);
}
