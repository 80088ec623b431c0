// The bridge between the accessible tree and the accessibility bus, active in any program that
// links it (qvatspi): a static initialiser sets it going, and nothing needs to call it.
//
// One bridge thread owns the bus connection. It starts once the message loop first has nothing
// to do (the window is up by then) and finds out whether assistive technology is on: the
// accessibility bus's status on the session bus (asked without starting a bus that does not
// run), or QV_ACCESSIBILITY=1. It ends at once when neither says yes; QV_ACCESSIBILITY=0, or
// no session bus at all, starts no thread. Otherwise it connects to the accessibility bus,
// registers the application with the registry, and then sleeps in poll on the connection and
// a wake-up descriptor, so an idle program is never woken.
//
// Every call that arrives is handed to the main thread (QueueOnMainThread), which answers it
// from the accessible tree and notes the tree's events down as signals. Replies and signals go
// into an outbox that only the bridge thread writes to the bus (making the signals' messages
// on the way), so the main thread never waits on the bus or on a reader that stopped reading;
// a bus that takes nothing more makes the outbox drop signals once it holds kMaxOutbox.
#include <dbus/dbus.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"
#include "qvbuttons/platform/core/Thread.h"

// Linking the bridge's library must pull this file in: every program that links it refers to
// this symbol, and the static initialiser below comes with it.
extern "C" const bool qv_atspi_bridge_anchor;
const bool qv_atspi_bridge_anchor = true;

namespace atspi {
namespace {

constexpr int kCallTimeoutMs = 3000;
constexpr std::size_t kBridgeStackBytes = 256 * 1024;
constexpr std::size_t kMaxOutbox = 20000;
constexpr long kMaxUnsentBytes = 8 << 20;  // what libdbus may hold for a bus that reads slowly
constexpr int kExitFlushMs = 250;

class TBridge final : public TAccListener {
 public:
  // --- the bridge thread
  void Run(bool forced);

  // --- the main thread
  void AccessibleEvent(const TAccEvent& event) override {
    signals_.clear();
    SignalsFor(event, identity_, signals_);
    if (signals_.empty()) return;
    bool wake;
    {
      std::lock_guard lock(m_);
      wake = outbox_.empty();
      drained_ = false;
      for (TSignal& s : signals_)
        if (outbox_.size() < kMaxOutbox) outbox_.push_back({nullptr, std::move(s)});
    }
    if (wake) Wake();
  }
  void Serve(std::vector<DBusMessage*>& calls) {
    std::vector<DBusMessage*> replies;
    for (DBusMessage* call : calls) {
      if (DBusMessage* reply = AnswerCall(call, identity_)) replies.push_back(reply);
      dbus_message_unref(call);
    }
    if (replies.empty()) return;
    bool wake;
    {
      std::lock_guard lock(m_);
      wake = outbox_.empty();
      drained_ = false;
      for (DBusMessage* reply : replies) outbox_.push_back({reply, {}});
    }
    if (wake) Wake();
  }

  // At the program's exit: gives the bridge thread a moment to send what is queued (the reply
  // to the click that closed the program, say), never longer than kExitFlushMs.
  void DrainAtExit() {
    std::unique_lock lock(m_);
    if (drained_) return;
    lock.unlock();
    Wake();
    lock.lock();
    drainedCv_.wait_for(lock, std::chrono::milliseconds(kExitFlushMs), [&] { return drained_; });
  }

 private:
  // A reply made on the main thread, or a signal still to be made.
  struct TOutgoing {
    DBusMessage* Reply = nullptr;
    TSignal Signal;
  };
  // The bridge thread drains the whole outbox once woken, so only the first message queued
  // into an empty outbox needs to wake it.
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
  }
  bool Connect(bool forced);
  bool Register();
  void Loop();
  void Flush();

  DBusConnection* bus_ = nullptr;
  int wake_ = -1;
  TBusIdentity identity_;  // written before the main thread first runs anything of ours
  std::mutex m_;
  std::deque<TOutgoing> outbox_;
  bool drained_ = true;  // the outbox is empty and libdbus has written everything
  std::condition_variable drainedCv_;
  std::vector<TSignal> signals_;  // the main thread's, kept for its capacity
};

TBridge* gAttached = nullptr;  // the bridge serving the program, once attached (main thread)

// --- the session bus: is assistive technology on, and where is its bus? -------------------

DBusConnection* OpenBus(const char* address) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address, &err);
  if (!c) {
    dbus_error_free(&err);
    return nullptr;
  }
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  if (!dbus_bus_register(c, &err)) {
    dbus_error_free(&err);
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return nullptr;
  }
  return c;
}

