// Compiled into every program that links the real window (QvButtons::window): a reference
// that keeps the window's library in the link, static or shared, although the program calls
// nothing of it by name. The library registers itself as the default backend when loaded.
extern "C" const bool qv_display_backend_linked;
[[gnu::used]] static const bool* const kKeepRealWindow = &qv_display_backend_linked;
