// No include guard: the other half of XlibMacrosOff.h, read at the end of each header that
// read that one.
#pragma pop_macro("Bool")
#pragma pop_macro("Status")
#pragma pop_macro("None")
#pragma pop_macro("True")
#pragma pop_macro("False")
#pragma pop_macro("Success")
#pragma pop_macro("KeyPress")
#pragma pop_macro("KeyRelease")
#pragma pop_macro("FocusIn")
#pragma pop_macro("FocusOut")
