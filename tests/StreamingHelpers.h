#pragma once
// Forms read from a description, for the tests that read one and write it back: a fresh form
// of the test's own class, with no owner, reads the text and is freed through the component
// path (which sets csDestroying first) when the test lets go of it.
#include <memory>
#include <string_view>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace streaminghelpers {

struct FreeComponent {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};

template <class TFormClass>
using OwnedForm = std::unique_ptr<TFormClass, FreeComponent>;

// A reading error propagates after the new form has been freed.
template <class TFormClass>
OwnedForm<TFormClass> ReadForm(std::string_view text) {
  OwnedForm<TFormClass> form(new TFormClass(nullptr));
  ReadComponentFromText(text, form.get());
  return form;
}

}  // namespace streaminghelpers
