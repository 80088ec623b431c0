/*
 * Connects to an X server as a client of its own, looks windows up by title and sends them
 * pointer, focus and close requests. Find and OpenWindow return the window ids the other calls
 * take. All requests share the connection the constructor opens, so Open() must be true before any
 * of them.
 */
#include "window/XUser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

// The program's window may go at any moment; requests on it then fail, harmlessly.
static int IgnoreError(Display*, XErrorEvent*) { return 0; }

TUser::TUser(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
  // The handler holds for the whole process; Xlib's default one would exit on the first failed
  // request.
  XSetErrorHandler(IgnoreError);
}

TUser::~TUser() {
  if (d_) XCloseDisplay(d_);
}

unsigned long TUser::Find(const char* name) {
  ::Window root = DefaultRootWindow(d_), parent = 0, *children = nullptr, found = 0;
  unsigned count = 0;
  if (!XQueryTree(d_, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* title = nullptr;
    XWindowAttributes a{};
    if (XFetchName(d_, children[i], &title) && title) {
      if (std::string(title) == name && XGetWindowAttributes(d_, children[i], &a) &&
          a.map_state == IsViewable)
        found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

unsigned long TUser::OpenWindow(const char* name) {
  ::Window w = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 200, 100, 0, 0, 0);
  XStoreName(d_, w, name);
  XMapWindow(d_, w);
  // Waits until the server has handled the requests, so the window exists there on return.
  XSync(d_, False);
  return w;
}

void TUser::MovePointer(unsigned long w, int x, int y) {
  XWarpPointer(d_, 0, w, 0, 0, 0, 0, x, y);
  XFlush(d_);
}

void TUser::Focus(unsigned long w) {
  XSetInputFocus(d_, w ? w : None, RevertToNone, CurrentTime);
  XFlush(d_);
}

// A framing manager puts its own window between the probe and the root, so a parent other than the
// root means framed.
bool TUser::ManagerFrames(int ms) {
  ::Window root = DefaultRootWindow(d_);
  ::Window probe = XCreateSimpleWindow(d_, root, 0, 0, 10, 10, 0, 0, 0);
  bool framed = false;
  for (int waited = 0; !framed && waited < ms; waited += 20) {
    // With ms = 500 the probe is mapped at 0, 200 and 400 and queried up to 25 times.
    if (waited % 200 == 0) {  // mapped again now and then, should the manager have missed it
      XUnmapWindow(d_, probe);
      XMapWindow(d_, probe);
      XSync(d_, False);
    }
    usleep(20'000);
    ::Window r = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(d_, probe, &r, &parent, &children, &count)) framed = parent != root;
    if (children) XFree(children);
  }
  XDestroyWindow(d_, probe);
  XSync(d_, False);
  return framed;
}

void TUser::CloseBox(unsigned long w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d_, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server sends the event to the client that created the window.
  XSendEvent(d_, w, False, NoEventMask, &e);
  XFlush(d_);
}
