// The showcase of the button pack: one window, a navigation column and six pages.
#include "demo/Showcase.h"

int main() {
  StartShowcase();
  Application->Run();
  HaltShowcase();
  return 0;
}
