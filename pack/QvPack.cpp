/*
 * Names the pack's two button classes to the streaming registry on request.
 */
#include "qvbuttons/pack/QvPack.h"

#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/streaming/Streaming.h"

namespace qv {

void RegisterQvPack() { RegisterClasses<TQvSpeedButton, TQvButton>(); }

}  // namespace qv
