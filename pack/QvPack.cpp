#include "pack/QvPack.h"

#include "pack/QvButton.h"
#include "pack/QvSpeedButton.h"
#include "platform/Streaming.h"

void RegisterQvPack() { RegisterClasses<TQvSpeedButton, TQvButton>(); }
