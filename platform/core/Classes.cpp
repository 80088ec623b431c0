/*
 * Holds the ground the other classes stand on: property lists filled on demand, assignment between
 * objects, the tree of owned components and a byte stream in memory. An owner lists its components
 * in order of insertion, hears of arrivals and departures through Notification, and deletes what
 * is left when it dies. Components without an owner in common can link through FreeNotification,
 * so that each hears when the other goes. The csDestroying state tells code running during
 * destruction not to treat the object as whole.
 */
#include "qvbuttons/platform/core/Classes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "qvbuttons/platform/streaming/PublishedPlatform.h"

namespace qv {

const TClassInfo& TObject::StaticClass() {
  // Built on the first call, so other static initialisers can use it whatever order they run in.
  static const TClassInfo info("TObject", nullptr, nullptr, nullptr);
  return info;
}

// The publisher runs on the first request only; later calls return the list it filled.
const std::vector<std::shared_ptr<const TPropInfo>>& TClassInfo::OwnProperties() const {
  if (!published_) {
    published_ = true;  // set first: a publisher may look at its own class while registering
    if (publish_) publish_(const_cast<TClassInfo&>(*this));
  }
  return props_;
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_ABSTRACT(TPersistent, TObject, nullptr)

void TPersistent::Assign(const TPersistent* source) {
  if (source) {
    // The source does the copying. Its AssignTo ends in the throwing version below when no
    // override handles the destination, so an unsupported pair raises an error instead of being
    // ignored.
    source->AssignTo(this);
    return;
  }
  throw EConvertError("Cannot assign nil to a " + std::string(ClassName()));
}

void TPersistent::AssignTo(TPersistent* dest) const {
  throw EConvertError("Cannot assign a " + std::string(ClassName()) + " to a " +
                      std::string(dest->ClassName()));
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_CLASS(TComponent, TPersistent, PublishComponent)

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  // Set here too, for an object deleted directly and not through Free.
  state_.Include(TComponentStateElem::csDestroying);
  // Tell everyone holding a reference to us, then forget them.
  auto notifies = std::move(freeNotifies_);
  // The list was moved out first, so a Notification that changes this object's links can't disturb
  // the loop.
  for (TComponent* c : notifies) {
    c->RemoveFreeNotification(this);
    c->Notification(this, TOperation::opRemove);
  }
  // Owned components go last-created first.
  while (!components_.empty()) {
    // Taken off the list and disowned before it is freed, so its destructor doesn't call back into
    // this one. Reading back() afresh each time allows for a component whose destructor deletes a
    // sibling.
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    Free(c);
  }
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Free(TComponent* c) {
  if (!c) return;
  // Derived destructors run before ~TComponent, so the state must be set before delete for them to
  // see it.
  c->state_.Include(TComponentStateElem::csDestroying);
  delete c;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_) {
    const std::string& n = c->name_;
    // Sizes are compared first because std::equal reads as many characters of name as n has.
    if (n.size() == name.size() && std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        }))
      return c;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
  // The former owner hears opRemove before the new one hears opInsert.
  if (c->owner_) c->owner_->RemoveComponent(c);
  components_.push_back(c);
  c->owner_ = this;
  // When called from the constructor, c is only a TComponent so far: its derived parts are not
  // built yet.
  Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  // An owner being destroyed gets no notice, as its derived part is already going or gone.
  if (!InState(TComponentStateElem::csDestroying)) Notification(c, TOperation::opRemove);
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  if (owner_ && !name.empty()) {
    TComponent* other = owner_->FindComponent(name);
    // The search ignores case, so renaming button1 to Button1 finds the component itself, which is
    // allowed.
    if (other && other != this)
      throw EComponentError("A component named " + name + " already exists");
  }
  // Runs while the old name still stands; if it throws, the name is unchanged.
  NameChanging(name_, name);
  name_ = name;
}

void TComponent::SetDesigning(bool on, bool children) {
  if (on)
    state_.Include(TComponentStateElem::csDesigning);
  else
    state_.Exclude(TComponentStateElem::csDesigning);
  if (children)
    for (TComponent* c : components_) c->SetDesigning(on, true);
}

void TComponent::Loaded() { state_.Exclude(TComponentStateElem::csLoading); }

void TComponent::FreeNotification(TComponent* c) {
  if (!c || c == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), c) == freeNotifies_.end()) {
    freeNotifies_.push_back(c);
    // Makes the link mutual. The entry is added before this call, so the call that comes back
    // finds it and stops.
    c->FreeNotification(this);
  }
}

// Drops one side only; the destructor has already emptied the other.
void TComponent::RemoveFreeNotification(TComponent* c) {
  auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), c);
  if (it != freeNotifies_.end()) freeNotifies_.erase(it);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  // A root writes the components it owns that have no parent of their own (menus, for
  // instance); controls are written under their parents.
  if (root != this) return;
  for (TComponent* c : components_)
    if (!c->HasParent()) proc(c);
}
void TComponent::NameChanging(const std::string&, const std::string&) {}

bool IsValidIdent(std::string_view name) {
  if (name.empty()) return false;
  auto alpha = [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)) || ch == '_'; };
  if (!alpha(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(), [&](char ch) {
    return alpha(ch) || std::isdigit(static_cast<unsigned char>(ch));
  });
}

// ---------------------------------------------------------------------------------------------
std::size_t TMemoryStream::Read(void* dest, std::size_t n) {
  // With 10 bytes and the position at 8, a request for 5 reads 2. The position must not pass the
  // end, or the unsigned subtraction wraps.
  n = std::min(n, bytes_.size() - pos_);
  // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
  if (n) std::memcpy(dest, bytes_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::ReadBuffer(void* dest, std::size_t n) {
  // On a short read, the bytes that were there are already copied and the position has moved.
  if (Read(dest, n) != n) throw EReadError("Stream read error");
}

void TMemoryStream::Write(const void* src, std::size_t n) {
  // Grows only as needed: writing 5 bytes at position 8 of 10 gives 13, while a write inside keeps
  // the bytes after it.
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  if (n) std::memcpy(bytes_.data() + pos_, src, n);
  pos_ += n;
}

}  // namespace qv
