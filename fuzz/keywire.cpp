// Feeds arbitrary bytes to the key connection's reader of the bus's messages (TWireReader), in
// pieces of a size the first byte chooses, as a socket hands them over. A finding is a crash,
// an out-of-bounds read, a reader that takes bytes again after refusing them, an answer to
// serial 0, or a first message that libdbus reads as a method return or an error and the
// reader answers otherwise (another serial, another boolean, or not at all).
#include "qvbuttons/platform/accessibility/atspi/KeyWire.h"

#include <dbus/dbus.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace qv::atspi;

namespace {

// What libdbus makes of the first message, where it reads one as an answer.
void CheckAgainstLibdbus(const std::uint8_t* data, std::size_t size,
                         const std::vector<TWireAnswer>& answers) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const int needed = dbus_message_demarshal_bytes_needed(bytes, static_cast<int>(size));
  if (needed <= 0 || static_cast<std::size_t>(needed) > size) return;
  DBusMessage* m = dbus_message_demarshal(bytes, needed, nullptr);
  if (!m) return;
  const int type = dbus_message_get_type(m);
  if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
    if (answers.empty() || answers[0].ReplySerial != dbus_message_get_reply_serial(m) ||
        answers[0].Error != (type == DBUS_MESSAGE_TYPE_ERROR))
      std::abort();
    dbus_bool_t value = FALSE;
    const bool boolean =
        type == DBUS_MESSAGE_TYPE_METHOD_RETURN && dbus_message_has_signature(m, "b") &&
        dbus_message_get_args(m, nullptr, DBUS_TYPE_BOOLEAN, &value, DBUS_TYPE_INVALID);
    if (answers[0].True != (boolean && value)) std::abort();
  }
  dbus_message_unref(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  ++data, --size;
  TWireReader reader;
  std::vector<TWireAnswer> answers;
  bool ok = true;
  for (std::size_t at = 0; at < size; at += piece) {
    const bool fed = reader.Feed(data + at, std::min(piece, size - at), answers);
    if (fed && !ok) std::abort();  // refused bytes stay refused
    ok = fed;
  }
  for (const TWireAnswer& a : answers)
    if (a.ReplySerial == 0) std::abort();
  CheckAgainstLibdbus(data, size, answers);
  return 0;
}
