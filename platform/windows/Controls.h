#pragma once
// Controls and the window tree.
//
// TControl is anything placed on a form; TWinControl is a control with a window of its own in
// our tree (it clips its windowed children and the windowed siblings above it, and takes the
// keyboard focus); TGraphicControl draws on its parent's surface, beneath the parent's windowed
// children; TCustomControl is a windowed control that paints itself through its Canvas.
//
// Every top-level window (a form, a popup menu, a hint window) owns one frame: the pixels of its
// whole area. Each control draws into that frame at its own position, clipped to the part of it
// that shows. Invalidate adds to a window's update region; when no input is waiting, the window
// system erases each window's update region with its Color, lets it paint, paints its graphic
// controls in z-order, and hands the changed part of each frame to the backend once per round.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qvbuttons/platform/Types.h"
#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/windows/Messages.h"

#include "qvbuttons/platform/core/XlibMacrosOff.h"

namespace qv {

class TControl;
class TWinControl;
class TForm;
class TPopupMenu;
class THintWindow;

// ---------------------------------------------------------------------------------------------
enum class TControlStyleElem : std::uint8_t {
  csAcceptsControls,    // may be the parent of other controls at design time
  csCaptureMouse,       // the mouse is captured from a left press to its release
  csDesignInteractive,  // takes right clicks at design time
  csClickEvents,        // a left release inside, after a press inside, calls Click
  csFramed,             // has a 3-D frame
  csSetCaption,         // the caption follows the name while the two are equal
  csOpaque,             // covers its whole rectangle: no background is painted beneath it
  csDoubleClicks,       // the second press of a double click arrives as a double click
  csFixedWidth,
  csFixedHeight,
  csNoDesignVisible,
  csReplicatable,
  csNoStdEvents,  // mouse and key events (OnMouseDown, ...) are not fired
  csDisplayDragImage,
  csReflector,
  csActionClient,
  csMenuEvents,
};
QV_ENUM_NAMES(TControlStyleElem, "csAcceptsControls", "csCaptureMouse", "csDesignInteractive",
              "csClickEvents", "csFramed", "csSetCaption", "csOpaque", "csDoubleClicks",
              "csFixedWidth", "csFixedHeight", "csNoDesignVisible", "csReplicatable",
              "csNoStdEvents", "csDisplayDragImage", "csReflector", "csActionClient",
              "csMenuEvents");
using TControlStyle = TSet<TControlStyleElem>;

enum class TControlStateElem : std::uint8_t {
  csLButtonDown,  // the left button went down on this control and is still down
  csClicked,      // a left press began here: its release inside clicks
  csPalette,
  csReadingState,
  csAlignmentNeeded,  // a realignment was asked for while alignment was disabled
  csFocusing,
  csCreating,
  csPaintCopy,
  csCustomPaint,
  csDestroyingHandle,
  csDocking,
};
QV_ENUM_NAMES(TControlStateElem, "csLButtonDown", "csClicked", "csPalette", "csReadingState",
              "csAlignmentNeeded", "csFocusing", "csCreating", "csPaintCopy", "csCustomPaint",
              "csDestroyingHandle", "csDocking");
using TControlState = TSet<TControlStateElem>;

// ---------------------------------------------------------------------------------------------
// Window handles and the extended window style.
using HWND = std::uintptr_t;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
// A transparent window does not clip its siblings beneath it, and is painted after them.
inline constexpr std::int32_t WS_EX_TRANSPARENT = 0x00000020;

// Raise EInvalidOperation for a handle that names no window.
std::int32_t SetWindowLong(HWND window, int index, std::int32_t value);  // returns the old value
std::int32_t GetWindowLong(HWND window, int index);
TWinControl* FindControl(HWND window);  // null when no window has that handle

// ---------------------------------------------------------------------------------------------
// Tells whether a control still exists: taken before a user callback that may destroy the
// control (a "Close" button whose click frees its form), tested after it.
class TControlRef {
 public:
  TControlRef() = default;
  explicit TControlRef(TControl* control);
  TControl* Get() const { return token_.expired() ? nullptr : control_; }
  bool Alive() const { return !token_.expired(); }

