/*
 * Checks form descriptions in both directions: text is read into a component tree, inspected and
 * written back, or refused with an exact message. Value notation is tested first through the
 * parser alone, then whole sheets go through the reader and the writer. The fixtures' shared log
 * shows the order and state in which setters ran, so each fixture test starts by clearing it.
 * Failure tests also look at what is left on the sheet, since a refused read must leave no
 * components, bindings or state flags. The last tests cover the class registry and a missing
 * resource.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StreamingFixtures.h"
#include "qvbuttons/platform/streaming/FormText.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

using namespace fixtures;

namespace {

// Lets unique_ptr release a sheet through TComponent::Free instead of a plain delete.
struct FreeComponent {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};
using SheetPtr = std::unique_ptr<TSheet, FreeComponent>;

class StreamingTest : public ::testing::Test {
 protected:
  // The log outlives a test, so it is cleared here; otherwise exact comparisons with Log() would
  // see entries of earlier tests. Registering the same classes again changes nothing.
  void SetUp() override {
    RegisterFixtures();
    Log().clear();
  }

  // The root is created first, without an owner, and the reader fills that existing object. If the
  // text is refused, the exception passes through and SheetPtr frees the sheet.
  SheetPtr Read(std::string_view text) {
    SheetPtr sheet(new TSheet(nullptr));
    ReadComponentFromText(text, sheet.get());
    return sheet;
  }

  // The cast yields null for a component of another class, so a test must check the result before
  // it relies on it.
  static TWidget* Widget(TComponent* root, std::string_view name) {
    return dynamic_cast<TWidget*>(root->FindComponent(name));
  }
};

// Wraps the value as the only property of a throwaway object. The class TB is not registered, and
// need not be: parsing yields nodes and creates no components. at(0) throws if no property came
// out.
TValue ParseValue(const std::string& value) {
  TObjectNode n = ParseFormText("object A: TB\n  P = " + value + "\nend\n");
  return n.props.at(0).value;
}

TEST_F(StreamingTest, ValuesOfEveryNotation) {
  // Fields that do not apply to a kind stay 0 or empty, and all of them are compared, so a string
  // that also left something in integer would fail.
  struct Case {
    std::string text;
    TValue::Kind kind;
    std::int64_t integer;
    std::string str;
    std::vector<std::string> items;
  };
  using K = TValue::Kind;
  // Some values traced: $1F is 1 * 16 + 15 = 31; #223 is U+00DF, which is C3 9F in UTF-8; in the
  // list, 'b' + 'c' joins into the one item bc, while a line break alone starts a new item. The
  // C++ literals are split after \x9F because a following e would be taken as another digit of the
  // hex escape.
  const Case cases[] = {
      {"12", K::Integer, 12, "", {}},
      {"-7", K::Integer, -7, "", {}},
      {"$1F", K::Integer, 31, "", {}},
      {"9223372036854775807", K::Integer, INT64_MAX, "", {}},
      {"clBtnFace", K::Ident, 0, "clBtnFace", {}},
      {"''", K::String, 0, "", {}},
      {"'it''s'", K::String, 0, "it's", {}},
      {"'a'#13#10'b'", K::String, 0, "a\r\nb", {}},
      {"#65#66", K::String, 0, "AB", {}},
      {"'Schlie'#223'en'",
       K::String,
       0,
       "Schlie\xC3\x9F"
       "en",
       {}},
      {"'Gr\xC3\xBC\xC3\x9F"
       "e'",
       K::String,
       0,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       {}},
      {"'one ' +\n    'two' + #33", K::String, 0, "one two!", {}},
      {"[]", K::Set, 0, "", {}},
      {"[fsBold, fsItalic]", K::Set, 0, "", {"fsBold", "fsItalic"}},
      {"(\n    'a'\n    'b' + 'c'\n    '')", K::List, 0, "", {"a", "bc", ""}},
  };
  for (const Case& c : cases) {
    TValue v = ParseValue(c.text);
    EXPECT_EQ(v.kind, c.kind) << c.text;
    EXPECT_EQ(v.integer, c.integer) << c.text;
    EXPECT_EQ(v.text, c.str) << c.text;
    EXPECT_EQ(v.items, c.items) << c.text;
  }
  // The table compares only the number 31; that it was spelled in hexadecimal is kept in a flag of
  // its own.
  EXPECT_TRUE(ParseValue("$1F").hex);
  // Digits pair up in either case and across line breaks: 0a 1B FF gives three bytes.
  EXPECT_EQ(ParseValue("{\n    0a1B\n    FF}").bytes,
            (std::vector<std::uint8_t>{0x0A, 0x1B, 0xFF}));
}

// A control character cannot stand inside quotes, so the quoted run is closed around it: CR LF x
// TAB becomes #13#10'x'#9, with no empty quotes at either end. Only the empty string is written as
// a bare pair of quotes.
TEST_F(StreamingTest, QuotingKeepsTextAndEscapesControlCharacters) {
  EXPECT_EQ(QuoteString(""), "''");
  EXPECT_EQ(QuoteString("it's"), "'it''s'");
  EXPECT_EQ(QuoteString("\r\nx\t"), "#13#10'x'#9");
  EXPECT_EQ(QuoteString("Schlie\xC3\x9F"
                        "en"),
            "'Schlie\xC3\x9F"
            "en'");
  // Includes texts that look like notation themselves, such as two quotes or #1'#; they must come
  // back as plain characters.
  for (std::string s : {"", "''",
                        "a\x01"
                        "b",
                        "#1'#", "\x7F"})
    EXPECT_EQ(ParseValue(QuoteString(s)).text, s);
}

// Text in any script reads back as written, beyond the first plane included; C1 controls are
// codes like the C0 ones; a UTF-16 pair of codes, as some older files spell such characters,
// reads as the one character; malformed bytes are written as U+FFFD.
TEST_F(StreamingTest, NonAsciiTextSurvivesWritingAndReading) {
  const std::string texts[] = {"\xE6\x97\xA5\xE6\x9C\xAC",       // 日本
                               "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",  // مرحبا
                               "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",  // thumbs up, skin tone
                               "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",  // a flag
                               "a\xC2\x85" "b"};                   // NEL, a C1 control
  for (const std::string& t : texts) EXPECT_EQ(ParseValue(QuoteString(t)).text, t) << t;
  // C2 85 decodes to 2 * 64 + 5 = 133, so the code written is that of the character, not of its
  // two bytes.
  EXPECT_EQ(QuoteString("a\xC2\x85"), "'a'#133");
  EXPECT_EQ(ParseValue("#128#159").text, "\xC2\x80\xC2\x9F");
  // 55357 is D83D and 56832 is DE00, the two halves of a pair: 0x10000 + 0x3D * 0x400 + 0x200 =
  // 0x1F600, four bytes in UTF-8.
  EXPECT_EQ(ParseValue("#55357#56832").text, "\xF0\x9F\x98\x80");
  EXPECT_EQ(QuoteString("a\xFF"), "'a\xEF\xBF\xBD'");
}

// Every kind of value, nested and unnamed objects, in the writer's own layout.
constexpr std::string_view kSheet = R"(object Sheet1: TSheet
  Tag = 7
  Left = 10
  Top = 20
  object Widget1: TWidget
    Left = 1
    Top = 2
    Align = alTop
    Alignment = taCenter
    Always = -5
    Anchors = [akLeft, akRight]
    Buddy = Widget2
    Caption = 'It''s'#13#10'two lines'
    Count = 2147483647
    Extra.Label = 'Gr)"
                                    "\xC3\xBC\xC3\x9F"
                                    R"(e'
    Extra.Styles = [taRightJustify]
    Extra.Data = {
      000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F
      20FF}
    Flag = True
    Lines.Strings = (
      'first'
      ''
      'third ')
    ParentCaption = False
    Small = -32768
    Visible = False
    OnClick = Clicked
    OnMouseDown = Pressed
    object Widget2: TWidget
      Left = 0
      Top = 0
      Always = 0
    end
  end
  object TWidget
    Left = 3
    Top = 4
    Always = 0
  end
end
)";

TEST_F(StreamingTest, ReadsEveryKindAndWritesTheSameTextBack) {
  SheetPtr sheet = Read(kSheet);
  EXPECT_EQ(sheet->Name(), "Sheet1");
  EXPECT_EQ(sheet->Tag(), 7);
  // Widget2 is nested in Widget1, yet it counts here: the root owns every component read, and
  // nesting only sets the parent.
  ASSERT_EQ(sheet->ComponentCount(), 3);
  TWidget* w1 = Widget(sheet.get(), "Widget1");
  TWidget* w2 = Widget(sheet.get(), "Widget2");
  ASSERT_TRUE(w1 && w2);
  EXPECT_EQ(w1->Parent(), sheet.get());
  EXPECT_EQ(w2->Parent(), w1);
  EXPECT_EQ(w1->Align(), TAlign::alTop);
  EXPECT_EQ(w1->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(w1->Always(), -5);
  EXPECT_EQ(w1->Anchors(), (TAnchors{TAnchorKind::akLeft, TAnchorKind::akRight}));
  // Buddy names a widget that appears further down in the text, so the reference can be resolved
  // only once that widget exists.
  EXPECT_EQ(w1->Buddy(), w2);
  EXPECT_EQ(w1->Caption(), "It's\r\ntwo lines");
  EXPECT_EQ(w1->Count(), 2147483647);
  EXPECT_EQ(w1->Extra()->Label(),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  // The first line of the block holds 00 to 1F, 32 bytes, and the second adds 20 and FF.
  EXPECT_EQ(w1->Extra()->Data().size(), 34u);
  EXPECT_EQ(w1->Extra()->Data().back(), 0xFF);
  EXPECT_TRUE(w1->Flag());
  EXPECT_EQ(w1->Lines()->Items(), (std::vector<std::string>{"first", "", "third "}));
  EXPECT_EQ(w1->Small(), -32768);
  EXPECT_FALSE(w1->Visible());
  // Without a name it cannot be looked up, so it is reached by its index, which follows the order
  // of the text.
  auto* unnamed = dynamic_cast<TWidget*>(sheet->Components(2));
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->Name(), "");
  EXPECT_EQ(unnamed->Top(), 4);

  // An exact comparison pins layout, order and omissions together. It works because kSheet leaves
  // out properties at their defaults, as in Widget2, where just Left, Top and Always remain.
  EXPECT_EQ(WriteComponentToText(sheet.get()), kSheet);
}

// The expected order is that of PublishItem and PublishWidget, not that of the calls below. Left,
// Top and Always appear at 0 because they have no default, whereas Flag is gone once it is false
// again.
TEST_F(StreamingTest, WriterStoresNonDefaultPropertiesInDeclarationOrder) {
  SheetPtr sheet(new TSheet(nullptr));
  sheet->SetName("S");
  // The constructor argument makes the sheet the owner, which frees the widget later. The parent
  // is a separate link and has to be set on its own.
  auto* w = new TWidget(sheet.get());
  w->SetParentComponent(sheet.get());
  w->SetName("W");
  // Set in another order than declared, some back to their defaults.
  w->SetVisible(false);
  w->SetCount(4);
  w->SetFlag(true);
  w->SetFlag(false);
  w->Extra()->SetStyles({TAlignment::taCenter});
  w->SetAlign(TAlign::alClient);
  EXPECT_EQ(WriteComponentToText(sheet.get()),
            "object S: TSheet\n"
            "  Left = 0\n"
            "  Top = 0\n"
            "  object W: TWidget\n"
            "    Left = 0\n"
            "    Top = 0\n"
            "    Align = alClient\n"
            "    Always = 0\n"
            "    Count = 4\n"
            "    Extra.Styles = [taCenter]\n"
            "    Visible = False\n"
            "  end\n"
            "end\n");
}

// The log is the proof. Parent entries already carry the widget's name, so the name comes first.
// Buddy stands before Left in the text but is set after Widget2 has been created. Loaded runs
// last, root first, when only csLoading is left: L instead of LR. Extra.Label has no letters, as
// TExtra is no component and logs without a state.
TEST_F(StreamingTest, PropertiesApplyInStoredOrderAfterNameAndParentAndBeforeLoaded) {
  SheetPtr sheet = Read(R"(object Sheet1: TSheet
  Top = 5
  object Widget1: TWidget
    Count = 3
    Buddy = Widget2
    Left = 1
    Extra.Label = 'x'
  end
  object Widget2: TWidget
  end
end)");
  EXPECT_EQ(Log(),
            (std::vector<std::string>{"Sheet1.Top=5 LR", "Widget1.Parent=Sheet1 LR",
                                      "Widget1.Count=3 LR", "Widget1.Left=1 LR", "Extra.Label=x",
                                      "Widget2.Parent=Sheet1 LR", "Widget1.Buddy=Widget2 LR",
                                      "Sheet1.Loaded L", "Widget1.Loaded L", "Widget2.Loaded L"}));
  // Both state flags must be gone after the read; otherwise later setter calls would look like
  // loading.
  EXPECT_TRUE(sheet->ComponentState().Empty());
  EXPECT_TRUE(Widget(sheet.get(), "Widget1")->ComponentState().Empty());
}

TEST_F(StreamingTest, ObjectValuedPropertiesAreReadInPlaceWithoutTheirWriteOperation) {
  SheetPtr sheet = Read(
      "object S: TSheet\n object Widget1: TWidget\n  Extra.Label = 'a'\n"
      "  Lines.Strings = ('x')\n  Extra.Styles = [taCenter]\n end\nend");
  TWidget* w = Widget(sheet.get(), "Widget1");
  EXPECT_EQ(w->Extra()->Label(), "a");
  EXPECT_EQ(w->Extra()->Styles(), TSet<TAlignment>{TAlignment::taCenter});
  EXPECT_EQ(w->Lines()->Items(), std::vector<std::string>{"x"});
  // Neither SetExtra nor the lines show up: the reader changes Extra through its own setters, and
  // TStrings does not write to this log.
  EXPECT_EQ(Log(), (std::vector<std::string>{"Widget1.Parent=S LR", "Extra.Label=a", "Extra.Styles",
                                             "S.Loaded L", "Widget1.Loaded L"}));
}

TEST_F(StreamingTest, EventsBindToTheRootsPublishedMethodsAndAreWrittenByName) {
  // The first handler is spelled clicked on purpose: method names match in any case, and the
  // writer later puts out the published spelling.
  SheetPtr sheet = Read(R"(object Sheet1: TSheet
  object Widget1: TWidget
    OnClick = clicked
    OnMouseDown = Pressed
  end
  object Widget2: TWidget
    OnClick = Clicked
  end
end)");
  TWidget* w1 = Widget(sheet.get(), "Widget1");
  TWidget* w2 = Widget(sheet.get(), "Widget2");
  // The handlers are called directly with the widget as sender. Its name in sheet->calls shows
  // that the method ran on the sheet that was read.
  w1->OnClick(w1);
  w2->OnClick(w2);
  w1->OnMouseDown(w1, TMouseButton::mbLeft, {}, 3, 4);
  EXPECT_EQ(sheet->calls, (std::vector<std::string>{"Clicked Widget1", "Clicked Widget2",
                                                    "Pressed Widget1 3,4"}));

  std::string text = WriteComponentToText(sheet.get());
  EXPECT_NE(text.find("OnClick = Clicked\n    OnMouseDown = Pressed\n"), std::string::npos) << text;
  // A handler assigned by code names no published method: it is not written.
  w2->OnClick = [](TObject*) {};
  text = WriteComponentToText(sheet.get());
  // Only Widget2 could give this match: in Widget1 the OnClick line is followed by OnMouseDown,
  // not by end.
  EXPECT_EQ(text.find("OnClick = Clicked\n  end"), std::string::npos) << text;
}

TEST_F(StreamingTest, PublishedFieldsAreFilledByNameAndOthersCleared) {
  SheetPtr sheet(new TSheet(nullptr));
  sheet->Widget2 = reinterpret_cast<TWidget*>(sheet.get());  // stale: no Widget2 is read
  ReadComponentFromText("object Sheet1: TSheet\n object Widget1: TWidget\n end\nend", sheet.get());
  // The field is found by the name given in PublishSheet and must hold the same object that a
  // lookup by name returns.
  EXPECT_EQ(sheet->Widget1, Widget(sheet.get(), "Widget1"));
  EXPECT_NE(sheet->Widget1, nullptr);
  EXPECT_EQ(sheet->Widget2, nullptr);
}

TEST_F(StreamingTest, MalformedDescriptionsAreRefusedWithLineAndExpectation) {
  // The message is compared in full: the line counted from 1, then the path from the component
  // through nested objects to the property, as in W.Extra.Nme, then what was expected. A rewording
  // in the reader has to be repeated here.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"object S: TSheet\n object W: TNope\n end\nend",
       "Line 2: W: unknown class TNope; expected a registered class"},
      {"object S: TSheet\n object W: TWidget\n  Colr = 1\n end\nend",
       "Line 3: W.Colr: unknown property Colr; TWidget publishes no property of that name"},
      {"object S: TSheet\n object W: TWidget\n  Extra.Nme = 'a'\n end\nend",
       "Line 3: W.Extra.Nme: unknown property Nme; TExtra publishes no property of that name"},
      {"object S: TSheet\n object W: TWidget\n  Count = 'abc'\n end\nend",
       "Line 3: W.Count: expected an integer, found the string 'abc'"},
      {"object S: TSheet\n object W: TWidget\n  Alignment = taMiddle\n end\nend",
       "Line 3: W.Alignment: taMiddle is not a member of TAlignment; expected one of "
       "taLeftJustify, taRightJustify, taCenter"},
      {"object S: TSheet\n object W: TWidget\n  Caption = 'abc\n end\nend",
       "Line 3: unterminated string; expected a closing quote before the end of the line"},
      {"object S: TSheet\n object W: TWidget\n  Extra.Data = {\n  ABC}\n end\nend",
       "Line 4: odd number of hexadecimal digits in binary data"},
      {"object S: TSheet\n object W: TWidget\n  Extra.Data = {AB\n end\nend",
       "Line 4: expected a hexadecimal digit or '}' in binary data, found 'n'"},
      {"object S: TSheet\n object W: TWidget\n  Left = 1\n end\n",
       "Line 5: expected 'end' to close object S (line 1), found the end of the input"},
      {"object S: TSheet\n object W: TWidget\n  Buddy = Nobody\n end\nend",
       "Line 3: W.Buddy: no component named Nobody on S"},
      {"object S: TSheet\n object W: TWidget\n  Buddy = O\n end\n object O: TOther\n end\nend",
       "Line 3: W.Buddy: O is a TOther; expected a TWidget"},
      {"object S: TSheet\n object W: TWidget\n  OnClick = Nothing\n end\nend",
       "Line 3: W.OnClick: TSheet has no published method Nothing"},
      {"object S: TSheet\n object W: TWidget\n  OnClick = Pressed\n end\nend",
       "Line 3: W.OnClick: Pressed is a TMouseEvent method; OnClick expects a TNotifyEvent"},
      {"object S: TSheet\n object W: TWidget\n  Buddy = 'W'\n end\nend",
       "Line 3: W.Buddy: expected a component name, found the string 'W'"},
      {"object S: TSheet\n object W: TWidget\n  Extra = 1\n end\nend",
       "Line 3: W.Extra: Extra is an object; expected one of its properties, as in Extra.Label"},
      {"object S: TSheet\n object W: TWidget\n  Count.X = 1\n end\nend",
       "Line 3: W.Count.X: Count is not an object; expected a property name without '.'"},
      {"object S: TSheet\n object W: TWidget\n end\n object W: TWidget\n end\nend",
       "Line 4: W: A component named W already exists"},
      {"object S: TSheet\n object Widget1: TOther\n end\nend",
       "Line 2: Widget1: the component is a TOther, but TSheet declares its field Widget1 as a "
       "TWidget"},
      {"object X: TWidget\nend", "Line 1: X: expected an object of class TSheet, found TWidget"},
      {"object S: TSheet\nend\nend",
       "Line 3: expected the end of the input after the last 'end', found 'end'"},
      {"object S: TSheet\n Left = @\nend", "Line 2: unexpected character '@'"},
      {"object S: TSheet\n Left = 1.5\nend",
       "Line 2: malformed number; expected an integer (fractions are not supported)"},
      {"object S: TSheet\n Left 1\nend", "Line 2: expected '=' after Left, found the number 1"},
      {"object S: TSheet\n Left = \nend", "Line 3: expected a value, found 'end'"},
      {"object S: TSheet\n Left = 99999999999999999999\nend", "Line 2: number too large"},
      {"object S: TSheet\n object W: TWidget\n  Caption = 'a' +\n end\nend",
       "Line 4: expected a string after '+', found 'end'"},
      {"object S: TSheet\n object W: TWidget\n  Caption = #\n end\nend",
       "Line 3: expected a character code after '#'"},
      {"object S: TSheet\n object W: TWidget\n  Caption = #1114112\n end\nend",
       "Line 3: invalid character code after '#'; expected a Unicode code point"},
      {"object S: TSheet\n object W: TWidget\n  Caption = #56832\n end\nend",
       "Line 3: invalid character code after '#'; expected a Unicode code point"},
      {"object S: TSheet\n object W: TWidget\n  Caption = #55357'x'\n end\nend",
       "Line 3: invalid character code after '#'; expected a Unicode code point"},
      {"object S: TSheet\n object W: TWidget\n  Caption = #55357#65\n end\nend",
       "Line 3: invalid character code after '#'; a high surrogate must be followed by a low "
       "one"},
      {"object S: TSheet\n object W: TWidget\n\n  Caption = 'ab\xC3'\n end\nend",
       "Line 4: malformed UTF-8 in a string (byte 195); a form description is UTF-8 text"},
      {"object S: TSheet\n object W: TWidget\n  Caption = '\xED\xA0\x80'\n end\nend",
       "Line 3: malformed UTF-8 in a string (byte 237); a form description is UTF-8 text"},
      {"object S: TSheet\n object W: TWidget\n  Anchors = [akLeft akTop]\n end\nend",
       "Line 3: expected ',' or ']' in a set, found 'akTop'"},
      {"object S: TSheet\n object W: TWidget\n  Lines.Strings = ('a' 1)\n end\nend",
       "Line 3: expected a string or ')' in a list, found the number 1"},
      {"", "Line 1: expected 'object', found the end of the input"},
      {"inherited S: TSheet\nend", "Line 1: expected 'object', found 'inherited'"},
      {"object S: TSheet\n \x01\nend", "Line 2: unexpected byte 1 outside a string"},
  };
  for (const Case& c : cases) {
    // A new sheet for each case, so nothing one read leaves behind can affect the next.
    SheetPtr sheet(new TSheet(nullptr));
    try {
      ReadComponentFromText(c.text, sheet.get());
      // ADD_FAILURE lets the loop go on, whereas FAIL would return and hide the remaining cases.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const EReadError& e) {
      // Errors from deeper layers, such as the duplicate name W, must also arrive as EReadError
      // with line and path; an exception of another type would escape this handler and fail the
      // test.
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
    // Nothing the read created stays on the form.
    EXPECT_EQ(sheet->ComponentCount(), 0) << c.text;
    // Matters most for the case that reads a TOther named Widget1, where the published field of
    // that name must not take it.
    EXPECT_EQ(sheet->Widget1, nullptr) << c.text;
    EXPECT_TRUE(sheet->ComponentState().Empty()) << c.text;
  }
}

TEST_F(StreamingTest, AFailedReadLeavesNoHandlerOrReferenceBound) {
  // The root's own OnClick-like bindings are checked all together before any is made.
  SheetPtr sheet(new TSheet(nullptr));
  // OnClick is valid and Buddy is not. One bad reference is enough to refuse the whole read,
  // including the widget already created.
  EXPECT_THROW(ReadComponentFromText("object S: TSheet\n object W: TWidget\n  OnClick = Clicked\n"
                                     "  Buddy = Missing\n end\nend",
                                     sheet.get()),
               EReadError);
  EXPECT_EQ(sheet->ComponentCount(), 0);
  // SetBuddy logs whenever it runs, even for null, so no entry means it was not called at all.
  for (const std::string& entry : Log()) EXPECT_EQ(entry.find("Buddy"), std::string::npos);
}

TEST_F(StreamingTest, NestingAndObjectCountAreBounded) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "object TWidget\n";
  for (int i = 0; i < 40; ++i) deep += "end\n";
  SheetPtr sheet(new TSheet(nullptr));
  try {
    ReadComponentFromText("object S: TSheet\n" + deep + "end", sheet.get());
    FAIL() << "deep nesting accepted";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Line 33: objects nested deeper than 32 levels");
  }
  std::string many = "object S: TSheet\n";
  // With the root this makes kMaxObjectCount + 1 objects. They are siblings, so the nesting limit
  // plays no part, and the sheet from the refused read above is used again.
  for (std::size_t i = 0; i < kMaxObjectCount; ++i) many += "object TWidget end\n";
  EXPECT_THROW(ReadComponentFromText(many + "end", sheet.get()), EReadError);
  EXPECT_EQ(sheet->ComponentCount(), 0);
}

// The two lookups differ only for an unknown name: GetClass returns null, FindClass throws.
// Comparing addresses shows that they return the one class object and not an equal copy.
TEST_F(StreamingTest, RegistryFindsClassesByNameAnyCase) {
  EXPECT_EQ(GetClass("twidget"), &TWidget::StaticClass());
  EXPECT_EQ(&FindClass("TSheet"), &TSheet::StaticClass());
  EXPECT_EQ(GetClass("TNope"), nullptr);
  try {
    FindClass("TNope");
    FAIL();
  } catch (const EClassNotFound& e) {
    EXPECT_EQ(e.Message(), "Class TNope not found");
  }
  RegisterClass(TWidget::StaticClass());  // again: nothing happens
  EXPECT_EQ(GetClass("TWidget"), &TWidget::StaticClass());
}

}  // namespace

namespace impostor {
// A second class under a registered name.
struct TWidget : TComponent {
  // The registry goes by the bare class name, so the namespace does not keep this class apart from
  // fixtures::TWidget.
  QV_DECLARE_CLASS(TWidget, TComponent)
 public:
  using TComponent::TComponent;
};
QV_IMPLEMENT_CLASS(TWidget, TComponent, nullptr)

TEST(StreamingRegistryTest, AnotherClassUnderARegisteredNameIsRefused) {
  // A plain TEST has no SetUp, so the fixtures are registered here; without that, the call below
  // could succeed when this test runs alone.
  fixtures::RegisterFixtures();
  // Inside this namespace TWidget means the impostor. Registering the same class twice is allowed,
  // a different one under a taken name is not, and the first registration stays in force.
  EXPECT_THROW(RegisterClass(TWidget::StaticClass()), EInvalidOperation);
  EXPECT_EQ(GetClass("TWidget"), &fixtures::TWidget::StaticClass());
}

TEST(StreamingRegistryTest, MissingDescriptionResource) {
  fixtures::TSheet sheet(nullptr);
  try {
    // The resource name is the class name in upper case, so TSheet looks for TSHEET, and the test
    // needs that resource to be absent from the program.
    ReadComponentResource(&sheet);
    FAIL();
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message(), "Resource TSHEET not found");
  }
}
}  // namespace impostor
