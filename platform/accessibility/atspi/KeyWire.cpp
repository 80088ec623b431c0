/*
 * Speaks the part of the D-Bus wire protocol that one key call and its boolean answer need, over a
 * unix socket. TKeyWire::Open connects, authenticates and waits for the answer to Hello. From then
 * on Send marshals a call through TWriter into out_, which Write drains without blocking, and Read
 * hands received bytes to TWireReader, whose Take cuts them into messages and reports answers by
 * serial. An answer's header fields are checked with TypeEnd and SkipValue before their values are
 * used. A protocol error or failed socket ends in Close, after which Send returns 0 and Read
 * false.
 */
#include "qvbuttons/platform/accessibility/atspi/KeyWire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>

namespace qv::atspi {

namespace {

// --- addresses ---------------------------------------------------------------------------------

int HexDigit(char c) {
  // The letters continue after 9: 'f' gives 'f' - 'a' + 10 = 15. Unescape relies on -1 for a
  // character that is no digit.
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An address's values escape bytes as %XX; false for a broken escape.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out += in[i];
      continue;
    }
    // Both digits must lie inside the text: a "%4" at the end of a value fails here, before in[i +
    // 2] is read.
    if (i + 2 >= in.size()) return false;
    const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
    if (hi < 0 || lo < 0) return false;
    // "%2f" gives 2 * 16 + 15 = 47, a slash. The two digits are stepped over below, the '%' by the
    // loop's own increment.
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// --- writing -----------------------------------------------------------------------------------

enum TFieldCode : std::uint8_t {
  kFieldInvalid = 0,
  kFieldPath = 1,
  kFieldInterface = 2,
  kFieldMember = 3,
  kFieldErrorName = 4,
  kFieldReplySerial = 5,
  kFieldDestination = 6,
  kFieldSender = 7,
  kFieldSignature = 8,
  kFieldUnixFds = 9,
};

// Take treats kInvalid as a broken stream; calls, signals and codes past kSignal it skips by their
// length.
enum TMessageType : std::uint8_t {
  kInvalid = 0,
  kMethodCall = 1,
  kMethodReturn = 2,
  kError = 3,
  kSignal = 4,
};

constexpr std::uint32_t kMaxFieldsBytes = 1u << 26;  // the protocol's limits
constexpr std::uint32_t kMaxMessageBytes = 1u << 27;
constexpr std::size_t kMaxAnswerHeaderBytes = 64 << 10;  // far more than any bus writes
// Bounds the recursion of TypeEnd and SkipValue, whose nesting is dictated by received signatures
// and variants.
constexpr int kMaxTypeDepth = 64;

// Little-endian, every offset counted from the message's start.
class TWriter {
 public:
  // D-Bus aligns relative to the message, not the buffer. Open writes Hello right behind the BEGIN
  // line, and start_ keeps those earlier bytes from shifting the padding.
  explicit TWriter(std::string& out) : out_(out), start_(out.size()) {}
  std::size_t Offset() const { return out_.size() - start_; }
  void Pad(std::size_t align) {
    while (Offset() % align != 0) out_ += '\0';
  }
  void Byte(std::uint8_t b) { out_ += static_cast<char>(b); }
  void U16(std::uint16_t v) {
    Pad(2);
    Byte(v & 0xFF), Byte(v >> 8);
  }
  void U32(std::uint32_t v) {
    Pad(4);
    for (int i = 0; i < 4; ++i) Byte((v >> (8 * i)) & 0xFF);
  }
  // Overwrites four bytes that are already written, for lengths known only once what follows them
  // is complete; offset + 4 must not pass Offset().
  void Patch32(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out_[start_ + offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
  // The length leaves out the terminating NUL, which the wire still requires.
  void String(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    out_.append(s);
    Byte(0);
  }
  // The length is one byte, so s can hold at most 255 characters; unlike a string, a signature
  // needs no alignment.
  void Signature(std::string_view s) {
    Byte(static_cast<std::uint8_t>(s.size()));
    out_.append(s);
    Byte(0);
  }
  // A header field: its code, then a variant of one basic type.
  void Field(TFieldCode code, char type, std::string_view value) {
    // Each field is a struct and so starts on a multiple of 8. This padding lies between fields
    // and counts towards the fields' length.
    Pad(8);
    Byte(code);
    Signature(std::string_view(&type, 1));
    if (type == 'g')
      Signature(value);
    else
      String(value);
  }

 private:
  std::string& out_;
  std::size_t start_;
};

// Views only: the texts must outlive the BeginMessage call that copies them into the message.
struct TCallHeader {
  std::string_view Path, Interface, Member, Destination, Signature;
};

// Writes the fixed header and the fields; returns where the body starts. The lengths are
// patched in by EndMessage.
std::size_t BeginMessage(TWriter& w, std::uint32_t serial, const TCallHeader& h) {
  // 'l' declares little-endian, the order in which U16, U32 and Patch32 write.
  w.Byte('l');
  w.Byte(kMethodCall);
  w.Byte(0);  // flags: a reply is expected, the destination is not started for us
  w.Byte(1);  // the protocol's version
  w.U32(0);   // the body's length
  w.U32(serial);
  w.U32(0);  // the fields' length
  w.Field(kFieldPath, 'o', h.Path);
  w.Field(kFieldInterface, 's', h.Interface);
  w.Field(kFieldMember, 's', h.Member);
  w.Field(kFieldDestination, 's', h.Destination);
  // A message without this field is taken to have an empty body, so a call with arguments must
  // name their types here.
  if (!h.Signature.empty()) w.Field(kFieldSignature, 'g', h.Signature);
  // The fields start at 16, right after their length at 12. Patching has to come before the last
  // Pad, because the padding up to the body is not part of that length: fields ending at 125 give
  // 109, while the body starts at 128.
  w.Patch32(12, static_cast<std::uint32_t>(w.Offset() - 16));
  w.Pad(8);
  return w.Offset();
}

// Call it after the last body value, with the offset BeginMessage returned; padding inside the
// body counts as body.
void EndMessage(TWriter& w, std::size_t bodyStart) {
  w.Patch32(4, static_cast<std::uint32_t>(w.Offset() - bodyStart));
}

// Whether the bytes are UTF-8 as the bus accepts it: no overlong forms, no surrogates, nothing
// past U+10FFFF, and no NUL (a string's end on the wire).
bool ValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b == 0) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    int n;
    char32_t c, min;
    if ((b & 0xE0) == 0xC0)
      n = 1, c = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0)
      n = 2, c = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0)
      n = 3, c = b & 0x07, min = 0x10000;
    else
      return false;
    // The last continuation byte is s[i + n], so a sequence cut off by the end of the text fails
    // before it is read.
    if (i + static_cast<std::size_t>(n) >= s.size()) return false;
    for (int k = 1; k <= n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below 0x80. C3 A9 decodes to 3 * 64 + 41 =
    // 233 and passes.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(n) + 1;
  }
  return true;
}

