#pragma once
// The root and the component the description targets read into: the root is a form, and the
// objects in it are the platform's controls, the pack's buttons and a small component that
// publishes a member of every kind. Each target is a program of its own and includes this once.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/pack/QvPack.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/core/Strings.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

namespace qv::fuzz {

class TFuzzItem : public TComponent {
  QV_DECLARE_CLASS(TFuzzItem, TComponent)

 public:
  using TComponent::TComponent;
  ~TFuzzItem() override {
    SetParentComponent(nullptr);
    for (TFuzzItem* c : children_) c->parent_ = nullptr;
  }

  bool HasParent() const override { return parent_ != nullptr; }
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* p) override {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = dynamic_cast<TFuzzItem*>(p);
    if (parent_) parent_->children_.push_back(this);
  }
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
    for (TFuzzItem* c : children_) proc(c);
    TComponent::GetChildren(proc, root);
  }

  int number = 0;
  bool flag = false;
  TAlign align = TAlign::alNone;
  TAnchors anchors;
  std::string text;
  TStrings lines;
  TColor color = clBtnFace;
  TFont font;
  TBitmap glyph;
  TPicture picture;
  std::vector<std::uint8_t> data;
  TFuzzItem* buddy = nullptr;
  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;

 private:
  TFuzzItem* parent_ = nullptr;
  std::vector<TFuzzItem*> children_;
};

inline void PublishFuzzItem(TClassInfo& c) {
  using T = TFuzzItem;
  Publisher<T> p(c);
  p.Int(
      "Number", [](T& o) { return o.number; }, [](T& o, int v) { o.number = v; }, 0);
  p.Bool(
      "Flag", [](T& o) { return o.flag; }, [](T& o, bool v) { o.flag = v; });
  p.Enum(
      "Align", [](T& o) { return o.align; }, [](T& o, TAlign v) { o.align = v; }, TAlign::alNone);
  p.Set(
      "Anchors", [](T& o) { return o.anchors; }, [](T& o, TAnchors v) { o.anchors = v; });
  p.String(
      "Text", [](T& o) { return o.text; }, [](T& o, const std::string& v) { o.text = v; });
  p.Object("Lines", [](T& o) { return &o.lines; });
  p.Color(
      "Color", [](T& o) { return o.color; }, [](T& o, TColor v) { o.color = v; }, clBtnFace);
  p.Object("Font", [](T& o) { return &o.font; });
  p.Object("Glyph", [](T& o) { return &o.glyph; });
  p.Object("Picture", [](T& o) { return &o.picture; });
  p.Binary(
      "Data", [](T& o) { return o.data; },
      [](T& o, const std::vector<std::uint8_t>& v) { o.data = v; },
      [](T& o) { return !o.data.empty(); });
  p.Component(
      "Buddy", [](T& o) { return o.buddy; }, [](T& o, TFuzzItem* v) { o.buddy = v; });
  p.Event("OnClick", &T::OnClick);
  p.Event("OnMouseDown", &T::OnMouseDown);
}

QV_IMPLEMENT_CLASS(TFuzzItem, TComponent, PublishFuzzItem)

class TFuzzForm : public TForm {
  QV_DECLARE_CLASS(TFuzzForm, TForm)

 public:
  using TForm::TForm;
  void Clicked(TObject*) {}
  TFuzzItem* Item1 = nullptr;
  TWinControl* Panel1 = nullptr;
};

inline void PublishFuzzForm(TClassInfo& c) {
  Publisher<TFuzzForm> p(c);
  p.Method("Clicked", &TFuzzForm::Clicked);
  p.Field("Item1", &TFuzzForm::Item1);
  p.Field("Panel1", &TFuzzForm::Panel1);
}

QV_IMPLEMENT_CLASS(TFuzzForm, TForm, PublishFuzzForm)

inline void RegisterFuzzClasses() {
  static const bool registered = [] {
    RegisterClass(TFuzzItem::StaticClass());
    RegisterQvPack();
    return true;
  }();
  (void)registered;
}

using FormPtr = std::unique_ptr<TFuzzForm, void (*)(TComponent*)>;

// A form read from text; raises what the reader raises.
inline FormPtr ReadForm(std::string_view text) {
  FormPtr root(new TFuzzForm(nullptr), TComponent::Free);
  ReadComponentFromText(text, root.get());
  return root;
}

inline std::string ReadAndWrite(std::string_view text) {
  return WriteComponentToText(ReadForm(text).get());
}

// What a description that read writes must do: read again, and settle. A description may
// settle in one more round: a focusable button stored with a standard Kind reads back as a
// custom one, because its ModalResult is read after the Kind. Aborts when it does not.
inline void CheckRoundTrip(const std::string& written) {
  const std::string settled = ReadAndWrite(written);
  if (ReadAndWrite(settled) != settled) std::abort();
}

}  // namespace qv::fuzz
