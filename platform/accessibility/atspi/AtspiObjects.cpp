/*
 * Answers D-Bus method calls from assistive technology about the program's forms and controls, and
 * turns accessibility events into AT-SPI signals. AnswerCall resolves the object path to a Target,
 * meaning the application root or one control, then passes the call to one Answer function after
 * another until one builds a reply. On the way out, SignalsFor translates an event into TSignal
 * records, and BuildSignal turns such a record into a bus message. Both directions name objects by
 * paths made from accessible ids. The application id set over the bus is the one piece of mutable
 * state kept here.
 */
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"

#include <errno.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <string_view>

#include "qvbuttons/Version.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/accessibility/AccessibleText.h"
#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace atspi {

// Rebuilds the text one decoded character at a time, because libdbus requires valid UTF-8 without
// embedded NULs in string arguments. The text "a", NUL, "b" comes out as "ab". A sequence that
// decodes to the replacement character without being that character's own encoding is swapped for
// its three bytes, so the result can grow past the reserved size.
std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t start = pos;
    const char32_t c = text::NextChar(s, pos);
    // A NUL would end the C string handed to libdbus and cut off the rest of the text, so it is
    // dropped.
    if (c == 0) continue;
    const std::string_view bytes = s.substr(start, pos - start);
    if (c == text::kReplacementChar && bytes != "\xEF\xBF\xBD")
      out += "\xEF\xBF\xBD";
    else
      out += bytes;
  }
  return out;
}

