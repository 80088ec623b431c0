/*
 * Turns form descriptions into live components and back, and keeps the registry that maps class
 * names to class infos. Reading parses the text into a tree, creates and fills the components from
 * the top down, then binds references and events, sets the root's published fields and calls
 * Loaded; an error on the way destroys what was created. Writing walks the same published members
 * and children and produces text in the order the reader expects. The registry is shared by the
 * whole process, guarded by a mutex and filled with the platform's classes on the first lookup.
 */
#include "qvbuttons/platform/streaming/Streaming.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/streaming/FormText.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/PublishedPlatform.h"

namespace qv {

namespace {

// Orders names without regard to case, so TPANEL and TPanel are the same key. The is_transparent
// member lets find take a string_view without building a string.
struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // toupper is undefined for negative values, which a plain char can have, hence the casts.
      return std::toupper(static_cast<unsigned char>(x)) <
             std::toupper(static_cast<unsigned char>(y));
    });
  }
};

// Holds pointers, not copies, so a registered class info must outlive its use here. The map may be
// touched only with the mutex held.
struct Registry {
  std::mutex mutex;
  std::map<std::string, const TClassInfo*, CaseInsensitiveLess> classes;
};

// A static inside the function is built on first use, so classes can be registered during static
// initialization in any order.
Registry& TheRegistry() {
  static Registry r;
  return r;
}

// The caller must hold the mutex. Adding the same class info twice does nothing; a different one
// whose name differs at most in case throws.
void AddClass(Registry& r, const TClassInfo& c) {
  auto [it, added] = r.classes.emplace(std::string(c.Name()), &c);
  if (!added && it->second != &c)
    throw EInvalidOperation("A different class named " + std::string(c.Name()) +
                            " is already registered");
}

// Must run before the registry is locked: RegisterClass takes the same mutex, which a thread
// cannot lock twice. If registration throws, call_once lets the next lookup try again.
void EnsurePlatformClasses() {
  static std::once_flag once;
  std::call_once(once, [] { RegisterPlatformClasses(); });
}

}  // namespace

// Does not bring in the platform classes, so it can be called before the first lookup.
void RegisterClass(const TClassInfo& c) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  AddClass(r, c);
}

// Returns null for an unknown name. The pointer stays usable after the lock is released, as
// entries are never removed.
const TClassInfo* GetClass(std::string_view name) {
  EnsurePlatformClasses();
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second;
}

const TClassInfo& FindClass(std::string_view name) {
  if (const TClassInfo* c = GetClass(name)) return *c;
  throw EClassNotFound("Class " + std::string(name) + " not found");
}

// ---------------------------------------------------------------------------------------------
// Reading.
namespace {

// Names an object in error messages; an unnamed one goes by its class.
std::string Title(const TObjectNode& n) { return n.name.empty() ? n.className : n.name; }

[[noreturn]] void FailAt(int line, const std::string& where, const std::string& what) {
  throw EReadError("Line " + std::to_string(line) + ": " + where + ": " + what);
}

// Runs f; an error it raises is reported with the line and the place it happened.
template <class F>
void At(int line, const std::string& where, F&& f) {
  // Only the platform's own Exception is translated; others, such as std::bad_alloc, pass through
  // unchanged. The original exception type is replaced by EReadError.
  try {
    f();
  } catch (const Exception& e) {
    FailAt(line, where, e.Message());
  }
}

// Carries out one read into a root that the caller owns. The lists it gathers on the way serve
// both the later steps and the undoing after an error, so a reader is used once.
class FormReader {
 public:
  explicit FormReader(TComponent& root) : root_(root) {}

  void Read(const TObjectNode& node) {
    try {
      // The order matters: references need all components to exist, and Loaded must see
      // references, events and fields already in place.
      ReadRoot(node);
      ResolveFixups();
      FillFields();
      Finish();
    } catch (...) {
      Abandon();
      throw;
    }
  }

 private:
  // A reference or an event, resolved once every component of the form exists.
  struct Fixup {
    // The object that owns the property, which may be a sub-object reached through a dotted path
    // and not the component itself.
    TObject* object;
    const TPropInfo* prop;
    std::string value;
    // Kept so that an error found during the later binding still names the place in the text.
    std::string where;
    int line;
  };

