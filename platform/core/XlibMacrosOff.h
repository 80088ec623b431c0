// No include guard: a header includes this at its start and XlibMacrosOn.h at its end, each
// time it is read.
//
// Xlib defines object-like macros with common words as names (KeyPress, Bool, Status, None,
// True, False...). A program that includes <X11/Xlib.h> before the library's headers would have
// them replace the library's own members of those names. The library's headers set them aside
// while they are read and give them back afterwards, so either order of includes works.
#pragma push_macro("Bool")
#pragma push_macro("Status")
#pragma push_macro("None")
#pragma push_macro("True")
#pragma push_macro("False")
#pragma push_macro("Success")
#pragma push_macro("KeyPress")
#pragma push_macro("KeyRelease")
#pragma push_macro("FocusIn")
#pragma push_macro("FocusOut")
#undef Bool
#undef Status
#undef None
#undef True
#undef False
#undef Success
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
