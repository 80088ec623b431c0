#include "qvbuttons/pack/QvFade.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TQvButtonThread, TThread, nullptr)

TQvButtonThread::TQvButtonThread(TNotifyEvent onTick) : TThread(true), OnTick(std::move(onTick)) {}

TQvButtonThread::~TQvButtonThread() { StopAndWait(); }

void TQvButtonThread::Execute() {
  while (!Terminated()) {
    SleepEx(kFadeTickMs, false);
    Synchronize(tick_);
  }
}

void TQvButtonThread::DoTick() {
  if (OnTick) OnTick(this);
}

// ---------------------------------------------------------------------------------------------
TQvHotTrack::TQvHotTrack(TQvHotTrackHooks hooks, TQvResumeStyle resumeStyle, TNotifyEvent onTick)
    : hooks_(std::move(hooks)), resumeStyle_(resumeStyle) {
  if (!onTick) onTick = [this](TObject*) { Tick(); };
  ticker_ = std::make_unique<TQvButtonThread>(std::move(onTick));
}

TQvHotTrack::~TQvHotTrack() { Shutdown(); }

void TQvHotTrack::Enter(TObject* sender, TNotifyEvent onMouseEnter) {
  if (!hooks_.Responsive()) return;
  mouseInside_ = true;
  fadeStep_ = kFadeSteps;
  hooks_.Repaint();
  // The handler is our own copy: it may destroy the control and this object with it.
  if (onMouseEnter) onMouseEnter(sender);
}

void TQvHotTrack::Leave(TObject* sender, bool slowDecease, TNotifyEvent onMouseExit) {
  mouseInside_ = false;
  if (slowDecease) {
    // A fade under way keeps its ticker running; only a paused one needs waking.
    if (ticker_ && ticker_->Suspended()) ticker_->Resume();
  } else {
    fadeStep_ = 0;
    hooks_.Repaint();
  }
  if (onMouseExit && hooks_.Responsive()) onMouseExit(sender);
}

void TQvHotTrack::Tick() {
  if (shutDown_ || hooks_.Destroying()) return;
  --fadeStep_;
  if (fadeStep_ <= 0) {
    // We run inside the ticker's Synchronize, so it parks as soon as this tick returns.
    if (!ticker_->Suspended()) ticker_->Suspend();
    fadeStep_ = 0;
  }
  hooks_.Repaint();
}

void TQvHotTrack::Shutdown() noexcept {
  if (shutDown_) return;
  shutDown_ = true;  // from here on a tick that still arrives does nothing
  ResumeForShutdown();
  try {
    ticker_->Terminate();
    ticker_->WaitFor();
  } catch (...) {
    // Swallowed: the control goes on releasing its other objects, and releasing the ticker
    // below ends its thread in any case.
  }
  ticker_.reset();
}

void TQvHotTrack::ResumeForShutdown() noexcept {
  try {
    if (resumeStyle_ == TQvResumeStyle::rsOnce) {
      if (ticker_->Suspended()) ticker_->Resume();
    } else {
      while (ticker_->Suspended()) ticker_->Resume();
    }
  } catch (...) {
    // Swallowed: a ticker that cannot be resumed has never started, so there is nothing to end.
  }
}

}  // namespace qv
