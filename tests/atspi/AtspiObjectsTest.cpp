// The showcase's objects as the bridge serves them on the accessibility bus, without a bus:
// method calls built as a reader sends them, answered on the main thread.
#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "demo/ShowcaseFixture.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"

using namespace qv;

namespace {

using namespace showcase;
using namespace atspi;

// Exercises the accessibility bridge in one process: a test builds a D-Bus method call by hand,
// passes it to AnswerCall and reads the reply with libdbus iterators, so no connection is opened.
// Events take the other direction: SignalsFor turns one event into zero or more TSignal records,
// and BuildSignal makes a message of a record. Controls come from the showcase form and are
// addressed by object paths built from their accessible ids. Messages are reference counted, so
// replies sit in an owning wrapper, while messages from BuildSignal are released by hand.
const TBusIdentity kIdentity{":1.42", {"org.a11y.atspi.Registry", kRootPath}};

std::string PathOf(const TControl* c) {
  // The id is read from the live control, so a path needed after the control is freed has to be
  // taken before.
  return kObjectPathPrefix + std::to_string(c->AccessibleId());
}

// An owned message.
struct Message {
  // Holds one reference and drops it at the end; null is allowed. With copying deleted and no move
  // declared, a function can return one only as a freshly made temporary, which C++17 constructs
  // in place.
  DBusMessage* m = nullptr;
  explicit Message(DBusMessage* message) : m(message) {}
  Message(const Message&) = delete;
  ~Message() {
    if (m) dbus_message_unref(m);
  }
  bool IsError(const char* name) const {
    // False for a null message and for a normal reply, so a negative expectation on it proves only
    // that this one error did not come back.
    return m && dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_ERROR &&
           std::string(dbus_message_get_error_name(m)) == name;
  }
  bool IsReply() const { return m && dbus_message_get_type(m) == DBUS_MESSAGE_TYPE_METHOD_RETURN; }
  std::string Signature() const { return m ? dbus_message_get_signature(m) : ""; }
};

// Turns replies into plain values for the tests. The readers expect a non-null reply and do not
// check that it is a success, so a test that cares asserts IsReply first.
struct AtspiObjectsTest : ShowcaseTest {
  // Calls member of iface on the object at path, with the arguments append adds.
  template <class Append>
  Message Call(const std::string& path, const char* iface, const char* member, Append append) {
    Message call(
        dbus_message_new_method_call(kIdentity.UniqueName.c_str(), path.c_str(), iface, member));
    // A connection would assign the serial on sending. Here it is set by hand, because 0 is not a
    // valid serial and a reply must name the serial it answers.
    dbus_message_set_serial(call.m, 7);
    // The bus normally fills in the sender; libdbus takes a reply's destination from it.
    dbus_message_set_sender(call.m, ":1.9");
    TDBusOut out(call.m);
    // The arguments are appended before the call is answered. The call's own reference ends with
    // this function, while the reply lives on in the returned wrapper.
    append(out);
    return Message(AnswerCall(call.m, kIdentity));
  }
  Message Call(const std::string& path, const char* iface, const char* member) {
    return Call(path, iface, member, [](TDBusOut&) {});
  }
  // The property's value comes back inside a variant, which String unwraps; other types need a
  // recursion by the test.
  Message Get(const std::string& path, const char* iface, const char* property) {
    return Call(path, "org.freedesktop.DBus.Properties", "Get",
                [&](TDBusOut& o) { o.Str(iface).Str(property); });
  }
  // Reads the first argument only, either bare or inside a variant, and gives an empty string for
  // another type. The characters belong to the message, so they are copied into the result while
  // the message still lives.
  static std::string String(const Message& reply) {
    DBusMessageIter it, v;
    dbus_message_iter_init(reply.m, &it);
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT) {
      dbus_message_iter_recurse(&it, &v);
      it = v;
    }
    const char* s = "";
    if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_STRING)
      dbus_message_iter_get_basic(&it, &s);
    return s;
  }
  // When the first argument is no uint32 the read fails and v stays 0, which matches none of the
  // roles expected below.
  static std::uint32_t UInt(const Message& reply) {
    std::uint32_t v = 0;
    dbus_message_get_args(reply.m, nullptr, DBUS_TYPE_UINT32, &v, DBUS_TYPE_INVALID);
    return v;
  }
  // The state set travels as an array of two 32-bit words, the low one first. Bit 41, for example,
  // is bit 9 of the second word: 0x200 shifted left by 32 gives 1 << 41. The array and both words
  // must be there, since their types are not checked.
  static std::uint64_t States(const Message& reply) {
    DBusMessageIter it, a;
    dbus_message_iter_init(reply.m, &it);
    dbus_message_iter_recurse(&it, &a);
    std::uint32_t low = 0, high = 0;
    dbus_message_iter_get_basic(&a, &low);
    dbus_message_iter_next(&a);
    dbus_message_iter_get_basic(&a, &high);
    return low | (std::uint64_t{high} << 32);
  }
};

