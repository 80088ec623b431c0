#pragma once
// Published members: the properties, events, methods and fields each class registers once, in
// declaration order, so that form descriptions can read and write them by name.
//
// A class's publisher (the last argument of QV_IMPLEMENT_CLASS) registers its surface with the
// typed builder below:
//
//   static void PublishSpeedButton(TClassInfo& c) {
//     Publisher<TQvSpeedButton> p(c);
//     p.Inherited("Align");
//     p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taLeftJustify);
//     p.Object("Glyph", &T::Glyph);
//     p.Event("OnClick", &T::OnClick);
//   }
//
// Storage rules: a property with a default is written when its value differs from it; one
// without a default is always written (a string or string list: whenever it is not empty; a
// reference or an event: whenever it is set). StoredWhile adds a condition on top of that;
// NotStored keeps a property out of descriptions altogether while it stays readable.
#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "qvbuttons/platform/core/Classes.h"

#include "qvbuttons/platform/core/XlibMacrosOff.h"

namespace qv {

// A value as a form description holds it.
struct TValue {
  enum class Kind : std::uint8_t { Integer, Ident, String, Set, Binary, List };
  Kind kind = Kind::Integer;
  std::int64_t integer = 0;
  bool hex = false;                 // the integer was written as $hex
  std::string text;                 // an identifier or a string
  std::vector<std::string> items;   // the members of a set, the strings of a list
  std::vector<std::uint8_t> bytes;  // binary data

  static TValue Integer(std::int64_t v);
  static TValue Ident(std::string name);
  static TValue String(std::string s);
  static TValue Set(std::vector<std::string> members);
  static TValue Binary(std::vector<std::uint8_t> bytes);
  static TValue List(std::vector<std::string> strings);
  // "the number 12", "the identifier clRed", "a string", ... for error messages.
  std::string Describe() const;
};

enum class TPropKind : std::uint8_t {
  pkInteger,
  pkBoolean,
  pkEnumeration,
  pkSet,
  pkColor,
  pkString,
  pkStringList,
  pkBinary,
  pkObject,
  pkComponent,
  pkEvent,
  pkMethod,
  pkField
};
QV_ENUM_NAMES(TPropKind, "pkInteger", "pkBoolean", "pkEnumeration", "pkSet", "pkColor", "pkString",
              "pkStringList", "pkBinary", "pkObject", "pkComponent", "pkEvent", "pkMethod",
              "pkField");

// One published member of a class. Properties convert between the object and a TValue through
// the class's own getter and write operation; object-valued properties only hand out the
// object, whose own properties are then read and written in place. Methods and fields are
// published members too, but no description stores them as properties.
class TPropInfo {
 public:
  TPropInfo(std::string name, TPropKind kind) : name_(std::move(name)), kind_(kind) {}
  virtual ~TPropInfo() = default;
  virtual std::shared_ptr<TPropInfo> Clone() const = 0;

  const std::string& Name() const { return name_; }
  TPropKind Kind() const { return kind_; }
  bool IsProperty() const { return kind_ != TPropKind::pkMethod && kind_ != TPropKind::pkField; }
  // False for members a class declares only for its descendants to publish.
  bool Published() const { return published_; }
  void SetPublished(bool p) { published_ = p; }

  // Whether a description holds this property for obj (object-valued: whether the object's
  // properties are looked at at all).
  bool IsStored(const TObject& obj) const;
  void SetNotStored() { neverStored_ = true; }
  void SetStoredWhile(std::function<bool(const TObject&)> pred) { storedWhile_ = std::move(pred); }

  // The value a description holds; raises EWriteError for kinds that have none (objects).
  virtual TValue Get(const TObject& obj) const;
  // Applies a value through the write operation; raises EReadError naming what was expected.
  virtual void Set(TObject& obj, const TValue& value) const;