// --- reading -----------------------------------------------------------------------------------

// A message's bytes in its own byte order, read within [0, End).
struct TBytes {
  const std::uint8_t* Data;
  std::size_t End;
  bool Big;
  // Does not check the range: the caller must have made sure that at + 4 lies within End.
  std::uint32_t U32(std::size_t at) const {
    const std::uint8_t* p = Data + at;
    return Big ? (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
                  p[3])
               : (std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
                  p[0]);
  }
};

// Rounds up: 13 aligned to 8 is 20 / 8 * 8 = 16, and 16 stays 16. align must not be 0.
std::size_t Align(std::size_t at, std::size_t align) { return (at + align - 1) / align * align; }

// Strings and arrays align to their 4-byte length, signatures and variants to a 1-byte one. The 0
// for an unknown character is how TypeEnd recognizes that it is no type.
std::size_t AlignmentOf(char type) {
  switch (type) {
    case 'y':
    case 'g':
    case 'v':
      return 1;
    case 'n':
    case 'q':
      return 2;
    case 'b':
    case 'i':
    case 'u':
    case 'h':
    case 's':
    case 'o':
    case 'a':
      return 4;
    case 'x':
    case 't':
    case 'd':
    case '(':
    case '{':
      return 8;
    default:
      return 0;
  }
}

