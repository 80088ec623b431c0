#pragma once
// The pack's classes for form descriptions. A static library drops unused static initialisers,
// so a program that reads descriptions holding pack controls calls this once at start-up.
// Calling it again does nothing.

namespace qv {

void RegisterQvPack();

}  // namespace qv
