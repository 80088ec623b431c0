#pragma once
// Appending values to a D-Bus message, with containers opened and closed in a stack. Strings
// are made valid UTF-8 without NULs first: libdbus refuses anything else, and control texts
// come from programs and stored descriptions.
#include <dbus/dbus.h>

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "qvbuttons/platform/core/XlibMacrosOff.h"

namespace qv {

namespace atspi {

std::string ValidUtf8(std::string_view s);

struct TObjectRef {
  std::string Name;  // the unique bus name of the process
  std::string Path;
};

class TDBusOut {
 public:
  explicit TDBusOut(DBusMessage* m) : stack_(1) {
    dbus_message_iter_init_append(m, &stack_.front());
  }

  TDBusOut& Str(std::string_view s) {
    const std::string valid = ValidUtf8(s);
    const char* p = valid.c_str();
    dbus_message_iter_append_basic(&Top(), DBUS_TYPE_STRING, &p);
    return *this;
  }
  TDBusOut& Path(const std::string& path) {
    const char* p = path.c_str();
    dbus_message_iter_append_basic(&Top(), DBUS_TYPE_OBJECT_PATH, &p);
    return *this;
  }
  TDBusOut& Int(std::int32_t v) { return Basic(DBUS_TYPE_INT32, &v); }
  TDBusOut& UInt(std::uint32_t v) { return Basic(DBUS_TYPE_UINT32, &v); }
  TDBusOut& Short(std::int16_t v) { return Basic(DBUS_TYPE_INT16, &v); }
  TDBusOut& Double(double v) { return Basic(DBUS_TYPE_DOUBLE, &v); }
  TDBusOut& Bool(bool v) {
    dbus_bool_t b = v ? TRUE : FALSE;
    return Basic(DBUS_TYPE_BOOLEAN, &b);
  }
  // An object reference, (so).
  TDBusOut& Ref(const TObjectRef& r) {
    Open(DBUS_TYPE_STRUCT, nullptr);
    Str(r.Name);
    Path(r.Path);
    return Close();
  }
  // signature: the element's for an array, the value's for a variant, null for a struct or a
  // dictionary entry.
  // The iterators stay where they were made (libdbus does not promise that a copy works).
  TDBusOut& Open(int type, const char* signature) {
    DBusMessageIter& outer = Top();
    stack_.emplace_back();
    dbus_message_iter_open_container(&outer, type, signature, &stack_.back());
    return *this;
  }
  TDBusOut& Close() {
    DBusMessageIter& inner = stack_.back();
    dbus_message_iter_close_container(&stack_[stack_.size() - 2], &inner);
    stack_.pop_back();
    return *this;
  }

 private:
  DBusMessageIter& Top() { return stack_.back(); }
  TDBusOut& Basic(int type, const void* v) {
    dbus_message_iter_append_basic(&Top(), type, v);
    return *this;
  }
  std::deque<DBusMessageIter> stack_;
};

}  // namespace atspi

}  // namespace qv

#include "qvbuttons/platform/core/XlibMacrosOn.h"