// The types allowed as a dictionary key; containers and variants are not among them.
bool IsBasic(char type) {
  switch (type) {
    case 'y':
    case 'b':
    case 'n':
    case 'q':
    case 'i':
    case 'u':
    case 'x':
    case 't':
    case 'd':
    case 'h':
    case 's':
    case 'o':
    case 'g':
      return true;
    default:
      return false;
  }
}

// Where the single complete type that starts at sig[at] ends; npos for none.
std::size_t TypeEnd(std::string_view sig, std::size_t at, int depth) {
  constexpr std::size_t kNone = std::string_view::npos;
  if (at >= sig.size() || depth > kMaxTypeDepth) return kNone;
  switch (sig[at]) {
    case 'a':
      // An array's type ends where its element's does, so a lone "a" has no end and is refused.
      return TypeEnd(sig, at + 1, depth + 1);
    case '(': {
      std::size_t p = at + 1;
      if (p < sig.size() && sig[p] == ')') return kNone;  // a struct holds something
      // For "(ii)" p goes from 1 to 2 to 3, finds the bracket there, and the result is 4.
      while (p < sig.size() && sig[p] != ')')
        if ((p = TypeEnd(sig, p, depth + 1)) == kNone) return kNone;
      return p < sig.size() ? p + 1 : kNone;
    }
    case '{': {
      // Only an array's element; a basic key, then one value.
      if (at == 0 || sig[at - 1] != 'a' || at + 1 >= sig.size() || !IsBasic(sig[at + 1]))
        return kNone;
      // In "a{sv}" the brace is at 1 and the key at 2, so the value starts at 3 and ends at 4. The
      // closing brace must be exactly there, and the result is 5.
      const std::size_t value = TypeEnd(sig, at + 2, depth + 1);
      return value != kNone && value < sig.size() && sig[value] == '}' ? value + 1 : kNone;
    }
    default:
      return AlignmentOf(sig[at]) != 0 ? at + 1 : kNone;
  }
}

// Skips the value of the complete type sig[at, typeEnd) at *p; false where the bytes do not
// hold one (lengths past the end, padding or terminators not zero).
bool SkipValue(const TBytes& m, std::string_view sig, std::size_t at, std::size_t& p, int depth);

// On success p is at most m.End, which the subtractions in SkipValue depend on. On failure p may
// have moved, so the caller has to give up on the message.
bool SkipPadding(const TBytes& m, std::size_t& p, std::size_t align) {
  const std::size_t to = Align(p, align);
  if (to > m.End) return false;
  for (; p < to; ++p)
    if (m.Data[p] != 0) return false;
  return true;
}

// TypeEnd must have accepted the type first: signature characters are read here without a range
// check, and an unknown one would make Align divide by 0.
bool SkipValue(const TBytes& m, std::string_view sig, std::size_t at, std::size_t& p, int depth) {
  if (depth > kMaxTypeDepth) return false;
  const char type = sig[at];
  if (!SkipPadding(m, p, AlignmentOf(type))) return false;
  auto take = [&](std::size_t n) {
    // Compares with what is left instead of adding n to p, so that a huge length cannot wrap
    // around.
    if (n > m.End - p) return false;
    p += n;
    return true;
  };
  switch (type) {
    case 'y':
      return take(1);
    case 'n':
    case 'q':
      return take(2);
    case 'b':
    case 'i':
    case 'u':
    case 'h':
      return take(4);
    case 'x':
    case 't':
    case 'd':
      return take(8);
    case 's':
    case 'o': {
      if (!take(4)) return false;
      // p has already moved past the length, hence p - 4. The text and its NUL are then taken
      // separately, because the length does not count the NUL.
      const std::uint32_t n = m.U32(p - 4);
      return take(n) && take(1) && m.Data[p - 1] == 0;
    }
    case 'g': {
      if (!take(1)) return false;
      const std::uint8_t n = m.Data[p - 1];
      return take(n) && take(1) && m.Data[p - 1] == 0;
    }
    case 'v': {
      if (!take(1)) return false;
      const std::uint8_t n = m.Data[p - 1];
      const std::size_t from = p;
      if (!take(n) || !take(1) || m.Data[p - 1] != 0) return false;
      const std::string_view inner(reinterpret_cast<const char*>(m.Data + from), n);
      // The variant must carry exactly one complete type: "ii" ends at 1, not 2, and is refused.
      // An empty signature yields npos and fails too.
      if (TypeEnd(inner, 0, depth + 1) != inner.size()) return false;
      // The depth carries on into the variant's value; starting again at 0 would let variants nest
      // without limit.
      return SkipValue(m, inner, 0, p, depth + 1);
    }
    case 'a': {
      if (!take(4)) return false;
      const std::uint32_t n = m.U32(p - 4);
      // The padding before the first element is not counted in n and is present even when the
      // array is empty, so it is skipped before the end is computed.
      if (n > kMaxFieldsBytes || !SkipPadding(m, p, AlignmentOf(sig[at + 1]))) return false;
      if (n > m.End - p) return false;
      const std::size_t end = p + n;
      while (p < end)
        if (!SkipValue(m, sig, at + 1, p, depth + 1)) return false;
      // An element that runs past the array's declared length, though still inside the message, is
      // refused here.
      return p == end;
    }
    case '(':
    case '{': {
      // s walks the member types while p walks their values; TypeEnd finds the next member, since
      // a member's type may be several characters long.
      std::size_t s = at + 1;
      while (sig[s] != ')' && sig[s] != '}') {
        if (!SkipValue(m, sig, s, p, depth + 1)) return false;
        s = TypeEnd(sig, s, depth + 1);
      }
      return true;
    }
    default:
      return false;
  }
}