// The operand is 64 bits wide because a shift by 41 would be undefined on a 32-bit int.
constexpr std::uint64_t Bit(int n) { return std::uint64_t{1} << n; }
// AT-SPI's state numbers, used as bit positions: the first three fall in the low word, the last in
// the high one, so a test using them all covers both halves.
constexpr int kChecked = 4, kFocusable = 11, kShowing = 25, kCheckable = 41;

TEST_F(AtspiObjectsTest, AReaderReadsRolesNamesStatesAndTheTree) {
  const std::string nav = PathOf(Form2->QvSpeedButton2);
  EXPECT_EQ(UInt(Call(nav, "org.a11y.atspi.Accessible", "GetRole")), 62u);  // toggle button
  EXPECT_EQ(String(Get(nav, "org.a11y.atspi.Accessible", "Name")), "Why I made it");
  const std::uint64_t states = States(Call(nav, "org.a11y.atspi.Accessible", "GetState"));
  // Masked to the three states of interest, so that others the button reports do not matter.
  EXPECT_EQ(states & (Bit(kChecked) | Bit(kCheckable) | Bit(kShowing)),
            Bit(kChecked) | Bit(kCheckable) | Bit(kShowing));
  const std::uint64_t close =
      States(Call(PathOf(Form2->QvButton2), "org.a11y.atspi.Accessible", "GetState"));
  // The two states are independent: a control that does not show at the moment is still reported
  // as focusable.
  EXPECT_TRUE(close & Bit(kFocusable));
  EXPECT_FALSE(close & Bit(kShowing));

  // The application, its window, and back up.
  EXPECT_EQ(UInt(Call(kRootPath, "org.a11y.atspi.Accessible", "GetRole")), 75u);
  Message child = Call(kRootPath, "org.a11y.atspi.Accessible", "GetChildAtIndex",
                       [](TDBusOut& o) { o.Int(0); });
  // A reference to an object is a struct of a bus name and a path. Only the reply's shape is
  // checked here.
  ASSERT_EQ(child.Signature(), "(so)");
  Message parent = Get(PathOf(Form2), "org.a11y.atspi.Accessible", "Parent");
  EXPECT_EQ(parent.Signature(), "v");
  EXPECT_EQ(String(Get(PathOf(Form2), "org.a11y.atspi.Accessible", "Name")), "Form2");
  EXPECT_EQ(Call(PathOf(Form2->Panel1), "org.a11y.atspi.Accessible", "GetChildren").Signature(),
            "a(so)");
  // Extents: screen coordinates and window coordinates.
  Message screen =
      Call(nav, "org.a11y.atspi.Component", "GetExtents", [](TDBusOut& o) { o.UInt(0); });
  EXPECT_EQ(screen.Signature(), "(iiii)");
  Message action = Call(nav, "org.a11y.atspi.Action", "GetName", [](TDBusOut& o) { o.Int(0); });
  // A method's reply carries the string bare, unlike a property's; String reads both.
  EXPECT_EQ(String(action), "click");
}

