/*
 * Carries property values between live objects and TValue, the neutral form used by the form text,
 * and looks up the published members of a class. Each kind of property supplies its own Get, Set
 * or HoldsDefault, while IsStored combines the default test with the conditions set on the
 * property. Values that cannot be written raise EWriteError, and values that do not fit raise
 * EReadError. The lookups go through PublishedMembers, which merges a class's members with those
 * of its bases once and keeps the list.
 */
#include "qvbuttons/platform/streaming/Published.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace qv {

// Like the factories below, sets the kind and the one field that goes with it; the other fields
// keep their defaults. Readers must check kind before they use a field.
TValue TValue::Integer(std::int64_t v) {
  TValue r;
  r.kind = Kind::Integer;
  r.integer = v;
  return r;
}

TValue TValue::Ident(std::string name) {
  TValue r;
  r.kind = Kind::Ident;
  r.text = std::move(name);
  return r;
}

TValue TValue::String(std::string s) {
  TValue r;
  r.kind = Kind::String;
  r.text = std::move(s);
  return r;
}

// Shares the items field with List, so only the kind tells the two apart.
TValue TValue::Set(std::vector<std::string> members) {
  TValue r;
  r.kind = Kind::Set;
  r.items = std::move(members);
  return r;
}

TValue TValue::Binary(std::vector<std::uint8_t> bytes) {
  TValue r;
  r.kind = Kind::Binary;
  r.bytes = std::move(bytes);
  return r;
}

TValue TValue::List(std::vector<std::string> strings) {
  TValue r;
  r.kind = Kind::List;
  r.items = std::move(strings);
  return r;
}

std::string TValue::Describe() const {
  switch (kind) {
    case Kind::Integer:
      return "the number " + std::to_string(integer);
    case Kind::Ident:
      return "the identifier " + text;
    case Kind::String: {
      // Long strings are cut: the message names the value, it does not repeat it.
      constexpr std::size_t kShown = 40;
      if (text.size() <= kShown) return "the string '" + text + "'";
      std::size_t cut = kShown;
      // Bytes of the form 10xxxxxx continue a character. If a two-byte character occupies bytes 39
      // and 40, the cut moves from 40 back to 39 and the character is left out whole.
      while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // whole characters
      return "the string '" + text.substr(0, cut) + "...'";
    }
    case Kind::Set:
      return "a set";
    case Kind::Binary:
      return "binary data";
    case Kind::List:
      return "a list";
  }
  return "a value";
}

// Compares byte by byte, with the sizes first so that b is not read past its end. The casts are
// needed because toupper is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// ---------------------------------------------------------------------------------------------
bool TPropInfo::IsStored(const TObject& obj) const {
  // The cheap refusals come first; the property's value is looked at only when nothing else has
  // ruled it out.
  if (neverStored_) return false;
  if (storedWhile_ && !storedWhile_(obj)) return false;
  return !HoldsDefault(obj);
}

// What a kind of property gets if it does not override Get; Set below does the same for reading.
TValue TPropInfo::Get(const TObject&) const {
  throw EWriteError(name_ + " has no value of its own to write");
}

void TPropInfo::Set(TObject&, const TValue&) const {
  throw EReadError(name_ + " cannot be given a value");
}

// ---------------------------------------------------------------------------------------------
std::shared_ptr<TPropInfo> TOrdinalPropInfo::Clone() const {
  // Copies the complete derived object, so changes to the copy leave the original as it was.
  // CloneInheritedMember relies on this.
  return std::make_shared<TOrdinalPropInfo>(*this);
}

// A name's position is its ordinal value, or its bit number in a set. The names are not copied, so
// their text must outlive this object and its clones.
void TOrdinalPropInfo::SetMembers(std::span<const std::string_view> names,
                                  std::string_view typeName) {
  members_ = names;
  typeName_ = typeName;
}

// Without a declared default the answer is false, so the value counts as worth storing whatever it
// is.
bool TOrdinalPropInfo::HoldsDefault(const TObject& obj) const {
  return default_ && Ordinal(obj) == *default_;
}

