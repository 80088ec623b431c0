#pragma once
// Internal to the platform: the window that shows one level of an open popup menu, and the
// loop that runs while a menu is open.
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Menus.h"

namespace qv {

// Tells whether a component still exists after a user callback that may have destroyed it.
class TLifeWatch : public TComponent {
 public:
  explicit TLifeWatch(TComponent* watched);
  bool Alive() const { return watched_ != nullptr; }
  TComponent* Watched() const { return watched_; }

 protected:
  void Notification(TComponent* c, TOperation op) override;

 private:
  TComponent* watched_;
};

// The visible sub-items of one menu item, one row each, in the classic look: a raised edge in
// the menu colour, the selected row in the highlight colours, disabled captions embossed in
// grey, separators as an etched line, a check mark for checked items and an arrow for items
// that open a submenu. The window reads the items live, so items that change or go away while
// it is open simply show as they are; once its parent item is destroyed it hides and shows
// nothing.
class TMenuWindow : public TCustomControl {
  QV_DECLARE_CLASS(TMenuWindow, TCustomControl)

 public:
  explicit TMenuWindow(TMenuItem* parentItem);
  bool IsTopLevel() const override { return true; }

  // Null once the item has been destroyed.
  TMenuItem* ParentItem() const { return parentItem_; }
  int EntryCount() const;
  TMenuItem* Entry(int index) const;  // null when out of range
  TRect EntryRect(int index) const;   // client coordinates
  int EntryAt(TPoint client) const;   // -1 where there is no row
  // An enabled, visible item that is not a separator.
  bool Selectable(int index) const;
  int Selected() const { return selected_; }
  void SetSelected(int index);
  // The size the entries need in the window's font, measured as it is drawn at the scale of
  // the window the menu shows in.
  TSize MeasureSize(const TDeviceScale& scale);

 protected:
  void Paint() override;
  void Notification(TComponent* c, TOperation op) override;

 private:
  int RowHeight(const TMenuItem* item) const;
  void PaintEntry(TCanvas* c, int index);

  TMenuItem* parentItem_;
  int selected_ = -1;
  int itemHeight_ = 17;
};

// Whether a popup menu is open (its loop is running).
bool MenuTracking();
// Opens the sub-items of root over the form with the top-left corner at the screen point and
// runs the menu's loop until it closes. Returns the item chosen, if it still exists once the
// menu has closed and the form has been painted without it; null when the menu was dismissed.
TMenuItem* TrackMenu(TMenuItem* root, TPoint screen, TWinControl* form);

}  // namespace qv
