/*
 * Exercises the published-property tables that classes fill through Publisher: the order
 * PublishedMembers lists them in, when IsStored reports a value as worth writing, and which values
 * Set refuses. Two small descendants of TItem are defined here, one that republishes an inherited
 * property under a new default and one that republishes an unknown name; the other tests use
 * TWidget from the fixtures. The name helpers reduce member lists to strings, so one comparison
 * covers both content and order.
 */
#include <gtest/gtest.h>

#include "StreamingFixtures.h"
#include "qvbuttons/platform/streaming/Published.h"

using namespace qv;

using namespace fixtures;

namespace {

// Events count as properties here: OnClick and OnMouseDown pass IsProperty and appear in the list
// expected of TWidget.
std::vector<std::string> PropertyNames(const TClassInfo& c) {
  std::vector<std::string> names;
  for (const TPropInfo* p : PublishedMembers(c))
    if (p->IsProperty()) names.push_back(p->Name());
  return names;
}

// Starts from the object's own ClassType and asks each property about this one object, so the
// result changes with its current values.
std::vector<std::string> StoredNames(const TObject& obj) {
  std::vector<std::string> names;
  for (const TPropInfo* p : PublishedMembers(obj.ClassType()))
    if (p->IsProperty() && p->IsStored(obj)) names.push_back(p->Name());
  return names;
}

TEST(PublishedTest, BasesComeFirstAndRepublishedMembersStandWhereTheDescendantPutsThem) {
  // Align and Visible are only declared by TItem: TWidget publishes them at its own positions.
  EXPECT_EQ(PropertyNames(TItem::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Left", "Top"}));
  EXPECT_EQ(
      PropertyNames(TWidget::StaticClass()),
      (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Align", "Alignment", "Always",
                                "Anchors", "Buddy", "Caption", "Count", "Extra", "Flag", "Lines",
                                "ParentCaption", "Small", "Visible", "OnClick", "OnMouseDown"}));
  // TItem declares Align without publishing it, so the lookup gives null. The next lookup spells
  // the name in lower case, since property names are found regardless of case.
  EXPECT_EQ(FindPublishedProperty(TItem::StaticClass(), "Align"), nullptr);
  EXPECT_NE(FindPublishedProperty(TWidget::StaticClass(), "align"), nullptr);
}

struct TRedeclared : TItem {
  QV_DECLARE_CLASS(TRedeclared, TItem)
 public:
  using TItem::TItem;
};
void PublishRedeclared(TClassInfo& c) {
  Publisher<TRedeclared> p(c);
  // Width gets no default, so it is stored even though its getter returns 0 for every object.
  p.Int(
      "Width", [](TItem&) { return 0; }, [](TItem&, int) {});
  // Left is already published by TItem: the new rule takes over, the position stays.
  p.Inherited("Left").Default(5);
}
QV_IMPLEMENT_CLASS(TRedeclared, TItem, PublishRedeclared)

TEST(PublishedTest, RedeclaringAPublishedPropertyKeepsTheBasePosition) {
  EXPECT_EQ(PropertyNames(TRedeclared::StaticClass()),
            (std::vector<std::string>{"Name", "Tag", "Left", "Top", "Width"}));
  TRedeclared r(nullptr);
  r.SetLeft(5);
  // Left holds 5, which equals the default given in PublishRedeclared, so it drops out; Top and
  // Width have no default and stay.
  EXPECT_EQ(StoredNames(r), (std::vector<std::string>{"Top", "Width"}));
  // The base class keeps its own rule.
  TItem i(nullptr);
  i.SetLeft(5);
  EXPECT_EQ(StoredNames(i), (std::vector<std::string>{"Left", "Top"}));
}

struct TBroken : TItem {
  QV_DECLARE_CLASS(TBroken, TItem)
 public:
  using TItem::TItem;
};
void PublishBroken(TClassInfo& c) { Publisher<TBroken>(c).Inherited("Colour"); }
QV_IMPLEMENT_CLASS(TBroken, TItem, PublishBroken)

TEST(PublishedTest, RepublishingANameNoBaseDeclaresIsRefused) {
  try {
    // The refusal must come when the members are asked for, inside this try; a list that comes
    // back normally reaches FAIL.
    PublishedMembers(TBroken::StaticClass());
    FAIL() << "expected EInvalidOperation";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "TBroken publishes Colour, which none of its base classes declares");
  }
}

TEST(PublishedTest, StorageRules) {
  TWidget w(nullptr);
  // Name is set, yet it is absent from every list expected below.
  w.SetName("W");
  // Defaults held: only what has no default is stored (Left, Top, Always), and Caption only
  // while ParentCaption is False, strings only when not empty.
  EXPECT_EQ(StoredNames(w), (std::vector<std::string>{"Left", "Top", "Always"}));

  // These calls move values off their defaults. The expected names follow the publishing order,
  // not the order of the calls, and Caption stays out because ParentCaption is still True.
  w.SetCount(3);
  w.SetAnchors({});
  w.SetAlign(TAlign::alTop);
  w.SetCaption("Hi");
  w.SetVisible(false);
  w.Extra()->SetLabel("x");
  EXPECT_EQ(StoredNames(w), (std::vector<std::string>{"Left", "Top", "Align", "Always", "Anchors",
                                                      "Count", "Extra", "Visible"}));
  // ParentCaption now differs from its default and is stored. Caption is allowed from here on, but
  // its empty string keeps it out.
  w.SetParentCaption(false);
  w.SetCaption("");
  EXPECT_EQ(StoredNames(w),
            (std::vector<std::string>{"Left", "Top", "Align", "Always", "Anchors", "Count", "Extra",
                                      "ParentCaption", "Visible"}));

  // A reference is stored while it names a component; an event only while bound by name.
  TWidget other(nullptr);
  w.SetBuddy(&other);
  w.OnClick = [](TObject*) {};
  EXPECT_FALSE(FindPublishedProperty(TWidget::StaticClass(), "Buddy")->IsStored(w));
  EXPECT_FALSE(FindPublishedProperty(TWidget::StaticClass(), "OnClick")->IsStored(w));
  // Naming the target after the assignment is enough: IsStored looks at the component's name when
  // it is called, and w itself is not touched.
  other.SetName("Other");
  EXPECT_TRUE(FindPublishedProperty(TWidget::StaticClass(), "Buddy")->IsStored(w));
}

TEST(PublishedTest, ValuesOfTheWrongKindAreRefusedWithWhatWasExpected) {
  struct Case {
    const char* prop;
    TValue value;
    const char* message;
  };
  // 1LL << 31 is 2147483648, one above the largest 32-bit value. Unlike property names,
  // enumeration members must match in case, so TALEFTJUSTIFY is refused. A set with one valid and
  // one unknown member is refused for the unknown one.
  const Case cases[] = {
      {"Count", TValue::String("7"), "expected an integer, found the string '7'"},
      {"Count", TValue::Integer(1LL << 31),
       "2147483648 is out of range; expected a value from -2147483648 to 2147483647"},
      {"Small", TValue::Integer(40000),
       "40000 is out of range; expected a value from -32768 to 32767"},
      {"Flag", TValue::Integer(1), "expected True or False, found the number 1"},
      {"Alignment", TValue::Ident("taMiddle"),
       "taMiddle is not a member of TAlignment; expected one of taLeftJustify, taRightJustify, "
       "taCenter"},
      {"Alignment", TValue::Ident("TALEFTJUSTIFY"),
       "TALEFTJUSTIFY is not a member of TAlignment; expected one of taLeftJustify, "
       "taRightJustify, taCenter"},
      {"Anchors", TValue::Ident("akLeft"),
       "expected a set of TAnchorKind in brackets, found the identifier akLeft"},
      {"Anchors", TValue::Set({"akLeft", "akMiddle"}),
       "akMiddle is not a member of TAnchorKind; expected one of akLeft, akTop, akRight, akBottom"},
      {"Caption", TValue::Ident("Hello"), "expected a string, found the identifier Hello"},
  };
  for (const Case& c : cases) {
    TWidget w(nullptr);
    try {
      FindPublishedProperty(TWidget::StaticClass(), c.prop)->Set(w, c.value);
      // ADD_FAILURE records the problem and lets the remaining cases run, where FAIL would leave
      // the test.
      ADD_FAILURE() << c.prop << " accepted " << c.value.Describe();
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.prop;
    }
  }
}

TEST(PublishedTest, HexadecimalGivesTheBitPatternOfThePropertysWidth) {
  TWidget w(nullptr);
  TValue v = TValue::Integer(0xFFFFFFFF);
  // With hex set, a value is judged by its width in bits instead of the signed range: 0xFFFFFFFF
  // is 4294967295, too large as a decimal, but its 32 bits read as -1.
  v.hex = true;
  FindPublishedProperty(TWidget::StaticClass(), "Count")->Set(w, v);
  EXPECT_EQ(w.Count(), -1);
  // The hex flag is still set. 0x8000 has only the top bit of 16 set, which is -32768 in Small.
  v.integer = 0x8000;
  FindPublishedProperty(TWidget::StaticClass(), "Small")->Set(w, v);
  EXPECT_EQ(w.Small(), -32768);
  // This needs 33 bits, one more than Count has, so even hexadecimal does not let it through.
  v.integer = 0x1FFFFFFFF;
  EXPECT_THROW(FindPublishedProperty(TWidget::StaticClass(), "Count")->Set(w, v), EReadError);
}

}  // namespace
