// The keyboard's way through an exclusive group of latching buttons, which a program uses as a
// tab strip (a column of speed buttons that picks the page shown). Ctrl+Tab and Ctrl+PageDown
// click the group's next member, Ctrl+Shift+Tab and Ctrl+PageUp the previous one:
//
//   the form's group    the group whose member is down: the first such member in creation
//                       order (the form's components as owned, then the rest of its tree)
//   its order           the members' positions, top to bottom, then left to right, wrapping
//   skipped             members hidden or disabled
//   the click           the press and the release a mouse click sends, at the centre
//   the focus           when the click hid the focused control, the focus goes to the first
//                       control in tab order that the click brought into view, or stays on
//                       the form where the window system put it; a reader, told that a
//                       focused form's focus is on its strip's down button, hears the tab
//                       (the page's name) whenever the form has the focus, whether the keys
//                       or the mouse changed it
#include <algorithm>
#include <unordered_set>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

bool IsDownMember(const TControl* c, const TForm* form) {
  return c->ExclusiveGroup() != 0 && c->ExclusiveDown() && c->Showing() &&
         GetParentForm(c) == form;
}

TControl* DownMemberOwnedBy(const TComponent* owner, const TForm* form) {
  for (int i = 0; i < owner->ComponentCount(); ++i) {
    TComponent* k = owner->Components(i);
    if (auto* c = dynamic_cast<TControl*>(k); c && IsDownMember(c, form)) return c;
    if (TControl* c = DownMemberOwnedBy(k, form)) return c;
  }
  return nullptr;
}

TControl* DownMemberInTree(const TWinControl* w, const TForm* form) {
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (IsDownMember(c, form)) return c;
    if (auto* child = dynamic_cast<const TWinControl*>(c))
      if (TControl* found = DownMemberInTree(child, form)) return found;
  }
  return nullptr;
}

// The members of down's group, in the order the keys step through them.
std::vector<TControl*> MembersInOrder(TControl* down) {
  std::vector<TControl*> members;
  const TWinControl* parent = down->Parent();
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (TControl* c = parent->Controls(i); c->ExclusiveGroup() == down->ExclusiveGroup())
      members.push_back(c);
  std::stable_sort(members.begin(), members.end(), [](const TControl* a, const TControl* b) {
    return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
  });
  return members;
}

TControl* NextMember(TControl* down, bool forward) {
  const std::vector<TControl*> members = MembersInOrder(down);
  const auto n = static_cast<int>(members.size());
  const int at = static_cast<int>(std::find(members.begin(), members.end(), down) - members.begin());
  for (int step = 1; step < n; ++step) {
    TControl* c = members[static_cast<std::size_t>(((forward ? at + step : at - step) % n + n) % n)];
    if (c->Visible() && c->Enabled()) return c;
  }
  return nullptr;
}

void ClickAsTheMouseDoes(TControl* c) {
  const std::intptr_t centre = PointToLParam({c->Width() / 2, c->Height() / 2});
  TControlRef ref(c);
  c->Perform(WM_LBUTTONDOWN, MK_LBUTTON, centre);
  if (ref.Alive()) c->Perform(WM_LBUTTONUP, 0, centre);
}

}  // namespace

TControl* TForm::AccessibleFocusDelegate() const {
  if (TControl* down = DownMemberOwnedBy(this, this)) return down;
  return DownMemberInTree(this, this);
}

bool TForm::StepExclusiveGroup(bool forward) {
  TControl* down = AccessibleFocusDelegate();
  if (!down) return false;
  TControl* next = NextMember(down, forward);
  if (!next) return true;  // the strip has no other tab to go to; the key is still its own

  TWindowSystem& ws = TWindowSystem::Instance();
  TControlRef focused(ws.Focused());
  std::vector<TWinControl*> order;
  GetTabOrderList(order);
  std::unordered_set<const TWinControl*> shownBefore;
  for (const TWinControl* w : order)
    if (w->Showing()) shownBefore.insert(w);

  TControlRef self(this);
  ClickAsTheMouseDoes(next);
  if (!self.Alive() || ws.Focused() != this || !Showing()) return true;
  if (focused.Get() == this) {
    ws.FollowAccessibleFocus();  // the form kept the focus: for a reader it moves to the tab
    return true;
  }
  // The click hid the control that had the focus (the window system gave it to the form).
  order.clear();
  GetTabOrderList(order);
  for (TWinControl* w : order)
    if (!shownBefore.contains(w) && w->TabStop() && w->CanFocus() && w->Showing()) {
      w->SetFocus();
      break;
    }
  return true;
}

}  // namespace qv