 private:
  TControl* control_ = nullptr;
  std::weak_ptr<const bool> token_;
};

// ---------------------------------------------------------------------------------------------
// The canvas of a control: it draws on the frame of the control's top-level window, with the
// control's top-left corner as its origin, clipped to the part of the control that shows. During
// a paint message it is further clipped to the area being painted.
class TControlCanvas : public TCanvas {
  QV_DECLARE_CLASS(TControlCanvas, TCanvas)

 public:
  explicit TControlCanvas(TControl* control);
  TControl* Control() const { return control_; }
  int BitsPerPixel() const override;

 protected:
  void RequiredState() override;
  TDeviceScale MeasureScale() const override;

 private:
  friend class TPaintScope;
  void BindForPaint(const TClipRegion& clip);
  void EndPaint();
  TControl* control_;
  TRect boundBounds_;
  const TClipRegion* paintClip_ = nullptr;  // set while the control handles a paint message
  std::uint64_t boundGeneration_ = 0;       // layout generation of the current binding
};

// The farthest a control's position or size reaches from 0, in pixels: a control holds its
// bounds within it, alignment and anchoring included, so that a form description holds no
// other values and the window tree's sums of positions, sizes and offsets, over the deepest
// nesting a description may have, stay clear of integer overflow.
inline constexpr int kMaxCoordinate = 1 << 24;

inline int ClampCoordinate(std::int64_t v) {
  return static_cast<int>(v < -kMaxCoordinate ? -kMaxCoordinate
                                              : (v > kMaxCoordinate ? kMaxCoordinate : v));
}

// ---------------------------------------------------------------------------------------------
class TControl : public TComponent {
  QV_DECLARE_CLASS(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  // Moves and sizes the control in its parent's client coordinates. Negative sizes become 0;
  // positions and sizes beyond kMaxCoordinate become kMaxCoordinate.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }

  // The client area: (0, 0) to the client size, in client coordinates.
  virtual TRect GetClientRect() const;
  TRect ClientRect() const { return GetClientRect(); }
  int ClientWidth() const { return GetClientRect().Width(); }
  int ClientHeight() const { return GetClientRect().Height(); }
  void SetClientWidth(int w);
  void SetClientHeight(int h);
  // The screen position of the client area's top-left corner.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign a);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors a);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, with every parent up to a shown top-level window visible too.
  virtual bool Showing() const;

  // Enabled reads the virtual GetEnabled; a control may keep an enabled state of its own by
  // overriding both GetEnabled and SetEnabled. The window system routes input by the platform's
  // own flag (BaseEnabled), so such a control keeps receiving input.
  bool Enabled() const { return GetEnabled(); }
  virtual bool GetEnabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  bool BaseEnabled() const { return enabled_; }

  TColor Color() const { return color_; }
  // A different colour also turns ParentColor off and repaints.
  void SetColor(TColor c);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont* f) { font_->Assign(f); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text) { SetText(text); }