  void ReadRoot(const TObjectNode& node) {
    if (!SameText(node.className, root_.ClassName()))
      FailAt(node.line, Title(node),
             "expected an object of class " + std::string(root_.ClassName()) + ", found " +
                 node.className);
    // Set before any property is applied, so that setters can tell loading from ordinary changes.
    root_.IncludeState(TComponentStateElem::csLoading);
    root_.IncludeState(TComponentStateElem::csReading);
    // A name the caller has already given the root wins over the one in the description.
    if (root_.Name().empty() && !node.name.empty())
      At(node.line, Title(node), [&] { root_.SetName(node.name); });
    ReadBody(root_, node);
  }

  void ReadBody(TComponent& comp, const TObjectNode& node) {
    const std::string title = Title(node);
    // Properties come before children, so a setter cannot count on the component's described
    // children being there.
    for (const TPropNode& p : node.props) ApplyProperty(comp, title, p);
    for (const TObjectNode& child : node.children) CreateChild(child, comp);
  }

  void CreateChild(const TObjectNode& node, TComponent& parent) {
    const std::string title = Title(node);
    const TClassInfo* cls = GetClass(node.className);
    if (!cls)
      FailAt(node.line, title, "unknown class " + node.className + "; expected a registered class");
    if (!cls->GetFactory())
      FailAt(node.line, title, "class " + node.className + " cannot be created");
    TComponent* comp = nullptr;
    // The root owns every component, however deeply nested; nesting is expressed only by
    // SetParentComponent. This is why a search on the root finds them all.
    At(node.line, title, [&] { comp = cls->GetFactory()(&root_); });
    // Recorded before naming and parenting, either of which may throw, so that Abandon can still
    // destroy the component.
    created_.push_back(comp);
    createdLines_.push_back(node.line);
    comp->IncludeState(TComponentStateElem::csLoading);
    comp->IncludeState(TComponentStateElem::csReading);
    At(node.line, title, [&] {
      if (!node.name.empty()) comp->SetName(node.name);
      comp->SetParentComponent(&parent);
    });
    ReadBody(*comp, node);
  }

  // Walks a dotted path one part at a time. For Font.Color on a label, Font is found on the label
  // and leads to its font object, then Color is found there and, having no further dot, is
  // applied.
  void ApplyProperty(TComponent& comp, const std::string& title, const TPropNode& p) {
    const std::string where = title + "." + p.path;
    TObject* target = &comp;
    const TPropInfo* prop = nullptr;
    std::string_view rest = p.path;
    for (;;) {
      auto dot = rest.find('.');
      std::string_view part = rest.substr(0, dot);
      prop = FindPublishedProperty(target->ClassType(), part);
      if (!prop)
        FailAt(p.line, where,
               "unknown property " + std::string(part) + "; " + std::string(target->ClassName()) +
                   " publishes no property of that name");
      if (dot == std::string_view::npos) break;
      if (prop->Kind() != TPropKind::pkObject)
        FailAt(p.line, where,
               std::string(part) + " is not an object; expected a property name without '.'");
      // The cast relies on the pkObject test just above.
      target = static_cast<const TObjectPropInfo*>(prop)->Object(*target);
      if (!target) FailAt(p.line, where, std::string(part) + " holds no object to read into");
      rest = rest.substr(dot + 1);
    }
    Apply(*target, *prop, p, where);
  }

  void Apply(TObject& target, const TPropInfo& prop, const TPropNode& p, const std::string& where) {
    switch (prop.Kind()) {
      case TPropKind::pkObject:
        FailAt(p.line, where,
               prop.Name() + " is an object; expected one of its properties" +
                   ExampleOf(target, static_cast<const TObjectPropInfo&>(prop)));
      case TPropKind::pkComponent:
      case TPropKind::pkEvent:
        if (p.value.kind != TValue::Kind::Ident)
          FailAt(p.line, where,
                 std::string("expected ") +
                     (prop.Kind() == TPropKind::pkEvent ? "a method" : "a component") +
                     " name, found " + p.value.Describe());
        // The name may belong to a component not created yet, so only its form is checked here.
        fixups_.push_back({&target, &prop, p.value.text, where, p.line});
        return;
      default:
        At(p.line, where, [&] { prop.Set(target, p.value); });
    }
  }