// The one type each known header field holds.
char FieldType(std::uint8_t code) {
  switch (code) {
    case kFieldPath:
      return 'o';
    case kFieldInterface:
    case kFieldMember:
    case kFieldErrorName:
    case kFieldDestination:
    case kFieldSender:
      return 's';
    case kFieldReplySerial:
    case kFieldUnixFds:
      return 'u';
    case kFieldSignature:
      return 'g';
    default:
      return 0;  // unknown codes hold anything, and are skipped
  }
}

// Signature points into the reader's pending_ bytes, so it is valid only until Take consumes the
// message. A ReplySerial of 0 means that the field was absent.
struct TAnswerHeader {
  std::uint32_t ReplySerial = 0;
  std::string_view Signature;
};

// Reads the fields of a message whose header is whole in [0, m.End).
bool ReadFields(const TBytes& m, std::size_t fieldsEnd, TAnswerHeader& out) {
  // Ending the range at fieldsEnd keeps a field's value from reaching into the padding or body
  // behind the fields.
  const TBytes fields{m.Data, fieldsEnd, m.Big};
  std::size_t p = 16;
  while (p < fieldsEnd) {
    if (!SkipPadding(fields, p, 8) || p >= fieldsEnd) return false;
    const std::uint8_t code = m.Data[p++];
    if (code == kFieldInvalid || p >= fieldsEnd) return false;
    const std::uint8_t n = m.Data[p];
    // The n signature characters start at p + 1 and their NUL is at p + 1 + n, so p + 2 + n may
    // equal fieldsEnd but not pass it.
    if (p + 2 + n > fieldsEnd || m.Data[p + 1 + n] != 0) return false;
    const std::string_view sig(reinterpret_cast<const char*>(m.Data + p + 1), n);
    p += 2 + n;
    // Also refuses an empty signature, for which TypeEnd returns npos; sig[0] below depends on
    // that.
    if (TypeEnd(sig, 0, 0) != sig.size()) return false;
    const char known = FieldType(code);
    if (known != 0 && sig != std::string_view(&known, 1)) return false;
    // Computed before SkipValue moves p past the value. It is read only after SkipValue has
    // confirmed that the value is whole.
    const std::size_t value = Align(p, AlignmentOf(sig[0]));
    if (!SkipValue(fields, sig, 0, p, 0)) return false;
    if (code == kFieldReplySerial) {
      out.ReplySerial = m.U32(value);
      if (out.ReplySerial == 0) return false;
    } else if (code == kFieldSignature) {
      out.Signature =
          std::string_view(reinterpret_cast<const char*>(m.Data + value + 1), m.Data[value]);
    }
  }
  return p == fieldsEnd;
}

// --- the socket ---------------------------------------------------------------------------------

