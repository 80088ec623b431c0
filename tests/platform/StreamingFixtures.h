#pragma once
// Small classes with a published surface of every kind, for the tests of the property
// machinery, the reader and the writer. Every write operation appends to a shared log, so a
// test sees which setters ran, in what order and in which component state.
#include <string>
#include <vector>

#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/core/Strings.h"
#include "qvbuttons/platform/graphics/Graphics.h"

using namespace qv;

namespace fixtures {

std::vector<std::string>& Log();

// An owned object with properties of its own, read in place as Extra.Label, Extra.Styles.
class TExtra : public TPersistent {
  QV_DECLARE_CLASS(TExtra, TPersistent)

 public:
  const std::string& Label() const { return label_; }
  void SetLabel(const std::string& s);
  TSet<TAlignment> Styles() const { return styles_; }
  void SetStyles(TSet<TAlignment> s);
  const std::vector<std::uint8_t>& Data() const { return data_; }
  void SetData(const std::vector<std::uint8_t>& d);
  bool HasData() const { return !data_.empty(); }

 private:
  std::string label_;
  TSet<TAlignment> styles_;
  std::vector<std::uint8_t> data_;
};

// The base: a parent/child structure like controls have, some properties published, some only
// declared for descendants (Align, Visible).
class TItem : public TComponent {
  QV_DECLARE_CLASS(TItem, TComponent)

 public:
  explicit TItem(TComponent* owner);
  ~TItem() override;

  int Left() const { return left_; }
  void SetLeft(int v);
  int Top() const { return top_; }
  void SetTop(int v);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  TItem* Parent() const { return parent_; }
  const std::vector<TItem*>& Children() const { return children_; }
  bool HasParent() const override { return parent_ != nullptr; }
  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void Loaded() override;

 protected:
  void Record(const std::string& what);

 private:
  int left_ = 0;
  int top_ = 0;
  TAlign align_ = TAlign::alNone;
  bool visible_ = true;
  TItem* parent_ = nullptr;
  std::vector<TItem*> children_;
};

// A descendant with a value of every kind, an owned object, a reference and events.
class TWidget : public TItem {
  QV_DECLARE_CLASS(TWidget, TItem)

 public:
  explicit TWidget(TComponent* owner);

  int Count() const { return count_; }
  void SetCount(int v);
  std::int16_t Small() const { return small_; }
  void SetSmall(std::int16_t v);
  bool Flag() const { return flag_; }
  void SetFlag(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& s);
  bool ParentCaption() const { return parentCaption_; }
  void SetParentCaption(bool v);
  int Always() const { return always_; }
  void SetAlways(int v);
  TExtra* Extra() { return &extra_; }
  void SetExtra(TExtra* e);  // never run by the reader
  TStrings* Lines() { return &lines_; }
  TWidget* Buddy() const { return buddy_; }
  void SetBuddy(TWidget* w);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;

 private:
  int count_ = 0;
  std::int16_t small_ = 0;
  bool flag_ = false;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  TAnchors anchors_{TAnchorKind::akLeft, TAnchorKind::akTop};
  std::string caption_;
  bool parentCaption_ = true;
  int always_ = 0;
  TExtra extra_;
  TStrings lines_;
  TWidget* buddy_ = nullptr;
};

// A holder of the platform's own persistent objects and a colour.
class TImageBox : public TItem {
  QV_DECLARE_CLASS(TImageBox, TItem)

 public:
  explicit TImageBox(TComponent* owner);
  ~TImageBox() override;
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFont* Font() { return font_.get(); }
  TBitmap* Glyph() { return glyph_.get(); }
  TPicture* Picture() { return picture_.get(); }

 private:
  TColor color_ = clBtnFace;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TBitmap> glyph_;
  std::unique_ptr<TPicture> picture_;
};

// Another class, to be refused where a TWidget is expected.
class TOther : public TItem {
  QV_DECLARE_CLASS(TOther, TItem)

 public:
  using TItem::TItem;
};

// A form-like root with published methods and fields.
class TSheet : public TItem {
  QV_DECLARE_CLASS(TSheet, TItem)

 public:
  explicit TSheet(TComponent* owner) : TItem(owner) {}

  void Clicked(TObject* sender);
  void Pressed(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);

  TWidget* Widget1 = nullptr;
  TWidget* Widget2 = nullptr;
  std::vector<std::string> calls;
};

// Registers the fixture classes with the class registry (idempotent).
void RegisterFixtures();

}  // namespace fixtures
