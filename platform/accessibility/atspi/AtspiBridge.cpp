// The bridge between the accessible tree and the accessibility bus, active in any program that
// links it (qvatspi): a static initialiser sets it going, and nothing needs to call it.
//
// One bridge thread owns the bus connections. It starts once the message loop first has nothing
// to do (the window is up by then). With QV_ACCESSIBILITY=1 it serves the accessibility bus at
// once and for as long as that bus lives. Otherwise it follows the accessibility bus's status on
// the session bus (org.a11y.Status, asked without starting a launcher that does not run): it
// subscribes to the status's changes first, then reads it, and serves the accessibility bus
// while IsEnabled or ScreenReaderEnabled is true, so a screen reader switched on while the
// program runs finds it, and one switched off again leaves the program as it was before
// (connection closed, listener detached, nothing queued). While the status says no, the thread
// sleeps in poll on the session connection and a wake-up descriptor, with no timeout: only a
// change of the status, or a launcher appearing or going, wakes it. QV_ACCESSIBILITY=0, or no
// session bus at all, starts no thread; a session bus that cannot be reached ends it at once.
//
// Serving means: connect to the accessibility bus, register the application with the registry,
// and sleep in poll on that connection too. Every call that arrives is handed to the main thread
// (QueueOnMainThread), which answers it from the accessible tree and notes the tree's events down
// as signals. Replies and signals go into an outbox that only the bridge thread writes to the bus
// (making the signals' messages on the way), so the main thread never waits on the bus or on a
// reader that stopped reading; a bus that takes nothing more makes the outbox drop signals once
// they hold kMaxOutboxBytes (their strings counted). Once a bus that fell behind has taken
// everything again, the bridge gives the memory the backlog took back to the system. Each connection served has a number of its own, and the main thread's
// replies and signals reach the outbox only while the connection they were made for is still
// the one served: nothing made for a closed connection is sent on the next one.
//
// Keys. While serving, the bridge follows how many keystroke listeners readers have registered
// with the registry (asked once, then again whenever the registry signals one registered or
// deregistered). While there is any, the bridge is the window system's key gate, and the main
// thread holds input behind each key press and release until the registry's NotifyListenersSync
// answers whether a reader consumed it. The key goes one of two ways:
// - on the key connection (KeyWire.h): a second connection to the accessibility bus, opened by
//   the bridge thread as the first listener appears and then the main thread's alone. The main
//   thread writes the call itself, the backend's wait watches the socket, and the loop reads the
//   answer when it wakes: one wake-up per key, no other thread;
// - where that connection cannot be had (an address that is not a unix socket, a backend that
//   watches no descriptor, QV_KEY_WIRE=0) or once it closed: into the outbox as a key offer,
//   which the bridge thread sends through libdbus without waiting, its answer handed back to
//   the main thread.
// A key that has no answer within kKeyAnswerMs is answered as not consumed, so a stalled reader
// delays keys by that much at most and never the window. With no listener, keys never reach
// the bridge and there is no key connection.
#include <dbus/dbus.h>
#include <malloc.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"
#include "qvbuttons/platform/accessibility/atspi/KeyWire.h"
#include "qvbuttons/platform/core/Thread.h"