void CloseBus(DBusConnection* c) {
  if (!c) return;
  dbus_connection_close(c);
  dbus_connection_unref(c);
}

// A call to the accessibility bus's launcher that never starts it: a session without one has no
// assistive technology, and asking must not change that.
DBusMessage* CallLauncher(DBusConnection* session, DBusMessage* call) {
  dbus_message_set_auto_start(call, FALSE);
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply =
      dbus_connection_send_with_reply_and_block(session, call, kCallTimeoutMs, &err);
  dbus_message_unref(call);
  dbus_error_free(&err);
  return reply;
}

bool StatusSaysOn(DBusConnection* session) {
  for (const char* property : {"IsEnabled", "ScreenReaderEnabled"}) {
    DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                     "org.freedesktop.DBus.Properties", "Get");
    const char* iface = "org.a11y.Status";
    dbus_message_append_args(call, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &property,
                             DBUS_TYPE_INVALID);
    DBusMessage* reply = CallLauncher(session, call);
    if (!reply) return false;  // no launcher: nothing to speak to
    bool on = false;
    DBusMessageIter it, v;
    if (dbus_message_iter_init(reply, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&it, &v);
      if (dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_BOOLEAN) {
        dbus_bool_t b = FALSE;
        dbus_message_iter_get_basic(&v, &b);
        on = b;
      }
    }
    dbus_message_unref(reply);
    if (on) return true;
  }
  return false;
}

std::string AccessibilityBusAddress(DBusConnection* session) {
  DBusMessage* reply = CallLauncher(
      session,
      dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
  if (!reply) return {};
  const char* address = nullptr;
  DBusError err;
  dbus_error_init(&err);
  std::string out;
  if (dbus_message_get_args(reply, &err, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
    out = address;
  dbus_error_free(&err);
  dbus_message_unref(reply);
  return out;
}

bool TBridge::Connect(bool forced) {
  std::string address;
  if (const char* a = std::getenv("AT_SPI_BUS_ADDRESS"); a && *a) address = a;
  const char* sessionAddress = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  DBusConnection* session = nullptr;
  if (sessionAddress && *sessionAddress) session = OpenBus(sessionAddress);
  if (!forced && (!session || !StatusSaysOn(session))) {
    CloseBus(session);
    return false;
  }
  if (address.empty() && session) address = AccessibilityBusAddress(session);
  CloseBus(session);
  if (address.empty()) return false;
  bus_ = OpenBus(address.c_str());
  if (!bus_) return false;
  identity_.UniqueName = dbus_bus_get_unique_name(bus_);
  return true;
}

// The registry's Embed makes the application one of the desktop's children and answers with
// the desktop, the application's parent.
bool TBridge::Register() {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath,
                                                   "org.a11y.atspi.Socket", "Embed");
  {
    TDBusOut out(call);
    out.Ref({identity_.UniqueName, kRootPath});
  }
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus_, call, kCallTimeoutMs, &err);
  dbus_message_unref(call);
  if (!reply) {
    dbus_error_free(&err);
    return false;
  }
  DBusMessageIter it, ref;
  const char* name = nullptr;
  const char* path = nullptr;
  if (dbus_message_iter_init(reply, &it) &&
      dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRUCT) {
    dbus_message_iter_recurse(&it, &ref);
    if (dbus_message_iter_get_arg_type(&ref) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&ref, &name);
      if (dbus_message_iter_next(&ref) &&
          dbus_message_iter_get_arg_type(&ref) == DBUS_TYPE_OBJECT_PATH)
        dbus_message_iter_get_basic(&ref, &path);
    }
  }
  identity_.Desktop = {name ? name : "org.a11y.atspi.Registry", path ? path : kRootPath};
  dbus_message_unref(reply);
  return true;
}

