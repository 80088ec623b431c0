/*
 * Registers both pack button classes by type, so form descriptions can name them.
 */
#include "qvbuttons/pack/QvPack.h"

#include "qvbuttons/pack/QvButton.h"
#include "qvbuttons/pack/QvSpeedButton.h"
#include "qvbuttons/platform/streaming/Streaming.h"

void RegisterQvPack() { RegisterClasses<TQvSpeedButton, TQvButton>(); }
