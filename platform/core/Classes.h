#pragma once
// The component model: TObject with run-time class information, TPersistent, TComponent with
// ownership and component state, the event types, and the platform's exceptions.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/Types.h"

namespace qv {

class TObject;
class TComponent;
class TPropInfo;  // a published property (platform/Published.h)
class TClassInfo;

// ---------------------------------------------------------------------------------------------
// Exceptions. Every error the platform raises derives from Exception and carries a message that
// says what was wrong; the application object shows it in its error box.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  void SetMessage(std::string m) { message_ = std::move(m); }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual std::string_view ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

#define QV_EXCEPTION_CLASS(Name, Base)                            \
  class Name : public Base {                                      \
   public:                                                        \
    using Base::Base;                                             \
    std::string_view ClassName() const override { return #Name; } \
  }

QV_EXCEPTION_CLASS(EInvalidOperation, Exception);
QV_EXCEPTION_CLASS(EInvalidCast, Exception);
QV_EXCEPTION_CLASS(EResNotFound, Exception);
QV_EXCEPTION_CLASS(EInvalidGraphic, Exception);
QV_EXCEPTION_CLASS(EReadError, Exception);
QV_EXCEPTION_CLASS(EWriteError, Exception);
QV_EXCEPTION_CLASS(EConvertError, Exception);
QV_EXCEPTION_CLASS(EComponentError, Exception);
QV_EXCEPTION_CLASS(EThread, Exception);
QV_EXCEPTION_CLASS(EListError, Exception);

// ---------------------------------------------------------------------------------------------
// Run-time class information: the class name (form descriptions and the class-name tests use
// it), the base class, a factory for classes a form description may create, and the published
// properties, registered once per class by its Publish function on first use.
class TClassInfo {
 public:
  using Factory = TComponent* (*)(TComponent* owner);
  using Publisher = void (*)(TClassInfo& info);

  TClassInfo(std::string_view name, const TClassInfo* parent, Factory factory, Publisher publish)
      : name_(name), parent_(parent), factory_(factory), publish_(publish) {}

  std::string_view Name() const { return name_; }
  const TClassInfo* Parent() const { return parent_; }
  Factory GetFactory() const { return factory_; }
  bool InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->parent_)
      if (c == &other) return true;
    return false;
  }

  // The properties this class itself publishes, in declaration order (not those of its bases).
  const std::vector<std::shared_ptr<const TPropInfo>>& OwnProperties() const;
  void AddProperty(std::shared_ptr<const TPropInfo> prop) { props_.push_back(std::move(prop)); }

 private:
  std::string_view name_;
  const TClassInfo* parent_;
  Factory factory_;
  Publisher publish_;
  mutable bool published_ = false;
  mutable std::vector<std::shared_ptr<const TPropInfo>> props_;
};

// Declares the class information members inside a class body; QV_IMPLEMENT_CLASS in the .cpp
// defines them. A class without a (TComponent* owner) constructor uses QV_IMPLEMENT_ABSTRACT.
#define QV_DECLARE_CLASS(Self, Base)                                           \
 public:                                                                       \
  using inherited = Base;                                                      \
  static const TClassInfo& StaticClass();                                      \
  const TClassInfo& ClassType() const override { return Self::StaticClass(); } \
                                                                               \
 private:

#define QV_IMPLEMENT_CLASS_WITH(Self, Base, factory, publish)                    \
  const TClassInfo& Self::StaticClass() {                                        \
    static const TClassInfo info(#Self, &Base::StaticClass(), factory, publish); \
    return info;                                                                 \
  }

#define QV_IMPLEMENT_CLASS(Self, Base, publish) \
  QV_IMPLEMENT_CLASS_WITH(                      \
      Self, Base, [](TComponent* owner) -> TComponent* { return new Self(owner); }, publish)

#define QV_IMPLEMENT_ABSTRACT(Self, Base, publish) \
  QV_IMPLEMENT_CLASS_WITH(Self, Base, nullptr, publish)

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClassInfo& StaticClass();
  virtual const TClassInfo& ClassType() const { return StaticClass(); }
  std::string_view ClassName() const { return ClassType().Name(); }
  bool InheritsFrom(const TClassInfo& c) const { return ClassType().InheritsFrom(c); }
  template <class T>
  bool Is() const {
    return InheritsFrom(T::StaticClass());
  }
};