TValue TOrdinalPropInfo::Get(const TObject& obj) const {
  std::int64_t v = Ordinal(obj);
  switch (Kind()) {
    case TPropKind::pkBoolean:
      return TValue::Ident(v ? "True" : "False");
    case TPropKind::pkEnumeration:
      // Checked before indexing: a value outside the names has no spelling that could be read
      // back.
      if (v < 0 || v >= static_cast<std::int64_t>(members_.size()))
        throw EWriteError(Name() + " holds " + std::to_string(v) + ", which is no member of " +
                          std::string(typeName_));
      return TValue::Ident(std::string(members_[static_cast<std::size_t>(v)]));
    case TPropKind::pkSet: {
      std::vector<std::string> names;
      // Bit i stands for member i, so the value 5 (binary 101) names the first and third members.
      for (std::size_t i = 0; i < members_.size(); ++i)
        if (v & (std::int64_t(1) << i)) names.emplace_back(members_[i]);
      // Whatever remains above the last member's bit has no name. Raising an error here keeps
      // those bits from being dropped silently.
      if (v >> members_.size())
        throw EWriteError(Name() + " holds members outside " + std::string(typeName_));
      return TValue::Set(std::move(names));
    }
    default:
      // An empty name means the number has none, and it is then written as a plain integer.
      if (toIdent_) {
        std::string_view ident = toIdent_(v);
        if (!ident.empty()) return TValue::Ident(std::string(ident));
      }
      return TValue::Integer(v);
  }
}

// The value is parsed in full before SetOrdinal runs, so a refused value leaves the object
// untouched.
void TOrdinalPropInfo::Set(TObject& obj, const TValue& value) const {
  std::int64_t v = 0;
  switch (Kind()) {
    case TPropKind::pkBoolean:
      v = ParseBoolean(value);
      break;
    case TPropKind::pkEnumeration:
      v = ParseMember(value);
      break;
    case TPropKind::pkSet:
      v = ParseSet(value);
      break;
    default:
      v = ParseInteger(value);
      break;
  }
  SetOrdinal(obj, v);
}

std::int64_t TOrdinalPropInfo::ParseInteger(const TValue& value) const {
  const bool colour = Kind() == TPropKind::pkColor;
  const char* expected = colour       ? "a colour name or a number"
                         : fromIdent_ ? "a number or a name for one"
                                      : "an integer";
  // An identifier given to a property without named values falls through to the next check and is
  // reported there as the wrong kind.
  if (value.kind == TValue::Kind::Ident && fromIdent_) {
    if (auto v = fromIdent_(value.text)) return *v;
    throw EReadError(value.text + " is not a known name; expected " + expected);
  }
  if (value.kind != TValue::Kind::Integer)
    throw EReadError(std::string("expected ") + expected + ", found " + value.Describe());
  // For a 32-bit signed property, $FFFFFFFF arrives as 4294967295, and taking away 4294967296
  // leaves -1. The same number in decimal is not converted and fails the range check.
  std::int64_t v = value.integer;
  // $FFFFFFFF stands for the 32-bit pattern (a system colour, -1): hexadecimal values give the
  // bits of a value of the property's width.
  if (value.hex && bits_ < 64 && min_ < 0 && v > max_ && v < (std::int64_t(1) << bits_))
    v -= std::int64_t(1) << bits_;
  if (v < min_ || v > max_)
    throw EReadError(std::to_string(value.integer) + " is out of range; expected a value from " +
                     std::to_string(min_) + " to " + std::to_string(max_));
  return v;
}

// Accepts the two words in either case; the numbers 1 and 0 are refused.
std::int64_t TOrdinalPropInfo::ParseBoolean(const TValue& value) const {
  if (value.kind == TValue::Kind::Ident) {
    if (SameText(value.text, "True")) return 1;
    if (SameText(value.text, "False")) return 0;
  }
  throw EReadError("expected True or False, found " + value.Describe());
}