// Checks that a path is looked up anew at the call and never leads to a dead control. Among the
// bad paths, 99999999999999999999 exceeds the largest 64-bit number, 18446744073709551615, and 12x
// has a letter after its digits, so an id must be rejected on overflow or trailing characters, not
// cut short.
TEST_F(AtspiObjectsTest, ACallOnAFreedControlGetsTheErrorForAnUnknownObject) {
  auto* doomed = new TQvSpeedButton(Form2);
  doomed->SetParent(Form2->Panel1);
  const std::string path = PathOf(doomed);
  // Shows that the path worked before the control was freed, so the errors below come from the
  // freeing.
  EXPECT_TRUE(Call(path, "org.a11y.atspi.Accessible", "GetRole").IsReply());
  TComponent::Free(doomed);
  for (const char* member : {"GetRole", "GetState", "GetChildren"})
    EXPECT_TRUE(Call(path, "org.a11y.atspi.Accessible", member).IsError(DBUS_ERROR_UNKNOWN_OBJECT))
        << member;
  EXPECT_TRUE(Call(path, "org.a11y.atspi.Action", "DoAction", [](TDBusOut& o) {
                o.Int(0);
              }).IsError(DBUS_ERROR_UNKNOWN_OBJECT));
  // Paths that name nothing at all (the bus lets only well-formed paths through).
  for (const char* bad :
       {"/org/a11y/atspi/accessible/0", "/org/a11y/atspi/accessible/abc",
        "/org/a11y/atspi/accessible/99999999999999999999", "/org/a11y/atspi/accessible/12x",
        "/org/a11y/atspi/accessible", "/somewhere/else"})
    EXPECT_TRUE(
        Call(bad, "org.a11y.atspi.Accessible", "GetRole").IsError(DBUS_ERROR_UNKNOWN_OBJECT))
        << bad;
}

// Goes through the kinds of failure, which have separate error names: an argument of the wrong
// type, a missing argument, an unknown member of a known interface, an interface the object does
// not offer, and an unknown property.
TEST_F(AtspiObjectsTest, WrongCallsGetErrorsNotCrashes) {
  const std::string nav = PathOf(Form2->QvSpeedButton3);
  EXPECT_TRUE(Call(nav, "org.a11y.atspi.Accessible", "GetChildAtIndex", [](TDBusOut& o) {
                o.Str("three");
              }).IsError(DBUS_ERROR_INVALID_ARGS));
  EXPECT_TRUE(Call(nav, "org.a11y.atspi.Component", "GetExtents").IsError(DBUS_ERROR_INVALID_ARGS));
  EXPECT_TRUE(Call(nav, "org.a11y.atspi.Accessible", "Explode").IsError(DBUS_ERROR_UNKNOWN_METHOD));
  EXPECT_TRUE(Call(nav, "org.a11y.atspi.Text", "GetText").IsError(DBUS_ERROR_UNKNOWN_INTERFACE));
  EXPECT_TRUE(Call(PathOf(Form2->Panel3), "org.a11y.atspi.Action", "DoAction", [](TDBusOut& o) {
                o.Int(0);
              }).IsError(DBUS_ERROR_UNKNOWN_INTERFACE));
  EXPECT_TRUE(Get(nav, "org.a11y.atspi.Accessible", "Colour").IsError(DBUS_ERROR_UNKNOWN_PROPERTY));
  // A child index out of range is the null object, not a crash.
  Message none =
      Call(nav, "org.a11y.atspi.Accessible", "GetChildAtIndex", [](TDBusOut& o) { o.Int(1000); });
  EXPECT_TRUE(none.IsReply());
  // Index 5 has the right type, so it must not be reported as a malformed argument; what the
  // answer is instead is left open.
  EXPECT_FALSE(Call(nav, "org.a11y.atspi.Action", "DoAction", [](TDBusOut& o) {
                 o.Int(5);
               }).IsError(DBUS_ERROR_INVALID_ARGS));
}

TEST_F(AtspiObjectsTest, ACaptionThatIsNoValidUtf8IsStillSentAsText) {
  // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte sequence that the following space does
  // not complete. The two bytes are therefore replaced separately, by U+FFFD (EF BF BD), since a
  // D-Bus string must be valid UTF-8.
  Form2->QvSpeedButton3->SetCaption("Bad \xFF\xC3 byte");
  Message name = Get(PathOf(Form2->QvSpeedButton3), "org.a11y.atspi.Accessible", "Name");
  ASSERT_TRUE(name.IsReply());
  EXPECT_EQ(String(name), "Bad \xEF\xBF\xBD\xEF\xBF\xBD byte");
  // The length is given because the plain constructor would stop at the zero byte. D-Bus strings
  // cannot contain one, so it is dropped.
  EXPECT_EQ(ValidUtf8(std::string("a\0b", 3)), "ab");
}