 protected:
  // Whether obj holds what makes the property not worth storing (its default, an empty string).
  virtual bool HoldsDefault(const TObject& obj) const = 0;

 private:
  std::string name_;
  TPropKind kind_;
  bool published_ = true;
  bool neverStored_ = false;
  std::function<bool(const TObject&)> storedWhile_;
};

// Integers, Booleans, enumerations, sets and colours, held as one 64-bit ordinal: the number,
// 0/1, the member's ordinal, the set's bits, the colour's 32-bit value.
class TOrdinalPropInfo : public TPropInfo {
 public:
  using Getter = std::function<std::int64_t(const TObject&)>;
  using Setter = std::function<void(TObject&, std::int64_t)>;
  using ToIdent = std::function<std::string_view(std::int64_t)>;
  using FromIdent = std::function<std::optional<std::int64_t>(std::string_view)>;

  TOrdinalPropInfo(std::string name, TPropKind kind, Getter get, Setter set)
      : TPropInfo(std::move(name), kind), get_(std::move(get)), set_(std::move(set)) {}
  std::shared_ptr<TPropInfo> Clone() const override;

  std::int64_t Ordinal(const TObject& obj) const { return get_(obj); }
  void SetOrdinal(TObject& obj, std::int64_t v) const { set_(obj, v); }
  const std::optional<std::int64_t>& Default() const { return default_; }
  void SetDefault(std::optional<std::int64_t> d) { default_ = d; }

  // The value range of an integer or colour (the C++ type's range); a $hex value may also give
  // the bit pattern of an unsigned value of the same width.
  void SetRange(std::int64_t min, std::int64_t max, int bits) {
    min_ = min, max_ = max, bits_ = bits;
  }
  // Narrows the range; it never widens beyond what the property's type holds.
  void SetLimits(std::int64_t min, std::int64_t max) {
    min_ = std::max(min_, min), max_ = std::min(max_, max);
  }
  // Member names of an enumeration or a set, in ordinal order; the type's name for messages.
  void SetMembers(std::span<const std::string_view> names, std::string_view typeName);
  // Names an integer or colour is written by where one exists (crHandPoint, DEFAULT_CHARSET).
  void SetIdents(ToIdent to, FromIdent from) {
    toIdent_ = std::move(to), fromIdent_ = std::move(from);
  }

  TValue Get(const TObject& obj) const override;
  void Set(TObject& obj, const TValue& value) const override;

 protected:
  bool HoldsDefault(const TObject& obj) const override;

 private:
  std::int64_t ParseInteger(const TValue& v) const;
  std::int64_t ParseBoolean(const TValue& v) const;
  std::int64_t ParseMember(const TValue& v) const;
  std::int64_t ParseSet(const TValue& v) const;
  std::string MemberList() const;

  Getter get_;
  Setter set_;
  std::optional<std::int64_t> default_;
  std::int64_t min_ = std::numeric_limits<std::int32_t>::min();
  std::int64_t max_ = std::numeric_limits<std::int32_t>::max();
  int bits_ = 32;
  std::span<const std::string_view> members_;
  std::string_view typeName_;
  ToIdent toIdent_;
  FromIdent fromIdent_;
};

// A string, a string list or binary data, held as a TValue of that kind.
class TValuePropInfo : public TPropInfo {
 public:
  using Getter = std::function<TValue(const TObject&)>;
  using Setter = std::function<void(TObject&, const TValue&)>;
  using Empty = std::function<bool(const TObject&)>;
  TValuePropInfo(std::string name, TPropKind kind, Getter get, Setter set, Empty empty)
      : TPropInfo(std::move(name), kind),
        get_(std::move(get)),
        set_(std::move(set)),
        empty_(std::move(empty)) {}
  std::shared_ptr<TPropInfo> Clone() const override;

  TValue Get(const TObject& obj) const override { return get_(obj); }
  void Set(TObject& obj, const TValue& value) const override;