std::string TOrdinalPropInfo::MemberList() const {
  std::string list;
  for (std::string_view m : members_) list += (list.empty() ? "" : ", ") + std::string(m);
  return list;
}

// Member names must match exactly, case included, unlike property names and True or False.
std::int64_t TOrdinalPropInfo::ParseMember(const TValue& value) const {
  if (value.kind != TValue::Kind::Ident)
    throw EReadError("expected a member of " + std::string(typeName_) + ", found " +
                     value.Describe());
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (members_[i] == value.text) return static_cast<std::int64_t>(i);
  throw EReadError(value.text + " is not a member of " + std::string(typeName_) +
                   "; expected one of " + MemberList());
}

// The reverse of the pkSet branch in Get. An empty set gives 0, and a repeated member sets the
// same bit again without effect.
std::int64_t TOrdinalPropInfo::ParseSet(const TValue& value) const {
  if (value.kind != TValue::Kind::Set)
    throw EReadError("expected a set of " + std::string(typeName_) + " in brackets, found " +
                     value.Describe());
  std::int64_t bits = 0;
  for (const std::string& m : value.items) {
    auto it = std::find(members_.begin(), members_.end(), m);
    if (it == members_.end())
      throw EReadError(m + " is not a member of " + std::string(typeName_) + "; expected one of " +
                       MemberList());
    bits |= std::int64_t(1) << (it - members_.begin());
  }
  return bits;
}

// ---------------------------------------------------------------------------------------------
std::shared_ptr<TPropInfo> TValuePropInfo::Clone() const {
  return std::make_shared<TValuePropInfo>(*this);
}

// The kind is settled here, before set_ runs, so the setter can go straight to the matching field.
// Kinds other than the two named are expected to be binary.
void TValuePropInfo::Set(TObject& obj, const TValue& value) const {
  switch (Kind()) {
    case TPropKind::pkString:
      if (value.kind != TValue::Kind::String)
        throw EReadError("expected a string, found " + value.Describe());
      break;
    case TPropKind::pkStringList:
      if (value.kind != TValue::Kind::List)
        throw EReadError("expected a list of strings in parentheses, found " + value.Describe());
      break;
    default:
      if (value.kind != TValue::Kind::Binary)
        throw EReadError("expected binary data in braces, found " + value.Describe());
      break;
  }
  set_(obj, value);
}

// ---------------------------------------------------------------------------------------------
std::shared_ptr<TPropInfo> TObjectPropInfo::Clone() const {
  return std::make_shared<TObjectPropInfo>(*this);
}

// An object counts as default when none of its own properties would be stored. The test descends
// through nested objects, because IsStored asks HoldsDefault of each property. The list comes from
// the object's actual class, and a missing object has nothing to store.
bool TObjectPropInfo::HoldsDefault(const TObject& obj) const {
  const TPersistent* sub = Object(obj);
  if (!sub) return true;
  for (const TPropInfo* p : PublishedMembers(sub->ClassType()))
    if (p->IsProperty() && p->IsStored(*sub)) return false;
  return true;
}

std::shared_ptr<TPropInfo> TComponentPropInfo::Clone() const {
  return std::make_shared<TComponentPropInfo>(*this);
}

// A reference is written as the component's name. A null reference yields an empty identifier, but
// HoldsDefault keeps that case from being stored.
TValue TComponentPropInfo::Get(const TObject& obj) const {
  const TComponent* c = Component(obj);
  return TValue::Ident(c ? c->Name() : std::string());
}

bool TComponentPropInfo::HoldsDefault(const TObject& obj) const {
  // A component without a name cannot be referred to; it is left out like an empty reference.
  const TComponent* c = Component(obj);
  return !c || c->Name().empty();
}

std::shared_ptr<TPropInfo> TEventPropInfo::Clone() const {
  return std::make_shared<TEventPropInfo>(*this);
}

TValue TEventPropInfo::Get(const TObject& obj) const {
  auto name = boundName_(obj);
  // A handler is written by name alone, so one without a published name has nothing that could be
  // read back.
  if (!name) throw EWriteError(Name() + " is not bound to a published method");
  return TValue::Ident(*name);
}

