// The desktop's appearance settings read from the desktop portal on the session bus, in any
// program that links this library (qvportal, brought by QvButtons::pack): a static initialiser
// registers it as the platform's source of desktop settings, and nothing needs to call it.
//
// Before the first window shows, the main thread opens a connection of its own and asks the
// bus, in one burst, whether the portal runs (NameHasOwner: a portal that does not run is never
// started for us, and the reads carry no auto-start either). If it runs, the three settings are
// read with ReadOne, or with the older Read (whose value comes as a variant inside a variant)
// where ReadOne is unknown; whatever has come after at most kSettleMs counts, and the rest
// follows. The connection then goes to a thread of its own, started once the loop first idles,
// which subscribes to the portal's changes (SettingChanged) and to the portal going and coming
// back, reads the settings once more for a change made meanwhile, and then sleeps in poll,
// handing each new appearance to the main thread.
//
// Without a session bus nothing is registered; without a running portal the connection closes
// again at once and no thread starts: the classic palette stays and costs nothing more.
#include <dbus/dbus.h>
#include <poll.h>
#include <pthread.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "qvbuttons/platform/core/Thread.h"
#include "qvbuttons/platform/windows/Appearance.h"

namespace qv {

// Linking the library must pull this file in: every program that links it refers to this
// symbol, and the static initialiser below comes with it.
extern "C" const bool qv_portal_settings_anchor;
const bool qv_portal_settings_anchor = true;

namespace portal {
namespace {

constexpr int kSettleMs = 100;
constexpr std::size_t kThreadStackBytes = 128 * 1024;

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kSettings = "org.freedesktop.portal.Settings";
constexpr const char* kChangedRule =
    "type='signal',sender='org.freedesktop.portal.Desktop',"
    "path='/org/freedesktop/portal/desktop',interface='org.freedesktop.portal.Settings',"
    "member='SettingChanged'";
constexpr const char* kOwnerRule =
    "type='signal',sender='org.freedesktop.DBus',path='/org/freedesktop/DBus',"
    "interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.freedesktop.portal.Desktop'";

// The settings read, by what they mean. The portal's own contrast setting is newer than many
// portals; the desktop's high-contrast switch is read through the same interface for those.
enum class TSetting : std::uint8_t { Contrast, HighContrast, ColorScheme };
inline constexpr std::size_t kSettingCount = 3;
struct TSettingName {
  const char* Namespace;
  const char* Key;
};
constexpr std::array<TSettingName, kSettingCount> kSettingNames = {{
    {"org.freedesktop.appearance", "contrast"},
    {"org.gnome.desktop.a11y.interface", "high-contrast"},
    {"org.freedesktop.appearance", "color-scheme"},
}};

// A value as a number: a boolean reads as 0 or 1, and variants are opened however deep they
// are nested (Read answers with a variant inside a variant).
std::optional<std::uint32_t> NumberIn(DBusMessageIter* it) {
  for (int depth = 0; depth < 4; ++depth) {
    switch (dbus_message_iter_get_arg_type(it)) {
      case DBUS_TYPE_VARIANT: {
        DBusMessageIter inner;
        dbus_message_iter_recurse(it, &inner);
        *it = inner;
        continue;
      }
      case DBUS_TYPE_UINT32:
      case DBUS_TYPE_INT32:
      case DBUS_TYPE_BOOLEAN: {
        dbus_uint32_t v = 0;  // the three are 32 bits wide on the wire
        dbus_message_iter_get_basic(it, &v);
        return v;
      }
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

class TPortalReader {
 public:
  explicit TPortalReader(DBusConnection* bus) : bus_(bus) {}
  ~TPortalReader() {
    dbus_connection_close(bus_);
    dbus_connection_unref(bus_);
  }

  // --- the main thread, before the first window
  bool Settle();

  // --- the reader's thread
  void Run();

  TDesktopAppearance Appearance() const {
    auto is = [&](TSetting s) { return values_[static_cast<std::size_t>(s)]; };
    return {is(TSetting::Contrast).value_or(0) == 1 || is(TSetting::HighContrast).value_or(0) != 0,
            is(TSetting::ColorScheme).value_or(0) == 1};
  }

 private:
  struct TPending {
    dbus_uint32_t Serial;
    TSetting Setting;  // for reads
    bool ReadOne;
    bool OwnerQuery;  // NameHasOwner rather than a read
  };

  dbus_uint32_t Send(DBusMessage* msg);
  void Call(const char* member, const char* arg);
  void AskAll(bool readOne);
  void Subscribe();
  void Ask(TSetting s, bool readOne);
  // Reads what the bus sent within timeoutMs and handles it; false once disconnected.
  bool Pump(int timeoutMs);
  void Handle(DBusMessage* msg);
  void HandleReply(DBusMessage* msg, const TPending& p);
  void HandleSignal(DBusMessage* msg);

  DBusConnection* bus_;
  std::vector<TPending> pending_;
  std::array<std::optional<std::uint32_t>, kSettingCount> values_;
  std::optional<bool> portalRuns_;  // unknown until NameHasOwner answers
  bool changed_ = false;
  TDesktopAppearance reported_;  // what the main thread was told last
};

dbus_uint32_t TPortalReader::Send(DBusMessage* msg) {
  dbus_uint32_t serial = 0;
  if (msg) {
    dbus_connection_send(bus_, msg, &serial);
    dbus_message_unref(msg);
  }
  return serial;
}

// A call to the bus itself with one string argument (or none).
void TPortalReader::Call(const char* member, const char* arg) {
  DBusMessage* msg =
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, member);
  if (msg && arg) dbus_message_append_args(msg, DBUS_TYPE_STRING, &arg, DBUS_TYPE_INVALID);
  const dbus_uint32_t serial = Send(msg);
  if (std::strcmp(member, "NameHasOwner") == 0)
    pending_.push_back({serial, TSetting::Contrast, false, true});
}

void TPortalReader::Ask(TSetting s, bool readOne) {
  const TSettingName& name = kSettingNames[static_cast<std::size_t>(s)];
  DBusMessage* msg = dbus_message_new_method_call(kPortalName, kPortalPath, kSettings,
                                                  readOne ? "ReadOne" : "Read");
  if (!msg) return;
  dbus_message_set_auto_start(msg, FALSE);  // a portal that went away is not started again
  dbus_message_append_args(msg, DBUS_TYPE_STRING, &name.Namespace, DBUS_TYPE_STRING, &name.Key,
                           DBUS_TYPE_INVALID);
  pending_.push_back({Send(msg), s, readOne, false});
}

void TPortalReader::AskAll(bool readOne) {
  for (std::size_t i = 0; i < kSettingCount; ++i) Ask(static_cast<TSetting>(i), readOne);
  dbus_connection_flush(bus_);
}

void TPortalReader::HandleReply(DBusMessage* msg, const TPending& p) {
  const bool error = dbus_message_get_type(msg) == DBUS_MESSAGE_TYPE_ERROR;
  if (p.OwnerQuery) {
    dbus_bool_t owned = FALSE;
    if (!error) dbus_message_get_args(msg, nullptr, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
    portalRuns_ = owned != FALSE;
    if (owned) AskAll(true);
    return;
  }
  if (error) {
    // A portal older than ReadOne is asked again the older way; any other error (a setting
    // the portal does not know) leaves the setting unset.
    if (p.ReadOne && dbus_message_is_error(msg, DBUS_ERROR_UNKNOWN_METHOD)) {
      Ask(p.Setting, false);
      dbus_connection_flush(bus_);
    }
    return;
  }
  DBusMessageIter it;
  if (!dbus_message_iter_init(msg, &it)) return;
  if (const auto v = NumberIn(&it)) {
    values_[static_cast<std::size_t>(p.Setting)] = *v;
    changed_ = true;
  }
}

// SettingChanged(namespace, key, value) for a setting read here; the portal coming back (a new
// owner of its name) is read again from the start.
void TPortalReader::HandleSignal(DBusMessage* msg) {
  DBusMessageIter it;
  if (!dbus_message_iter_init(msg, &it)) return;
  if (dbus_message_is_signal(msg, kSettings, "SettingChanged")) {
    const char* ns = nullptr;
    const char* key = nullptr;
    if (dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING) return;
    dbus_message_iter_get_basic(&it, &ns);
    if (!dbus_message_iter_next(&it) || dbus_message_iter_get_arg_type(&it) != DBUS_TYPE_STRING)
      return;
    dbus_message_iter_get_basic(&it, &key);
    if (!dbus_message_iter_next(&it)) return;
    for (std::size_t i = 0; i < kSettingCount; ++i) {
      if (std::strcmp(kSettingNames[i].Namespace, ns) != 0 ||
          std::strcmp(kSettingNames[i].Key, key) != 0)
        continue;
      if (const auto v = NumberIn(&it)) {
        values_[i] = *v;
        changed_ = true;
      }
    }
    return;
  }
  if (dbus_message_is_signal(msg, DBUS_INTERFACE_DBUS, "NameOwnerChanged")) {
    const char* name = nullptr;
    const char* before = nullptr;
    const char* after = nullptr;
    if (dbus_message_get_args(msg, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &before,
                              DBUS_TYPE_STRING, &after, DBUS_TYPE_INVALID) &&
        after && *after)
      AskAll(true);
  }
}

void TPortalReader::Handle(DBusMessage* msg) {
  const int type = dbus_message_get_type(msg);
  if (type == DBUS_MESSAGE_TYPE_SIGNAL) return HandleSignal(msg);
  if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) return;
  const dbus_uint32_t serial = dbus_message_get_reply_serial(msg);
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].Serial != serial) continue;
    const TPending p = pending_[i];
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    HandleReply(msg, p);
    return;
  }
}

bool TPortalReader::Pump(int timeoutMs) {
  if (!dbus_connection_read_write(bus_, timeoutMs)) return false;
  while (DBusMessage* msg = dbus_connection_pop_message(bus_)) {
    Handle(msg);
    dbus_message_unref(msg);
  }
  return dbus_connection_get_is_connected(bus_);
}

// Hello and the question whether the portal runs go out together, the reads as soon as it
// answers yes; the portal's answers are awaited until kSettleMs have passed since the start.
bool TPortalReader::Settle() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kSettleMs);
  Call("Hello", nullptr);
  Call("NameHasOwner", kPortalName);
  dbus_connection_flush(bus_);
  while (!pending_.empty() && portalRuns_ != false) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || !Pump(static_cast<int>(left))) break;
  }
  if (changed_) SetDesktopAppearance(reported_ = Appearance());
  changed_ = false;
  return portalRuns_ == true && dbus_connection_get_is_connected(bus_);
}

