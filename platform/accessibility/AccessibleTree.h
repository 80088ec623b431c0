#pragma once
// The accessible tree of the program's forms, read on the main thread: what each control tells
// a reader, where it is on the screen, its place in the tree, and its actions.
//
// The tree is the window tree. Its root is the application; the application's children are the
// forms; a windowed control's children are its controls in z-order. Every control is in it,
// hidden ones too, so that a page of a notebook keeps its place while another one shows; a
// control that is not on screen lacks the Showing state.
//
// Ids. A reader names a control by its AccessibleId, never by its address: FindAccessible
// turns an id back into the control only while that control lives, so a call for a control
// freed meanwhile finds nothing instead of freed memory. Ids are not reused.
#include <cstdint>
#include <string>
#include <vector>

#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

// Name, description, role, states. The name is AccessibleName when set, else the control's own
// text (AccessibleText), else the short part of its hint; the description is the hint's long
// part (the whole hint when it has no '|'), unless the hint already gave the name.
std::string AccName(const TControl* c);
// The label that names c (whose AccessibleLabelFor is c), the first in the window's tree.
TControl* AccLabelOf(const TControl* c);
std::string AccDescription(const TControl* c);
TAccRole AccRole(const TControl* c);
TAccStates AccStates(const TControl* c);
// The bus's name for a role ("push button").
const char* AccRoleName(TAccRole role);

// The control's rectangle on the screen; a form's is its client area.
TRect AccScreenRect(const TControl* c);
// The same in the display's pixels, as assistive technology measures the screen: at a scale
// the window's place is mapped, then each edge from the window's origin, exactly as its frame
// is drawn, so the extents cover the very pixels the control shows on.
TRect AccDeviceRect(const TControl* c);
// A point of the display as a logical screen point of c's window: the logical pixel drawn
// under it.
TPoint AccFromDevice(const TControl* c, TPoint device);
// A logical screen rectangle of c's window (a character's, say) in the display's pixels.
TRect AccToDevice(const TControl* c, const TRect& screen);

// Null for a form: its parent is the application.
TControl* AccParent(const TControl* c);
int AccChildCount(const TControl* c);
TControl* AccChild(const TControl* c, int index);  // null outside 0..count-1
int AccIndexInParent(const TControl* c);           // among the forms, for a form
// The application's children.
std::vector<TControl*> AccForms();
// The deepest showing control under the screen point inside c (c itself when no child is
// there), or null when the point is outside c.
TControl* AccControlAt(TControl* c, TPoint screen);

TControl* FindAccessible(std::uint32_t id);

// Raised when the control was shown or hidden: its Visible state, and the Showing state of it
// and of every descendant that is visible itself (a page of a notebook taking its buttons with
// it), so that a reader that keeps states need not ask again.
void AccVisibilityChanged(TControl* c);

// The actions: "click" on a clickable control. Running an action only queues it: it runs on
// the main thread at the next round of the message loop, as a left click at the control's
// centre, so that a click that opens a modal window does not keep the caller waiting. Returns
// false, queuing nothing, when the control cannot be clicked now (disabled, not on screen).
int AccActionCount(const TControl* c);
bool AccDoAction(TControl* c, int index);
// Focuses a focusable control (through SetFocus); false when it cannot take the focus.
bool AccGrabFocus(TControl* c);

inline constexpr const char* kAccClickAction = "click";

// One control as a reader sees it, for tests and measurements.
struct TAccNodeInfo {
  std::uint32_t Id = 0;
  std::uint32_t ParentId = 0;  // 0 for a form
  TAccRole Role = TAccRole::Unknown;
  std::string Name, Description, KeyBinding;
  TAccStates States;
  TRect ScreenRect;
  int ChildCount = 0;
  int Actions = 0;
};
// The subtree of root, root first, depth first.
std::vector<TAccNodeInfo> AccDescribeTree(const TControl* root);

}  // namespace qv