namespace qv {

// Linking the bridge's library must pull this file in: every program that links it refers to
// this symbol, and the static initialiser below comes with it.
extern "C" const bool qv_atspi_bridge_anchor;
const bool qv_atspi_bridge_anchor = true;

namespace atspi {
namespace {

constexpr int kCallTimeoutMs = 3000;
constexpr std::size_t kBridgeStackBytes = 256 * 1024;
constexpr std::size_t kMaxOutboxBytes = 2 << 20;  // of signals waiting for a bus that reads slowly
constexpr std::size_t kTrimAfterBytes = 1 << 20;  // a backlog this large is given back once sent
constexpr long kMaxUnsentBytes = 64 << 10;  // what libdbus may hold unsent: about a socket's worth
constexpr int kExitFlushMs = 250;
constexpr int kKeyAnswerMs = 500;  // after this, a reader's silence means "not consumed"

constexpr const char* kRegistry = "org.a11y.atspi.Registry";
constexpr const char* kControllerPath = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kController = "org.a11y.atspi.DeviceEventController";
constexpr const char* kListenerRules[] = {
    "type='signal',sender='org.a11y.atspi.Registry',"
    "interface='org.a11y.atspi.DeviceEventListener',member='KeystrokeListenerRegistered'",
    "type='signal',sender='org.a11y.atspi.Registry',"
    "interface='org.a11y.atspi.DeviceEventListener',member='KeystrokeListenerDeregistered'",
};

using TClock = std::chrono::steady_clock;

// A key the main thread offered, as the registry's device event describes it.
struct TKeyOffer {
  std::uint64_t Serial = 0;  // 0: no key
  bool Release = false;
  std::uint32_t Symbol = 0, ScanCode = 0, ModMask = 0;
  std::uint64_t TimeMs = 0;
  std::string Text;
  TClock::time_point Deadline;
};

// NotifyListenersSync((uinnisb)): pressed 0 or released 1, the key's symbol, its scan code and
// the modifiers as 16-bit numbers (the registry reads them so, whatever its published interface
// says), a time stamp, its text and whether it has text. Text that is not UTF-8 goes empty.
DBusMessage* KeyCall(const TKeyOffer& key) {
  DBusMessage* call =
      dbus_message_new_method_call(kRegistry, kControllerPath, kController, "NotifyListenersSync");
  if (!call) return nullptr;
  const dbus_uint32_t type = key.Release ? 1 : 0;
  const auto id = static_cast<dbus_int32_t>(key.Symbol);
  const auto code = static_cast<dbus_int16_t>(key.ScanCode & 0x7FFF);
  const auto mods = static_cast<dbus_int16_t>(key.ModMask & 0x7FFF);
  const auto stamp = static_cast<dbus_int32_t>(key.TimeMs & 0x7FFFFFFF);
  const char* text = dbus_validate_utf8(key.Text.c_str(), nullptr) ? key.Text.c_str() : "";
  const dbus_bool_t isText = *text != 0;
  DBusMessageIter it, event;
  dbus_message_iter_init_append(call, &it);
  dbus_message_iter_open_container(&it, DBUS_TYPE_STRUCT, nullptr, &event);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_UINT32, &type);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_INT32, &id);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_INT16, &code);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_INT16, &mods);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_INT32, &stamp);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_STRING, &text);
  dbus_message_iter_append_basic(&event, DBUS_TYPE_BOOLEAN, &isText);
  dbus_message_iter_close_container(&it, &event);
  return call;
}

void AnswerKey(std::uint64_t serial, bool consumed) {
  QueueOnMainThread([serial, consumed] { AccKeyAnswered(serial, consumed); });
}

// The status's changes, and the launcher that owns it appearing or going.
constexpr const char* kStatusRule =
    "type='signal',sender='org.a11y.Bus',path='/org/a11y/bus',"
    "interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
    "arg0='org.a11y.Status'";
constexpr const char* kLauncherRule =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',arg0='org.a11y.Bus'";

class TBridge final : public TAccListener, public TAccKeyGate {
 public:
  explicit TBridge(bool forced) : forced_(forced) {}

  // --- the bridge thread
  void Run();