// Off the start's path: the subscriptions, then the settings once more, since one may have
// changed between the first reading and the subscription.
void TPortalReader::Subscribe() {
  Call("AddMatch", kChangedRule);
  Call("AddMatch", kOwnerRule);
  AskAll(true);
}

// Sleeps in poll on the connection; what the portal says changes the main thread's palette.
void TPortalReader::Run() {
  int fd = -1;
  if (!dbus_connection_get_unix_fd(bus_, &fd)) return;
  Subscribe();
  for (;;) {
    if (!Pump(0)) return;
    if (changed_ && Appearance() != reported_) {
      reported_ = Appearance();
      QueueOnMainThread([appearance = reported_] { SetDesktopAppearance(appearance); });
    }
    changed_ = false;
    if (dbus_connection_get_dispatch_status(bus_) == DBUS_DISPATCH_DATA_REMAINS) continue;
    const bool writing = dbus_connection_has_messages_to_send(bus_);
    pollfd p{fd, static_cast<short>(POLLIN | (writing ? POLLOUT : 0)), 0};
    if (poll(&p, 1, -1) < 0 && errno != EINTR) return;
    if (p.revents & (POLLERR | POLLNVAL)) return;
  }
}

void StartReaderThread(TPortalReader* reader) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kThreadStackBytes);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  // The reader lives as long as the process: its thread may still sleep in poll at exit.
  const int failed = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        static_cast<TPortalReader*>(arg)->Run();
        return nullptr;
      },
      reader);
  pthread_attr_destroy(&attr);
  if (failed) delete reader;
}

void SettleFromPortal() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return;
  dbus_threads_init_default();
  DBusError err;
  dbus_error_init(&err);
  DBusConnection* bus = dbus_connection_open_private(address, &err);
  dbus_error_free(&err);
  if (!bus) return;
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  auto* reader = new TPortalReader(bus);
  if (!reader->Settle()) {
    delete reader;
    return;
  }
  // The thread starts once the window is up, so the program starts as a single thread.
  QueueIdleCall([reader] { StartReaderThread(reader); });
}

bool RegisterPortal() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  return RegisterAppearanceSource(&SettleFromPortal);
}

[[maybe_unused]] const bool gRegistered = RegisterPortal();

}  // namespace
}  // namespace portal

}  // namespace qv
