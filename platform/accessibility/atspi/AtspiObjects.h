#pragma once
// The program's accessible objects on the accessibility bus, served on the main thread from the
// accessible tree: the answer to one method call, the signals of one event.
//
// Paths. The application is /org/a11y/atspi/accessible/root; a control is
// /org/a11y/atspi/accessible/<its AccessibleId>, so that a path names a control only while it
// lives and a call for a freed one gets the bus's error for an unknown object.
#include <dbus/dbus.h>

#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/accessibility/atspi/DBusOut.h"

namespace qv {

namespace atspi {

inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kObjectPathPrefix = "/org/a11y/atspi/accessible/";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

// Who we are on the bus, and the registry's desktop that the application hangs under. Set once
// on the bridge thread before the main thread serves anything.
struct TBusIdentity {
  std::string UniqueName;
  TObjectRef Desktop;
};

// The reply to a method call on one of our objects (a new reference), or null when the caller
// wants none or the message is no method call.
DBusMessage* AnswerCall(DBusMessage* call, const TBusIdentity& identity);

// One signal a reader follows, as the main thread notes it down: making the D-Bus message
// itself takes libdbus tens of microseconds, which the bridge thread spends instead.
struct TSignal {
  enum class TValue : std::uint8_t { Zero, Text, Ref };
  std::string Path;
  const char* Interface = "";
  const char* Member = "";
  const char* Detail = "";
  std::int32_t Detail1 = 0;
  std::int32_t Detail2 = 0;
  TValue Kind = TValue::Zero;  // the event's value: the integer 0, a text or an object
  std::string Text;
  TObjectRef Ref;
};

// The signals of one event of the tree, appended to out.
void SignalsFor(const TAccEvent& event, const TBusIdentity& identity, std::vector<TSignal>& out);
// The message of a signal (a new reference); any thread.
DBusMessage* BuildSignal(const TSignal& signal);

// The text interface's answer for a control with text (AtspiText.cpp); null for a method it
// does not have.
DBusMessage* AnswerText(DBusMessage* call, std::string_view member, TControl* c);
// Where the coordinates of a kind (screen, window, parent) start for c, on the screen.
TPoint CoordinateOrigin(TControl* c, std::uint32_t coordType);

// The bus's numbers for roles and states.
std::uint32_t AtspiRole(TAccRole role);
std::uint64_t AtspiStateBits(TAccStates states);

}  // namespace atspi

}  // namespace qv
