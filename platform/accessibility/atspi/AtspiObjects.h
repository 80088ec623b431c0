#pragma once
// The program's accessible objects on the accessibility bus, served on the main thread from the
// accessible tree: the answer to one method call, the signals of one event.
//
// Paths. The application is /org/a11y/atspi/accessible/root; a control is
// /org/a11y/atspi/accessible/<its AccessibleId>, so that a path names a control only while it
// lives and a call for a freed one gets the bus's error for an unknown object.
#include <dbus/dbus.h>

#include <string>
#include <vector>

#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/accessibility/atspi/DBusOut.h"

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

// The signals a reader follows for one event of the tree (new references), appended to out.
void SignalsFor(const TAccEvent& event, const TBusIdentity& identity,
                std::vector<DBusMessage*>& out);

// The bus's numbers for roles and states.
std::uint32_t AtspiRole(TAccRole role);
std::uint64_t AtspiStateBits(TAccStates states);

}  // namespace atspi