  TControlStyle ControlStyle() const { return controlStyle_; }
  void SetControlStyle(TControlStyle s) { controlStyle_ = s; }
  TControlState ControlState() const { return controlState_; }
  void SetControlState(TControlState s) { controlState_ = s; }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h) {
    hint_ = h;
    AccDescriptionChanged(this);
  }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);

  // Referenced, not owned: the menu's destruction clears it.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);

  bool MouseCapture() const;
  void SetMouseCapture(bool v);

  // Sends a message to this control at once and returns its result.
  std::intptr_t Perform(TMsgNum msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
  // Handles this class's messages and passes the rest to the base class's WndProc.
  virtual void WndProc(TMessage& message);

  // Marks the control's area for the next paint. A control without csOpaque has its parent's
  // background painted beneath it first.
  virtual void Invalidate();
  // Paints whatever is marked in the control's window now.
  virtual void Update();
  virtual void Repaint();
  void BringToFront();
  void SendToBack();

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;

  // The dynamic methods behind the mouse events; the base versions fire the events.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);

  void Loaded() override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* parent) override;

  // --- What assistive technology reads of the control (accessibility/AccessibleTree.h).
  // A name given by the program, for a control whose caption does not say what it is (an
  // image, a text box); empty lets the control name itself (AccessibleText), then its hint.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  virtual TAccRole AccessibleRole() const { return TAccRole::Unknown; }
  // The name the control gives itself: a button's or a label's caption as a reader says it.
  virtual std::string AccessibleText() const { return {}; }
  // The text a control holds, beyond its name, for a reader to read through (a memo's lines,
  // one '\n' after each but the last); empty for a control without such text.
  virtual std::string AccessibleContent() const { return {}; }
  // Where AccessibleContent shows, for a reader's review of it: one entry a row as shown, with
  // the offset of its first code point in the content and each code point's rectangle in
  // client coordinates (rows scrolled out of view lie outside the client area). Empty: the
  // content's lines are its rows, with no place on the screen. AccessibleCaret is the caret's
  // offset in the content.
  virtual std::vector<TAccTextRow> AccessibleTextRows() const { return {}; }
  // The control this one labels (a label's FocusControl): a reader names that control by this
  // one when the program gave it no name, and relates the two.
  virtual TControl* AccessibleLabelFor() const { return nullptr; }
  virtual int AccessibleCaret() const { return 0; }
  // Adds the control's own states to the ones every control has (sensitive, visible, ...).
  virtual void AccessibleStates(TAccStates& states) const;
  // A control that clicks offers the "click" action, run as a left click at its centre, with
  // its accelerator as the action's key binding.
  virtual bool AccessibleClickable() const { return false; }
  virtual std::string AccessibleKeyBinding() const;
  // A latching button of an exclusive group (a grouped speed button) answers its group's
  // number among its parent's children (0: none) and whether it is the member down. The form
  // steps through such a group from the keyboard as through a tab strip's tabs.
  virtual int ExclusiveGroup() const { return 0; }
  virtual bool ExclusiveDown() const { return false; }

  // The control's id for a reader, given on first use; 0 is never an id. FindAccessible turns
  // an id back into the control while it lives.
  std::uint32_t AccessibleId() const;

  // Window-system internals: the canvas a paint message draws through (null for a control
  // that does not paint itself) and the life token behind TControlRef.
  virtual TControlCanvas* PaintCanvas() { return nullptr; }
  const std::shared_ptr<const bool>& LifeToken() const { return lifeToken_; }

 protected:
  virtual void Resize();
  // Asks the parent to realign its children after a change of this control's alignment,
  // visibility or size.
  virtual void RequestAlign();
  void Notification(TComponent* c, TOperation op) override;
  void NameChanging(const std::string& oldName, const std::string& newName) override;
  // The area of this control in its parent's client coordinates, invalidated in the parent.
  void InvalidateControl(bool eraseBeneath);
  void SetBoundsQuietly(int left, int top, int width, int height);

 private:
  friend class TWinControl;
  friend class TWindowSystem;
  void FontChanged(TObject* sender);
  void HandleMouseButton(TMessage& m, TMouseButton button, bool down, bool dbl);
  void HandleContextMenu(TMessage& m);
  void ParentColorChanged();
  void ParentFontChanged();

  std::shared_ptr<const bool> lifeToken_ = std::make_shared<const bool>(true);
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_{TAnchorKind::akLeft, TAnchorKind::akTop};
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clWindow;
  bool parentColor_ = true;
  std::unique_ptr<TFont> font_;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  bool fontChangeSeen_ = false;
  std::string text_;
  TControlStyle controlStyle_{TControlStyleElem::csCaptureMouse, TControlStyleElem::csClickEvents,
                              TControlStyleElem::csSetCaption, TControlStyleElem::csDoubleClicks};
  TControlState controlState_;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  TPopupMenu* popupMenu_ = nullptr;
  std::string accessibleName_;
  mutable std::uint32_t accessibleId_ = 0;
};