  // Ends an error message with a usable path, such as ", as in Font.Charset", or with nothing if
  // the object is missing or has no properties.
  static std::string ExampleOf(const TObject& owner, const TObjectPropInfo& prop) {
    const TPersistent* sub = prop.Object(owner);
    if (!sub) return "";
    for (const TPropInfo* m : PublishedMembers(sub->ClassType()))
      if (m->IsProperty()) return ", as in " + prop.Name() + "." + m->Name();
    return "";
  }

  // Every reference and event is checked before any is applied, so a bad one leaves none bound.
  void ResolveFixups() {
    // Actions and fixups share their index: each fixup adds exactly one action, and the second
    // loop uses that to report the right line.
    std::vector<std::function<void()>> actions;
    for (const Fixup& f : fixups_) {
      if (f.prop->Kind() == TPropKind::pkComponent)
        actions.push_back(ResolveReference(f));
      else
        actions.push_back(ResolveEvent(f));
    }
    for (std::size_t i = 0; i < actions.size(); ++i)
      At(fixups_[i].line, fixups_[i].where, actions[i]);
  }

  TComponent* Named(std::string_view name) const {
    // The root is not among its own components, so it is compared separately.
    if (SameText(root_.Name(), name)) return &root_;
    return root_.FindComponent(name);
  }

  std::function<void()> ResolveReference(const Fixup& f) {
    auto& prop = static_cast<const TComponentPropInfo&>(*f.prop);
    TComponent* c = Named(f.value);
    if (!c) FailAt(f.line, f.where, "no component named " + f.value + " on " + RootTitle());
    if (!c->InheritsFrom(prop.Target()))
      FailAt(f.line, f.where,
             f.value + " is a " + std::string(c->ClassName()) + "; expected a " +
                 std::string(prop.Target().Name()));
    // Captures the object and component, not the fixup; the type test above is what makes the
    // binding valid.
    return [&prop, obj = f.object, c] { prop.SetComponent(*obj, c); };
  }

  std::function<void()> ResolveEvent(const Fixup& f) {
    auto& prop = static_cast<const TEventPropInfo&>(*f.prop);
    // Handlers are looked up on the root's class, not on the class of the component that raises
    // the event, and are bound to the root.
    const TMethodInfo* m = FindPublishedMethod(root_.ClassType(), f.value);
    if (!m)
      FailAt(f.line, f.where,
             std::string(root_.ClassName()) + " has no published method " + f.value);
    // An event accepts only a method of its own shape, so a plain click handler cannot be attached
    // to a mouse-move event with other parameters.
    if (m->Shape() != prop.Shape())
      FailAt(f.line, f.where,
             f.value + " is a " + m->ShapeName() + " method; " + prop.Name() + " expects a " +
                 prop.ShapeName());
    return [&prop, obj = f.object, m, this] { prop.Bind(*obj, m->MakeHandler(root_)); };
  }

  std::string RootTitle() const { return root_.Name().empty() ? "the form" : root_.Name(); }

  // Published fields name components of the form; one the description does not hold stays null.
  void FillFields() {
    for (const TPropInfo* p : PublishedMembers(root_.ClassType())) {
      if (p->Kind() != TPropKind::pkField) continue;
      auto* field = static_cast<const TFieldInfo*>(p);
      TComponent* c = root_.FindComponent(field->Name());
      if (c && !c->InheritsFrom(field->Target()))
        FailAt(LineOf(c), c->Name(),
               "the component is a " + std::string(c->ClassName()) + ", but " +
                   std::string(root_.ClassName()) + " declares its field " + field->Name() +
                   " as a " + std::string(field->Target().Name()));
      // Recorded before it is set, so that Abandon can clear it again.
      fields_.push_back(field);
      field->SetField(root_, c);
    }
  }

  int LineOf(const TComponent* c) const {
    auto it = std::find(created_.begin(), created_.end(), c);
    return it == created_.end() ? 1
                                : createdLines_[static_cast<std::size_t>(it - created_.begin())];
  }

  void Finish() {
    // The flag is cleared everywhere before the first Loaded call, so no component still counts as
    // reading when another reacts. Loaded then runs on the root first and on the others in
    // creation order, parents before their children.
    root_.ExcludeState(TComponentStateElem::csReading);
    for (TComponent* c : created_) c->ExcludeState(TComponentStateElem::csReading);
    root_.Loaded();
    for (TComponent* c : created_) c->Loaded();
  }

