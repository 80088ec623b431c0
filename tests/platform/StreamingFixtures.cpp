/*
 * Describes a small component family to its class infos and implements its setters, so that tests
 * can watch streaming from outside. The order of calls in a Publish function is the order in which
 * properties are written, and the defaults given there decide what is left out. Setters report to
 * one shared log; those of components go through Record, which adds letters for the component
 * state at that moment. Parent and child links are kept here, apart from ownership, which lies
 * with TComponent.
 */
#include "StreamingFixtures.h"

#include <algorithm>

#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace fixtures {

// Built on first use and kept for the whole process, so entries pile up across tests until someone
// clears the log.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

namespace {

// Gives LR while properties are read, L alone while Loaded runs, and an empty string for a setter
// called by ordinary code.
std::string StateOf(const TComponent& c) {
  std::string s;
  if (c.InState(TComponentStateElem::csLoading)) s += "L";
  if (c.InState(TComponentStateElem::csReading)) s += "R";
  return s;
}

void PublishExtra(TClassInfo& c) {
  using T = TExtra;
  Publisher<T> p(c);
  p.String("Label", &T::Label, &T::SetLabel);
  p.Set("Styles", &T::Styles, &T::SetStyles, TSet<TAlignment>{});
  p.Binary("Data", &T::Data, &T::SetData, &T::HasData);
}

void PublishItem(TClassInfo& c) {
  using T = TItem;
  Publisher<T> p(c);
  p.Int("Left", &T::Left, &T::SetLeft);
  p.Int("Top", &T::Top, &T::SetTop);
  p.Public();
  p.Enum("Align", &T::Align, &T::SetAlign, TAlign::alNone);
  p.Bool("Visible", &T::Visible, &T::SetVisible, true);
}

void PublishWidget(TClassInfo& c) {
  using T = TWidget;
  Publisher<T> p(c);
  // Align follows Public() in PublishItem and becomes published only here; its place in this list
  // puts it before Alignment in the output.
  p.Inherited("Align");
  p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taLeftJustify);
  p.Int("Always", &T::Always, &T::SetAlways);
  // This default must equal the initialiser of anchors_ in the header: a value equal to the
  // default is not written, so a mismatch would read back as another set.
  p.Set("Anchors", &T::Anchors, &T::SetAnchors, TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
  p.Component("Buddy", &T::Buddy, &T::SetBuddy);
  // While ParentCaption is true, the predicate keeps Caption out of the written text.
  p.String("Caption", &T::Caption, &T::SetCaption).StoredWhile([](const T& w) {
    return !w.ParentCaption();
  });
  p.Int("Count", &T::Count, &T::SetCount, 0);
  p.Object("Extra", &T::Extra);
  p.Bool("Flag", &T::Flag, &T::SetFlag, false);
  p.Object("Lines", &T::Lines);
  p.Bool("ParentCaption", &T::ParentCaption, &T::SetParentCaption, true);
  p.Int("Small", &T::Small, &T::SetSmall, 0);
  p.Inherited("Visible");
  p.Event("OnClick", &T::OnClick);
  p.Event("OnMouseDown", &T::OnMouseDown);
}

void PublishImageBox(TClassInfo& c) {
  using T = TImageBox;
  Publisher<T> p(c);
  p.Color("Color", &T::Color, &T::SetColor, clBtnFace);
  p.Object("Font", &T::Font);
  p.Object("Glyph", &T::Glyph);
  p.Object("Picture", &T::Picture);
}

void PublishSheet(TClassInfo& c) {
  using T = TSheet;
  Publisher<T> p(c);
  p.Method("Clicked", &T::Clicked);
  p.Method("Pressed", &T::Pressed);
  p.Field("Widget1", &T::Widget1);
  p.Field("Widget2", &T::Widget2);
}

}  // namespace

QV_IMPLEMENT_ABSTRACT(TExtra, TPersistent, PublishExtra)
QV_IMPLEMENT_CLASS(TItem, TComponent, PublishItem)
QV_IMPLEMENT_CLASS(TWidget, TItem, PublishWidget)
QV_IMPLEMENT_CLASS(TOther, TItem, nullptr)
QV_IMPLEMENT_CLASS(TImageBox, TItem, PublishImageBox)
QV_IMPLEMENT_CLASS(TSheet, TItem, PublishSheet)