  // --- the main thread
  void AccessibleEvent(const TAccEvent& event) override {
    signals_.clear();
    SignalsFor(event, identity_, signals_);
    if (signals_.empty()) return;
    bool wake;
    {
      std::lock_guard lock(m_);
      if (attached_ == 0 || serving_ != attached_) return;  // its connection has closed
      wake = outbox_.empty();
      drained_ = false;
      for (TSignal& s : signals_) {
        const std::size_t cost = CostOf(s);
        if (outboxBytes_ + cost > kMaxOutboxBytes) break;  // dropped: the bus is far behind
        outboxBytes_ += cost;
        peakBytes_ = std::max(peakBytes_, outboxBytes_);
        outbox_.push_back({nullptr, std::move(s)});
      }
    }
    if (wake) Wake();
  }
  void OfferKey(std::uint64_t serial, const TInputEvent& key) override {
    if (wire_) {
      const TWireKey call{key.Kind == TInputKind::KeyUp, key.Symbol, key.ScanCode, key.ModMask,
                          key.TimeMs, key.Text};
      if (const std::uint32_t callSerial = wire_->Send(call)) {
        wireKeys_.push_back({callSerial, serial, Backend().NowMs() + kKeyAnswerMs});
        return;
      }
      // The connection closed: the keys sent on it are not consumed, and this one and the
      // next go through the bridge thread.
      CloseWire();
    }
    TKeyOffer offer{serial, key.Kind == TInputKind::KeyUp, key.Symbol, key.ScanCode,
                    key.ModMask, key.TimeMs, key.Text,
                    TClock::now() + std::chrono::milliseconds(kKeyAnswerMs)};
    bool wake;
    {
      std::lock_guard lock(m_);
      if (attached_ == 0 || serving_ != attached_) {  // its connection has closed
        AnswerKey(serial, false);
        return;
      }
      wake = outbox_.empty();
      drained_ = false;
      outbox_.push_back({nullptr, {}, std::move(offer)});  // never dropped: each has an answer
    }
    if (wake) Wake();
  }
  // Answers that came on the key connection, and keys past their time, are answered in the
  // order they were offered. Collected first: a key's handler may run a loop that reads more.
  bool ReadKeyAnswers() override {
    if (!wire_) return false;
    wireAnswers_.clear();
    const bool open = wire_->Read(wireAnswers_);
    std::vector<std::pair<std::uint64_t, bool>> answered;
    for (const TWireAnswer& a : wireAnswers_) {
      auto it = std::find_if(wireKeys_.begin(), wireKeys_.end(), [&](const TWireKeyAwaited& k) {
        return k.CallSerial == a.ReplySerial;
      });
      if (it == wireKeys_.end()) continue;  // answered already, as not consumed in time
      answered.emplace_back(it->Serial, a.True);
      wireKeys_.erase(it);
    }
    const std::uint64_t now = Backend().NowMs();
    while (!wireKeys_.empty() && (!open || wireKeys_.front().DeadlineMs <= now)) {
      answered.emplace_back(wireKeys_.front().Serial, false);
      wireKeys_.pop_front();
    }
    if (!open) CloseWire();  // the keys after it go through the bridge thread
    for (auto [serial, consumed] : answered) AccKeyAnswered(serial, consumed);
    return !answered.empty();
  }
  std::uint64_t KeyDeadlineMs() const override {
    return wireKeys_.empty() ? 0 : wireKeys_.front().DeadlineMs;
  }
  // The registry has keystroke listeners, or no longer has any. While it has, keys go on the
  // key connection when there is one and the backend watches it for the loop.
  void OpenGate(std::uint64_t connection, bool open, std::shared_ptr<TKeyWire> wire) {
    if (connection != attached_) return;
    CloseWire();
    if (open && wire && Backend().WatchReadable(wire->Descriptor())) wire_ = std::move(wire);
    TAccKeyGate* before = SetAccessibleKeyGate(open ? this : nullptr);
    if (!open && before != this) SetAccessibleKeyGate(before);
  }
  void Serve(std::uint64_t connection, std::vector<DBusMessage*>& calls) {
    std::vector<DBusMessage*> replies;
    for (DBusMessage* call : calls) {
      if (connection == attached_)
        if (DBusMessage* reply = AnswerCall(call, identity_)) replies.push_back(reply);
      dbus_message_unref(call);
    }
    if (replies.empty()) return;
    bool wake = false, closed;
    {
      std::lock_guard lock(m_);
      closed = serving_ != connection;
      if (!closed) {
        wake = outbox_.empty();
        drained_ = false;
        for (DBusMessage* reply : replies) outbox_.push_back({reply, {}});
      }
    }
    if (closed)
      for (DBusMessage* reply : replies) dbus_message_unref(reply);
    if (wake) Wake();
  }
  // A connection starts or stops being served: the tree's events flow to it from then on.
  void Attach(std::uint64_t connection, const TBusIdentity& identity) {
    identity_ = identity;
    attached_ = connection;
    SetAccessibleListener(this);
    static const bool drainsAtExit = [this] {
      gAttached = this;
      std::atexit([] { gAttached->DrainAtExit(); });
      return true;
    }();
    (void)drainsAtExit;
  }
  void Detach(std::uint64_t connection) {
    if (attached_ != connection) return;
    OpenGate(connection, false, nullptr);  // what waits for the bus is handled now
    attached_ = 0;
    TAccListener* attached = SetAccessibleListener(nullptr);
    if (attached != this) SetAccessibleListener(attached);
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
  // A reply made on the main thread, a signal still to be made, or a key to offer.
  struct TOutgoing {
    DBusMessage* Reply = nullptr;
    TSignal Signal;
    TKeyOffer Key;
  };
  // A key sent on the key connection whose answer has not come yet.
  struct TWireKeyAwaited {
    std::uint32_t CallSerial;
    std::uint64_t Serial;
    std::uint64_t DeadlineMs;  // on the backend's clock
  };
  // The keys still awaited on it are not consumed (answered from the queue: this may run
  // inside OfferKey).
  void CloseWire() {
    for (const TWireKeyAwaited& k : wireKeys_) AnswerKey(k.Serial, false);
    wireKeys_.clear();
    if (!wire_) return;
    Backend().UnwatchReadable(wire_->Descriptor());
    wire_.reset();
  }
  // A key offered to the registry whose answer has not come yet.
  struct TKeyAwaited {
    dbus_uint32_t CallSerial;
    std::uint64_t Serial;
    TClock::time_point Deadline;
  };
  // What a signal waiting in the outbox holds, its strings' heap blocks included.
  static std::size_t CostOf(const TSignal& s) {
    return sizeof(TOutgoing) + s.Path.capacity() + s.Text.capacity() + s.Ref.Name.capacity() +
           s.Ref.Path.capacity();
  }
  // The bridge thread drains the whole outbox once woken, so only the first message queued
  // into an empty outbox needs to wake it.
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
  }
  bool Watch();
  void ReadStatus();
  void PumpSession();
  static DBusHandlerResult OnSessionMessage(DBusConnection*, DBusMessage* msg, void* self);
  void StatusChanged(DBusMessage* msg);
  void LauncherChanged(DBusMessage* msg);
  std::string AccessibilityBusAddress();
  void StartServing();
  void StopServing();
  bool PumpBus();
  void Flush();
  void SendKey(const TKeyOffer& key);
  void KeyReplied(DBusMessage* reply);
  void ReadListeners();
  void ExpireKeys();
  int MsUntilKeyDeadline();
  static TBridge* gAttached;  // the bridge that drains at exit, once attached (main thread)