 protected:
  bool HoldsDefault(const TObject& obj) const override { return empty_(obj); }

 private:
  Getter get_;
  Setter set_;
  Empty empty_;
};

// An object the owner keeps for its whole life (Font, Glyph, Lines): read and written in place
// through its own properties ("Font.Name"), never through the owner's write operation.
class TObjectPropInfo : public TPropInfo {
 public:
  using Getter = std::function<TPersistent*(const TObject&)>;
  TObjectPropInfo(std::string name, Getter get)
      : TPropInfo(std::move(name), TPropKind::pkObject), get_(std::move(get)) {}
  std::shared_ptr<TPropInfo> Clone() const override;
  TPersistent* Object(const TObject& obj) const { return get_(obj); }

 protected:
  bool HoldsDefault(const TObject& obj) const override;

 private:
  Getter get_;
};

// A reference to another component of the form (PopupMenu = PopupMenu1), resolved by name once
// the whole form has been read.
class TComponentPropInfo : public TPropInfo {
 public:
  using Getter = std::function<TComponent*(const TObject&)>;
  using Setter = std::function<void(TObject&, TComponent*)>;
  TComponentPropInfo(std::string name, const TClassInfo& target, Getter get, Setter set)
      : TPropInfo(std::move(name), TPropKind::pkComponent),
        target_(&target),
        get_(std::move(get)),
        set_(std::move(set)) {}
  std::shared_ptr<TPropInfo> Clone() const override;

  const TClassInfo& Target() const { return *target_; }
  TComponent* Component(const TObject& obj) const { return get_(obj); }
  void SetComponent(TObject& obj, TComponent* c) const { set_(obj, c); }
  TValue Get(const TObject& obj) const override;

 protected:
  bool HoldsDefault(const TObject& obj) const override;

 private:
  const TClassInfo* target_;
  Getter get_;
  Setter set_;
};

// A handler bound to a published method by name keeps that name, so that a description written
// later names the same method. The event holds it as its callable; code that assigns a handler
// of its own replaces it, and that handler is not written.
template <class Event>
struct TBoundMethod;
template <class... Args>
struct TBoundMethod<std::function<void(Args...)>> {
  std::string method;
  std::function<void(Args...)> call;
  void operator()(Args... args) const { call(std::forward<Args>(args)...); }
};

// An event property (OnClick). Its shape is the type of its handler; it binds only to a
// published method of the same shape.
class TEventPropInfo : public TPropInfo {
 public:
  using Binder = std::function<void(TObject&, const std::any& handler)>;
  using Namer = std::function<std::optional<std::string>(const TObject&)>;
  TEventPropInfo(std::string name, std::type_index shape, std::string shapeName, Binder bind,
                 Namer boundName)
      : TPropInfo(std::move(name), TPropKind::pkEvent),
        shape_(shape),
        shapeName_(std::move(shapeName)),
        bind_(std::move(bind)),
        boundName_(std::move(boundName)) {}
  std::shared_ptr<TPropInfo> Clone() const override;

  std::type_index Shape() const { return shape_; }
  const std::string& ShapeName() const { return shapeName_; }
  // handler holds a callable of this event's shape, made by TMethodInfo::MakeHandler.
  void Bind(TObject& obj, const std::any& handler) const { bind_(obj, handler); }
  TValue Get(const TObject& obj) const override;

 protected:
  bool HoldsDefault(const TObject& obj) const override { return !boundName_(obj); }

 private:
  std::type_index shape_;
  std::string shapeName_;
  Binder bind_;
  Namer boundName_;
};

// A published method of a form class (BtnClick), which events of its shape bind to by name.
class TMethodInfo : public TPropInfo {
 public:
  using Maker = std::function<std::any(TObject& self, const std::string& name)>;
  TMethodInfo(std::string name, std::type_index shape, std::string shapeName, Maker make)
      : TPropInfo(std::move(name), TPropKind::pkMethod),
        shape_(shape),
        shapeName_(std::move(shapeName)),
        make_(std::move(make)) {}
  std::shared_ptr<TPropInfo> Clone() const override;