// Hands what the main thread queued to libdbus, as far as the bus keeps up.
void TBridge::Flush() {
  std::deque<TOutgoing> batch;
  {
    std::lock_guard lock(m_);
    if (dbus_connection_get_outgoing_size(bus_) >= kMaxUnsentBytes) return;
    batch.swap(outbox_);
  }
  for (TOutgoing& out : batch) {
    DBusMessage* msg = out.Reply ? out.Reply : BuildSignal(out.Signal);
    if (!msg) continue;
    dbus_connection_send(bus_, msg, nullptr);
    dbus_message_unref(msg);
  }
}

void TBridge::Loop() {
  int fd = -1;
  dbus_connection_get_unix_fd(bus_, &fd);
  for (;;) {
    Flush();
    dbus_connection_read_write(bus_, 0);  // never blocks: writes and reads what it can
    auto calls = std::make_shared<std::vector<DBusMessage*>>();
    while (DBusMessage* msg = dbus_connection_pop_message(bus_)) {
      if (dbus_message_get_type(msg) == DBUS_MESSAGE_TYPE_METHOD_CALL)
        calls->push_back(msg);
      else
        dbus_message_unref(msg);
    }
    if (!calls->empty()) QueueOnMainThread([this, calls] { Serve(*calls); });
    if (!dbus_connection_get_is_connected(bus_)) break;
    bool pending, drained;
    {
      std::lock_guard lock(m_);
      pending = !outbox_.empty() && dbus_connection_get_outgoing_size(bus_) < kMaxUnsentBytes;
      drained = drained_ = outbox_.empty() && !dbus_connection_has_messages_to_send(bus_);
    }
    if (drained) drainedCv_.notify_all();
    if (pending) continue;
    pollfd fds[2] = {
        {fd,
         static_cast<short>(POLLIN | (dbus_connection_has_messages_to_send(bus_) ? POLLOUT : 0)),
         0},
        {wake_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t n = read(wake_, &count, sizeof count);
    }
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      dbus_connection_read_write(bus_, 0);
      if (!dbus_connection_get_is_connected(bus_)) break;
    }
  }
  // The bus went away: the tree stops raising events into a queue nobody empties, and the
  // program's exit waits for nothing.
  {
    std::lock_guard lock(m_);
    drained_ = true;
  }
  drainedCv_.notify_all();
  QueueOnMainThread([this] {
    TAccListener* attached = SetAccessibleListener(nullptr);
    if (attached != this) SetAccessibleListener(attached);
  });
}

void TBridge::Run(bool forced) {
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0 || !Connect(forced) || !Register()) {
    if (bus_) CloseBus(bus_);
    bus_ = nullptr;
    return;
  }
  // The tree's events start to flow once the main thread's loop runs.
  QueueOnMainThread([this] {
    SetAccessibleListener(this);
    gAttached = this;
    std::atexit([] { gAttached->DrainAtExit(); });
  });
  Loop();
}

void StartBridgeThread(bool forced) {
  dbus_threads_init_default();
  // The bridge lives as long as the process: its thread may still sleep in poll at exit. The
  // thread's stack is small, so that making and ending it costs the program little.
  struct Start {
    TBridge* Bridge;
    bool Forced;
  };
  auto* start = new Start{new TBridge, forced};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kBridgeStackBytes);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int failed = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        auto* s = static_cast<Start*>(arg);
        s->Bridge->Run(s->Forced);
        delete s;
        return nullptr;
      },
      start);
  pthread_attr_destroy(&attr);
  if (failed) {
    delete start->Bridge;
    delete start;
  }
}

// Decides at static initialisation whether there may be anything to find out, and starts the
// bridge thread only once the message loop first has nothing to do: the window is up by then,
// and the program started as a single thread, as fast as without the bridge (a second thread
// makes every allocation of the process take locks).
bool StartBridge() {
  const char* setting = std::getenv("QV_ACCESSIBILITY");
  if (setting && std::strcmp(setting, "0") == 0) return false;
  const bool forced = setting && std::strcmp(setting, "1") == 0;
  // Without a session bus to ask, and not asked for, there is nothing to find out.
  const char* session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* direct = std::getenv("AT_SPI_BUS_ADDRESS");
  if (!forced && !(session && *session) && !(direct && *direct)) return false;
  QueueIdleCall([forced] { StartBridgeThread(forced); });
  return true;
}

[[maybe_unused]] const bool gStarted = StartBridge();

}  // namespace
}  // namespace atspi
