// Keys go to a reader before the program: while a gate is set (a screen reader listens to
// keys), input is held in order behind each key until the gate answers it.
//
//   input               state                        result
//   a key press/release gate set                     held, offered to the gate
//   other input         gate set, something held     held behind it
//   any input           otherwise                    handled at once
//   an answer           for the first held key       that key handled (or dropped, with the
//                                                    characters it typed, when consumed), then
//                                                    what was held behind it up to the next
//                                                    key still waiting
//   the gate goes       -                            everything held handled, as not consumed
#include "qvbuttons/platform/accessibility/Accessible.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

bool IsKey(const TInputEvent& e) {
  return e.Kind == TInputKind::KeyDown || e.Kind == TInputKind::KeyUp;
}

}  // namespace

TAccKeyGate* SetAccessibleKeyGate(TAccKeyGate* gate) {
  return TWindowSystem::Instance().SetKeyGate(gate);
}

void AccKeyAnswered(std::uint64_t serial, bool consumed) {
  TWindowSystem::Instance().KeyAnswered(serial, consumed);
}

TAccKeyGate* TWindowSystem::SetKeyGate(TAccKeyGate* gate) {
  TAccKeyGate* old = keyGate_;
  keyGate_ = gate;
  if (!gate && !held_.empty()) {
    for (THeldInput& h : held_) h.Waiting = false;
    ReleaseHeld();
  }
  return old;
}

void TWindowSystem::Dispatch(const TInputEvent& e) {
  if (keyGate_ && (IsKey(e) || !held_.empty()))
    Hold(e);
  else
    DispatchNow(e);
}

void TWindowSystem::Hold(const TInputEvent& e) {
  THeldInput h{e};
  if (IsKey(e)) {
    h.Serial = ++keySerial_;
    h.Waiting = true;
  }
  const std::uint64_t serial = h.Serial;
  held_.push_back(std::move(h));
  if (serial != 0) keyGate_->OfferKey(serial, e);
}

void TWindowSystem::KeyAnswered(std::uint64_t serial, bool consumed) {
  for (THeldInput& h : held_)
    if (h.Serial == serial && h.Waiting) {
      h.Waiting = false;
      h.Consumed = consumed;
      ReleaseHeld();
      return;
    }
}

// Each event leaves the queue before it is handled: a handler may run a modal loop, whose
// rounds hold and release input of their own.
void TWindowSystem::ReleaseHeld() {
  while (!held_.empty() && !held_.front().Waiting) {
    THeldInput h = std::move(held_.front());
    held_.pop_front();
    if (h.Event.Kind == TInputKind::Char) {
      if (!dropChars_) DispatchNow(h.Event);
      continue;
    }
    dropChars_ = h.Consumed && h.Event.Kind == TInputKind::KeyDown;
    if (!h.Consumed) DispatchNow(h.Event);
  }
}

}  // namespace qv