  std::type_index Shape() const { return shape_; }
  const std::string& ShapeName() const { return shapeName_; }
  // A handler calling this method on self, remembering the method's name.
  std::any MakeHandler(TObject& self) const { return make_(self, Name()); }

 protected:
  bool HoldsDefault(const TObject&) const override { return true; }

 private:
  std::type_index shape_;
  std::string shapeName_;
  Maker make_;
};

// A published field of a form class (TForm2::Panel1), filled with the component of that name
// once the form's description has been read.
class TFieldInfo : public TPropInfo {
 public:
  using Setter = std::function<void(TObject& self, TComponent* c)>;
  TFieldInfo(std::string name, const TClassInfo& target, Setter set)
      : TPropInfo(std::move(name), TPropKind::pkField), target_(&target), set_(std::move(set)) {}
  std::shared_ptr<TPropInfo> Clone() const override;
  const TClassInfo& Target() const { return *target_; }
  void SetField(TObject& self, TComponent* c) const { set_(self, c); }

 protected:
  bool HoldsDefault(const TObject&) const override { return true; }

 private:
  const TClassInfo* target_;
  Setter set_;
};

// ---------------------------------------------------------------------------------------------
// Looking published members up.

// The published members of a class in storage order: its bases' first, then its own; a member
// a class publishes anew under a name its base already publishes keeps the base's position.
const std::vector<const TPropInfo*>& PublishedMembers(const TClassInfo& c);
// The published property of that name (case-insensitive), or null.
const TPropInfo* FindPublishedProperty(const TClassInfo& c, std::string_view name);
const TMethodInfo* FindPublishedMethod(const TClassInfo& c, std::string_view name);

bool SameText(std::string_view a, std::string_view b);

// Colour names for colour properties (clBtnFace), defined with the platform's surfaces.
std::string_view ColorIdentOf(std::int64_t v);
std::optional<std::int64_t> IdentColorOf(std::string_view name);

// ---------------------------------------------------------------------------------------------
// The typed builder.

namespace published_detail {
template <class V>
constexpr std::int64_t ToOrdinal(V v) {
  if constexpr (std::is_same_v<V, bool>)
    return v ? 1 : 0;
  else if constexpr (std::is_enum_v<V>)
    return static_cast<std::int64_t>(v);
  else if constexpr (requires { v.Bits(); })
    return static_cast<std::int64_t>(v.Bits());
  else
    return static_cast<std::int64_t>(v);
}
template <class V>
V FromOrdinal(std::int64_t o) {
  if constexpr (std::is_same_v<V, bool>)
    return o != 0;
  else if constexpr (std::is_enum_v<V>)
    return static_cast<V>(o);
  else if constexpr (requires { V::FromBits(0u); })
    return V::FromBits(static_cast<std::uint32_t>(o));
  else
    return static_cast<V>(o);
}
template <class S>
struct SetElement;
template <class E>
struct SetElement<TSet<E>> {
  using type = E;
};
template <class M>
struct MethodShape;
template <class C, class... Args>
struct MethodShape<void (C::*)(Args...)> {
  using Class = C;
  using Event = std::function<void(Args...)>;
};
std::string ShapeName(std::type_index shape);
}  // namespace published_detail

// A handle to a property just registered, for the rules that go beyond its default.
template <class T>
class TPropHandle {
 public:
  explicit TPropHandle(TPropInfo& p) : prop_(&p) {}
  // Stored only while pred(object) holds (Color only while ParentColor is False).
  TPropHandle& StoredWhile(std::function<bool(const T&)> pred) {
    prop_->SetStoredWhile(
        [pred = std::move(pred)](const TObject& o) { return pred(static_cast<const T&>(o)); });
    return *this;
  }
  // Readable from a description, never written (Name, which the object line holds).
  TPropHandle& NotStored() {
    prop_->SetNotStored();
    return *this;
  }
  // A new default for an inherited ordinal property (TabStop defaulting to True).
  template <class V>
  TPropHandle& Default(V v) {
    Ordinal().SetDefault(published_detail::ToOrdinal(v));
    return *this;
  }
  TPropHandle& NoDefault() {
    Ordinal().SetDefault(std::nullopt);
    return *this;
  }
  // Narrows the values a description may give an integer (coordinates, for instance).
  TPropHandle& Range(std::int64_t min, std::int64_t max) {
    Ordinal().SetLimits(min, max);
    return *this;
  }
  // Names an integer is written by where one exists (Cursor = crHandPoint).
  TPropHandle& Idents(std::string_view (*to)(std::int64_t),
                      std::optional<std::int64_t> (*from)(std::string_view)) {
    Ordinal().SetIdents(to, from);
    return *this;
  }

