// The key connection's bytes against libdbus's reading and writing of the same messages, and
// the connection itself against a bus daemon of the test's own with a registry stand-in.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qvbuttons/platform/accessibility/atspi/KeyWire.h"

using namespace qv;
using namespace qv::atspi;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Takes over the caller's reference: the message is released here, so the builders below hand
// theirs over and never touch it again. The serial goes in before marshalling because it is part
// of the header bytes.
TBytes Marshal(DBusMessage* m, std::uint32_t serial) {
  dbus_message_set_serial(m, serial);
  char* data = nullptr;
  int size = 0;
  EXPECT_TRUE(dbus_message_marshal(m, &data, &size));
  TBytes out(data, data + size);
  dbus_free(data);
  dbus_message_unref(m);
  return out;
}

// The message's own serial is kept apart from the one it answers: a reply to 5 carries serial 905,
// so a reader that took the wrong header field would report 905 and fail the comparison.
TBytes Return(std::uint32_t replySerial, bool value) {
  DBusMessage* m = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
  dbus_message_set_reply_serial(m, replySerial);
  // libdbus reads a boolean argument through a pointer to its own 32-bit type, so the C++ bool is
  // widened first; its own address would cover too few bytes.
  dbus_bool_t b = value;
  dbus_message_append_args(m, DBUS_TYPE_BOOLEAN, &b, DBUS_TYPE_INVALID);
  return Marshal(m, 900 + replySerial);
}

