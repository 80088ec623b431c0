// The showcase of the button pack: one window, a navigation column and six pages.
#include <cstdio>
#include <string>

#include "demo/Showcase.h"

int main() {
  std::string whyNot;
  if (!InstallDisplayBackend(&whyNot)) {
    std::fprintf(stderr, "qvshowcase: %s; qvshot draws its pages without one\n", whyNot.c_str());
    return 1;
  }
  StartShowcase();
  Application->Run();
  HaltShowcase();
  return 0;
}
