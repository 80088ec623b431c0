#pragma once
// Form descriptions: the class registry that finds classes by name, the reader that builds a
// form's components from a description, and the writer that stores them again.
#include <string>
#include <string_view>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

QV_EXCEPTION_CLASS(EClassNotFound, EReadError);

// The classes a description may create. Registration is explicit (a static library drops
// unused static initialisers): the platform registers its own classes on the first lookup;
// the pack and the program register theirs from a function they call at start-up. Registering
// a class again does nothing; another class under a registered name raises EInvalidOperation.
void RegisterClass(const TClassInfo& c);
template <class... T>
void RegisterClasses() {
  (RegisterClass(T::StaticClass()), ...);
}
// The registered class of that name (case-insensitive), or null.
const TClassInfo* GetClass(std::string_view name);
// The registered class of that name; raises EClassNotFound when there is none.
const TClassInfo& FindClass(std::string_view name);

// Reads a description into root, whose class must be the one the description's first object
// names. Every other object is created through the class registry with root as owner, named,
// given its parent and then its properties in the order they are stored, with csLoading and
// csReading set; object-valued properties (Font.Name, Glyph.Data) are read into the existing
// objects. Once everything is read, references and events are resolved (events bind to root's
// published methods), root's published fields are filled, csReading is cleared and every
// object, root first, gets Loaded.
//
// A malformed description raises EReadError naming the line and what was expected. The read
// then takes back what it did: every component it created is destroyed and root's published
// fields are cleared; properties already applied to root itself keep their new values (a form
// constructor that fails this way does not survive anyway).
void ReadComponentFromText(std::string_view text, TComponent* root);

// Reads root's description from the program's resources: the resource named after root's
// class in upper case (TFORM2 for a TForm2). Raises EResNotFound when there is none.
void ReadComponentResource(TComponent* root);
// The same for a form's construction path, where a class without a description is normal:
// returns false, reading nothing, when the program holds no resource for root's class.
bool InitInheritedComponent(TComponent* root);

// The description of root and everything it holds: each object's stored properties in
// declaration order, its children nested in creation order (GetChildren).
std::string WriteComponentToText(const TComponent* root);

}  // namespace qv
