/*
 * Starts and ends the showcase, clearing the window pointer last.
 */
#include "demo/Showcase.h"

void StartShowcase() {
  RegisterSample();
  Application->Initialize();
  Application->CreateForm(Form2);
}

void HaltShowcase() {
  DoneApplication();
  Form2 = nullptr;
}