  const bool forced_;
  int wake_ = -1;

  // The bridge thread's.
  DBusConnection* session_ = nullptr;  // while following the status
  DBusConnection* bus_ = nullptr;      // while serving
  std::uint64_t current_ = 0;          // the number of the connection bus_ is
  std::uint64_t connections_ = 0;
  bool isEnabled_ = false, screenReader_ = false;
  bool reread_ = false;  // the status said a property changed without saying its value
  bool tried_ = false;   // serving was tried since the status last turned on
  std::vector<TKeyAwaited> keysAwaited_;
  bool relisten_ = false;  // the registry's keystroke listeners changed
  long peakUnsent_ = 0;    // the most libdbus held unsent since the memory was given back
  bool gateOpen_ = false;  // what the main thread was last told

  std::string address_;  // of the accessibility bus served

  // The main thread's.
  TBusIdentity identity_;
  std::uint64_t attached_ = 0;    // the connection the tree's events go to, 0 for none
  std::vector<TSignal> signals_;  // kept for its capacity
  std::shared_ptr<TKeyWire> wire_;  // the key connection, while keys go on it
  std::deque<TWireKeyAwaited> wireKeys_;  // in the order sent
  std::vector<TWireAnswer> wireAnswers_;  // kept for its capacity

  std::mutex m_;
  std::uint64_t serving_ = 0;  // the connection the bridge thread serves, 0 for none
  std::deque<TOutgoing> outbox_;
  std::size_t outboxBytes_ = 0;  // of the signals in the outbox
  std::size_t peakBytes_ = 0;    // the most they held since the memory was last given back
  bool drained_ = true;  // the outbox is empty and libdbus has written everything
  std::condition_variable drainedCv_;
};

TBridge* TBridge::gAttached = nullptr;

// --- the session bus: is assistive technology on, and where is its bus? -------------------

// A private connection, registered with its bus by our own Hello rather than dbus_bus_register:
// that one holds a lock of libdbus's own through the call which closing a connection takes the
// other way round, and the bus's name for us is all we need of it.
DBusConnection* OpenBus(const char* address, std::string* uniqueName = nullptr) {
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* c = dbus_connection_open_private(address, &err);
  if (!c) {
    dbus_error_free(&err);
    return nullptr;
  }
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  DBusMessage* hello =
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello");
  DBusMessage* reply =
      hello ? dbus_connection_send_with_reply_and_block(c, hello, kCallTimeoutMs, &err) : nullptr;
  if (hello) dbus_message_unref(hello);
  const char* name = nullptr;
  if (!reply || !dbus_message_get_args(reply, &err, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
    if (reply) dbus_message_unref(reply);
    dbus_error_free(&err);
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return nullptr;
  }
  if (uniqueName) *uniqueName = name;
  dbus_message_unref(reply);
  return c;
}

void CloseBus(DBusConnection* c) {
  if (!c) return;
  dbus_connection_close(c);
  dbus_connection_unref(c);
}

int FdOf(DBusConnection* c) {
  int fd = -1;
  dbus_connection_get_unix_fd(c, &fd);
  return fd;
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

// One boolean of org.a11y.Status; false when there is no launcher to ask.
bool GetStatus(DBusConnection* session, const char* property, bool& value) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus",
                                                   "org.freedesktop.DBus.Properties", "Get");
  const char* iface = "org.a11y.Status";
  dbus_message_append_args(call, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &property,
                           DBUS_TYPE_INVALID);
  DBusMessage* reply = CallLauncher(session, call);
  if (!reply) return false;
  value = false;
  DBusMessageIter it, v;
  if (dbus_message_iter_init(reply, &it) &&
      dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&it, &v);
    if (dbus_message_iter_get_arg_type(&v) == DBUS_TYPE_BOOLEAN) {
      dbus_bool_t b = FALSE;
      dbus_message_iter_get_basic(&v, &b);
      value = b;
    }
  }
  dbus_message_unref(reply);
  return true;
}