 private:
  TOrdinalPropInfo& Ordinal() {
    auto* o = dynamic_cast<TOrdinalPropInfo*>(prop_);
    if (!o) throw EInvalidOperation(prop_->Name() + " is not an ordinal property");
    return *o;
  }
  TPropInfo* prop_;
};

// Registers the published surface of class T. Members are published unless registered after
// Public(): those a class declares for its descendants to publish by name (Inherited).
template <class T>
class Publisher {
  template <class Get>
  using ValueOf = std::remove_cvref_t<std::invoke_result_t<Get, T&>>;

 public:
  explicit Publisher(TClassInfo& c) : class_(c) {}

  void Public() { publishing_ = false; }
  void Published() { publishing_ = true; }

  template <class Get, class Put>
  TPropHandle<T> Int(std::string name, Get get, Put set) {
    using V = ValueOf<Get>;
    static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "Int needs an integer");
    auto& p = AddOrdinal<V>(std::move(name), TPropKind::pkInteger, get, set);
    p.SetRange(std::numeric_limits<V>::min(), std::numeric_limits<V>::max(),
               static_cast<int>(sizeof(V) * 8));
    return TPropHandle<T>(p);
  }
  template <class Get, class Put>
  TPropHandle<T> Int(std::string name, Get get, Put set, std::int64_t def) {
    auto h = Int(std::move(name), get, set);
    h.Default(def);
    return h;
  }

  template <class Get, class Put>
  TPropHandle<T> Bool(std::string name, Get get, Put set, std::optional<bool> def = {}) {
    static_assert(std::is_same_v<ValueOf<Get>, bool>, "Bool needs a Boolean");
    auto& p = AddOrdinal<bool>(std::move(name), TPropKind::pkBoolean, get, set);
    if (def) p.SetDefault(*def ? 1 : 0);
    return TPropHandle<T>(p);
  }

  template <class Get, class Put, class E = ValueOf<Get>>
  TPropHandle<T> Enum(std::string name, Get get, Put set,
                      std::type_identity_t<std::optional<E>> def = {}) {
    static_assert(std::is_enum_v<E>, "Enum needs an enumeration");
    auto& p = AddOrdinal<E>(std::move(name), TPropKind::pkEnumeration, get, set);
    p.SetMembers(EnumNames<E>::kNames, EnumNames<E>::kTypeName);
    p.SetRange(0, static_cast<std::int64_t>(EnumNames<E>::kNames.size()) - 1, 8);
    if (def) p.SetDefault(published_detail::ToOrdinal(*def));
    return TPropHandle<T>(p);
  }

  template <class Get, class Put, class S = ValueOf<Get>>
  TPropHandle<T> Set(std::string name, Get get, Put set,
                     std::type_identity_t<std::optional<S>> def = {}) {
    using E = typename published_detail::SetElement<S>::type;
    auto& p = AddOrdinal<S>(std::move(name), TPropKind::pkSet, get, set);
    p.SetMembers(EnumNames<E>::kNames, EnumNames<E>::kTypeName);
    if (def) p.SetDefault(published_detail::ToOrdinal(*def));
    return TPropHandle<T>(p);
  }