TEST_F(AtspiObjectsTest, AReaderReadsTheTextOfAMemo) {
  const std::string memo = PathOf(Form2->Memo3);
  auto text = [&](int start, int end) {
    return String(
        Call(memo, "org.a11y.atspi.Text", "GetText", [&](TDBusOut& o) { o.Int(start).Int(end); }));
  };
  // An end of -1 stands for the end of the text.
  const std::string all = text(0, -1);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(all.rfind("QvButton offers nearly the same properties", 0), 0u) << all;
  EXPECT_NE(all.find(" \"click\" \nwith your keyboard!"), std::string::npos) << all;
  // The end is exclusive: offsets 0 to 7 are the eight letters.
  EXPECT_EQ(text(0, 8), "QvButton");
  EXPECT_EQ(text(9, 5), "") << "an end before the start is an empty range";
  // A negative start counts as 0, and below a start beyond the text gives an empty string.
  EXPECT_EQ(text(-3, 8), "QvButton");
  EXPECT_EQ(text(100000, 100001), "");
  Message count = Get(memo, "org.a11y.atspi.Text", "CharacterCount");
  DBusMessageIter it, v;
  dbus_message_iter_init(count.m, &it);
  // The count is an int32 within the property's variant, so it is read by hand.
  dbus_message_iter_recurse(&it, &v);
  std::int32_t n = 0;
  dbus_message_iter_get_basic(&v, &n);
  EXPECT_EQ(n, static_cast<std::int32_t>(all.size()));  // the memo's text is all ASCII
  EXPECT_TRUE(Call(PathOf(Form2->Panel3), "org.a11y.atspi.Text", "GetText", [&](TDBusOut& o) {
                o.Int(0).Int(-1);
              }).IsError(DBUS_ERROR_UNKNOWN_INTERFACE));
}

TEST_F(AtspiObjectsTest, TheClickActionThroughTheBusClicksAsTheMouseDoes) {
  Message done = Call(PathOf(Form2->QvSpeedButton32), "org.a11y.atspi.Action", "DoAction",
                      [](TDBusOut& o) { o.Int(0); });
  // libdbus writes a 32-bit dbus_bool_t through this pointer; a C++ bool would be too small.
  dbus_bool_t ok = FALSE;
  dbus_message_get_args(done.m, nullptr, DBUS_TYPE_BOOLEAN, &ok, DBUS_TYPE_INVALID);
  EXPECT_TRUE(ok);
  // Pending work runs first, so that the page and header are read after the click has taken
  // effect.
  d.RunUntilIdle();
  EXPECT_EQ(Page(), 3);
  EXPECT_EQ(Header(), "  QvSpeedButton - Word wrapping");
}

TEST_F(AtspiObjectsTest, EventsBecomeTheSignalsReadersListenFor) {
  std::vector<TSignal> noted;
  SignalsFor({TAccEventKind::StateChanged, Form2->QvSpeedButton3, TAccState::Checked, true},
             kIdentity, noted);
  SignalsFor({TAccEventKind::FocusChanged, Form2->QvButton1, TAccState::Focused, true}, kIdentity,
             noted);
  SignalsFor({TAccEventKind::NameChanged, Form2->Panel3}, kIdentity, noted);
  SignalsFor({TAccEventKind::Destroyed, Form2->Panel3}, kIdentity, noted);
  // An assertion that ends the test, because the records are indexed below: 0 is the checked
  // state, 1 and 2 the focus, 3 the name.
  ASSERT_EQ(noted.size(), 4u);  // focus is a state change and a focus event; destruction none
  std::vector<DBusMessage*> signals;
  for (const TSignal& s : noted) signals.push_back(BuildSignal(s));
  // Joins the member with its first argument; an event without a detail, like Focus, ends at the
  // colon.
  auto detail = [](DBusMessage* m) {
    const char* s = "";
    dbus_message_get_args(m, nullptr, DBUS_TYPE_STRING, &s, DBUS_TYPE_INVALID);
    return std::string(dbus_message_get_member(m)) + ":" + s;
  };
  EXPECT_EQ(detail(signals[0]), "StateChanged:checked");
  EXPECT_EQ(dbus_message_get_path(signals[0]), PathOf(Form2->QvSpeedButton3));
  EXPECT_EQ(std::string(dbus_message_get_signature(signals[0])), "siiva{sv}");
  EXPECT_EQ(detail(signals[1]), "StateChanged:focused");
  EXPECT_EQ(detail(signals[2]), "Focus:");
  EXPECT_EQ(detail(signals[3]), "PropertyChange:accessible-name");
  EXPECT_EQ(std::string(dbus_message_get_signature(signals[3])), "siiva{sv}");
  // These are bare references. A failed EXPECT does not leave the test, so this line is still
  // reached.
  for (DBusMessage* m : signals) dbus_message_unref(m);
}