namespace {

// The interface names are compared by content through string_view, and the same pointers are
// returned by Interfaces and stored in signals. They must therefore outlive any call, which string
// literals do.
constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kEventObject = "org.a11y.atspi.Event.Object";
constexpr const char* kEventFocus = "org.a11y.atspi.Event.Focus";
constexpr const char* kEventWindow = "org.a11y.atspi.Event.Window";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";

// Coordinate types of the component interface.
constexpr std::uint32_t kCoordWindow = 1, kCoordParent = 2;  // 0 is the screen
// GetLayer answers with one of these two, depending on whether the control has a parent.
constexpr std::uint32_t kLayerWidget = 3, kLayerWindow = 7;

// Stays zero until a Set of "Id" on the root stores a number here; a Get of the same property
// reads it back.
std::int32_t gApplicationId = 0;  // given by the registry

// What a path names: the application, a living control, or nothing.
struct Target {
  // Control is null when Root is true, so code must test Root before it touches Control.
  bool Root = false;
  TControl* Control = nullptr;
  bool Found() const { return Root || Control; }
};

// Accepts the root path, or the object prefix followed by nothing but a decimal id. With the
// suffix "12" the control with id 12 is looked up; "12x" leaves a character unread, an empty
// suffix has no digits, and a number too large for 32 bits sets ec, so all three name nothing. An
// id that FindAccessible doesn't know gives a null Control, which Found also reports as nothing.
Target Resolve(const char* path) {
  if (!path) return {};
  const std::string_view p(path);
  if (p == kRootPath) return {true, nullptr};
  const std::string_view prefix(kObjectPathPrefix);
  if (p.substr(0, prefix.size()) != prefix) return {};
  std::uint32_t id = 0;
  const char* first = p.data() + prefix.size();
  const char* last = p.data() + p.size();
  const auto [end, ec] = std::from_chars(first, last, id);
  if (ec != std::errc() || end != last || first == last) return {};
  return {false, FindAccessible(id)};
}

// The inverse of Resolve for controls: the decimal id written here is what Resolve parses back, so
// the two must change together.
std::string PathOf(const TControl* c) {
  return std::string(kObjectPathPrefix) + std::to_string(c->AccessibleId());
}

// A missing control becomes the null path and not an empty string, since an empty string is not a
// valid D-Bus object path and the reply still needs a reference in that place.
TObjectRef RefOf(const TControl* c, const TBusIdentity& id) {
  if (!c) return {id.UniqueName, kNullPath};
  return {id.UniqueName, PathOf(c)};
}
TObjectRef RootRef(const TBusIdentity& id) { return {id.UniqueName, kRootPath}; }

// The fallback is the glibc variable with the program's name stripped of its directory, declared
// in errno.h. It serves both before Application exists and when its title is empty.
std::string ApplicationName() {
  if (Application && !Application->Title().empty()) return Application->Title();
  return program_invocation_short_name;
}

// The tree seen from either kind of object.
int ChildCount(const Target& t) {
  return t.Root ? static_cast<int>(AccForms().size()) : AccChildCount(t.Control);
}
// The index may come straight from a bus call, so for the root it is checked against the list of
// forms here; a negative or too large index gives null, which RefOf turns into the null path.
TControl* Child(const Target& t, int i) {
  if (!t.Root) return AccChild(t.Control, i);
  const std::vector<TControl*> forms = AccForms();
  return i >= 0 && i < static_cast<int>(forms.size()) ? forms[static_cast<std::size_t>(i)]
                                                      : nullptr;
}
// The parent chain runs from a control through its accessible parents to the application, and from
// there to the desktop reference held in the identity. A control without an accessible parent
// therefore reports the root as its parent.
TObjectRef ParentRef(const Target& t, const TBusIdentity& id) {
  if (t.Root) return id.Desktop;
  if (TControl* p = AccParent(t.Control)) return RefOf(p, id);
  return RootRef(id);
}

// ---------------------------------------------------------------------------------------------
// Replies.

DBusMessage* Error(DBusMessage* call, const char* name, const std::string& text) {
  // Error texts can quote names and paths received from the caller, so they are cleaned like other
  // text before libdbus sees them.
  return dbus_message_new_error(call, name, ValidUtf8(text).c_str());
}

// The 64 state bits travel as two 32-bit words, low word first. Focused is bit 12 and lands in the
// first word as 4096; ReadOnly is bit 43 and lands in the second word as bit 11.
void AppendStates(TDBusOut& out, TAccStates states) {
  const std::uint64_t bits = AtspiStateBits(states);
  out.Open(DBUS_TYPE_ARRAY, "u")
      .UInt(static_cast<std::uint32_t>(bits))
      .UInt(static_cast<std::uint32_t>(bits >> 32))
      .Close();
}

// Declared ahead because the cache items below list the interfaces of each object.
std::vector<const char*> Interfaces(const Target& t);

// The cache a reader fills at once: every object of every form, each with its application,
// parent, index, child count, interfaces, name, role, description and states.
void AppendCacheItems(TDBusOut& out, const TBusIdentity& id) {
  // The signature fixes the order and types of the fields written below: three references, two
  // integers, the interface array, name, role, description and state words. A change to one side
  // needs the same change to the other. With no forms the array is still opened and closed, giving
  // an empty list.
  out.Open(DBUS_TYPE_ARRAY, "((so)(so)(so)iiassusau)");
  // A lambda can't refer to itself by name while its type is being deduced, so it receives itself
  // as the first argument in order to recurse.
  auto item = [&](auto& self, TControl* c) -> void {
    const Target t{false, c};
    out.Open(DBUS_TYPE_STRUCT, nullptr).Ref(RefOf(c, id)).Ref(RootRef(id)).Ref(ParentRef(t, id));
    out.Int(AccIndexInParent(c)).Int(AccChildCount(c)).Open(DBUS_TYPE_ARRAY, "s");
    for (const char* i : Interfaces(t)) out.Str(i);
    out.Close().Str(AccName(c)).UInt(AtspiRole(AccRole(c))).Str(AccDescription(c));
    AppendStates(out, AccStates(c));
    out.Close();
    // The struct is closed before the children are visited, so the result is one flat array with
    // parents ahead of their children and not a nested one.
    for (int i = 0; i < AccChildCount(c); ++i) self(self, AccChild(c, i));
  };
  for (TControl* form : AccForms()) item(item, form);
  out.Close();
}

// Decides which interfaces an object offers, and HasInterface, the cache and introspection all
// draw on it. Action and Text depend on the control, so AnswerCall repeats the same two conditions
// before it dispatches to them.
std::vector<const char*> Interfaces(const Target& t) {
  if (t.Root) return {kAccessible, kApplication};
  std::vector<const char*> list{kAccessible, kComponent};
  if (AccActionCount(t.Control) > 0) list.push_back(kAction);
  if (AccHasText(t.Control)) list.push_back(kText);
  return list;
}

// The two generic D-Bus interfaces are accepted for any object although Interfaces leaves them
// out, because its list is what readers receive as the accessible interfaces.
bool HasInterface(const Target& t, std::string_view iface) {
  if (iface == kProperties || iface == kIntrospectable) return true;
  for (const char* i : Interfaces(t))
    if (iface == i) return true;
  return false;
}

// Appends the value of one property as a variant; false when there is no such property.
bool AppendProperty(TDBusOut& out, const Target& t, std::string_view iface, std::string_view name,
                    const TBusIdentity& id) {
  // Each helper writes a complete variant in one go. Nothing has been appended when the function
  // returns false, so a caller can drop the message or report an error.
  auto str = [&](const std::string& v) { out.Open(DBUS_TYPE_VARIANT, "s").Str(v).Close(); };
  auto i32 = [&](std::int32_t v) { out.Open(DBUS_TYPE_VARIANT, "i").Int(v).Close(); };
  if (iface == kAccessible) {
    if (name == "Name") {
      str(t.Root ? ApplicationName() : AccName(t.Control));
    } else if (name == "Description") {
      str(t.Root ? std::string() : AccDescription(t.Control));
    } else if (name == "Parent") {
      out.Open(DBUS_TYPE_VARIANT, "(so)").Ref(ParentRef(t, id)).Close();
    } else if (name == "ChildCount") {
      i32(ChildCount(t));
    } else if (name == "Locale") {
      str("en_US");
    } else if (name == "AccessibleId") {
      str(t.Root ? std::string() : t.Control->Name());
    } else if (name == "HelpText") {
      str({});
    } else {
      return false;
    }
    return true;
  }
  // Once past the Accessible block, the target type matters: application properties need the root,
  // while the action and text properties below need a control, since they dereference t.Control.
  if (iface == kApplication && t.Root) {
    if (name == "ToolkitName")
      str("qvbuttons");
    else if (name == "Version" || name == "ToolkitVersion")
      str(QV_VERSION_STRING);
    else if (name == "AtspiVersion")
      str("2.1");
    else if (name == "Id")
      i32(gApplicationId);
    else
      return false;
    return true;
  }
  if (iface == kAction && !t.Root && name == "NActions") {
    i32(AccActionCount(t.Control));
    return true;
  }
  if (iface == kText && !t.Root) {
    if (name == "CharacterCount")
      i32(static_cast<std::int32_t>(AccText(t.Control).size()));
    else if (name == "CaretOffset")
      i32(AccCaretOffset(t.Control));
    else
      return false;
    return true;
  }
  return false;
}

// Fills the list that GetAll walks. Each name put here must also be handled by AppendProperty for
// the same interface and kind of target, because GetAll has already written the key by the time it
// asks for the value. An interface outside the list leaves names as it was.
const char* PropertyNames(std::string_view iface, bool root, std::vector<const char*>& names) {
  if (iface == kAccessible)
    names = {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText"};
  else if (iface == kApplication && root)
    names = {"ToolkitName", "Version", "AtspiVersion", "Id"};
  else if (iface == kAction && !root)
    names = {"NActions"};
  else if (iface == kText && !root)
    names = {"CharacterCount", "CaretOffset"};
  return nullptr;
}

// Handles the Get, GetAll and Set members of the Properties interface. Null means that the member
// is none of these, and AnswerCall then reports an unknown method.
DBusMessage* AnswerProperties(DBusMessage* call, const Target& t, const TBusIdentity& id) {
  const char* member = dbus_message_get_member(call);
  DBusError err;
  dbus_error_init(&err);
  const char* iface = nullptr;
  const char* name = nullptr;
  if (std::strcmp(member, "Get") == 0) {
    // The strings read here point into the call message: they must not be freed, and they stay
    // valid as long as the message does.
    if (!dbus_message_get_args(call, &err, DBUS_TYPE_STRING, &iface, DBUS_TYPE_STRING, &name,
                               DBUS_TYPE_INVALID)) {
      dbus_error_free(&err);
      return Error(call, DBUS_ERROR_INVALID_ARGS, "Get takes an interface and a property");
    }
    DBusMessage* reply = dbus_message_new_method_return(call);
    TDBusOut out(reply);
    // The reply is created before it is known whether the property exists, so it has to be
    // released when an error is sent in its place.
    if (!AppendProperty(out, t, iface, name, id)) {
      dbus_message_unref(reply);
      return Error(call, DBUS_ERROR_UNKNOWN_PROPERTY, std::string("No property ") + name);
    }
    return reply;
  }
  if (std::strcmp(member, "GetAll") == 0) {
    if (!dbus_message_get_args(call, &err, DBUS_TYPE_STRING, &iface, DBUS_TYPE_INVALID)) {
      dbus_error_free(&err);
      return Error(call, DBUS_ERROR_INVALID_ARGS, "GetAll takes an interface");
    }
    std::vector<const char*> names;
    // An interface with no properties for this object gives an empty dictionary and not an error.
    PropertyNames(iface, t.Root, names);
    DBusMessage* reply = dbus_message_new_method_return(call);
    TDBusOut out(reply);
    out.Open(DBUS_TYPE_ARRAY, "{sv}");
    for (const char* n : names) {
      out.Open(DBUS_TYPE_DICT_ENTRY, nullptr).Str(n);
      AppendProperty(out, t, iface, n, id);
      out.Close();
    }
    out.Close();
    return reply;
  }
  if (std::strcmp(member, "Set") == 0) {
    // The registry numbers the application; nothing else is writable.
    DBusMessageIter it, value;
    // The arguments are walked with an iterator because dbus_message_get_args can't read a
    // variant. Each step checks the type first; wrong or missing arguments fall through to the
    // same read-only error as any other property.
    if (dbus_message_iter_init(call, &it) &&
        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&it, &iface);
      if (dbus_message_iter_next(&it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING) {
        dbus_message_iter_get_basic(&it, &name);
        if (dbus_message_iter_next(&it) &&
            dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
          dbus_message_iter_recurse(&it, &value);
          if (t.Root && std::strcmp(iface, kApplication) == 0 && std::strcmp(name, "Id") == 0 &&
              dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_INT32) {
            // get_basic writes as many bytes as the value's type has, so the INT32 check above is
            // what makes a direct write into the 32-bit variable correct.
            dbus_message_iter_get_basic(&value, &gApplicationId);
            return dbus_message_new_method_return(call);
          }
        }
      }
    }
    return Error(call, DBUS_ERROR_PROPERTY_READ_ONLY, "The property cannot be written");
  }
  return nullptr;
}

// Answers the Accessible interface for the root and for controls alike. A null result means the
// member is unknown here, and for calls without an interface it lets AnswerCall go on to the next
// interface.
DBusMessage* AnswerAccessible(DBusMessage* call, std::string_view member, const Target& t,
                              const TBusIdentity& id) {
  // Built up front because nearly every branch appends to it; the paths that don't return it must
  // unref it.
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut out(reply);
  if (member == "GetChildAtIndex") {
    DBusError err;
    dbus_error_init(&err);
    std::int32_t index = 0;
    if (!dbus_message_get_args(call, &err, DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) {
      dbus_error_free(&err);
      dbus_message_unref(reply);
      return Error(call, DBUS_ERROR_INVALID_ARGS, "GetChildAtIndex takes an index");
    }
    out.Ref(RefOf(Child(t, index), id));
  } else if (member == "GetChildren") {
    out.Open(DBUS_TYPE_ARRAY, "(so)");
    const int n = ChildCount(t);
    for (int i = 0; i < n; ++i) out.Ref(RefOf(Child(t, i), id));
    out.Close();
  } else if (member == "GetIndexInParent") {
    // The application has no index among the forms and controls, so it answers -1.
    out.Int(t.Root ? -1 : AccIndexInParent(t.Control));
  } else if (member == "GetRelationSet") {
    // A label and what it labels: label-for (1) one way, labelled-by (2) the other.
    constexpr std::uint32_t kLabelFor = 1, kLabelledBy = 2;
    out.Open(DBUS_TYPE_ARRAY, "(ua(so))");
    // Writes one relation as its type and an array with a single target. A control that both
    // labels another and has a label itself gets two entries; one with neither gets an empty
    // array.
    auto relation = [&](std::uint32_t type, const TControl* to) {
      out.Open(DBUS_TYPE_STRUCT, nullptr).UInt(type).Open(DBUS_TYPE_ARRAY, "(so)");
      out.Ref(RefOf(to, id)).Close().Close();
    };
    if (!t.Root) {
      if (const TControl* labelled = t.Control->AccessibleLabelFor()) relation(kLabelFor, labelled);
      if (const TControl* label = AccLabelOf(t.Control)) relation(kLabelledBy, label);
    }
    out.Close();
  } else if (member == "GetRole") {
    out.UInt(AtspiRole(t.Root ? TAccRole::Application : AccRole(t.Control)));
  } else if (member == "GetRoleName" || member == "GetLocalizedRoleName") {
    out.Str(AccRoleName(t.Root ? TAccRole::Application : AccRole(t.Control)));
  } else if (member == "GetState") {
    // The root has no control to ask, so it sends an empty state set, which still takes two words
    // on the wire.
    AppendStates(out, t.Root ? TAccStates{} : AccStates(t.Control));
  } else if (member == "GetAttributes") {
    out.Open(DBUS_TYPE_ARRAY, "{ss}");
    out.Open(DBUS_TYPE_DICT_ENTRY, nullptr).Str("toolkit").Str("qvbuttons").Close();
    // The id attribute is added only for a named control; an unnamed one reports just the toolkit.
    if (!t.Root && !t.Control->Name().empty())
      out.Open(DBUS_TYPE_DICT_ENTRY, nullptr).Str("id").Str(t.Control->Name()).Close();
    out.Close();
  } else if (member == "GetApplication") {
    out.Ref(RootRef(id));
  } else if (member == "GetInterfaces") {
    out.Open(DBUS_TYPE_ARRAY, "s");
    for (const char* i : Interfaces(t)) out.Str(i);
    out.Close();
  } else {
    // Frees the reply made at the top, since an unknown member leaves it without an owner.
    dbus_message_unref(reply);
    return nullptr;
  }
  return reply;
}

// A point of the given coordinate type in screen coordinates. Where the window system keeps
// the windows' places to itself, screen coordinates are the window's.
TPoint ToScreen(TControl* c, TPoint p, std::uint32_t coordType) {
  // Picks the rectangle whose corner is the origin of the incoming point. With a base at left 100
  // and top 50, the point (5, 7) becomes (105, 57). When no base is chosen, as for true screen
  // coordinates or a parent type on a control without a parent, the point is returned unchanged. A
  // type outside the named ones is treated like the screen.
  const TControl* base = nullptr;
  if (coordType == kCoordWindow ||
      (coordType != kCoordParent && !Backend().KnowsScreenPositions())) {
    base = GetParentForm(c);
    // For a control that has no parent form, the control itself serves as the window if it is a
    // form.
    if (!base) base = dynamic_cast<TForm*>(c);
  } else if (coordType == kCoordParent) {
    base = AccParent(c);
  }
  if (!base) return p;
  const TRect r = AccDeviceRect(base);
  return {r.Left + p.X, r.Top + p.Y};
}

}  // namespace

// Maps the point (0, 0), which yields the origin itself. It stands outside the unnamed namespace
// to give other sources access to the same conversion that ToScreen does here.
TPoint CoordinateOrigin(TControl* c, std::uint32_t coordType) { return ToScreen(c, {0, 0}, coordType); }

namespace {

// Extents and points are in the display's pixels.
TRect InCoordinates(TControl* c, std::uint32_t coordType) {
  const TRect r = AccDeviceRect(c);
  // Subtracting the origin undoes what ToScreen adds: a control at (130, 80) under an origin of
  // (100, 50) is reported at (30, 30). The size doesn't depend on the coordinate type.
  const TPoint origin = ToScreen(c, {0, 0}, coordType);
  return Bounds(r.Left - origin.X, r.Top - origin.Y, r.Width(), r.Height());
}

// Works on controls only, as the root has no extents. The reply is created in each branch after
// the arguments have been read, so a bad argument leaves nothing to release but the error. An
// unknown member returns null.
DBusMessage* AnswerComponent(DBusMessage* call, std::string_view member, TControl* c,
                             const TBusIdentity& id) {
  DBusError err;
  dbus_error_init(&err);
  // Frees what dbus_message_get_args stored in err before making the reply, so each failing branch
  // can simply return the result.
  auto badArgs = [&] {
    dbus_error_free(&err);
    return Error(call, DBUS_ERROR_INVALID_ARGS, "Wrong arguments for " + std::string(member));
  };
  DBusMessage* reply = nullptr;
  if (member == "GetExtents" || member == "GetPosition") {
    std::uint32_t coordType = 0;
    if (!dbus_message_get_args(call, &err, DBUS_TYPE_UINT32, &coordType, DBUS_TYPE_INVALID))
      return badArgs();
    const TRect r = InCoordinates(c, coordType);
    reply = dbus_message_new_method_return(call);
    TDBusOut out(reply);
    if (member == "GetPosition") {
      out.Int(r.Left).Int(r.Top);
    } else {
      out.Open(DBUS_TYPE_STRUCT, nullptr).Int(r.Left).Int(r.Top).Int(r.Width()).Int(r.Height());
      out.Close();
    }
  } else if (member == "GetSize") {
    reply = dbus_message_new_method_return(call);
    const TRect r = AccDeviceRect(c);
    TDBusOut(reply).Int(r.Width()).Int(r.Height());
  } else if (member == "Contains" || member == "GetAccessibleAtPoint") {
    std::int32_t x = 0, y = 0;
    std::uint32_t coordType = 0;
    if (!dbus_message_get_args(call, &err, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y,
                               DBUS_TYPE_UINT32, &coordType, DBUS_TYPE_INVALID))
      return badArgs();
    // Both hit tests first bring the point to the coordinates of AccDeviceRect. Contains compares
    // there directly, while the lookup converts once more with AccFromDevice; when AccControlAt
    // finds no control, the reply carries the null path.
    const TPoint p = ToScreen(c, {x, y}, coordType);
    reply = dbus_message_new_method_return(call);
    if (member == "Contains")
      TDBusOut(reply).Bool(AccDeviceRect(c).Contains(p));
    else
      TDBusOut(reply).Ref(RefOf(AccControlAt(c, AccFromDevice(c, p)), id));
  } else if (member == "GetLayer") {
    reply = dbus_message_new_method_return(call);
    TDBusOut(reply).UInt(AccParent(c) ? kLayerWidget : kLayerWindow);
  } else if (member == "GetMDIZOrder") {
    reply = dbus_message_new_method_return(call);
    TDBusOut(reply).Short(0);
  } else if (member == "GrabFocus") {
    reply = dbus_message_new_method_return(call);
    TDBusOut(reply).Bool(AccGrabFocus(c));
  } else if (member == "GetAlpha") {
    reply = dbus_message_new_method_return(call);
    TDBusOut(reply).Double(1.0);
  }
  return reply;
}

// Every action of a control is presented with the same name, an empty description and the
// control's key binding; the index matters only for the range check and for AccDoAction.
DBusMessage* AnswerAction(DBusMessage* call, std::string_view member, TControl* c) {
  const int count = AccActionCount(c);
  if (member == "GetActions") {
    DBusMessage* reply = dbus_message_new_method_return(call);
    TDBusOut out(reply);
    out.Open(DBUS_TYPE_ARRAY, "(sss)");
    for (int i = 0; i < count; ++i)
      out.Open(DBUS_TYPE_STRUCT, nullptr)
          .Str(kAccClickAction)
          .Str("")
          .Str(c->AccessibleKeyBinding())
          .Close();
    out.Close();
    return reply;
  }
  // Foreign members are turned away before the arguments are read. Otherwise a Text call sent
  // without an interface would get an argument error here and not reach AnswerText.
  if (member != "GetName" && member != "GetLocalizedName" && member != "GetDescription" &&
      member != "GetKeyBinding" && member != "DoAction")
    return nullptr;
  DBusError err;
  dbus_error_init(&err);
  std::int32_t index = 0;
  if (!dbus_message_get_args(call, &err, DBUS_TYPE_INT32, &index, DBUS_TYPE_INVALID)) {
    dbus_error_free(&err);
    return Error(call, DBUS_ERROR_INVALID_ARGS, std::string(member) + " takes an action index");
  }
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut out(reply);
  // An index out of range isn't a D-Bus error: DoAction answers false without running anything,
  // and the name and key binding come back empty.
  const bool valid = index >= 0 && index < count;
  if (member == "DoAction")
    out.Bool(valid && AccDoAction(c, index));
  else if (member == "GetKeyBinding")
    out.Str(valid ? c->AccessibleKeyBinding() : std::string());
  else if (member == "GetDescription")
    out.Str("");
  else
    out.Str(valid ? kAccClickAction : "");
  return reply;
}

// Gives the detail string of a StateChanged signal. The return after the switch covers values
// outside the enumerators, which C++ allows an enum to hold.
const char* StateName(TAccState s) {
  switch (s) {
    case TAccState::Active:
      return "active";
    case TAccState::Checkable:
      return "checkable";
    case TAccState::Checked:
      return "checked";
    case TAccState::Default:
      return "is-default";
    case TAccState::Editable:
      return "editable";
    case TAccState::Enabled:
      return "enabled";
    case TAccState::Focusable:
      return "focusable";
    case TAccState::Focused:
      return "focused";
    case TAccState::HasPopup:
      return "has-popup";
    case TAccState::Modal:
      return "modal";
    case TAccState::MultiLine:
      return "multi-line";
    case TAccState::Pressed:
      return "pressed";
    case TAccState::ReadOnly:
      return "read-only";
    case TAccState::Sensitive:
      return "sensitive";
    case TAccState::Showing:
      return "showing";
    case TAccState::Visible:
      return "visible";
  }
  return "";
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::uint32_t AtspiRole(TAccRole role) {
  switch (role) {
    case TAccRole::Application:
      return 75;
    case TAccRole::Frame:
      return 23;
    case TAccRole::Dialog:
      return 16;
    case TAccRole::PushButton:
      return 43;
    case TAccRole::ToggleButton:
      return 62;
    case TAccRole::Label:
      return 29;
    case TAccRole::Text:
      return 61;
    case TAccRole::Panel:
      return 39;
    case TAccRole::Image:
      return 27;
    case TAccRole::Grouping:
      return 99;
    case TAccRole::Page:
      return 84;
    case TAccRole::Unknown:
      break;
  }
  return 67;
}

std::uint64_t AtspiStateBits(TAccStates states) {
  struct Pair {
    TAccState State;
    int Bit;
  };
  // Maps the toolkit's own states to bit positions in the 64-bit set. Active with Focused gives 2
  // + 4096 = 4098. A state without an entry here is silently left out of what readers get.
  static constexpr Pair kBits[] = {
      {TAccState::Active, 1},     {TAccState::Checked, 4},    {TAccState::Editable, 7},
      {TAccState::Enabled, 8},    {TAccState::Focusable, 11}, {TAccState::Focused, 12},
      {TAccState::Modal, 16},     {TAccState::MultiLine, 17}, {TAccState::Pressed, 20},
      {TAccState::Sensitive, 24}, {TAccState::Showing, 25},   {TAccState::Visible, 30},
      {TAccState::Default, 39},   {TAccState::Checkable, 41}, {TAccState::HasPopup, 42},
      {TAccState::ReadOnly, 43},
  };
  std::uint64_t bits = 0;
  for (const Pair& p : kBits)
    if (states.Contains(p.State)) bits |= std::uint64_t{1} << p.Bit;
  return bits;
}

// Returns a reply whose reference passes to the caller, or null when the message isn't a method
// call or its sender wants no answer. A method call that can't be served still produces an error
// reply, so a waiting sender isn't left hanging.
DBusMessage* AnswerCall(DBusMessage* call, const TBusIdentity& identity) {
  if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) return nullptr;
  const bool wantsReply = !dbus_message_get_no_reply(call);
  const char* path = dbus_message_get_path(call);
  const char* ifaceName = dbus_message_get_interface(call);
  const char* memberName = dbus_message_get_member(call);
  DBusMessage* reply = nullptr;
  const Target t = Resolve(path);
  // The cache is answered ahead of the object check, because its path is handled by name here and
  // need not resolve to a control.
  if (path && std::strcmp(path, kCachePath) == 0 && memberName &&
      std::strcmp(memberName, "GetItems") == 0) {
    reply = dbus_message_new_method_return(call);
    TDBusOut out(reply);
    AppendCacheItems(out, identity);
  } else if (!t.Found()) {
    reply = Error(call, DBUS_ERROR_UNKNOWN_OBJECT,
                  std::string("No accessible object at ") + (path ? path : "no path"));
  } else if (!memberName || (ifaceName && !HasInterface(t, ifaceName))) {
    reply = Error(call, DBUS_ERROR_UNKNOWN_INTERFACE,
                  std::string("No interface ") + (ifaceName ? ifaceName : "") + " here");
  } else {
    const std::string_view iface = ifaceName ? ifaceName : "";
    const std::string_view member = memberName;
    if (iface == kProperties) {
      // The XML names interfaces without listing their methods or any child nodes; the tree itself
      // is explored through GetChildren.
      reply = AnswerProperties(call, t, identity);
    } else if ((iface.empty() || iface == kIntrospectable) && member == "Introspect") {
      // The interfaces the object has, by name: a reader asks each for what it needs.
      std::string xml =
          "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\" "
          "\"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n<node>\n";
      for (const char* i : Interfaces(t)) xml += std::string("  <interface name=\"") + i + "\"/>\n";
      xml += std::string("  <interface name=\"") + kProperties + "\"/>\n  <interface name=\"" +
             kIntrospectable + "\"/>\n</node>\n";
      reply = dbus_message_new_method_return(call);
      TDBusOut(reply).Str(xml);
    } else {
      // With an interface given, only its own handler runs. Without one, the handlers are tried in
      // this order until one returns a reply, so a member name known to two interfaces goes to the
      // earlier one.
      if (iface.empty() || iface == kAccessible)
        reply = AnswerAccessible(call, member, t, identity);
      if (!reply && t.Root && (iface.empty() || iface == kApplication) && member == "GetLocale") {
        reply = dbus_message_new_method_return(call);
        TDBusOut(reply).Str("en_US");
      }
      if (!reply && !t.Root && (iface.empty() || iface == kComponent))
        reply = AnswerComponent(call, member, t.Control, identity);
      if (!reply && !t.Root && (iface.empty() || iface == kAction) && AccActionCount(t.Control) > 0)
        reply = AnswerAction(call, member, t.Control);
      if (!reply && !t.Root && (iface.empty() || iface == kText) && AccHasText(t.Control))
        reply = AnswerText(call, member, t.Control);
    }
    if (!reply)
      reply = Error(call, DBUS_ERROR_UNKNOWN_METHOD, "No method " + std::string(member) + " here");
  }
  // The call has been carried out by now, so DoAction or GrabFocus takes effect even if the sender
  // asked for no reply; just the message is thrown away.
  if (!wantsReply && reply) {
    dbus_message_unref(reply);
    return nullptr;
  }
  return reply;
}

// Appends the signals for one event to out, leaving earlier entries in place. One event can give
// several signals, and a destroyed control or an event without a control gives none.
void SignalsFor(const TAccEvent& e, const TBusIdentity& identity, std::vector<TSignal>& out) {
  if (e.Kind == TAccEventKind::Destroyed || !e.Control) return;
  auto push = [&](const char* iface, const char* member, const char* detail, std::int32_t detail1) {
    // The reference handed back points into the vector, and a later push may move the elements.
    // Callers must finish filling in one signal before they push the next.
    TSignal& s = out.emplace_back();
    s.Path = PathOf(e.Control);
    s.Interface = iface;
    s.Member = member;
    s.Detail = detail;
    s.Detail1 = detail1;
    return std::ref(s);
  };
  switch (e.Kind) {
    case TAccEventKind::FocusChanged:
      push(kEventObject, "StateChanged", "focused", e.Value ? 1 : 0);
      // Gaining focus is announced twice, as a state change and as a separate focus event; losing
      // it gives the state change alone.
      if (e.Value) push(kEventFocus, "Focus", "", 0);
      break;
    case TAccEventKind::StateChanged:
      push(kEventObject, "StateChanged", StateName(e.State), e.Value ? 1 : 0);
      // The toolkit's Sensitive state stands for two states on the bus, so a change to true sends
      // "sensitive" with 1 and then "enabled" with 1.
      if (e.State == TAccState::Sensitive)
        push(kEventObject, "StateChanged", "enabled", e.Value ? 1 : 0);
      // A window's own events: activated and deactivated, shown (made) and hidden (gone).
      if (!AccParent(e.Control) &&
          (e.State == TAccState::Active || e.State == TAccState::Showing)) {
        const char* member = e.State == TAccState::Active ? (e.Value ? "Activate" : "Deactivate")
                                                          : (e.Value ? "Create" : "Destroy");
        TSignal& s = push(kEventWindow, member, "", 0);
        s.Kind = TSignal::TValue::Text;
        s.Text = AccName(e.Control);
      }
      break;
    case TAccEventKind::NameChanged:
    case TAccEventKind::DescriptionChanged: {
      const bool name = e.Kind == TAccEventKind::NameChanged;
      TSignal& s = push(kEventObject, "PropertyChange",
                        name ? "accessible-name" : "accessible-description", 0);
      s.Kind = TSignal::TValue::Text;
      s.Text = name ? AccName(e.Control) : AccDescription(e.Control);
      break;
    }
    case TAccEventKind::ChildAdded:
    case TAccEventKind::ChildRemoved: {
      TSignal& s = push(kEventObject, "ChildrenChanged",
                        e.Kind == TAccEventKind::ChildAdded ? "add" : "remove", e.Index);
      s.Kind = TSignal::TValue::Ref;
      // The event's child may be null, in which case RefOf supplies the null path.
      s.Ref = RefOf(e.Child, identity);
      break;
    }
    case TAccEventKind::TextChanged: {
      // Detail1 holds the position, Detail2 the length, and the value the text that was inserted
      // or deleted.
      TSignal& s = push(kEventObject, "TextChanged", e.Value ? "insert" : "delete", e.Index);
      s.Detail2 = e.Length;
      s.Kind = TSignal::TValue::Text;
      s.Text = e.Text;
      break;
    }
    case TAccEventKind::CaretMoved:
      push(kEventObject, "TextCaretMoved", "", e.Index);
      break;
    // Already handled by the return at the top; the case keeps the switch complete over the event
    // kinds.
    case TAccEventKind::Destroyed:
      break;
  }
}

// Every event carries a detail, two integers, a value and a dictionary of properties (empty).
DBusMessage* BuildSignal(const TSignal& s) {
  // Returns null when libdbus can't create the message; otherwise the caller owns the new
  // reference and must release it.
  DBusMessage* m = dbus_message_new_signal(s.Path.c_str(), s.Interface, s.Member);
  if (!m) return nullptr;
  TDBusOut out(m);
  // Together with the variant and the dictionary below, the body has the signature "siiva{sv}".
  // The variant is written even when the event has no value, as integer 0, so the body keeps the
  // same shape.
  out.Str(s.Detail).Int(s.Detail1).Int(s.Detail2);
  switch (s.Kind) {
    case TSignal::TValue::Zero:
      out.Open(DBUS_TYPE_VARIANT, "i").Int(0).Close();
      break;
    case TSignal::TValue::Text:
      out.Open(DBUS_TYPE_VARIANT, "s").Str(s.Text).Close();
      break;
    case TSignal::TValue::Ref:
      out.Open(DBUS_TYPE_VARIANT, "(so)").Ref(s.Ref).Close();
      break;
  }
  out.Open(DBUS_TYPE_ARRAY, "{sv}").Close();
  return m;
}

}  // namespace atspi

}  // namespace qv