using TClock = std::chrono::steady_clock;

// Rounded up, so that the last fraction of a millisecond is waited for instead of polled with 0 in
// a tight loop. The lower bound matters as well: poll takes a negative timeout as no limit.
int MsLeft(TClock::time_point end) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - TClock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

bool WaitFor(int fd, short events, TClock::time_point end) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = poll(&p, 1, MsLeft(end));
    // An error or hang-up on the socket also counts as ready; the caller's next send or recv then
    // reports it.
    if (n > 0) return true;
    if (n == 0 || errno != EINTR) return false;
  }
}

bool SendAll(int fd, std::string_view bytes, TClock::time_point end) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE, which by default
    // ends the process.
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd, POLLOUT, end)) continue;
    return false;
  }
  return true;
}

int Connect(const std::string& socketPath) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // One byte of sun_path stays free for a path's terminating NUL, already there from the zeroed
  // addr.
  if (socketPath.empty() || socketPath.size() > sizeof addr.sun_path - 1) return -1;
  std::memcpy(addr.sun_path, socketPath.data(), socketPath.size());
  const bool abstract = socketPath[0] == '\0';
  // Each byte of an abstract name counts, so an extra NUL would name another socket. "/a" is
  // passed as 2 + 1 bytes, an abstract "a" as its leading NUL and one letter, 2 bytes.
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + socketPath.size() +
                                             (abstract ? 0 : 1));
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // The socket is already non-blocking here, so a connection that cannot be made at once counts as
  // a failure.
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) == 0) return fd;
  close(fd);
  return -1;
}

}  // namespace

std::string UnixSocketOf(std::string_view address) {
  address = address.substr(0, address.find(';'));
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || address.substr(0, colon) != "unix") return {};
  std::string_view rest = address.substr(colon + 1);
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find(','));
    // The last pair has no comma after it; the minimum keeps the removal within what is left.
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = pair.substr(0, eq);
    if (key != "path" && key != "abstract") continue;
    // A NUL inside the value is refused because a leading one is what marks an abstract name for
    // Connect. "unix:path=/tmp/a%20b" gives "/tmp/a b"; other keys, such as guid, are passed over.
    std::string value;
    if (!Unescape(pair.substr(eq + 1), value) || value.empty() ||
        value.find('\0') != std::string::npos)
      return {};
    return key == "path" ? value : std::string(1, '\0') + value;
  }
  return {};
}

void AppendHello(std::string& out, std::uint32_t serial) {
  TWriter w(out);
  const std::size_t body = BeginMessage(
      w, serial,
      {"/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", "org.freedesktop.DBus", ""});
  EndMessage(w, body);
}

void AppendKeyCall(std::string& out, std::uint32_t serial, const TWireKey& key) {
  TWriter w(out);
  const std::size_t body = BeginMessage(
      w, serial,
      {"/org/a11y/atspi/registry/deviceeventcontroller", "org.a11y.atspi.DeviceEventController",
       "NotifyListenersSync", "org.a11y.atspi.Registry", "(uinnisb)"});
  // Text that is not UTF-8 would make the bus drop the connection, so the key goes without it.
  const std::string_view text = ValidUtf8(key.Text) ? key.Text : std::string_view();
  w.Pad(8);  // the struct
  w.U32(key.Release ? 1 : 0);
  w.U32(key.Symbol);
  // The field is a signed 16-bit number; the mask keeps it from turning negative, so 0x8001 is
  // sent as 1.
  w.U16(static_cast<std::uint16_t>(key.ScanCode & 0x7FFF));
  w.U16(static_cast<std::uint16_t>(key.ModMask & 0x7FFF));
  // Keeps the low 31 bits for a signed field, so the sent time starts again from 0 after 2^31 ms,
  // about 24.8 days.
  w.U32(static_cast<std::uint32_t>(key.TimeMs & 0x7FFFFFFF));
  w.String(text);
  // U32 pads to 4 after the text, as a boolean's alignment asks; on the wire a boolean is a 32-bit
  // 0 or 1.
  w.U32(text.empty() ? 0 : 1);
  EndMessage(w, body);
}

// --- TWireReader --------------------------------------------------------------------------------

