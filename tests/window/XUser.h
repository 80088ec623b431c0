#pragma once
// A client of the test's own on the X server that watches a program's window and plays the
// user: the pointer and the close box. Xlib stays in XUser.cpp: its names would clash.
#include <string>

struct _XDisplay;

class TUser {
 public:
  explicit TUser(const std::string& display);
  ~TUser();
  TUser(const TUser&) = delete;
  TUser& operator=(const TUser&) = delete;
  bool Open() const { return d_ != nullptr; }

  // The viewable top-level window of that name; 0 while there is none.
  unsigned long Find(const char* name);
  void MovePointer(unsigned long window, int x, int y);
  // What the close box of a window manager sends.
  void CloseBox(unsigned long window);
  // Gives the keyboard focus to the window, or to none (0), as a window manager does when the
  // user activates another window.
  void Focus(unsigned long window);
  // A top-level window of this client's own, mapped: another program's window to the desktop.
  unsigned long OpenWindow(const char* name);
  // Whether a window manager frames a window of ours within ms milliseconds: a manager that has
  // just announced itself may still be starting and miss a window mapped at that moment.
  bool ManagerFrames(int ms);

 private:
  _XDisplay* d_;
};