// The checked class cast ("Sender as TQvSpeedButton"): raises EInvalidCast for an object of
// another class; a null object stays null.
template <class T>
T* As(TObject* obj) {
  if (!obj) return nullptr;
  if (!obj->Is<T>()) throw EInvalidCast("Invalid class typecast");
  return static_cast<T*>(obj);
}

// ---------------------------------------------------------------------------------------------
// Events: method pointers become std::function values taking the sender first.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;

// Runs an event handler on a copy of itself: a handler may free the object that holds it (a
// "Close" item frees its form), and the copy keeps the handler's own captures alive until it
// returns.
template <class Handler, class... Args>
void FireEvent(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler keep = handler;
  keep(std::forward<Args>(args)...);
}

// ---------------------------------------------------------------------------------------------
class TPersistent : public TObject {
  QV_DECLARE_CLASS(TPersistent, TObject)

 public:
  // Copies the contents of source into this object. The default asks the source to assign
  // itself to this (AssignTo) and raises EConvertError when neither knows the other.
  virtual void Assign(const TPersistent* source);

 protected:
  virtual void AssignTo(TPersistent* dest) const;
};

enum class TComponentStateElem : std::uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csAncestor,
  csUpdating,
  csFixups
};
QV_ENUM_NAMES(TComponentStateElem, "csLoading", "csReading", "csWriting", "csDestroying",
              "csDesigning", "csAncestor", "csUpdating", "csFixups");
using TComponentState = TSet<TComponentStateElem>;

enum class TOperation : std::uint8_t { opInsert, opRemove };

// A component owns the components created with it as owner and destroys them, last created
// first, when it is destroyed. Destroy a component with Free() (or through its owner): Free sets
// csDestroying before any destructor body runs, which handlers of late messages rely on.
class TComponent : public TPersistent {
  QV_DECLARE_CLASS(TComponent, TPersistent)

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  // Marks the component as being destroyed, then deletes it. Safe on null.
  static void Free(TComponent* c);
  void Free() { Free(this); }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int i) const { return components_.at(static_cast<std::size_t>(i)); }
  TComponent* FindComponent(std::string_view name) const;
  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);

  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t t) { tag_ = t; }

  TComponentState ComponentState() const { return state_; }
  void SetComponentState(TComponentState s) { state_ = s; }
  bool InState(TComponentStateElem e) const { return state_.Contains(e); }
  void IncludeState(TComponentStateElem e) { state_.Include(e); }
  void ExcludeState(TComponentStateElem e) { state_.Exclude(e); }
  // Design mode, for the designer's sake and the tests of design-time behaviour.
  void SetDesigning(bool on, bool children = true);

  // Called once after a form description has been read completely.
  virtual void Loaded();

  // The parent/child structure a form description nests by (controls: Parent and their
  // children in creation order). Components without parents nest under their owner.
  virtual bool HasParent() const { return false; }
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* parent) { (void)parent; }
  // Calls proc for each child a description writes under this component, in creation order;
  // root is the component whose description is being written.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const;

  // Asks to be told (Notification with opRemove) when c is destroyed; used for references
  // that are not ownership, such as a control's popup menu.
  void FreeNotification(TComponent* c);
  void RemoveFreeNotification(TComponent* c);

 protected:
  virtual void Notification(TComponent* c, TOperation op);
  // Called by SetName before the name changes (controls keep their caption in step with it).
  virtual void NameChanging(const std::string& oldName, const std::string& newName);

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
};

bool IsValidIdent(std::string_view name);

// ---------------------------------------------------------------------------------------------
// A memory stream, the carrier of bitmap and form data.
class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  explicit TMemoryStream(std::span<const std::uint8_t> bytes)
      : bytes_(bytes.begin(), bytes.end()) {}

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Position() const { return pos_; }
  void SetPosition(std::size_t p) { pos_ = std::min(p, bytes_.size()); }
  // The bytes from the position to the end.
  std::span<const std::uint8_t> Remaining() const {
    return std::span<const std::uint8_t>(bytes_).subspan(pos_);
  }
  // Reads up to n bytes; returns how many were read.
  std::size_t Read(void* dest, std::size_t n);
  void ReadBuffer(void* dest, std::size_t n);  // raises EReadError when short
  void Write(const void* src, std::size_t n);
  void Clear() {
    bytes_.clear();
    pos_ = 0;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace qv