  // A colour, written by its name where one exists (clBtnFace), else as a number.
  template <class Get, class Put>
  TPropHandle<T> Color(std::string name, Get get, Put set, std::optional<TColor> def = {}) {
    static_assert(std::is_same_v<ValueOf<Get>, TColor>, "Color needs a TColor");
    auto& p = AddOrdinal<TColor>(std::move(name), TPropKind::pkColor, get, set);
    p.SetRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
               32);
    p.SetIdents(ColorIdentOf, IdentColorOf);
    if (def) p.SetDefault(published_detail::ToOrdinal(*def));
    return TPropHandle<T>(p);
  }

  template <class Get, class Put>
  TPropHandle<T> String(std::string name, Get get, Put set) {
    auto getter = [get](const TObject& o) {
      return TValue::String(std::string(std::invoke(get, Self(o))));
    };
    auto setter = [set](TObject& o, const TValue& v) { std::invoke(set, Self(o), v.text); };
    auto empty = [get](const TObject& o) {
      return std::string_view(std::invoke(get, Self(o))).empty();
    };
    return Add(std::make_shared<TValuePropInfo>(std::move(name), TPropKind::pkString, getter,
                                                setter, empty));
  }

  // A list of strings (TStrings.Strings), read and written as a whole.
  template <class Get, class Put>
  TPropHandle<T> StringList(std::string name, Get get, Put set) {
    auto getter = [get](const TObject& o) {
      const auto& list = std::invoke(get, Self(o));
      return TValue::List(std::vector<std::string>(list.begin(), list.end()));
    };
    auto setter = [set](TObject& o, const TValue& v) { std::invoke(set, Self(o), v.items); };
    auto empty = [get](const TObject& o) { return std::invoke(get, Self(o)).empty(); };
    return Add(std::make_shared<TValuePropInfo>(std::move(name), TPropKind::pkStringList, getter,
                                                setter, empty));
  }

  // Binary data (Glyph.Data): get returns the bytes, set takes them; hasData decides storage.
  template <class Get, class Put, class Has>
  TPropHandle<T> Binary(std::string name, Get get, Put set, Has hasData) {
    auto getter = [get](const TObject& o) { return TValue::Binary(std::invoke(get, Self(o))); };
    auto setter = [set](TObject& o, const TValue& v) { std::invoke(set, Self(o), v.bytes); };
    auto empty = [hasData](const TObject& o) { return !std::invoke(hasData, Self(o)); };
    return Add(std::make_shared<TValuePropInfo>(std::move(name), TPropKind::pkBinary, getter,
                                                setter, empty));
  }

  // An owned object (Font, Glyph, Lines), read and written in place through its own properties.
  template <class Get>
  TPropHandle<T> Object(std::string name, Get get) {
    auto getter = [get](const TObject& o) -> TPersistent* { return std::invoke(get, Self(o)); };
    return Add(std::make_shared<TObjectPropInfo>(std::move(name), getter));
  }

  // A reference to another component of the form, by name.
  template <class Get, class Put>
  TPropHandle<T> Component(std::string name, Get get, Put set) {
    using C = std::remove_pointer_t<ValueOf<Get>>;
    auto getter = [get](const TObject& o) -> TComponent* { return std::invoke(get, Self(o)); };
    auto setter = [set](TObject& o, TComponent* c) {
      std::invoke(set, Self(o), static_cast<C*>(c));
    };
    return Add(
        std::make_shared<TComponentPropInfo>(std::move(name), C::StaticClass(), getter, setter));
  }

  // An event held in a public handler field (OnClick).
  template <class Ev, class C>
  TPropHandle<T> Event(std::string name, Ev C::*field) {
    return Event(
        std::move(name), [field](T& o) -> const Ev& { return o.*field; },
        [field](T& o, Ev e) { o.*field = std::move(e); });
  }
  // An event with a getter and a write operation.
  template <class Get, class Put>
  TPropHandle<T> Event(std::string name, Get get, Put set) {
    using Ev = ValueOf<Get>;
    using Bound = TBoundMethod<Ev>;
    auto bind = [set](TObject& o, const std::any& h) {
      std::invoke(set, Self(o), std::any_cast<Ev>(h));
    };
    auto named = [get](const TObject& o) -> std::optional<std::string> {
      const Ev& e = std::invoke(get, Self(o));
      if (const Bound* b = e.template target<Bound>()) return b->method;
      return std::nullopt;
    };
    std::type_index shape(typeid(Ev));
    return Add(std::make_shared<TEventPropInfo>(std::move(name), shape,
                                                published_detail::ShapeName(shape), bind, named));
  }

  // A published method (BtnClick) that events of its shape bind to.
  template <class M>
  void Method(std::string name, M method) {
    using Shape = published_detail::MethodShape<M>;
    using Ev = typename Shape::Event;
    using C = typename Shape::Class;
    auto make = [method](TObject& self, const std::string& n) -> std::any {
      C* target = &static_cast<C&>(static_cast<T&>(self));
      Ev call = [target, method](auto&&... args) {
        (target->*method)(std::forward<decltype(args)>(args)...);
      };
      return Ev(TBoundMethod<Ev>{n, std::move(call)});
    };
    std::type_index shape(typeid(Ev));
    Add(std::make_shared<TMethodInfo>(std::move(name), shape, published_detail::ShapeName(shape),
                                      make));
  }

  // A published field (TForm2::Panel1) filled with the component of its name after reading.
  template <class F, class C>
  void Field(std::string name, F* C::*field) {
    auto set = [field](TObject& self, TComponent* c) {
      static_cast<T&>(self).*field = static_cast<F*>(c);
    };
    Add(std::make_shared<TFieldInfo>(std::move(name), F::StaticClass(), set));
  }

  // Publishes, at this position, a property a base class declares but does not publish.
  TPropHandle<T> Inherited(std::string_view name);

 private:
  // Getters run on the object itself: some getters of owned objects are not const.
  static T& Self(const TObject& o) { return const_cast<T&>(static_cast<const T&>(o)); }
  static T& Self(TObject& o) { return static_cast<T&>(o); }

  template <class V, class Get, class Put>
  TOrdinalPropInfo& AddOrdinal(std::string name, TPropKind kind, Get get, Put set) {
    auto getter = [get](const TObject& o) {
      return published_detail::ToOrdinal<V>(std::invoke(get, Self(o)));
    };
    auto setter = [set](TObject& o, std::int64_t v) {
      std::invoke(set, Self(o), published_detail::FromOrdinal<V>(v));
    };
    auto p = std::make_shared<TOrdinalPropInfo>(std::move(name), kind, getter, setter);
    auto& ref = *p;
    Add(std::move(p));
    return ref;
  }

  TPropHandle<T> Add(std::shared_ptr<TPropInfo> p) {
    p->SetPublished(publishing_);
    auto& ref = *p;
    class_.AddProperty(std::move(p));
    return TPropHandle<T>(ref);
  }

  TClassInfo& class_;
  bool publishing_ = true;
};

// The member a base class of c declares under that name (published or not), for Inherited.
std::shared_ptr<TPropInfo> CloneInheritedMember(const TClassInfo& c, std::string_view name);

template <class T>
TPropHandle<T> Publisher<T>::Inherited(std::string_view name) {
  auto copy = CloneInheritedMember(class_, name);
  copy->SetPublished(true);
  return Add(std::move(copy));
}

}  // namespace qv

#include "qvbuttons/platform/core/XlibMacrosOn.h"
