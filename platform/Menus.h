#pragma once
// Popup menus: a control's PopupMenu opens at the pointer on a right click, and the pack's
// buttons open theirs on a click.
#include "platform/Classes.h"

class TPopupMenu : public TComponent {
  QV_DECLARE_CLASS(TPopupMenu, TComponent)

 public:
  explicit TPopupMenu(TComponent* owner);
  // Opens the menu with its top-left corner at the screen point (X, Y).
  virtual void Popup(int X, int Y);
  // Whether a right click on a control that has this menu opens it.
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool v) { autoPopup_ = v; }
  // The control the menu was last opened for.
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* c) { popupComponent_ = c; }

 private:
  bool autoPopup_ = true;
  TComponent* popupComponent_ = nullptr;
};