// ---------------------------------------------------------------------------------------------
class TWinControl : public TControl {
  QV_DECLARE_CLASS(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  // The window, created on demand (with the windows of its parents). Raises EInvalidOperation
  // "Control 'NAME' has no parent window" when no top-level window is above the control.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded() { (void)Handle(); }
  // A window with no parent: forms, popup menus and hint windows.
  virtual bool IsTopLevel() const { return false; }
  // The backend's window of a form while it has one; 0 for every other control. Asked at every
  // direct paint, where telling a form by its type would cost a walk of the class hierarchy.
  virtual TWindowId BackendWindow() const { return 0; }

  // Children in z-order, the graphic ones (always beneath) first.
  int ControlCount() const { return static_cast<int>(graphics_.size() + windows_.size()); }
  TControl* Controls(int index) const;
  bool ContainsControl(const TControl* c) const;  // c is this control or one of its descendants
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  // Sends the message to each child in turn until one answers non-zero.
  void Broadcast(TMessage& message);
  // Sends the message to every child.
  void NotifyControls(TMsgNum msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);
  // The topmost visible child at p (client coordinates). Disabled children count only with
  // allowDisabled, windowed ones only with allowWinControls.
  TControl* ControlAtPos(TPoint p, bool allowDisabled = false, bool allowWinControls = false) const;

  int TabOrder() const;
  // While a description is read, the stored order is kept and applied once the whole form
  // is read (Loaded), so that the order does not depend on the order controls are stored in.
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // The windowed controls below this one in tab order, each followed by its own.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The control after (or before) current in tab order that can take the focus (with TabStop
  // set, with checkTabStop; a direct child, with checkParent); null for none.
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                               bool checkParent) const;
  // Focuses the next control; without checkTabStop only direct children are candidates.
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

  // The control and all its parents up to the form are visible and enabled.
  virtual bool CanFocus() const;
  virtual void SetFocus();
  bool Focused() const;

  // Layout of aligned and anchored children.
  void DisableAlign() { ++alignDisabled_; }
  void EnableAlign();
  void Realign();
  // The area left to aligned children; a bordered control makes it smaller.
  virtual void AdjustClientRect(TRect& r) const;
  // The width of the window's border on each side (its non-client area), painted on
  // WM_NCPAINT; the client area lies inside it.
  virtual TRect ClientInsets() const { return {}; }
  TRect GetClientRect() const override;
  TPoint ClientOrigin() const override;

  // Marks r (client coordinates) of this window for the next paint: its background is erased
  // there and its graphic controls painted again.
  void InvalidateRect(const TRect& r);
  void InvalidateFrame();  // the border too
  void Invalidate() override;
  void Update() override;
  void Repaint() override;

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

  // The dynamic methods behind the key events; the base versions fire the events.
  virtual void KeyDown(std::uint16_t& key, TShiftState shift);
  virtual void KeyUp(std::uint16_t& key, TShiftState shift);
  virtual void KeyPress(char32_t& key);

  void SetBounds(int left, int top, int width, int height) override;
  bool Showing() const override;
  void Loaded() override;
  TAccRole AccessibleRole() const override { return TAccRole::Panel; }
  void AccessibleStates(TAccStates& states) const override;
  // Children a description nests under this control: its controls owned by root, graphic ones
  // first; a root writes the components without a parent (menus) before them.
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void WndProc(TMessage& message) override;

  // Window-system internals.
  std::int32_t ExStyle() const { return exStyle_; }
  void SetExStyle(std::int32_t style);
  bool Transparent() const { return (exStyle_ & WS_EX_TRANSPARENT) != 0; }
  const std::vector<TControl*>& GraphicChildren() const { return graphics_; }
  const std::vector<TControl*>& WindowedChildren() const { return windows_; }
  TRect& UpdateRect() { return update_; }
  bool& FrameDirty() { return frameDirty_; }