TEST_F(AtspiObjectsTest, TextEventsCarryTheirOffsetLengthAndText) {
  TAccEvent inserted{TAccEventKind::TextChanged, Form2->Memo3, TAccState::Showing, true};
  inserted.Index = 5;
  // The length counts characters, not bytes: the text below is three bytes, but C3 A9 is one
  // character and t the second.
  inserted.Length = 2;
  inserted.Text = "\xC3\xA9t";
  TAccEvent caret{TAccEventKind::CaretMoved, Form2->Memo3};
  caret.Index = 42;
  std::vector<TSignal> noted;
  SignalsFor(inserted, kIdentity, noted);
  SignalsFor(caret, kIdentity, noted);
  ASSERT_EQ(noted.size(), 2u);
  struct Heard {
    std::string Member, Detail, Text;
    // Starting at -1 keeps a number that was never read apart from a real 0.
    std::int32_t Detail1 = -1, Detail2 = -1;
  };
  // Steps through the arguments in their order on the wire: detail, two numbers, then a variant,
  // whose content is kept only if it is a string. The strings are copied before the message is
  // released, since the pointers lead into it.
  auto read = [](const TSignal& s) {
    DBusMessage* m = BuildSignal(s);
    Heard h{dbus_message_get_member(m)};
    DBusMessageIter it, value;
    const char* text = "";
    dbus_message_iter_init(m, &it);
    dbus_message_iter_get_basic(&it, &text);
    h.Detail = text;
    dbus_message_iter_next(&it);
    dbus_message_iter_get_basic(&it, &h.Detail1);
    dbus_message_iter_next(&it);
    dbus_message_iter_get_basic(&it, &h.Detail2);
    dbus_message_iter_next(&it);
    dbus_message_iter_recurse(&it, &value);
    if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&value, &text);
      h.Text = text;
    }
    dbus_message_unref(m);
    return h;
  };
  const Heard text = read(noted[0]), moved = read(noted[1]);
  EXPECT_EQ(text.Member, "TextChanged");
  EXPECT_EQ(text.Detail, "insert");
  EXPECT_EQ(text.Detail1, 5);
  EXPECT_EQ(text.Detail2, 2);
  EXPECT_EQ(text.Text, "\xC3\xA9t");
  EXPECT_EQ(moved.Member, "TextCaretMoved");
  EXPECT_EQ(moved.Detail1, 42);
  EXPECT_EQ(noted[1].Path, PathOf(Form2->Memo3));
}

