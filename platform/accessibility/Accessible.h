#pragma once
// What assistive technology (screen readers, magnifiers, switch access, test automation) reads
// of a control, and the events it follows, independent of the bus that carries them.
//
// Each control describes itself through TControl's Accessible* virtuals: a role, a name, a
// description, a set of states and its actions. The tree is the window tree itself (a form's
// children are its controls in z-order); AccessibleTree.h walks it, places each control on the
// screen, gives controls ids that stay valid only while the control lives, and runs actions.
//
// Events. The platform and the controls raise an event wherever what a reader shows changes:
// the focus moved, a state turned on or off (checked, pressed, showing, sensitive, default), a
// name or description changed, a child came or went, a control was destroyed. Raising one with
// no listener attached costs one test of a pointer. The listener runs on the main thread,
// inside the change, so it must only take note (read the tree, queue a message): it must not
// change the tree or call back into the control.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/Types.h"

namespace qv {

class TControl;
struct TInputEvent;

// The roles readers know. Their names follow the accessibility bus's role names.
enum class TAccRole : std::uint8_t {
  Unknown,
  Application,
  Frame,   // a form
  Dialog,  // a form with a dialog border
  PushButton,
  ToggleButton,
  Label,
  Text,
  Panel,
  Image,
  Grouping,
  Page,  // one page of a notebook
};

enum class TAccState : std::uint8_t {
  Active,  // the active window
  Checkable,
  Checked,
  Default,  // the button Enter clicks
  Editable,
  Enabled,
  Focusable,
  Focused,
  HasPopup,
  Modal,
  MultiLine,
  Pressed,
  ReadOnly,
  Sensitive,
  Showing,  // on screen: visible, with every parent up to a shown window, and not covered
  Visible,
};
using TAccStates = TSet<TAccState>;

// One row of a control's text as shown (TControl::AccessibleTextRows).
struct TAccTextRow {
  int Begin = 0;             // the offset of its first code point in the content
  std::vector<TRect> Chars;  // each code point's rectangle, in client coordinates
};

enum class TAccEventKind : std::uint8_t {
  FocusChanged,  // Control took the keyboard focus (Value) or lost it
  StateChanged,  // State of Control became Value
  NameChanged,
  DescriptionChanged,
  ChildAdded,    // Child was inserted into Control at Index
  ChildRemoved,  // Child was removed from Control, where it was at Index
  Destroyed,     // Control is being destroyed; only its id may still be used
  TextChanged,   // Length code points at Index of Control's text were inserted (Value) or
                 // deleted; Text holds them, in UTF-8, for as long as the event is delivered
  CaretMoved,    // the caret of Control's text stands at Index now
};

struct TAccEvent {
  TAccEventKind Kind = TAccEventKind::StateChanged;
  TControl* Control = nullptr;
  TAccState State = TAccState::Showing;
  bool Value = false;
  TControl* Child = nullptr;
  int Index = 0;
  int Length = 0;
  std::string_view Text;
};

class TAccListener {
 public:
  virtual ~TAccListener() = default;
  virtual void AccessibleEvent(const TAccEvent& event) = 0;
};

namespace accessibility_detail {
inline TAccListener* gListener = nullptr;  // main thread only
// A button of a group was checked or unchecked since the window system last looked: a focused
// form's tab, which a reader is told has the focus, may have changed.
inline bool gCheckedChanged = false;
void Deliver(const TAccEvent& event);
}  // namespace accessibility_detail

// Attaches the one listener (null detaches it); returns the one attached before. Main thread.
TAccListener* SetAccessibleListener(TAccListener* listener);
inline bool AccessibleListening() { return accessibility_detail::gListener != nullptr; }

// The raising side, cheap when nobody listens.
inline void AccStateChanged(TControl* c, TAccState state, bool value) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({TAccEventKind::StateChanged, c, state, value});
}
inline void AccFocusChanged(TControl* c, bool focused) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({TAccEventKind::FocusChanged, c, TAccState::Focused, focused});
}
inline void AccNameChanged(TControl* c) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({TAccEventKind::NameChanged, c});
}
inline void AccDescriptionChanged(TControl* c) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({TAccEventKind::DescriptionChanged, c});
}
inline void AccChildrenChanged(TControl* parent, TControl* child, int index, bool added) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({added ? TAccEventKind::ChildAdded : TAccEventKind::ChildRemoved,
                                   parent, TAccState::Showing, added, child, index});
}
inline void AccCaretMoved(TControl* c, int offset) {
  if (accessibility_detail::gListener) [[unlikely]]
    accessibility_detail::Deliver({TAccEventKind::CaretMoved, c, TAccState::Focused, false,
                                   nullptr, offset});
}
// The text itself changed: AccTextReplaced (AccessibleText.h).

// --- Keys for a reader first. While a gate is set, every key press and release is offered to
// it before the program sees it, and input waits behind the key until the gate answers
// (AccKeyAnswered): a key the reader consumed goes no further, with the characters it typed;
// one it did not is handled as usual, in the order the input came. The gate answers every key
// it was offered, the sooner the better (a reader that does not answer in time is taken as
// not consuming). With no gate set, keys go straight to the program.
class TAccKeyGate {
 public:
  virtual ~TAccKeyGate() = default;
  // Called on the main thread for each key, serials increasing; may not answer from inside.
  virtual void OfferKey(std::uint64_t serial, const TInputEvent& key) = 0;
  // A gate whose answers come to the main thread itself (a descriptor the backend watches)
  // reads them here, and answers the keys whose time ran out: every round of the message loop
  // while it is set. Returns whether it answered any.
  virtual bool ReadKeyAnswers() { return false; }
  // When the first key this gate itself must answer by its time runs out, on the backend's
  // clock (TBackend::NowMs): the loop's sleep ends then. 0 for none.
  virtual std::uint64_t KeyDeadlineMs() const { return 0; }
};
// Sets the gate (null: none, and the keys waiting are handled at once as not consumed);
// returns the one set before. Main thread.
TAccKeyGate* SetAccessibleKeyGate(TAccKeyGate* gate);
// The gate's answer for a key it was offered; serials no longer waiting are ignored. Main
// thread.
void AccKeyAnswered(std::uint64_t serial, bool consumed);

// Raised by ~TControl, which also forgets the control's id.
void AccControlDestroyed(TControl* c, std::uint32_t id);

// The caption as a reader says it: without the accelerator's '&' ("&&" is one '&'), without
// the blanks around it.
std::string AccessibleCaption(std::string_view caption);
// The accelerator's key binding as readers expect it ("<Alt>o" for "&Open"); empty for none.
std::string AccessibleKeyBinding(std::string_view caption);

}  // namespace qv