// Subscribes to the status before reading it, so that no change in between goes unseen.
bool TBridge::Watch() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  session_ = OpenBus(address);
  if (!session_) return false;
  DBusError err;
  dbus_error_init(&err);
  bool watching = dbus_connection_add_filter(session_, OnSessionMessage, this, nullptr);
  if (watching) dbus_bus_add_match(session_, kStatusRule, &err);  // blocks for the bus's answer
  if (watching && !dbus_error_is_set(&err)) dbus_bus_add_match(session_, kLauncherRule, &err);
  if (dbus_error_is_set(&err)) watching = false;
  dbus_error_free(&err);
  ReadStatus();
  // A bus that refuses the subscription leaves the status as read now, as it is for a program
  // that never watches.
  if (!watching) {
    CloseBus(session_);
    session_ = nullptr;
  }
  return true;
}

void TBridge::ReadStatus() {
  isEnabled_ = screenReader_ = false;
  bool value = false;
  if (!GetStatus(session_, "IsEnabled", value)) return;  // no launcher: nothing to speak to
  isEnabled_ = value;
  if (GetStatus(session_, "ScreenReaderEnabled", value)) screenReader_ = value;
}

DBusHandlerResult TBridge::OnSessionMessage(DBusConnection*, DBusMessage* msg, void* self) {
  auto* bridge = static_cast<TBridge*>(self);
  if (dbus_message_is_signal(msg, "org.freedesktop.DBus.Properties", "PropertiesChanged") &&
      dbus_message_has_path(msg, "/org/a11y/bus"))
    bridge->StatusChanged(msg);
  else if (dbus_message_is_signal(msg, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
           dbus_message_has_sender(msg, DBUS_SERVICE_DBUS))
    bridge->LauncherChanged(msg);
  // Anything else goes on to libdbus, which answers a stray method call with an error.
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// PropertiesChanged (s a{sv} as): the changed values, then the names of properties that
// changed without their values.
void TBridge::StatusChanged(DBusMessage* msg) {
  auto ours = [](const char* name, bool*& flag, TBridge* b) {
    flag = std::strcmp(name, "IsEnabled") == 0             ? &b->isEnabled_
           : std::strcmp(name, "ScreenReaderEnabled") == 0 ? &b->screenReader_
                                                           : nullptr;
    return flag != nullptr;
  };
  DBusMessageIter it, list, entry, value;
  const char* text = nullptr;
  bool* flag = nullptr;
  if (!dbus_message_iter_init(msg, &it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
    return;
  dbus_message_iter_get_basic(&it, &text);
  if (std::strcmp(text, "org.a11y.Status") != 0 || !dbus_message_iter_next(&it) ||
      dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
    return;
  for (dbus_message_iter_recurse(&it, &list);
       dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_DICT_ENTRY;
       dbus_message_iter_next(&list)) {
    dbus_message_iter_recurse(&list, &entry);
    if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
    dbus_message_iter_get_basic(&entry, &text);
    if (!ours(text, flag, this) || !dbus_message_iter_next(&entry) ||
        dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_VARIANT)
      continue;
    dbus_message_iter_recurse(&entry, &value);
    if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_BOOLEAN) {
      dbus_bool_t b = FALSE;
      dbus_message_iter_get_basic(&value, &b);
      *flag = b;
    } else {
      reread_ = true;
    }
  }
  if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_ARRAY)
    return;
  for (dbus_message_iter_recurse(&it, &list);
       dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING; dbus_message_iter_next(&list)) {
    dbus_message_iter_get_basic(&list, &text);
    if (ours(text, flag, this)) reread_ = true;
  }
}

// A launcher that goes takes the accessibility bus with it; a new one is asked afresh, and
// serving is tried again if its status says so.
void TBridge::LauncherChanged(DBusMessage* msg) {
  const char *name = nullptr, *before = nullptr, *after = nullptr;
  DBusError err;
  dbus_error_init(&err);
  if (!dbus_message_get_args(msg, &err, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                             DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID)) {
    dbus_error_free(&err);
    return;
  }
  if (std::strcmp(name, "org.a11y.Bus") != 0) return;
  if (*after) {
    reread_ = true;
    tried_ = false;
  } else {
    isEnabled_ = screenReader_ = false;
  }
}

// Reads and handles what the session bus sent. Asking the status again may bring more signals
// in, so it goes on until nothing is left to handle.
void TBridge::PumpSession() {
  for (;;) {
    dbus_connection_read_write(session_, 0);  // never blocks
    while (dbus_connection_dispatch(session_) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    if (!reread_) break;
    reread_ = false;
    ReadStatus();
  }
  if (!dbus_connection_get_is_connected(session_)) {
    CloseBus(session_);
    session_ = nullptr;
  }
}

std::string TBridge::AccessibilityBusAddress() {
  if (const char* a = std::getenv("AT_SPI_BUS_ADDRESS"); a && *a) return a;
  DBusConnection* session = session_;
  if (!session) {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return {};
    session = OpenBus(address);
    if (!session) return {};
  }
  DBusMessage* reply = CallLauncher(
      session,
      dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
  std::string out;
  if (reply) {
    const char* address = nullptr;
    DBusError err;
    dbus_error_init(&err);
    if (dbus_message_get_args(reply, &err, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID))
      out = address;
    dbus_error_free(&err);
    dbus_message_unref(reply);
  }
  if (session != session_) CloseBus(session);
  return out;
}

// --- the accessibility bus ----------------------------------------------------------------

// The registry's Embed makes the application one of the desktop's children and answers with
// the desktop, the application's parent.
bool Register(DBusConnection* bus, TBusIdentity& identity) {
  DBusMessage* call = dbus_message_new_method_call("org.a11y.atspi.Registry", kRootPath,
                                                   "org.a11y.atspi.Socket", "Embed");
  {
    TDBusOut out(call);
    out.Ref({identity.UniqueName, kRootPath});
  }
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kCallTimeoutMs, &err);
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
  identity.Desktop = {name ? name : "org.a11y.atspi.Registry", path ? path : kRootPath};
  dbus_message_unref(reply);
  return true;
}

void TBridge::StartServing() {
  const std::string address = AccessibilityBusAddress();
  if (address.empty()) return;
  TBusIdentity identity;
  DBusConnection* bus = OpenBus(address.c_str(), &identity.UniqueName);
  if (!bus) return;
  if (!Register(bus, identity)) {
    CloseBus(bus);
    return;
  }
  bus_ = bus;
  address_ = address;
  current_ = ++connections_;
  {
    std::lock_guard lock(m_);
    serving_ = current_;
  }
  // Queued before any call of the connection, so the main thread knows it first.
  QueueOnMainThread([this, connection = current_, identity] { Attach(connection, identity); });
  // Subscribed before asking, so that no listener registered in between goes unseen.
  DBusError err;
  dbus_error_init(&err);
  for (const char* rule : kListenerRules)
    if (!dbus_error_is_set(&err)) dbus_bus_add_match(bus_, rule, &err);
  dbus_error_free(&err);
  ReadListeners();
}

// Asks the registry for its keystroke listeners and tells the main thread whether keys go to
// it first. A registry that cannot say leaves the keys to the program.
void TBridge::ReadListeners() {
  relisten_ = false;
  DBusMessage* call = dbus_message_new_method_call(kRegistry, kControllerPath, kController,
                                                   "GetKeystrokeListeners");
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* reply =
      call ? dbus_connection_send_with_reply_and_block(bus_, call, kCallTimeoutMs, &err) : nullptr;
  if (call) dbus_message_unref(call);
  dbus_error_free(&err);
  bool any = false;
  DBusMessageIter it, list;
  if (reply && dbus_message_iter_init(reply, &it) &&
      dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
    dbus_message_iter_recurse(&it, &list);
    any = dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT;
  }
  if (reply) dbus_message_unref(reply);
  if (any == gateOpen_) return;
  gateOpen_ = any;
  // The main thread's own connection for the keys, made here where waiting costs nothing.
  static const bool wireAllowed = [] {
    const char* setting = std::getenv("QV_KEY_WIRE");
    return !(setting && std::strcmp(setting, "0") == 0);
  }();
  std::shared_ptr<TKeyWire> wire =
      any && wireAllowed ? TKeyWire::Open(address_, kCallTimeoutMs) : nullptr;
  QueueOnMainThread([this, connection = current_, any, wire = std::move(wire)] {
    OpenGate(connection, any, wire);
  });
}

// Closing the connection is what takes the application off the registry's desktop. What the
// main thread still makes for it is dropped on the way to the outbox.
void TBridge::StopServing() {
  std::deque<TOutgoing> dropped;
  {
    std::lock_guard lock(m_);
    serving_ = 0;
    dropped.swap(outbox_);
    outboxBytes_ = 0;
    drained_ = true;
  }
  drainedCv_.notify_all();
  for (TOutgoing& out : dropped)
    if (out.Reply) dbus_message_unref(out.Reply);
  // The keys offered and not answered are handled when the main thread detaches.
  keysAwaited_.clear();
  gateOpen_ = relisten_ = false;
  CloseBus(bus_);
  bus_ = nullptr;
  QueueOnMainThread([this, connection = current_] { Detach(connection); });
  current_ = 0;
}

// Hands what the main thread queued to libdbus one message at a time, only while libdbus holds
// less than the socket takes at once: a bus that reads slowly leaves the rest in the outbox,
// whose cap in bytes holds, instead of in a queue of libdbus's own that grows without one.
void TBridge::Flush() {
  for (;;) {
    TOutgoing out;
    {
      std::lock_guard lock(m_);
      if (outbox_.empty() || dbus_connection_get_outgoing_size(bus_) >= kMaxUnsentBytes) return;
      TOutgoing& first = outbox_.front();
      if (!first.Reply && first.Key.Serial == 0) outboxBytes_ -= CostOf(first.Signal);
      out = std::move(first);
      outbox_.pop_front();
    }
    if (out.Key.Serial != 0) {
      SendKey(out.Key);
      continue;
    }
    DBusMessage* msg = out.Reply ? out.Reply : BuildSignal(out.Signal);
    if (!msg) continue;
    dbus_connection_send(bus_, msg, nullptr);
    dbus_message_unref(msg);
  }
}

void TBridge::SendKey(const TKeyOffer& key) {
  DBusMessage* call = TClock::now() < key.Deadline ? KeyCall(key) : nullptr;
  dbus_uint32_t serial = 0;
  if (call && dbus_connection_send(bus_, call, &serial))
    keysAwaited_.push_back({serial, key.Serial, key.Deadline});
  else
    AnswerKey(key.Serial, false);
  if (call) dbus_message_unref(call);
}

// The registry's answer: true when a reader consumed the key. An error means it did not.
void TBridge::KeyReplied(DBusMessage* reply) {
  const dbus_uint32_t serial = dbus_message_get_reply_serial(reply);
  auto it = std::find_if(keysAwaited_.begin(), keysAwaited_.end(),
                         [serial](const TKeyAwaited& k) { return k.CallSerial == serial; });
  if (it == keysAwaited_.end()) return;  // answered already, as not consumed in time
  dbus_bool_t consumed = FALSE;
  if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
      !dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &consumed, DBUS_TYPE_INVALID))
    consumed = FALSE;
  AnswerKey(it->Serial, consumed);
  keysAwaited_.erase(it);
}

// Keys past their time are answered as not consumed, whether sent or still in the outbox
// (behind a bus that takes nothing more).
void TBridge::ExpireKeys() {
  const TClock::time_point now = TClock::now();
  std::erase_if(keysAwaited_, [&](const TKeyAwaited& k) {
    if (now < k.Deadline) return false;
    AnswerKey(k.Serial, false);
    return true;
  });
  std::lock_guard lock(m_);
  std::erase_if(outbox_, [&](const TOutgoing& out) {
    if (out.Key.Serial == 0 || now < out.Key.Deadline) return false;
    AnswerKey(out.Key.Serial, false);
    return true;
  });
}

// The poll's timeout: until the first key's time is up, -1 with no key waiting.
int TBridge::MsUntilKeyDeadline() {
  std::optional<TClock::time_point> first;
  for (const TKeyAwaited& k : keysAwaited_)
    if (!first || k.Deadline < *first) first = k.Deadline;
  {
    std::lock_guard lock(m_);
    for (const TOutgoing& out : outbox_)
      if (out.Key.Serial != 0 && (!first || out.Key.Deadline < *first)) first = out.Key.Deadline;
  }
  if (!first) return -1;
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(*first - TClock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, kKeyAnswerMs));
}

// Writes and reads what the accessibility bus lets through without waiting, and hands the
// calls that came in to the main thread. Returns whether more is ready to write at once; a bus
// that went away is no longer served.
bool TBridge::PumpBus() {
  Flush();
  dbus_connection_read_write(bus_, 0);  // never blocks
  std::shared_ptr<std::vector<DBusMessage*>> calls;
  // Asking for the listeners again reads more messages in while it waits.
  do {
    if (relisten_) ReadListeners();
    while (DBusMessage* msg = dbus_connection_pop_message(bus_)) {
      const int type = dbus_message_get_type(msg);
      if (type == DBUS_MESSAGE_TYPE_METHOD_CALL) {
        if (!calls) calls = std::make_shared<std::vector<DBusMessage*>>();
        calls->push_back(msg);
        continue;
      }
      if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR)
        KeyReplied(msg);
      else if (dbus_message_is_signal(msg, "org.a11y.atspi.DeviceEventListener",
                                      "KeystrokeListenerRegistered") ||
               dbus_message_is_signal(msg, "org.a11y.atspi.DeviceEventListener",
                                      "KeystrokeListenerDeregistered"))
        relisten_ = true;
      dbus_message_unref(msg);
    }
  } while (relisten_);
  if (calls)
    QueueOnMainThread([this, connection = current_, calls] { Serve(connection, *calls); });
  if (!dbus_connection_get_is_connected(bus_)) {
    StopServing();
    return false;
  }
  bool pending, drained, trim = false;
  peakUnsent_ = std::max(peakUnsent_, dbus_connection_get_outgoing_size(bus_));
  {
    std::lock_guard lock(m_);
    pending = !outbox_.empty() && dbus_connection_get_outgoing_size(bus_) < kMaxUnsentBytes;
    drained = drained_ = outbox_.empty() && !dbus_connection_has_messages_to_send(bus_);
    if (drained && (peakBytes_ >= kTrimAfterBytes ||
                    peakUnsent_ >= static_cast<long>(kTrimAfterBytes))) {
      peakBytes_ = 0;
      peakUnsent_ = 0;
      trim = true;
    }
  }
  if (drained) drainedCv_.notify_all();
  // The backlog's blocks went back to the allocator, which keeps them unless asked.
  if (trim) malloc_trim(0);
  return pending;
}

