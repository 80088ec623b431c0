// The showcase of the button pack: one window, a navigation column and six pages.
#include <cstdio>

#include "demo/Showcase.h"

int main() {
  if (!InstallDisplayBackend()) {
    std::fprintf(
        stderr,
        "qvshowcase: no display to open the window on; qvshot draws its pages without one\n");
    return 1;
  }
  StartShowcase();
  Application->Run();
  HaltShowcase();
  return 0;
}