bool TWireReader::Feed(const std::uint8_t* data, std::size_t size,
                       std::vector<TWireAnswer>& answers) {
  while (size > 0 && !broken_) {
    // While skip_ is set, pending_ is empty, so these bytes belong to the skipped message. If 60
    // bytes of a 100-byte signal have come, skip_ is 40, and the next 40 bytes are dropped before
    // anything is kept.
    if (skip_ > 0) {
      const std::size_t n = std::min(skip_, size);
      skip_ -= n, data += n, size -= n;
      continue;
    }
    pending_.insert(pending_.end(), data, data + size);
    size = 0;
    // A message to skip past what came takes all that is kept: the rest is dropped as it comes.
    while (Take(answers) && skip_ == 0) {
    }
  }
  return !broken_;
}

// Takes one message (or its header, the rest to be skipped) from the front of pending_;
// false when more bytes are needed, or when they broke the protocol.
bool TWireReader::Take(std::vector<TWireAnswer>& answers) {
  // The fixed part is 16 bytes: order, type, flags, version, then the body's length, the serial
  // and the fields' length.
  if (pending_.size() < 16) return false;
  const std::uint8_t* d = pending_.data();
  if ((d[0] != 'l' && d[0] != 'B') || d[1] == kInvalid || d[3] != 1) {
    broken_ = true;
    return false;
  }
  const TBytes fixed{d, 16, d[0] == 'B'};
  const std::uint32_t bodyBytes = fixed.U32(4), serial = fixed.U32(8), fieldsBytes = fixed.U32(12);
  const std::size_t headerEnd = Align(16 + std::size_t(fieldsBytes), 8);
  // Checked before anything is skipped or waited for. Without limits, a wrong length would swallow
  // the messages behind it.
  if (serial == 0 || fieldsBytes > kMaxFieldsBytes || headerEnd + bodyBytes > kMaxMessageBytes) {
    broken_ = true;
    return false;
  }
  const std::size_t total = headerEnd + bodyBytes;
  const bool answer = d[1] == kMethodReturn || d[1] == kError;
  // Removes n bytes from the stream, whether they have come or not: what is missing goes to skip_.
  // Erasing makes d, m and the header's views invalid, so nothing may use them afterwards.
  auto consume = [&](std::size_t n) {
    const std::size_t kept = std::min(n, pending_.size());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(kept));
    skip_ = n - kept;
  };
  if (!answer) {  // skipped by its length
    consume(total);
    return true;
  }
  // Answer headers are the one thing kept until whole, so this limits how far pending_ can grow
  // while waiting.
  if (headerEnd > kMaxAnswerHeaderBytes) {
    broken_ = true;
    return false;
  }
  // A boolean body is read; any other is skipped once the header is read.
  const std::size_t needed = headerEnd + (bodyBytes == 4 ? 4 : 0);
  if (pending_.size() < needed) return false;
  const TBytes m{pending_.data(), needed, fixed.Big};
  TAnswerHeader h;
  // ReadFields gets the unpadded end; SkipPadding then moves it to headerEnd and requires zeros in
  // between. An answer that names no call is refused.
  std::size_t fieldsEnd = 16 + std::size_t(fieldsBytes);
  if (!ReadFields(m, fieldsEnd, h) || !SkipPadding(m, fieldsEnd, 8) || h.ReplySerial == 0) {
    broken_ = true;
    return false;
  }
  TWireAnswer a{h.ReplySerial, d[1] == kError, false};
  // Any other return, such as Hello's with its string, is still reported, with True left false.
  if (!a.Error && h.Signature == "b" && bodyBytes == 4) {
    const std::uint32_t value = m.U32(headerEnd);
    if (value > 1) {
      broken_ = true;
      return false;
    }
    a.True = value == 1;
  }
  answers.push_back(a);
  consume(total);
  return true;
}

// --- TKeyWire -----------------------------------------------------------------------------------