TEST_F(AtspiObjectsTest, AReaderReviewsAMemoByUnitAndIntrospectsAnyObject) {
  const std::string memo = PathOf(Form2->Memo3);
  // The text begins "QvButton offers", so the word starts at offset 9 and offset 10 is its second
  // letter. The unit by word starts runs from 9 to 16 and includes the space after the word;
  // GetStringAtOffset below leaves the space out.
  Message word = Call(memo, "org.a11y.atspi.Text", "GetTextAtOffset",
                      [](TDBusOut& o) { o.Int(10).UInt(1); });  // a word, from its start
  ASSERT_TRUE(word.IsReply());
  EXPECT_EQ(word.Signature(), "sii");
  EXPECT_EQ(String(word), "offers ");
  Message unit = Call(memo, "org.a11y.atspi.Text", "GetStringAtOffset",
                      [](TDBusOut& o) { o.Int(10).UInt(1); });
  EXPECT_EQ(String(unit), "offers");
  EXPECT_TRUE(Call(memo, "org.a11y.atspi.Text", "GetTextAtOffset", [](TDBusOut& o) {
                o.Int(0).UInt(7);
              }).IsError(DBUS_ERROR_INVALID_ARGS));  // no such boundary
  Message selections = Call(memo, "org.a11y.atspi.Text", "GetNSelections");
  // Starts at -1 so that a failed read cannot pass for no selections.
  std::int32_t n = -1;
  dbus_message_get_args(selections.m, nullptr, DBUS_TYPE_INT32, &n, DBUS_TYPE_INVALID);
  EXPECT_EQ(n, 0);
  // Four separate integers, whereas GetExtents wraps its four in a struct.
  EXPECT_EQ(Call(memo, "org.a11y.atspi.Text", "GetCharacterExtents", [](TDBusOut& o) {
              o.Int(0).UInt(0);
            }).Signature(),
            "iiii");
  EXPECT_EQ(Call(memo, "org.a11y.atspi.Text", "GetAttributeRun", [](TDBusOut& o) {
              o.Int(0).Bool(false);
            }).Signature(),
            "a{ss}ii");
  const std::string xml = String(Call(memo, "org.freedesktop.DBus.Introspectable", "Introspect"));
  EXPECT_NE(xml.find("<interface name=\"org.a11y.atspi.Text\"/>"), std::string::npos) << xml;
  const std::string root = String(Call(kRootPath, "org.freedesktop.DBus.Introspectable", "Introspect"));
  EXPECT_NE(root.find("org.a11y.atspi.Application"), std::string::npos) << root;
}

// Four events go in and three window signals are expected: showing a panel is no window event.
// Signals on other interfaces are skipped, so the test does not depend on how many there are.
TEST_F(AtspiObjectsTest, AWindowsActivationAndShowingAreWindowEventsToo) {
  std::vector<TSignal> noted;
  SignalsFor({TAccEventKind::StateChanged, Form2, TAccState::Active, true}, kIdentity, noted);
  SignalsFor({TAccEventKind::StateChanged, Form2, TAccState::Active, false}, kIdentity, noted);
  SignalsFor({TAccEventKind::StateChanged, Form2, TAccState::Showing, true}, kIdentity, noted);
  SignalsFor({TAccEventKind::StateChanged, Form2->Panel3, TAccState::Showing, true}, kIdentity,
             noted);
  std::vector<std::string> windows;
  for (const TSignal& s : noted)
    if (std::string(s.Interface) == "org.a11y.atspi.Event.Window")
      windows.push_back(std::string(s.Member) + " " + s.Text);
  EXPECT_EQ(windows, (std::vector<std::string>{"Activate Form2", "Deactivate Form2", "Create Form2"}));
}

TEST_F(AtspiObjectsTest, TheCacheHoldsEveryObjectOfTheWindow) {
  Message items = Call(kCachePath, "org.a11y.atspi.Cache", "GetItems");
  ASSERT_TRUE(items.IsReply());
  EXPECT_EQ(items.Signature(), "a((so)(so)(so)iiassusau)");
  DBusMessageIter it, list, entry, ref;
  dbus_message_iter_init(items.m, &it);
  dbus_message_iter_recurse(&it, &list);
  std::vector<std::string> paths;
  // The argument type turns invalid after the last element, which ends the loop.
  for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&list)) {
    dbus_message_iter_recurse(&list, &entry);
    dbus_message_iter_recurse(&entry, &ref);
    // An entry begins with the object's own reference; this steps over the bus name to its path.
    dbus_message_iter_next(&ref);
    const char* path = "";
    dbus_message_iter_get_basic(&ref, &path);
    paths.push_back(path);
  }
  const std::vector<TAccNodeInfo> tree = AccDescribeTree(Form2);
  // At least as many, not equal: the cache may hold objects outside the form's tree.
  ASSERT_GE(paths.size(), tree.size());
  EXPECT_EQ(paths[0], PathOf(Form2));
  EXPECT_NE(std::find(paths.begin(), paths.end(), PathOf(Form2->Memo3)), paths.end());
}

}  // namespace
