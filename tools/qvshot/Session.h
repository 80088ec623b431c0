#pragma once
// The showcase running on the headless backend, driven event by event.
#include <string>

#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Surface.h"
#include "tools/qvshot/Events.h"

using namespace qv;

namespace qv {
class TQvSpeedButton;
}

namespace qvshot {

class Session {
 public:
  // Starts the showcase without a display and shows its window, drawn at the scale (device
  // pixels per logical pixel, as a desktop sets it). Events stay in logical pixels.
  explicit Session(double scale = 1.0);
  // Halts the showcase: the window and every control are destroyed, every ticker ends.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Shows page 0..5 the way a user does: a click on its navigation button, then the pointer
  // leaves the window and the button's hot colour fades out completely.
  void ShowPage(int page);
  // Plays one event; a shot is written at once. Does nothing once the showcase has ended.
  void Play(const Event& event);
  // The window's client area as last put on the screen.
  const TSurface& Frame();
  // The window was closed: the program would have ended.
  bool Ended() const;
  // Opens the error box for the message over the window, as an exception escaping a handler
  // would, and draws the window with the box over it into picture, outlined where a screen shows
  // its window's edge.
  void FrameWithErrorBox(const std::string& message, TBitmap& picture);

 private:
  void Settle();
  void WaitForFades();
};

// The navigation button that shows the page, or null for a page the window does not have.
TQvSpeedButton* NavigationButton(int page);

}  // namespace qvshot
