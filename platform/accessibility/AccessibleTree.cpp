/*
 * Answers a reader's questions about the controls of the program and carries out its clicks and
 * focus requests. Nothing of the tree is stored: names, states, rectangles and children are worked
 * out from the live controls on each call, and the one thing kept between calls is the registry
 * that maps ids to controls. An id is handed out when AccessibleId is first called, resolved by
 * FindAccessible and dropped by AccControlDestroyed. Geometry starts as logical screen coordinates
 * and is turned into display pixels through the scale of the control's top window. The registry
 * has no lock, so all of this belongs to the main thread.
 */
#include "qvbuttons/platform/accessibility/AccessibleTree.h"

#include <algorithm>
#include <unordered_map>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

// Ids of the controls a reader has asked about, by id. An entry of a destroyed control is
// dropped by its destructor; the life token makes a lookup safe even so.
struct Registry {
  std::unordered_map<std::uint32_t, TControlRef> controls;
  // Starts at 1 because 0 means "no id given yet" in a control and "no parent" in TAccNodeInfo.
  std::uint32_t next = 1;
};

Registry& TheRegistry() {
  static auto* registry = new Registry;  // a control may outlive static destruction
  return *registry;
}

std::string LongHint(const std::string& hint) {
  // "Save|Saves the file" gives "Saves the file"; a hint without a bar comes back whole, and one
  // that ends in its bar gives an empty string.
  const auto bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

// A control whose own flag is on still counts as disabled when any control above it is off.
bool EnabledUpToForm(const TControl* c) {
  for (; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

// On screen: showing, on a form that shows, and for a windowless control not covered whole by
// the windows above it (windows lie above every windowless sibling).
bool OnScreen(const TControl* c) {
  if (!c->Showing()) return false;
  TWindowSystem& ws = TWindowSystem::Instance();
  if (!ws.TopLevelOf(c)) return false;
  // A windowed control is not tested for being covered; only a windowless one has its visible
  // region computed.
  if (dynamic_cast<const TWinControl*>(c)) return true;
  return !ws.VisibleRegion(c).empty();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The control's side.

void TControl::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  AccNameChanged(this);
}

void TControl::AccessibleStates(TAccStates& states) const {
  // The two states go together, and AccDoAction relies on Sensitive to refuse a click on a control
  // with a disabled ancestor.
  if (EnabledUpToForm(this)) states.Include(TAccState::Enabled).Include(TAccState::Sensitive);
  if (Visible()) states.Include(TAccState::Visible);
  if (OnScreen(this)) states.Include(TAccState::Showing);
  if (PopupMenu()) states.Include(TAccState::HasPopup);
  // Such a control can report the focus without holding it: the form must have the focus itself
  // and name this very control as its delegate.
  if (ExclusiveDown()) {
    const TForm* form = GetParentForm(this);
    if (form && form->Focused() && form->AccessibleFocusDelegate() == this)
      states.Include(TAccState::Focused);
  }
}

std::string TControl::AccessibleKeyBinding() const {
  // The qv:: is needed: inside the class the bare name finds this member, which takes no argument,
  // and hides the free function.
  return AccessibleClickable() ? qv::AccessibleKeyBinding(Caption()) : std::string();
}

std::uint32_t TControl::AccessibleId() const {
  // Registered on first request, so a control no reader asked about has no entry, and
  // AccControlDestroyed has nothing to erase for it.
  if (accessibleId_ == 0) {
    Registry& r = TheRegistry();
    accessibleId_ = r.next++;
    r.controls.emplace(accessibleId_, TControlRef(const_cast<TControl*>(this)));
  }
  return accessibleId_;
}

void TWinControl::AccessibleStates(TAccStates& states) const {
  TControl::AccessibleStates(states);
  if (TabStop()) states.Include(TAccState::Focusable);
  if (Focused()) states.Include(TAccState::Focused);
}

void AccControlDestroyed(TControl* c, std::uint32_t id) {
  if (id != 0) TheRegistry().controls.erase(id);
  if (accessibility_detail::gListener) accessibility_detail::Deliver({TAccEventKind::Destroyed, c});
}

void AccVisibilityChanged(TControl* c) {
  AccStateChanged(c, TAccState::Visible, c->Visible());
  // The walk reports c even when it is now hidden, but skips a hidden child with everything below
  // it: those were not showing before and are not now.
  auto walk = [](auto& self, TControl* k) -> void {
    AccStateChanged(k, TAccState::Showing, OnScreen(k));
    for (int i = 0; i < AccChildCount(k); ++i)
      if (TControl* child = AccChild(k, i); child->Visible()) self(self, child);
  };
  walk(walk, c);
}

TControl* FindAccessible(std::uint32_t id) {
  Registry& r = TheRegistry();
  auto it = r.controls.find(id);
  if (it == r.controls.end()) return nullptr;
  TControl* c = it->second.Get();
  // An entry whose control is gone is removed here, so the next lookup of that id ends at the
  // find.
  if (!c) r.controls.erase(it);
  return c;
}

// ---------------------------------------------------------------------------------------------
// What a reader reads.

TControl* AccLabelOf(const TControl* c) {
  const TControl* top = c;
  while (top->Parent()) top = top->Parent();
  TControl* found = nullptr;
  // Depth first, parents before children, stopping at the first match. A control that no label
  // names costs a walk over its whole window.
  auto visit = [&](auto& self, const TControl* k) -> void {
    if (found) return;
    if (k != c && k->AccessibleLabelFor() == c) {
      found = const_cast<TControl*>(k);
      return;
    }
    for (int i = 0; i < AccChildCount(k); ++i) self(self, AccChild(k, i));
  };
  visit(visit, top);
  return found;
}

// The program's name first, then the control's own, then its label's, then its hint's.
std::string AccName(const TControl* c) {
  if (!c->AccessibleName().empty()) return c->AccessibleName();
  std::string own = c->AccessibleText();
  if (!own.empty()) return own;
  // A label does not look for a label of its own, so the nested AccName call for one falls through
  // to its hint.
  if (c->AccessibleRole() != TAccRole::Label)
    if (const TControl* label = AccLabelOf(c)) {
      std::string named = AccName(label);
      if (!named.empty()) return named;
    }
  return GetShortHint(c->Hint());
}

std::string AccDescription(const TControl* c) {
  const std::string& hint = c->Hint();
  if (hint.empty()) return {};
  const bool hintNamed = c->AccessibleName().empty() && c->AccessibleText().empty();
  // With neither a set name nor own text, the hint "Save" gives no description, while "Save|Saves
  // the file" still gives "Saves the file".
  if (hintNamed && hint.find('|') == std::string::npos) return {};
  return LongHint(hint);
}

TAccRole AccRole(const TControl* c) { return c->AccessibleRole(); }

TAccStates AccStates(const TControl* c) {
  TAccStates states;
  c->AccessibleStates(states);
  return states;
}

const char* AccRoleName(TAccRole role) {
  switch (role) {
    case TAccRole::Application:
      return "application";
    case TAccRole::Frame:
      return "frame";
    case TAccRole::Dialog:
      return "dialog";
    case TAccRole::PushButton:
      return "push button";
    case TAccRole::ToggleButton:
      return "toggle button";
    case TAccRole::Label:
      return "label";
    case TAccRole::Text:
      return "text";
    case TAccRole::Panel:
      return "panel";
    case TAccRole::Image:
      return "image";
    case TAccRole::Grouping:
      return "grouping";
    case TAccRole::Page:
      return "page";
    case TAccRole::Unknown:
      break;
  }
  return "unknown";
}

TRect AccScreenRect(const TControl* c) {
  const TWinControl* parent = c->Parent();
  // A child's Left and Top are in its parent's client coordinates, so the parent maps them; a
  // control without a parent gives its own client origin and client size.
  const TPoint origin = parent ? parent->ClientToScreen({c->Left(), c->Top()}) : c->ClientOrigin();
  if (parent) return Bounds(origin.X, origin.Y, c->Width(), c->Height());
  return Bounds(origin.X, origin.Y, c->ClientWidth(), c->ClientHeight());
}

namespace {

// The window a control shows in, its client origin on the screen (logical), and its scale.
struct TWindowMapping {
  TPoint Origin;
  TDeviceScale Scale;
  TPoint DeviceOrigin() const { return {Scale.ToDevice(Origin.X), Scale.ToDevice(Origin.Y)}; }
};

TWindowMapping MappingOf(const TControl* c) {
  while (c->Parent()) c = c->Parent();
  // The scale keeps its default unless the top control is a form that already has a backend
  // window.
  TWindowMapping m{c->ClientOrigin(), {}};
  if (auto* form = dynamic_cast<const TForm*>(c); form && form->BackendWindow())
    m.Scale.Factor = Backend().WindowScale(form->BackendWindow());
  return m;
}

}  // namespace

TRect AccDeviceRect(const TControl* c) {
  const TRect r = AccScreenRect(c);
  const TWindowMapping m = MappingOf(c);
  if (m.Scale.Identity()) return r;
  const TPoint o = m.DeviceOrigin();
  // Scaled relative to the window's origin, then moved to that origin's device place. At factor 2
  // with the window at 100, a left edge at 110 becomes 10, then 20, then 200 + 20 = 220.
  return m.Scale.ToDevice(r.Offset(-m.Origin.X, -m.Origin.Y)).Offset(o.X, o.Y);
}

TRect AccToDevice(const TControl* c, const TRect& screen) {
  const TWindowMapping m = MappingOf(c);
  // An empty rectangle passes unchanged, so "not shown" stays empty instead of gaining a place on
  // the display.
  if (m.Scale.Identity() || screen.IsEmpty()) return screen;
  const TPoint o = m.DeviceOrigin();
  return m.Scale.ToDevice(screen.Offset(-m.Origin.X, -m.Origin.Y)).Offset(o.X, o.Y);
}

TPoint AccFromDevice(const TControl* c, TPoint device) {
  const TWindowMapping m = MappingOf(c);
  if (m.Scale.Identity()) return device;
  const TPoint o = m.DeviceOrigin();
  // The reverse of AccDeviceRect: at factor 2 with the window at 100, device 220 is 20 from the
  // device origin, so 10 logical, giving 110.
  return {m.Origin.X + m.Scale.ToLogical(device.X - o.X),
          m.Origin.Y + m.Scale.ToLogical(device.Y - o.Y)};
}

TControl* AccParent(const TControl* c) { return c->Parent(); }

int AccChildCount(const TControl* c) {
  // Only windowed controls hold children; for others the count is 0, which ends the recursive
  // walks.
  auto* w = dynamic_cast<const TWinControl*>(c);
  return w ? w->ControlCount() : 0;
}

TControl* AccChild(const TControl* c, int index) {
  auto* w = dynamic_cast<const TWinControl*>(c);
  if (!w || index < 0 || index >= w->ControlCount()) return nullptr;
  return w->Controls(index);
}

int AccIndexInParent(const TControl* c) {
  if (const TWinControl* parent = c->Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (parent->Controls(i) == c) return i;
    // Also the answer for a parentless control that is not among the screen's forms.
    return -1;
  }
  const std::vector<TControl*> forms = AccForms();
  const auto it = std::find(forms.begin(), forms.end(), c);
  return it == forms.end() ? -1 : static_cast<int>(it - forms.begin());
}

std::vector<TControl*> AccForms() {
  std::vector<TControl*> forms;
  if (!Screen) return forms;
  for (int i = 0; i < Screen->FormCount(); ++i) forms.push_back(Screen->Forms(i));
  return forms;
}

TControl* AccControlAt(TControl* c, TPoint screen) {
  // A child is searched only within its parent's rectangle, so a part of it that sticks out is not
  // hit. Whether c itself is on screen is not checked; the caller sees to that.
  if (!AccScreenRect(c).Contains(screen)) return nullptr;
  // The topmost child first: the last in z-order.
  for (int i = AccChildCount(c) - 1; i >= 0; --i) {
    TControl* child = AccChild(c, i);
    if (!OnScreen(child)) continue;
    if (TControl* hit = AccControlAt(child, screen)) return hit;
  }
  return c;
}

// ---------------------------------------------------------------------------------------------
// Actions.

int AccActionCount(const TControl* c) { return c->AccessibleClickable() ? 1 : 0; }

bool AccDoAction(TControl* c, int index) {
  if (index != 0 || !c->AccessibleClickable()) return false;
  // Judged at the moment of the call; the messages are only queued, so true means the click was
  // posted, not that it has run.
  const TAccStates states = AccStates(c);
  if (!states.Contains(TAccState::Sensitive) || !states.Contains(TAccState::Showing)) return false;
  // Posted, the press and the release reach the control at the next round only if it still
  // exists then, and after the reader's call has had its answer.
  const std::intptr_t centre = PointToLParam({c->Width() / 2, c->Height() / 2});
  TWindowSystem& ws = TWindowSystem::Instance();
  // The press must be queued before the release. The point is relative to the control: one of 80
  // by 25 is clicked at (40, 12).
  ws.Post(c, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  ws.Post(c, WM_LBUTTONUP, 0, centre);
  return true;
}

bool AccGrabFocus(TControl* c) {
  auto* w = dynamic_cast<TWinControl*>(c);
  // Focusable comes from the control's reported states and CanFocus from its present condition;
  // both must hold, and a windowless control fails at the cast.
  if (!w || !AccStates(c).Contains(TAccState::Focusable) || !w->CanFocus()) return false;
  w->SetFocus();
  // Read back after SetFocus instead of assumed, so the result tells where the focus really ended
  // up.
  return w->Focused();
}

std::vector<TAccNodeInfo> AccDescribeTree(const TControl* root) {
  std::vector<TAccNodeInfo> nodes;
  auto visit = [&](auto& self, const TControl* c) -> void {
    TAccNodeInfo n;
    // Describing a tree gives an id to each control visited, so the registry grows to hold the
    // whole subtree.
    n.Id = c->AccessibleId();
    // When root is not a form, its ParentId names a control that is not in the returned list.
    n.ParentId = c->Parent() ? c->Parent()->AccessibleId() : 0;
    n.Role = AccRole(c);
    n.Name = AccName(c);
    n.Description = AccDescription(c);
    n.KeyBinding = c->AccessibleKeyBinding();
    n.States = AccStates(c);
    n.ScreenRect = AccScreenRect(c);
    n.ChildCount = AccChildCount(c);
    n.Actions = AccActionCount(c);
    nodes.push_back(std::move(n));
    for (int i = 0; i < AccChildCount(c); ++i) self(self, AccChild(c, i));
  };
  visit(visit, root);
  return nodes;
}

}  // namespace qv
