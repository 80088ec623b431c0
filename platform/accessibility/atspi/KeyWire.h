#pragma once
// The main thread's own connection to the accessibility bus, for key calls only.
//
// A key offered to a reader is one NotifyListenersSync call to the registry and one boolean in
// its answer. Through libdbus that costs a thread of its own (libdbus's locks make it dear on
// the main thread) and three wake-ups per key; over this connection the main thread writes the
// call with one send and its loop watches the socket, so the answer is the only wake-up.
//
// The connection speaks just enough of the bus's protocol for that: a unix socket (a path or
// an abstract name), EXTERNAL authentication with our user id, Hello, then calls marshalled
// here little-endian. What the bus sends back is read by TWireReader: method returns and
// errors are reported by the serial they answer, everything else (NameAcquired, a call that
// someone sent us) is skipped by its length. Bytes that break the protocol close the
// connection, and the caller goes back to its libdbus path.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::atspi {

// Where the first unix socket of a bus address is: its path, or for an abstract socket its
// name with a leading '\0'. Empty for an address whose first entry is another transport (or
// names no socket), which this connection does not speak.
std::string UnixSocketOf(std::string_view address);

// A key as the registry's device event describes it.
struct TWireKey {
  bool Release = false;
  std::uint32_t Symbol = 0, ScanCode = 0, ModMask = 0;
  std::uint64_t TimeMs = 0;
  std::string_view Text;  // sent empty unless it is valid UTF-8
};

// Appends one message to out, little-endian: Hello to the bus, or NotifyListenersSync to the
// registry's device event controller with the key as one (uinnisb) struct (pressed 0 or
// released 1, symbol, scan code and modifiers as 16-bit numbers, a time stamp, the text, and
// whether there is text).
void AppendHello(std::string& out, std::uint32_t serial);
void AppendKeyCall(std::string& out, std::uint32_t serial, const TWireKey& key);

// What the bus sent that answers a call of ours.
struct TWireAnswer {
  std::uint32_t ReplySerial = 0;
  bool Error = false;
  bool True = false;  // a method return whose body is one boolean, and that boolean is true
  bool operator==(const TWireAnswer&) const = default;
};

// Reads the bus's messages off the stream as its bytes come, in pieces of any size, either
// endianness. The header is checked (version, lengths within the protocol's limits, the
// fields' alignment and types); a method return's or error's fields are read for the serial it
// answers and its body's signature; the rest of any message is skipped without being kept.
class TWireReader {
 public:
  // Appends what the bytes complete to answers; false, from then on, once they broke the
  // protocol.
  bool Feed(const std::uint8_t* data, std::size_t size, std::vector<TWireAnswer>& answers);
  bool Broken() const { return broken_; }

 private:
  bool Take(std::vector<TWireAnswer>& answers);
  std::vector<std::uint8_t> pending_;  // the start of a message not complete yet
  std::size_t skip_ = 0;               // bytes still to drop of a message being skipped
  bool broken_ = false;
};

class TKeyWire {
 public:
  // Connects to the bus at address, authenticates and says Hello, within timeoutMs; null when
  // the address is not a unix socket or any step fails. Blocking: called on the bridge thread.
  static std::unique_ptr<TKeyWire> Open(std::string_view address, int timeoutMs);
  ~TKeyWire();
  TKeyWire(const TKeyWire&) = delete;
  TKeyWire& operator=(const TKeyWire&) = delete;

  // The socket, non-blocking: readable when the bus sent something.
  int Descriptor() const { return fd_; }
  // Writes the key's call without waiting and returns its serial; 0 once the connection is
  // closed. What the socket does not take at once waits here and goes with the next send or
  // read; a bus that leaves more than a few calls unread closes the connection.
  std::uint32_t Send(const TWireKey& key);
  // Reads what the bus sent so far, appending the answers; false once the connection closed
  // or broke the protocol (the answers read before are still appended).
  bool Read(std::vector<TWireAnswer>& answers);

 private:
  explicit TKeyWire(int fd) : fd_(fd) {}
  bool Write();
  void Close();

  int fd_ = -1;
  std::uint32_t serial_ = 1;  // the last one used: Hello's
  std::string out_;           // written calls the socket has not taken yet
  std::string call_;          // kept for its capacity
  TWireReader reader_;
};

}  // namespace qv::atspi
