#pragma once
// The showcase program's start and end, shared by its main function and by the programs that
// run it without a display (qvshot, the tests, the start-up benchmark).
#include "demo/Sample.h"

// Everything before the message loop: the window's classes are registered, the application
// object is initialised and the window is created from its description into Form2, which
// becomes the main window. Application->Run() then shows it and runs until it closes.
void StartShowcase();

// The program's halt: the application object is freed with the window and all its controls,
// and every pack button ends its ticker on the way.
void HaltShowcase();