void TBridge::Run() {
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_ < 0) return;
  if (!forced_ && !Watch()) return;
  for (;;) {
    if (session_) PumpSession();
    const bool wanted = forced_ || isEnabled_ || screenReader_;
    if (!wanted) tried_ = false;
    if (wanted && !bus_ && !tried_) {
      tried_ = true;  // once per turning on: a registry that refuses is not pressed again
      StartServing();
    } else if (!wanted && bus_) {
      StopServing();
    }
    if (bus_ && PumpBus()) continue;
    // Forced, the bridge serves one accessibility bus; following the status, it ends with the
    // session bus unless it still serves.
    if (!bus_ && (forced_ || !session_)) break;
    // The blocking calls of the round may have read signals that are not handled yet.
    if (session_ && dbus_connection_get_dispatch_status(session_) == DBUS_DISPATCH_DATA_REMAINS)
      continue;
    pollfd fds[3];
    nfds_t n = 0;
    fds[n++] = {wake_, POLLIN, 0};
    for (DBusConnection* c : {session_, bus_})
      if (c)
        fds[n++] = {
            FdOf(c),
            static_cast<short>(POLLIN | (dbus_connection_has_messages_to_send(c) ? POLLOUT : 0)),
            0};
    // A key whose time ran out meanwhile makes the timeout 0.
    if (poll(fds, n, bus_ ? MsUntilKeyDeadline() : -1) < 0 && errno != EINTR) break;
    if (bus_) ExpireKeys();
    if (fds[0].revents & POLLIN) {
      std::uint64_t count;
      [[maybe_unused]] ssize_t r = read(wake_, &count, sizeof count);
    }
  }
  if (bus_) StopServing();
  CloseBus(session_);
  session_ = nullptr;
}

void StartBridgeThread(bool forced) {
  dbus_threads_init_default();
  // The bridge lives as long as the process: its thread may still sleep in poll at exit. The
  // thread's stack is small: the thread sleeps through most programs' lives, and what it
  // touches of the stack stays resident.
  auto* bridge = new TBridge(forced);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kBridgeStackBytes);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const int failed = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        static_cast<TBridge*>(arg)->Run();
        return nullptr;
      },
      bridge);
  pthread_attr_destroy(&attr);
  if (failed) delete bridge;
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

}  // namespace qv