std::shared_ptr<TPropInfo> TMethodInfo::Clone() const {
  return std::make_shared<TMethodInfo>(*this);
}
std::shared_ptr<TPropInfo> TFieldInfo::Clone() const { return std::make_shared<TFieldInfo>(*this); }

// ---------------------------------------------------------------------------------------------
namespace {

// Each class's list is built once, from its base's list and its own members.
std::vector<const TPropInfo*> BuildPublishedMembers(const TClassInfo& c) {
  std::vector<const TPropInfo*> list;
  // Starts from a copy of the base's list, so inherited members come first and in the base's
  // order.
  if (c.Parent()) list = PublishedMembers(*c.Parent());
  for (const auto& own : c.OwnProperties()) {
    // An own member that is not published is passed over; a published one inherited under the same
    // name stays listed.
    if (!own->Published()) continue;
    auto same = std::find_if(list.begin(), list.end(),
                             [&](const TPropInfo* p) { return SameText(p->Name(), own->Name()); });
    // A redeclared member takes the place of the inherited one, so its position is unchanged and
    // no name appears twice through inheritance. The list holds plain pointers, so the class must
    // keep its members alive.
    if (same != list.end())
      *same = own.get();
    else
      list.push_back(own.get());
  }
  return list;
}

}  // namespace

const std::vector<const TPropInfo*>& PublishedMembers(const TClassInfo& c) {
  // Recursive: a class's list starts from its base's, which is built (and cached) first.
  static std::recursive_mutex mutex;
  // Inserting into a map does not move existing entries, so the references handed out stay valid
  // after the lock is released and while other classes are added. Members added to a class after
  // its first lookup do not show up.
  static std::map<const TClassInfo*, std::vector<const TPropInfo*>> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(&c);
  if (it == cache.end()) it = cache.emplace(&c, BuildPublishedMembers(c)).first;
  return it->second;
}

// Ignores case and passes over entries that are not properties. Returns null when the name is not
// found.
const TPropInfo* FindPublishedProperty(const TClassInfo& c, std::string_view name) {
  for (const TPropInfo* p : PublishedMembers(c))
    if (p->IsProperty() && SameText(p->Name(), name)) return p;
  return nullptr;
}

// The kind test is what justifies the cast: an entry of kind pkMethod has to be a TMethodInfo.
const TMethodInfo* FindPublishedMethod(const TClassInfo& c, std::string_view name) {
  for (const TPropInfo* p : PublishedMembers(c))
    if (p->Kind() == TPropKind::pkMethod && SameText(p->Name(), name))
      return static_cast<const TMethodInfo*>(p);
  return nullptr;
}

std::shared_ptr<TPropInfo> CloneInheritedMember(const TClassInfo& c, std::string_view name) {
  // Begins at the parent and goes upwards, so the nearest declaration is the one copied. It
  // searches each class's own members rather than the published lists, so a member that a base
  // declares without publishing is found too.
  for (const TClassInfo* base = c.Parent(); base; base = base->Parent())
    for (const auto& p : base->OwnProperties())
      if (SameText(p->Name(), name)) return p->Clone();
  throw EInvalidOperation(std::string(c.Name()) + " publishes " + std::string(name) +
                          ", which none of its base classes declares");
}

namespace published_detail {
// Gives readable names for messages. The type must match exactly, and anything else gets the
// general phrase.
std::string ShapeName(std::type_index shape) {
  if (shape == typeid(TNotifyEvent)) return "TNotifyEvent";
  if (shape == typeid(TMouseEvent)) return "TMouseEvent";
  if (shape == typeid(TMouseMoveEvent)) return "TMouseMoveEvent";
  if (shape == typeid(TKeyEvent)) return "TKeyEvent";
  if (shape == typeid(TKeyPressEvent)) return "TKeyPressEvent";
  return "an event of another shape";
}
}  // namespace published_detail

}  // namespace qv