  void Abandon() {
    // Fields are cleared first, so none is left pointing at a destroyed component.
    for (const TFieldInfo* f : fields_) f->SetField(root_, nullptr);
    // Last created first, and only those still on the form: a component may already have been
    // destroyed with another one.
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
      TComponent* c = *it;
      bool owned = false;
      // The pointer may already be dead, so it is only compared with the root's current components
      // and not followed until it is found among them.
      for (int i = 0; i < root_.ComponentCount() && !owned; ++i) owned = root_.Components(i) == c;
      if (owned) TComponent::Free(c);
    }
    created_.clear();
    // The root survives a failed read and leaves the loading states, but properties already set on
    // it keep their new values.
    root_.ExcludeState(TComponentStateElem::csReading);
    root_.ExcludeState(TComponentStateElem::csLoading);
  }

  TComponent& root_;
  // In creation order; createdLines_ holds the source line at the same index.
  std::vector<TComponent*> created_;
  std::vector<int> createdLines_;
  std::vector<Fixup> fixups_;
  std::vector<const TFieldInfo*> fields_;
};

}  // namespace

void ReadComponentFromText(std::string_view text, TComponent* root) {
  if (!root) throw EInvalidOperation("ReadComponentFromText needs a root component");
  // Parsed before the reader exists, so a syntax error leaves the root untouched.
  TObjectNode node = ParseFormText(text);
  FormReader(*root).Read(node);
}

namespace {
// The resource is named after the class in capitals: TMainForm looks for TMAINFORM.
std::string ResourceNameOf(const TComponent& root) {
  std::string name(root.ClassName());
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return name;
}

void ReadResource(const TResourceLookup& res, TComponent* root) {
  // Views the resource's bytes as text without copying them.
  std::string_view text(reinterpret_cast<const char*>(res.Bytes.data()), res.Bytes.size());
  ReadComponentFromText(text, root);
}
}  // namespace

void ReadComponentResource(TComponent* root) {
  if (!root) throw EInvalidOperation("ReadComponentResource needs a root component");
  const std::string name = ResourceNameOf(*root);
  TResourceLookup res = FindResource(name);
  if (!res.Found) throw EResNotFound("Resource " + name + " not found");
  ReadResource(res, root);
}

// Unlike ReadComponentResource, treats a missing resource as a normal result and returns false;
// errors inside a resource that is found still throw.
bool InitInheritedComponent(TComponent* root) {
  if (!root) throw EInvalidOperation("InitInheritedComponent needs a root component");
  TResourceLookup res = FindResource(ResourceNameOf(*root));
  if (!res.Found) return false;
  ReadResource(res, root);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Writing.
namespace {

// The counterpart of FormReader: walks the component tree and hands each object and property to
// the text writer.
class FormWriter {
 public:
  explicit FormWriter(const TComponent& root) : root_(root) {}

  std::string Write() {
    WriteComponent(root_);
    return out_.Text();
  }

 private:
  void WriteComponent(const TComponent& c) {
    out_.BeginObject(c.Name(), c.ClassName());
    WriteProperties(c, "");
    // GetChildren takes a non-const root, hence the cast.
    c.GetChildren([this](TComponent* child) { WriteComponent(*child); },
                  const_cast<TComponent*>(&root_));
    out_.EndObject();
  }

  // The prefix builds the dotted paths that ApplyProperty takes apart: for a font the call gets
  // "Font." and writes names such as Font.Color.
  void WriteProperties(const TObject& obj, const std::string& prefix) {
    for (const TPropInfo* p : PublishedMembers(obj.ClassType())) {
      // The members also include published fields, which FillFields handles. An object that is not
      // stored is skipped with everything inside it.
      if (!p->IsProperty() || !p->IsStored(obj)) continue;
      if (p->Kind() == TPropKind::pkObject) {
        // An object property gets no line of its own, only lines for its members, and none if it
        // holds no object.
        if (const TPersistent* sub = static_cast<const TObjectPropInfo*>(p)->Object(obj))
          WriteProperties(*sub, prefix + p->Name() + ".");
      } else {
        out_.Property(prefix + p->Name(), p->Get(obj));
      }
    }
  }

  const TComponent& root_;
  TFormTextWriter out_;
};

}  // namespace

std::string WriteComponentToText(const TComponent* root) {
  if (!root) throw EInvalidOperation("WriteComponentToText needs a root component");
  return FormWriter(*root).Write();
}

}  // namespace qv
