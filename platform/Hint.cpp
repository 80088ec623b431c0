/*
 * Gives the window system's two hint hooks empty bodies.
 */
#include "platform/WindowSystem.h"

void TWindowSystem::HintControlChanged(TControl*) {}
void TWindowSystem::HideHint() {}