void TExtra::SetLabel(const std::string& s) {
  label_ = s;
  Log().push_back("Extra.Label=" + s);
}
void TExtra::SetStyles(TSet<TAlignment> s) {
  styles_ = s;
  Log().push_back("Extra.Styles");
}
void TExtra::SetData(const std::vector<std::uint8_t>& d) {
  data_ = d;
  Log().push_back("Extra.Data");
}

TItem::TItem(TComponent* owner) : TComponent(owner) {}

// Cuts the links both ways, so neither the parent's list nor a child's parent_ is left pointing
// here. Children are not deleted, as that is their owner's task.
TItem::~TItem() {
  if (parent_) std::erase(parent_->children_, this);
  for (TItem* child : children_) child->parent_ = nullptr;
}

void TItem::Record(const std::string& what) {
  Log().push_back(Name() + "." + what + " " + StateOf(*this));
}

void TItem::SetLeft(int v) {
  left_ = v;
  Record("Left=" + std::to_string(v));
}
void TItem::SetTop(int v) {
  top_ = v;
  Record("Top=" + std::to_string(v));
}
void TItem::SetAlign(TAlign a) {
  align_ = a;
  Record("Align");
}
void TItem::SetVisible(bool v) {
  visible_ = v;
  Record("Visible");
}

// A parent of the wrong class throws before anything changes. Leaving the old list first keeps the
// item from being listed twice, and null just detaches it.
void TItem::SetParentComponent(TComponent* parent) {
  auto* p = dynamic_cast<TItem*>(parent);
  if (parent && !p) throw EInvalidOperation("A TItem needs a TItem parent");
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  Record("Parent=" + (p ? p->Name() : std::string("nil")));
}

// Children owned by root come first; the root then adds its components without a parent. The
// HasParent test keeps a component from being reported twice.
void TItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  for (TItem* child : children_)
    if (child->Owner() == root) proc(child);
  if (this == root)
    for (int i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) proc(Components(i));
}

// Recorded before the base call, while the state still holds csLoading, hence the L in the log.
void TItem::Loaded() {
  Record("Loaded");
  TComponent::Loaded();
}

TWidget::TWidget(TComponent* owner) : TItem(owner) {}

void TWidget::SetCount(int v) {
  count_ = v;
  Record("Count=" + std::to_string(v));
}
void TWidget::SetSmall(std::int16_t v) {
  small_ = v;
  Record("Small");
}
void TWidget::SetFlag(bool v) {
  flag_ = v;
  Record("Flag");
}
void TWidget::SetAlignment(TAlignment a) {
  alignment_ = a;
  Record("Alignment");
}
void TWidget::SetAnchors(TAnchors a) {
  anchors_ = a;
  Record("Anchors");
}
void TWidget::SetCaption(const std::string& s) {
  caption_ = s;
  Record("Caption");
}
void TWidget::SetParentCaption(bool v) {
  parentCaption_ = v;
  Record("ParentCaption");
}
void TWidget::SetAlways(int v) {
  always_ = v;
  Record("Always");
}
// Stores nothing: Extra is published without a setter, so this entry in the log would reveal a
// call.
void TWidget::SetExtra(TExtra*) { Record("SetExtra"); }
void TWidget::SetBuddy(TWidget* w) {
  buddy_ = w;
  Record("Buddy=" + (w ? w->Name() : std::string("nil")));
}

TImageBox::TImageBox(TComponent* owner)
    : TItem(owner),
      font_(std::make_unique<TFont>()),
      glyph_(std::make_unique<TBitmap>()),
      picture_(std::make_unique<TPicture>()) {}
TImageBox::~TImageBox() = default;
void TImageBox::SetColor(TColor c) {
  color_ = c;
  Record("Color");
}

void TSheet::Clicked(TObject* sender) {
  calls.push_back("Clicked " + static_cast<TComponent*>(sender)->Name());
}

void TSheet::Pressed(TObject* sender, TMouseButton, TShiftState, int x, int y) {
  calls.push_back("Pressed " + static_cast<TComponent*>(sender)->Name() + " " + std::to_string(x) +
                  "," + std::to_string(y));
}

void RegisterFixtures() { RegisterClasses<TItem, TWidget, TOther, TImageBox, TSheet>(); }

}  // namespace fixtures
