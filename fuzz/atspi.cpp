// Feeds method calls made from arbitrary bytes to the accessibility bridge's answering of
// incoming calls (AnswerCall), on the showcase's accessible tree; no bus is needed, and the
// bridge itself stays off. A call arrives as the bus hands it over, so everything libdbus
// checks on receipt holds (valid paths, names and UTF-8); within that the bytes choose freely:
// known and unknown paths (living controls, freed ones, the root, the cache, other objects),
// interfaces and members, the reply wanted or not, and arguments of any type, number and size
// (extreme integers, strings up to 255 KB). Two forms of input:
// - first byte 0: the rest is a message on the wire, read with dbus_message_demarshal as a
//   connection reads it (so malformed messages are refused where they would be);
// - otherwise the bytes are choices: path, interface, member, flags, then up to eight
//   arguments (see Call below).
// A finding is a crash, an out-of-bounds read, a reply that is neither a method return nor an
// error, or one that libdbus cannot write to the wire.
#include <dbus/dbus.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demo/Showcase.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"
#include "qvbuttons/platform/backend/Headless.h"

using namespace qv;
using namespace qv::atspi;

namespace {

const TBusIdentity kIdentity{":1.42", {"org.a11y.atspi.Registry", kRootPath}};

constexpr std::array kInterfaces = {
    "org.a11y.atspi.Accessible", "org.a11y.atspi.Application", "org.a11y.atspi.Component",
    "org.a11y.atspi.Action",     "org.a11y.atspi.Text",        "org.freedesktop.DBus.Properties",
    "org.a11y.atspi.Cache",      "org.a11y.atspi.Unknown",     "org.freedesktop.DBus.Peer",
    "org.freedesktop.DBus.Introspectable",
};

constexpr std::array kMembers = {
    "Get",
    "GetAll",
    "Set",
    "GetItems",
    "GetChildAtIndex",
    "GetChildren",
    "GetIndexInParent",
    "GetRelationSet",
    "GetRole",
    "GetRoleName",
    "GetLocalizedRoleName",
    "GetState",
    "GetAttributes",
    "GetApplication",
    "GetInterfaces",
    "GetLocale",
    "Contains",
    "GetAccessibleAtPoint",
    "GetExtents",
    "GetPosition",
    "GetSize",
    "GetLayer",
    "GetMDIZOrder",
    "GrabFocus",
    "GetAlpha",
    "GetActions",
    "GetName",
    "GetLocalizedName",
    "GetDescription",
    "GetKeyBinding",
    "DoAction",
    "GetText",
    "GetCaretOffset",
    "GetTextAtOffset",
    "GetTextBeforeOffset",
    "GetTextAfterOffset",
    "GetStringAtOffset",
    "GetCharacterAtOffset",
    "GetCharacterExtents",
    "GetRangeExtents",
    "GetOffsetAtPoint",
    "GetNSelections",
    "GetSelection",
    "GetAttributeRun",
    "GetAttributeValue",
    "GetDefaultAttributes",
    "Introspect",
    "Unknown",
};

constexpr std::array kProperties = {
    "Name",     "Description",    "Parent",         "ChildCount", "Locale",       "AccessibleId",
    "HelpText", "ToolkitName",    "ToolkitVersion", "Version",    "AtspiVersion", "Id",
    "NActions", "CharacterCount", "CaretOffset",    "Unknown",
};

// The fuzz bytes, read as choices; past the end every choice is 0.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  template <class T>
  T Raw() {
    T v{};
    unsigned char bytes[sizeof(T)] = {};
    for (auto& b : bytes) b = Byte();
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }
  template <std::size_t N>
  const char* From(const std::array<const char*, N>& table) {
    return table[Byte() % N];
  }
  // Up to 255 bytes of text; made valid UTF-8 by the argument writer.
  std::string Text() {
    std::string s;
    for (std::uint8_t n = Byte(); n > 0 && pos_ < size_; --n) s += static_cast<char>(Byte());
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The showcase's controls as the bus names them, freshly listed for each input.
std::vector<std::string> ControlPaths() {
  std::vector<std::string> paths;
  if (!Form2) return paths;
  paths.push_back(kObjectPathPrefix + std::to_string(Form2->AccessibleId()));
  for (int i = 0; i < Form2->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TControl*>(Form2->Components(i)))
      paths.push_back(kObjectPathPrefix + std::to_string(c->AccessibleId()));
  return paths;
}

std::string ChoosePath(Choices& in) {
  switch (in.Byte() % 7) {
    case 0:
      return kRootPath;
    case 1:
      return kCachePath;
    case 2:
      return kNullPath;
    case 3:
      return kObjectPathPrefix + std::to_string(in.Raw<std::uint32_t>());
    case 4: {  // an object path of the bytes' own: letters, digits and '_' between slashes
      std::string path = "/org/a11y/atspi/accessible/x";
      for (char c : in.Text()) path += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return path;
    }
    case 5:
      return "/";
    default: {
      const std::vector<std::string> paths = ControlPaths();
      return paths.empty() ? std::string(kRootPath) : paths[in.Raw<std::uint16_t>() % paths.size()];
    }
  }
}

void AppendArgument(Choices& in, TDBusOut& out) {
  switch (in.Byte() % 11) {
    case 0:
      out.Int(in.Raw<std::int32_t>());
      break;
    case 1:
      out.UInt(in.Raw<std::uint32_t>());
      break;
    case 2:
      out.Short(in.Raw<std::int16_t>());
      break;
    case 3:
      out.Double(in.Raw<double>());
      break;
    case 4:
      out.Bool(in.Byte() & 1);
      break;
    case 5:
      out.Str(in.Text());
      break;
    case 6:
      out.Str(in.From(kInterfaces));
      break;
    case 7:
      out.Str(in.From(kProperties));
      break;
    case 8:
      out.Str(std::string(std::size_t(in.Byte()) * 1024, 'x'));
      break;  // a huge value
    case 9:
      out.Path(ChoosePath(in));
      break;
    default: {
      out.Open(DBUS_TYPE_VARIANT, "i").Int(in.Raw<std::int32_t>()).Close();
      break;
    }
  }
}

// A method call from its choices: path, interface (or none), member, whether a reply is
// wanted, then a count of arguments and each argument.
DBusMessage* Call(Choices& in) {
  const std::string path = ChoosePath(in);
  const std::uint8_t iface = in.Byte();
  const char* member = in.From(kMembers);
  DBusMessage* call = dbus_message_new_method_call(
      kIdentity.UniqueName.c_str(), path.c_str(),
      iface % 8 == 7 ? nullptr : kInterfaces[iface % kInterfaces.size()], member);
  dbus_message_set_serial(call, 7);
  dbus_message_set_sender(call, ":1.9");
  dbus_message_set_no_reply(call, in.Byte() % 5 == 0);
  TDBusOut out(call);
  for (int n = in.Byte() % 9; n > 0; --n) AppendArgument(in, out);
  return call;
}

// What the wire holds: a message as a connection reads it, or null where libdbus refuses it.
DBusMessage* FromWire(const std::uint8_t* data, std::size_t size) {
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* m =
      dbus_message_demarshal(reinterpret_cast<const char*>(data), static_cast<int>(size), &err);
  dbus_error_free(&err);
  return m;
}

void CheckReply(DBusMessage* reply) {
  const int type = dbus_message_get_type(reply);
  if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) std::abort();
  char* wire = nullptr;
  int length = 0;
  dbus_message_set_serial(reply, 8);
  if (!dbus_message_marshal(reply, &wire, &length)) std::abort();
  dbus_free(wire);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  THeadless& d = Headless();
  if (!Form2) {  // the first input, or one whose action closed the window
    d.Reset();
    StartShowcase();
    Form2->Show();
    d.RunUntilIdle();
  }
  DBusMessage* call = nullptr;
  if (size > 0 && data[0] == 0) {
    call = FromWire(data + 1, size - 1);
  } else {
    Choices in(data, size);
    call = Call(in);
  }
  if (!call) return 0;
  if (DBusMessage* reply = AnswerCall(call, kIdentity)) {
    CheckReply(reply);
    dbus_message_unref(reply);
  }
  dbus_message_unref(call);
  d.RunUntilIdle();  // what an action queued: a click, a page turned
  return 0;
}
