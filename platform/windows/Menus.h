#pragma once
// Popup menus: a control's PopupMenu opens at the pointer on a right click, and the pack's
// buttons open theirs on a click.
//
// A menu is a tree of TMenuItems under the menu's root item (Items). An item with sub-items
// opens them as a submenu beside itself. Popup opens the menu as a window of our own tree, drawn
// over the form it belongs to, or on a backend with native popups (Wayland) a popup window of
// its own beside the form, and runs a loop of its own until the menu closes; the chosen
// item's OnClick runs after that, once the menu is gone from the screen, so Popup returns only
// when the whole choice is over.
#include <string>
#include <vector>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

QV_EXCEPTION_CLASS(EMenuError, Exception);

class TPopupMenu;

class TMenuItem : public TComponent {
  QV_DECLARE_CLASS(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the sub-items and leaves the parent item.
  ~TMenuItem() override;

  // "&Open" makes O the accelerator; "&&" is a literal ampersand; "-" makes the item a
  // separator line.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c) { caption_ = c; }
  bool IsLine() const { return caption_ == "-"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v) { checked_ = v; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v) { visible_ = v; }

  // The sub-items, in menu order.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  TMenuItem* Parent() const { return parent_; }
  // Adds an item that has no parent yet. EMenuError when it already has one, or when it is
  // this item or one above it (a menu cannot contain itself).
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  // Takes the item out of this one without freeing it.
  void Remove(TMenuItem* item);
  // Frees the sub-item at index.
  void Delete(int index);
  void Clear();
  // The menu this item belongs to, through its root item; null for a loose item.
  TPopupMenu* Menu() const;

  // Runs OnClick.
  virtual void Click();
  TNotifyEvent OnClick;

  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 private:
  friend class TPopupMenu;
  void CheckInsert(const TMenuItem* item) const;

  std::string caption_;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
  TPopupMenu* menu_ = nullptr;  // set on a menu's root item only
};

class TPopupMenu : public TComponent {
  QV_DECLARE_CLASS(TPopupMenu, TComponent)

 public:
  explicit TPopupMenu(TComponent* owner);
  ~TPopupMenu() override;

  // The root item: its sub-items are the menu's entries.
  TMenuItem* Items() const { return items_; }

  // Opens the menu with its top-left corner at the screen point (X, Y) and returns when it has
  // closed and the chosen item's OnClick has run. The menu is kept inside the form it opens
  // over (with native popups: on the screen, past the form's edges where it needs to): where
  // it would stick out on the right or at the bottom it opens to the left of X or above Y
  // instead. A menu with no visible item, or one opened while another menu is open,
  // does nothing. An exception from OnPopup or from the item's OnClick passes on to the caller.
  virtual void Popup(int X, int Y);
  // Whether a right click on a control that has this menu opens it.
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  // The control the menu was last opened for.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c);

  // Runs before the menu opens; it may still change the items.
  TNotifyEvent OnPopup;

  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  void Notification(TComponent* c, TOperation op) override;

 private:
  TMenuItem* items_;
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};

}  // namespace qv
