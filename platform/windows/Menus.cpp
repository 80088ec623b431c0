/*
 * Keeps popup menus as a tree of items and opens them. Each item holds plain pointers to its
 * sub-items and each sub-item points back at its parent, so insertion, removal and destruction
 * must change both sides together. A menu owns one hidden root item, the only one whose menu_ is
 * set, and walking up to it finds the menu. Popup fires OnPopup, picks a form, lets TrackMenu run
 * the loop, then clicks the item it returns.
 */
#include "qvbuttons/platform/windows/Menus.h"

#include <algorithm>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/MenuWindow.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

// The last argument of each Bool matches the value a new item starts with; keep the two in step.
void PublishMenuItem(TClassInfo& c) {
  using T = TMenuItem;
  Publisher<T> p(c);
  p.String("Caption", &T::Caption, &T::SetCaption);
  p.Bool("Checked", &T::Checked, &T::SetChecked, false);
  p.Bool("Enabled", &T::Enabled, &T::SetEnabled, true);
  p.Bool("Visible", &T::Visible, &T::SetVisible, true);
  p.Event("OnClick", &T::OnClick);
}

void PublishPopupMenu(TClassInfo& c) {
  using T = TPopupMenu;
  Publisher<T> p(c);
  p.Bool("AutoPopup", &T::AutoPopup, &T::SetAutoPopup, true);
  p.Event("OnPopup", &T::OnPopup);
}

}  // namespace

QV_IMPLEMENT_CLASS(TMenuItem, TComponent, PublishMenuItem)
QV_IMPLEMENT_CLASS(TPopupMenu, TComponent, PublishPopupMenu)

// ---------------------------------------------------------------------------------------------
TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
  // Each sub-item is unlinked before it is freed, so its own destructor finds no parent and does
  // not reach back into items_ here.
  while (!items_.empty()) {
    TMenuItem* item = items_.back();
    items_.pop_back();
    item->parent_ = nullptr;
    TComponent::Free(item);
  }
  if (parent_) parent_->Remove(this);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count())
    throw EMenuError("Menu index out of range (" + std::to_string(index) + ")");
  return items_[static_cast<std::size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::CheckInsert(const TMenuItem* item) const {
  if (!item) throw EMenuError("Cannot insert a nil menu item");
  if (item->parent_) throw EMenuError("Menu item '" + item->Name() + "' is inserted twice");
  // The walk starts at this item itself. With B under a parentless A, B.Add(A) checks B, then A,
  // and throws.
  for (const TMenuItem* up = this; up; up = up->parent_)
    if (up == item) throw EMenuError("Menu item '" + item->Name() + "' cannot contain itself");
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  CheckInsert(item);
  // An index equal to Count() is allowed and appends, which is how Add works.
  if (index < 0 || index > Count())
    throw EMenuError("Menu index out of range (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

// The item's destructor takes it out of items_, and Clear relies on that shrinking to end its
// loop.
void TMenuItem::Delete(int index) { TComponent::Free(Items(index)); }

void TMenuItem::Clear() {
  while (!items_.empty()) Delete(Count() - 1);
}

TPopupMenu* TMenuItem::Menu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

void TMenuItem::Click() { FireEvent(OnClick, this); }

// In a form description an item nests under its menu or under its parent item.
TComponent* TMenuItem::GetParentComponent() const {
  // Items directly under the hidden root report the menu as their parent, so the root never shows
  // up in a form description.
  if (parent_ && parent_->menu_) return parent_->menu_;
  return parent_;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  // Must come before Add, which rejects an item that still has a parent. A null or unrelated
  // parent leaves the item loose.
  if (parent_) parent_->Remove(this);
  if (auto* menu = dynamic_cast<TPopupMenu*>(parent))
    menu->Items()->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(parent))
    item->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  // Sub-items with a different owner are skipped.
  for (TMenuItem* item : items_)
    if (item->Owner() == root) proc(item);
}

// ---------------------------------------------------------------------------------------------
TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(nullptr)) {
  // The root has no owner, so the menu's destructor must free it.
  items_->menu_ = this;
}

TPopupMenu::~TPopupMenu() { TComponent::Free(items_); }

void TPopupMenu::SetPopupComponent(TComponent* c) {
  popupComponent_ = c;
  // Asks to be told when c is destroyed, so that Notification can clear the pointer before it
  // dangles.
  if (c) FreeNotification(c);
}

void TPopupMenu::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  if (op == TOperation::opRemove && c == popupComponent_) popupComponent_ = nullptr;
}

void TPopupMenu::GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const {
  items_->GetChildren(proc, root);
}

namespace {

// The form a menu opens over: the one holding the control it opens for, else the active one.
TWinControl* FormForPopup(TComponent* popupComponent) {
  TForm* form = nullptr;
  if (auto* c = dynamic_cast<TControl*>(popupComponent)) form = GetParentForm(c);
  if (!form) form = TWindowSystem::Instance().ActiveForm();
  // A form that is hidden or has no backend window yields null, and Popup then returns without
  // opening anything.
  return form && form->Showing() && form->BackendWindow() ? form : nullptr;
}

}  // namespace

void TPopupMenu::Popup(int X, int Y) {
  if (MenuTracking()) return;
  TLifeWatch self(this);
  FireEvent(OnPopup, this);
  // The OnPopup handler may have destroyed this menu, so no member may be touched before this
  // check.
  if (!self.Alive()) return;
  TWinControl* form = FormForPopup(popupComponent_);
  if (!form) return;
  // From here on the menu may be destroyed by whatever runs while it is open: only the item
  // the tracker hands back, checked by it to be alive, is used.
  if (TMenuItem* chosen = TrackMenu(items_, {X, Y}, form)) chosen->Click();
}

}  // namespace qv