// A well-formed reply whose body is the text "true" instead of a boolean. The reader is expected
// to report it as answered, without an error and with a false result, rather than call the bytes
// broken.
TBytes StringReturn(std::uint32_t replySerial) {
  DBusMessage* m = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
  dbus_message_set_reply_serial(m, replySerial);
  const char* text = "true";
  dbus_message_append_args(m, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
  return Marshal(m, 800);
}

// An error reply carries a reply serial just as a return does, so it still settles the call it
// names; the text in its body plays no part in the expected answer.
TBytes ErrorReply(std::uint32_t replySerial) {
  DBusMessage* m = dbus_message_new(DBUS_MESSAGE_TYPE_ERROR);
  dbus_message_set_error_name(m, "org.freedesktop.DBus.Error.Failed");
  dbus_message_set_reply_serial(m, replySerial);
  const char* text = "no registry";
  dbus_message_append_args(m, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
  return Marshal(m, 700);
}

// A bus sends this signal to a connection that has just said Hello, so it can arrive ahead of any
// reply. It has no reply serial and must yield no answer.
TBytes NameAcquired() {
  DBusMessage* m =
      dbus_message_new_signal("/org/freedesktop/DBus", "org.freedesktop.DBus", "NameAcquired");
  dbus_message_set_destination(m, ":1.7");
  const char* name = ":1.7";
  dbus_message_append_args(m, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
  return Marshal(m, 2);
}

// A call someone sent us, larger than any piece the reader keeps.
TBytes LargeCall() {
  DBusMessage* m = dbus_message_new_method_call(":1.7", "/a", "org.example.Large", "Take");
  const std::string big(100'000, 'x');
  const char* text = big.c_str();
  dbus_message_append_args(m, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
  return Marshal(m, 3);
}

// A method return answering 42 with true, big-endian, written out byte by byte.
const TBytes kBigEndianTrue = {
    'B', 2, 0,   1, 0, 0,   0, 4,  0, 0, 0, 7, 0, 0, 0, 15,  // fixed header, 15 bytes of fields
    5,   1, 'u', 0, 0, 0,   0, 42,                           // REPLY_SERIAL 42
    8,   1, 'g', 0, 1, 'b', 0, 0,                            // SIGNATURE "b", padding to 8
    0,   0, 0,   1,                                          // true
};

TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Works on its own copy, so one valid message can serve many cases and calls can be nested to
// change several bytes. An index past the end throws instead of writing outside the buffer.
TBytes Patched(TBytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// Where a field of one 32-bit number starts in a marshalled header, after its code and its
// one-letter signature.
std::size_t FieldValueAt(const TBytes& m, std::uint8_t code) {
  // The fixed part and the length of the field array take 16 bytes, and each field starts on a
  // multiple of 8, hence the steps. A match has the code, signature length 1, the type letter and
  // a zero byte, so the number sits 4 bytes on and the type letter 2 bytes before it. 0 means not
  // found, which no real field can give.
  for (std::size_t p = 16; p + 8 <= m.size(); p += 8)
    if (m[p] == code && m[p + 1] == 1) return p + 4;
  return 0;
}

// One stream of bytes with the answers expected from it, in order. A stream that is merely
// incomplete is not Broken: it gives no answers and no failure.
struct TReadCase {
  const char* Name;
  TBytes Bytes;
  std::vector<TWireAnswer> Answers;
  bool Broken = false;
};

TEST(KeyWireReader, FindsAnswersBySerialSkipsTheRestAndRefusesBrokenBytes) {
  const TBytes yes = Return(5, true);
  const TBytes boolAt = yes;  // the body is the message's last four bytes
  // libdbus marshals a method return without checking that it names the call it answers, which
  // makes this otherwise valid message possible.
  TBytes noSerial = [] {
    DBusMessage* m = dbus_message_new(DBUS_MESSAGE_TYPE_METHOD_RETURN);
    return Marshal(m, 9);
  }();
  // An expected answer reads as reply serial, whether it was an error, and the boolean result. The
  // patched offsets follow the D-Bus header: byte 0 is the byte order, 1 the type, 3 the version,
  // 8 to 11 the serial and 12 to 15 the length of the fields. In the big-endian message the 15
  // bytes of fields end at offset 30, so byte 31 is padding.
  const TReadCase cases[] = {
      {"true", Return(5, true), {{5, false, true}}},
      {"false", Return(6, false), {{6, false, false}}},
      {"error", ErrorReply(7), {{7, true, false}}},
      {"big-endian", kBigEndianTrue, {{42, false, true}}},
      {"signal and call skipped",
       Cat({NameAcquired(), LargeCall(), Return(8, true)}),
       {{8, false, true}}},
      {"two at once",
       Cat({Return(1, false), Return(2, true)}),
       {{1, false, false}, {2, false, true}}},
      {"a body not boolean", StringReturn(3), {{3, false, false}}},
      {"no complete message", TBytes(yes.begin(), yes.end() - 1), {}},
      {"endianness", Patched(yes, 0, 'X'), {}, true},
      {"version", Patched(yes, 3, 2), {}, true},
      {"type 0", Patched(yes, 1, 0), {}, true},
      {"serial 0", Patched(Patched(Patched(Patched(yes, 8, 0), 9, 0), 10, 0), 11, 0), {}, true},
      {"fields too long", Patched(yes, 15, 0x7F), {}, true},
      {"no reply serial", noSerial, {}, true},
      {"reply serial of another type", Patched(yes, FieldValueAt(yes, 5) - 2, 's'), {}, true},
      {"boolean 2", Patched(boolAt, boolAt.size() - 4, 2), {}, true},
      {"padding not zero", Patched(kBigEndianTrue, 31, 1), {}, true},
  };
  // Each stream is fed whole, byte by byte and in sevens. Single bytes split every number and
  // header; sevens drift across the 8-byte alignment, so a piece may end one message and begin the
  // next.
  for (const TReadCase& c : cases)
    for (std::size_t piece : {c.Bytes.size(), std::size_t(1), std::size_t(7)}) {
      SCOPED_TRACE(std::string(c.Name) + ", in pieces of " + std::to_string(piece));
      TWireReader reader;
      std::vector<TWireAnswer> answers;
      bool ok = true;
      // Feed stands before "&& ok", so it is still called after a failure: one refusal keeps ok
      // false, and the later pieces must not bring out any answer either.
      for (std::size_t at = 0; at < c.Bytes.size(); at += piece)
        ok = reader.Feed(c.Bytes.data() + at, std::min(piece, c.Bytes.size() - at), answers) && ok;
      EXPECT_EQ(ok, !c.Broken);
      EXPECT_EQ(answers, c.Answers);
    }
  // The hand-written big-endian message is one libdbus reads as well.
  DBusError err;
  dbus_error_init(&err);
  DBusMessage* m = dbus_message_demarshal(reinterpret_cast<const char*>(kBigEndianTrue.data()),
                                          static_cast<int>(kBigEndianTrue.size()), &err);
  ASSERT_NE(m, nullptr) << err.message;
  EXPECT_EQ(dbus_message_get_reply_serial(m), 42u);
  dbus_message_unref(m);
}

TEST(KeyWire, TheCallIsTheOneLibdbusReadsWithEveryFieldOfTheKey) {
  // The key as handed in, followed by what libdbus should read back, in the widths the message
  // uses: code and modifiers are signed 16-bit numbers, the rest of the numbers 32-bit.
  struct TCase {
    TWireKey Key;
    std::uint32_t Type;
    std::int32_t Id;
    std::int16_t Code, Mods;
    std::int32_t Stamp;
    const char* Text;
  };
  // Code and modifiers keep their low 15 bits, so they never turn negative: 0x18005 becomes 5,
  // 0x18000 becomes 0 and 0xFFFF becomes 0x7FFF. The stamp keeps its low 32 bits, so 0x100000005
  // becomes 5. Text with a zero byte inside also goes empty, since a D-Bus string cannot hold one.
  const TCase cases[] = {
      {{false, 'a', 38, 0, 1234, "a"}, 0, 'a', 38, 0, 1234, "a"},
      {{true, 0xFF09, 23, 0x18005, 0x1'0000'0005, ""}, 1, 0xFF09, 23, 5, 5, ""},
      // Numbers past the fields' widths are cut as the registry reads them; text that is not
      // UTF-8 goes empty.
      {{false, 0x1008FF13, 0x18000, 0xFFFF, 99, "\xFF"}, 0, 0x1008FF13, 0x0000, 0x7FFF, 99, ""},
      {{false, 0x20AC, 26, 0, 1, "\xE2\x82\xAC"}, 0, 0x20AC, 26, 0, 1, "\xE2\x82\xAC"},
      {{false, 0x61, 38, 0, 1, std::string_view("a\0b", 3)}, 0, 0x61, 38, 0, 1, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Id);
    std::string bytes;
    AppendKeyCall(bytes, 77, c.Key);
    DBusError err;
    dbus_error_init(&err);
    DBusMessage* m = dbus_message_demarshal(bytes.data(), static_cast<int>(bytes.size()), &err);
    ASSERT_NE(m, nullptr) << err.message;
    EXPECT_EQ(dbus_message_get_serial(m), 77u);
    EXPECT_STREQ(dbus_message_get_destination(m), "org.a11y.atspi.Registry");
    EXPECT_STREQ(dbus_message_get_path(m), "/org/a11y/atspi/registry/deviceeventcontroller");
    EXPECT_STREQ(dbus_message_get_interface(m), "org.a11y.atspi.DeviceEventController");
    EXPECT_STREQ(dbus_message_get_member(m), "NotifyListenersSync");
    EXPECT_STREQ(dbus_message_get_signature(m), "(uinnisb)");
    // The caller waits for the registry's verdict, so the call must not carry the flag that tells
    // the receiver to leave out its reply.
    EXPECT_FALSE(dbus_message_get_no_reply(m));
    DBusMessageIter it, s;
    ASSERT_TRUE(dbus_message_iter_init(m, &it));
    dbus_message_iter_recurse(&it, &s);
    // These types must match the signature (uinnisb) letter by letter, because libdbus writes as
    // many bytes as the type in the message has. The text pointer leads into the message, which is
    // why the message is released after the comparisons.
    dbus_uint32_t type;
    dbus_int32_t id, stamp;
    dbus_int16_t code, mods;
    const char* text;
    dbus_bool_t isText;
    dbus_message_iter_get_basic(&s, &type), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &id), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &code), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &mods), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &stamp), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &text), dbus_message_iter_next(&s);
    dbus_message_iter_get_basic(&s, &isText);
    EXPECT_EQ(type, c.Type);
    EXPECT_EQ(id, static_cast<std::int32_t>(c.Id));
    EXPECT_EQ(code, c.Code);
    EXPECT_EQ(mods, c.Mods);
    EXPECT_EQ(stamp, c.Stamp);
    EXPECT_STREQ(text, c.Text);
    // The last field tells whether the key has text, judged after the text is checked: the "\xFF"
    // case goes out with an empty string and therefore with false.
    EXPECT_EQ(isText != 0, *c.Text != 0);
    dbus_message_unref(m);
  }
  std::string hello;
  AppendHello(hello, 1);
  DBusMessage* m = dbus_message_demarshal(hello.data(), static_cast<int>(hello.size()), nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(dbus_message_is_method_call(m, "org.freedesktop.DBus", "Hello"));
  dbus_message_unref(m);
}

TEST(KeyWire, SpeaksUnixSocketsByPathAndAbstractNameOnly) {
  // An empty result means there is no socket to use. An abstract name starts with a zero byte, as
  // Linux expects. Escapes are decoded after the address is split, so %2c gives a comma inside the
  // path instead of ending it; a cut-off escape or an encoded zero byte refuses the address.
  const std::pair<const char*, std::string> cases[] = {
      {"unix:path=/run/user/1000/at-spi/bus_0,guid=ab12", "/run/user/1000/at-spi/bus_0"},
      {"unix:guid=ab12,abstract=/tmp/dbus-Xy", std::string(1, '\0') + "/tmp/dbus-Xy"},
      {"unix:path=/tmp/a%20b%2cc;tcp:host=localhost,port=1", "/tmp/a b,c"},
      {"tcp:host=localhost,port=4000", ""},
      {"tcp:host=localhost,port=4000;unix:path=/tmp/bus", ""},  // the first one is libdbus's
      {"unix:tmpdir=/tmp", ""},
      {"unix:path=/tmp/bus%2", ""},
      {"unix:path=/tmp/a%00b", ""},
      {"unix:path=", ""},
      {"", ""},
  };
  for (const auto& [address, socket] : cases) EXPECT_EQ(UnixSocketOf(address), socket) << address;
  // Open gives null both for a transport it does not speak and for a socket that is not there.
  EXPECT_EQ(TKeyWire::Open("tcp:host=localhost,port=4000", 100), nullptr);
  EXPECT_EQ(TKeyWire::Open("unix:path=/nonexistent/qv-bus", 100), nullptr);
}

// A bus daemon of the test's own, listening where it is told, ended by its process id.
struct TBusDaemon {
  pid_t Pid = -1;
  std::string Address;
  // The daemon's standard output is the pipe's write end, and its printed address is read back
  // from there. Waiting for that line also means the daemon is up before the test goes on. If the
  // pipe or the start fails, Address stays empty, which the test checks.
  explicit TBusDaemon(const std::string& listen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string address = "--address=" + listen;
    char* argv[] = {const_cast<char*>("dbus-daemon"),
                    const_cast<char*>("--session"),
                    const_cast<char*>("--nofork"),
                    const_cast<char*>("--print-address=1"),
                    address.data(),
                    nullptr};
    if (posix_spawnp(&Pid, argv[0], &actions, nullptr, argv, environ) != 0) Pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before reading: while it stayed open, a daemon that
    // died without printing a line would never bring the end of the pipe, and the read would block
    // for good.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') Address += c;
    close(fds[0]);
  }
  // Waits for the process to end, so the bus is gone when this returns. Pid is then reset, which
  // lets the destructor call it again after an explicit stop. The guard matters because kill with
  // -1 signals every process the user may signal.
  void Stop() {
    if (Pid <= 0) return;
    kill(Pid, SIGTERM);
    waitpid(Pid, nullptr, 0);
    Pid = -1;
  }
  ~TBusDaemon() { Stop(); }
};

// The registry's part: answers NotifyListenersSync, consuming the key 'c', and notes each key.
struct TRegistry {
  struct TSeen {
    std::uint32_t Type;
    std::int32_t Id;
    std::int16_t Code, Mods;
    std::int32_t Stamp;
    std::string Text;
    bool IsText;
  };
  DBusConnection* c = nullptr;
  std::atomic<bool> stop{false};
  std::mutex m;
  // Filled by the serving thread and read by the test, so both sides hold m while they use it.
  std::vector<TSeen> seen;
  std::thread thread;

  // Registers and takes the name before the thread starts, so the connection is used by one thread
  // at a time. On failure no thread is started, and a joinable thread is how the test recognises
  // success.
  explicit TRegistry(const std::string& address) {
    c = dbus_connection_open_private(address.c_str(), nullptr);
    if (!c || !dbus_bus_register(c, nullptr) ||
        dbus_bus_request_name(c, "org.a11y.atspi.Registry", 0, nullptr) !=
            DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      return;
    thread = std::thread([this] { Serve(); });
  }
  // The thread must be joined before the connection it uses is closed; its 20 ms wait keeps that
  // short. A private connection has to be closed by its owner before the last reference goes, and
  // closing it makes the bus drop the registry name.
  ~TRegistry() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (c) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }
  // One read may bring several messages, so the queue is emptied before waiting again. A wait that
  // merely times out goes on with the loop; a lost connection ends it.
  void Serve() {
    while (!stop && dbus_connection_read_write(c, 20))
      while (DBusMessage* msg = dbus_connection_pop_message(c)) {
        if (dbus_message_is_method_call(msg, "org.a11y.atspi.DeviceEventController",
                                        "NotifyListenersSync"))
          Answer(msg);
        dbus_message_unref(msg);
      }
  }
  void Answer(DBusMessage* msg) {
    TSeen k{};
    DBusMessageIter it, s;
    const char* text = "";
    dbus_bool_t isText = false;
    dbus_message_iter_init(msg, &it);
    dbus_message_iter_recurse(&it, &s);
    // The order is that of the signature, and each target has the width of its field. The text is
    // copied into k afterwards because Serve releases the message it points into.
    void* fields[] = {&k.Type, &k.Id, &k.Code, &k.Mods, &k.Stamp, &text, &isText};
    for (void* f : fields) dbus_message_iter_get_basic(&s, f), dbus_message_iter_next(&s);
    k.Text = text;
    k.IsText = isText;
    {
      // The key is noted before its reply is sent, so a test that has received an answer will find
      // the key in the list.
      std::lock_guard lock(m);
      seen.push_back(k);
    }
    DBusMessage* reply = dbus_message_new_method_return(msg);
    dbus_bool_t consumed = k.Id == 'c';
    dbus_message_append_args(reply, DBUS_TYPE_BOOLEAN, &consumed, DBUS_TYPE_INVALID);
    dbus_connection_send(c, reply, nullptr);
    dbus_message_unref(reply);
  }
};

// Reads until every serial is answered or the bus goes; false when it went.
bool ReadAnswers(TKeyWire& wire, std::vector<TWireAnswer>& answers, std::size_t count) {
  // The count is a total that includes answers already in the vector: with one present and a count
  // of 2, it waits for one more. Five seconds without anything to read also gives false.
  while (answers.size() < count) {
    pollfd p{wire.Descriptor(), POLLIN, 0};
    if (poll(&p, 1, 5000) != 1 || !wire.Read(answers)) return false;
  }
  return true;
}

TEST(KeyWire, CallsTheRegistryThroughABusDaemonByPathAndByAbstractName) {
  // The process id keeps test runs going on side by side from sharing a socket path or an abstract
  // name.
  const std::string folder =
      std::filesystem::temp_directory_path() / ("qv-keywire-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (const std::string& listen : {"unix:path=" + folder + "/bus", "unix:abstract=" + folder}) {
    SCOPED_TRACE(listen);
    TBusDaemon daemon(listen);
    ASSERT_FALSE(daemon.Address.empty()) << "dbus-daemon did not start";
    std::vector<TWireAnswer> answers;
    {
      TRegistry registry(daemon.Address);
      ASSERT_TRUE(registry.thread.joinable());
      std::unique_ptr<TKeyWire> wire = TKeyWire::Open(daemon.Address, 3000);
      ASSERT_NE(wire, nullptr);
      const std::uint32_t a = wire->Send({false, 'a', 38, 0, 100, "a"});
      const std::uint32_t c = wire->Send({true, 'c', 54, 4, 101, ""});
      ASSERT_TRUE(a != 0 && c != 0 && a != c);
      ASSERT_TRUE(ReadAnswers(*wire, answers, 2));
      EXPECT_EQ(answers, (std::vector<TWireAnswer>{{a, false, false}, {c, false, true}}));
      // Declared after the registry, so the lock is released before the registry's destructor
      // joins its thread.
      std::lock_guard lock(registry.m);
      ASSERT_EQ(registry.seen.size(), 2u);
      EXPECT_EQ(registry.seen[0].Text, "a");
      EXPECT_TRUE(registry.seen[0].IsText);
      EXPECT_EQ(registry.seen[1].Type, 1u);
      EXPECT_EQ(registry.seen[1].Mods, 4);
      EXPECT_EQ(registry.seen[1].Stamp, 101);
    }
    // With the registry gone the bus answers with an error; with the bus gone the connection
    // says it closed.
    std::unique_ptr<TKeyWire> wire = TKeyWire::Open(daemon.Address, 3000);
    ASSERT_NE(wire, nullptr);
    const std::uint32_t lost = wire->Send({false, 'x', 53, 0, 102, "x"});
    answers.clear();
    ASSERT_TRUE(ReadAnswers(*wire, answers, 1));
    EXPECT_EQ(answers, (std::vector<TWireAnswer>{{lost, true, false}}));
    daemon.Stop();
    // One answer is still in the vector, so asking for 2 forces another read, which must meet the
    // closed connection.
    EXPECT_FALSE(ReadAnswers(*wire, answers, 2));
    // 0 reports that nothing was sent; D-Bus allows no message the serial 0, so it cannot be
    // mistaken for a real call.
    EXPECT_EQ(wire->Send({false, 'y', 29, 0, 103, "y"}), 0u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