std::unique_ptr<TKeyWire> TKeyWire::Open(std::string_view address, int timeoutMs) {
  const std::string socketPath = UnixSocketOf(address);
  if (socketPath.empty()) return nullptr;
  const int fd = Connect(socketPath);
  if (fd < 0) return nullptr;
  // Owns the descriptor from here on, so that each early return below closes it.
  std::unique_ptr<TKeyWire> wire(new TKeyWire(fd));
  const TClock::time_point end = TClock::now() + std::chrono::milliseconds(timeoutMs);
  // EXTERNAL: the bus checks our credentials on the socket against the user id we name, in
  // hexadecimal ASCII.
  std::string auth(1, '\0');
  // The NUL already in auth has to precede the first command on a D-Bus connection. The user id
  // goes as the hexadecimal codes of its decimal digits: 1000 becomes 31303030.
  auth += "AUTH EXTERNAL ";
  static constexpr char kHex[] = "0123456789abcdef";
  for (char c : std::to_string(getuid())) auth += kHex[c >> 4], auth += kHex[c & 15];
  auth += "\r\n";
  if (!SendAll(fd, auth, end)) return nullptr;
  std::string line;
  while (line.find("\r\n") == std::string::npos) {
    char buf[256];
    const ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      line.append(buf, static_cast<std::size_t>(n));
      // Bounds the line if the peer keeps sending without ever ending it.
      if (line.size() > 4096) return nullptr;
    } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ||
               !WaitFor(fd, POLLIN, end)) {
      return nullptr;
    }
  }
  // The bus says nothing more before BEGIN.
  if (line.rfind("OK ", 0) != 0 || line.size() != line.find("\r\n") + 2) return nullptr;
  // The binary protocol starts straight after this line, so Hello can go in the same write. Its
  // serial 1 is what serial_ starts from, and the first key call gets 2.
  std::string begin = "BEGIN\r\n";
  AppendHello(begin, 1);
  if (!SendAll(fd, begin, end)) return nullptr;
  std::vector<TWireAnswer> answers;
  for (;;) {
    // Read may deliver other answers first or none at all; only the one to Hello decides. answers
    // is empty on the first pass, which goes straight to waiting.
    for (const TWireAnswer& a : answers)
      if (a.ReplySerial == 1) return a.Error ? nullptr : std::move(wire);
    if (!WaitFor(fd, POLLIN, end) || !wire->Read(answers)) return nullptr;
  }
}

TKeyWire::~TKeyWire() { Close(); }

void TKeyWire::Close() {
  // Closing twice does nothing, because fd_ is -1 by then. The destructor can therefore run after
  // a failed Send or Read.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  out_.clear();
}

std::uint32_t TKeyWire::Send(const TWireKey& key) {
  constexpr std::size_t kMaxUnsentBytes = 16 << 10;  // a hundred calls: the bus is not reading
  if (fd_ < 0) return 0;
  if (++serial_ == 0) serial_ = 1;  // 0 is no serial
  call_.clear();
  AppendKeyCall(call_, serial_, key);
  // Appended behind what is still unsent, so calls reach the bus whole and in order.
  out_ += call_;
  // Unsent calls cannot simply be dropped, since the first may be partly on the wire and the bus
  // would misread what follows. The connection is given up instead.
  if (!Write() || out_.size() > kMaxUnsentBytes) {
    Close();
    return 0;
  }
  return serial_;
}

bool TKeyWire::Write() {
  std::size_t sent = 0;
  while (sent < out_.size()) {
    const ssize_t n =
        send(fd_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;  // the rest goes later
    } else {
      return false;
    }
  }
  // What remains may begin in the middle of a call; the next Write continues from exactly that
  // byte.
  out_.erase(0, sent);
  return true;
}

bool TKeyWire::Read(std::vector<TWireAnswer>& answers) {
  if (fd_ < 0) return false;
  // Sends the leftovers first: the answer being waited for may belong to a call that has not fully
  // left yet.
  if (!out_.empty() && !Write()) {
    Close();
    return false;
  }
  std::uint8_t buf[4096];
  for (;;) {
    const ssize_t n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) {
      // A broken reader stays broken, so the connection is closed below; answers completed before
      // the bad bytes stay in the list.
      if (!reader_.Feed(buf, static_cast<std::size_t>(n), answers)) break;
      // A short read took everything there was: no second call to learn that.
      if (static_cast<std::size_t>(n) < sizeof buf) return true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    break;  // closed, or failed
  }
  Close();
  return false;
}

}  // namespace qv::atspi