 protected:
  virtual void CreateHandle();
  virtual void DestroyHandle();
  // Paints the window's own content on a paint message (after the erase); the graphic
  // children are painted after it by the window system.
  virtual void PaintWindow() {}
  virtual void DoEnter();
  virtual void DoExit();
  // Lays out the aligned and anchored children inside rect.
  virtual void AlignControls(TControl* aControl, TRect& rect);

 private:
  friend class TControl;
  friend class TWindowSystem;
  void AlignChildren(TControl* aControl);
  void AnchorChildren(int oldClientWidth, int oldClientHeight);
  void VisibleChanged();
  void HandleKeyNotification(TMessage& m);
  void HandleCharNotification(TMessage& m);
  void FixupTabList();

  std::vector<TControl*> graphics_;
  std::vector<TControl*> windows_;
  std::vector<TWinControl*> tabList_;
  HWND handle_ = 0;
  std::int32_t exStyle_ = 0;
  TRect update_;             // the update region's bounds, in window (frame-relative) coordinates
  bool frameDirty_ = false;  // the border needs painting
  bool tabStop_ = false;
  int readTabOrder_ = -1;  // the order read from a description, until Loaded applies it
  int alignDisabled_ = 0;
};

// ---------------------------------------------------------------------------------------------
// A windowless control: it draws on its parent's surface through its Canvas.
class TGraphicControl : public TControl {
  QV_DECLARE_CLASS(TGraphicControl, TControl)

 public:
  explicit TGraphicControl(TComponent* owner);
  ~TGraphicControl() override;
  TCanvas* Canvas() { return canvas_.get(); }
  TControlCanvas* PaintCanvas() override { return canvas_.get(); }
  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

// A windowed control that paints itself: a paint message erases its update region with Color
// and then calls Paint; a direct call of Paint draws at once through Canvas.
class TCustomControl : public TWinControl {
  QV_DECLARE_CLASS(TCustomControl, TWinControl)

 public:
  explicit TCustomControl(TComponent* owner);
  ~TCustomControl() override;
  TCanvas* Canvas() { return canvas_.get(); }
  TControlCanvas* PaintCanvas() override { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow() override { Paint(); }

 private:
  std::unique_ptr<TControlCanvas> canvas_;
};

// The small window that shows a control's hint after the pointer has rested on the control. It
// is drawn over the form it belongs to, in the info colours, with a one-pixel frame.
class THintWindow : public TCustomControl {
  QV_DECLARE_CLASS(THintWindow, TCustomControl)

 public:
  explicit THintWindow(TComponent* owner);
  bool IsTopLevel() const override { return true; }
  // The size the text needs, wrapped at maxWidth, measured as it is drawn at the scale.
  TRect CalcHintRect(int maxWidth, const std::string& text, const TDeviceScale& scale = {});
  // Shows the text with the window's top-left corner at the screen point, over the form.
  void ActivateHint(TPoint screen, const std::string& text, TWinControl* form);

 protected:
  void Paint() override;
};

// The part of a hint before a '|' (the part a status line would not show).
std::string GetShortHint(const std::string& hint);

// ---------------------------------------------------------------------------------------------
// The form at the top of the control's parent chain, or null.
TForm* GetParentForm(const TControl* control);
// The caption marks character ch as its accelerator ("&Open" and 'o'), compared without regard
// to case. "&&" is a literal ampersand.
bool IsAccel(char32_t ch, std::string_view caption);
// The shift state of a mouse message's key state (MK_*).
TShiftState KeysToShiftState(std::uintptr_t keys);
// The shift state of a key message's key data.
TShiftState KeyDataToShiftState(std::int32_t keyData);

}  // namespace qv

#include "qvbuttons/platform/core/XlibMacrosOn.h"
