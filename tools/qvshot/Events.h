#pragma once
// The events file of qvshot: one input event per line, played into the showcase in order.
//
//   move X Y                      the pointer moves to X, Y (client pixels of the window)
//   press left|right|middle X Y   a mouse button goes down there
//   release left|right|middle X Y
//   click X Y                     the left button pressed and released there
//   key VK                        a key goes down: VK_RETURN, VK_TAB, ..., a letter or a digit
//   keyup VK                      the key comes up again
//   char C                        the character C is typed (one character, '#' included)
//   wait MS                       the run pauses MS milliseconds of real time, while fades
//                                 and every other timer keep running
//   shot FILE.png                 the window as it is now is written to FILE.png (or .bmp)
//   # ...                         a comment, on its own line or after an event
//
// Words are separated by blanks; blank lines are ignored. The whole file is read before any
// event is played, so a bad line stops qvshot before it has drawn or written anything; so do
// waits that add up to more than the run is allowed to wait.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/Types.h"

using namespace qv;

namespace qvshot {

enum class EventKind : std::uint8_t {
  Move,
  Press,
  Release,
  Click,
  Wheel,
  Key,
  KeyUp,
  Char,
  Wait,
  Shot
};

struct Event {
  EventKind Kind = EventKind::Move;
  int Line = 0;
  int X = 0, Y = 0;
  TMouseButton Button = TMouseButton::mbLeft;
  int Notches = 0;    // Wheel: positive away from the user (up)
  int Key = 0;        // Key, KeyUp: the virtual key
  char32_t Char = 0;  // Char
  int Ms = 0;         // Wait
  std::string Path;   // Shot
};

// A line that is not an event: its number and what was wrong with it.
class EventError : public std::runtime_error {
 public:
  EventError(int line, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

// Coordinates beyond this distance from the window are refused as typing mistakes.
inline constexpr int kMaxCoordinate = 100000;
// The longest wait one line may ask for (ten minutes).
inline constexpr int kMaxWaitMs = 600000;
// The most notches one wheel event turns, either way.
inline constexpr int kMaxNotches = 100;
// The waits of a file together, unless the caller allows more (one minute), and the most a
// caller may allow (one hour). Waits are real time: the bound is how long a run may stand.
inline constexpr int kDefaultMaxTotalWaitMs = 60000;
inline constexpr int kMaxTotalWaitLimitMs = 3600000;

// Every event of the text in order; raises EventError for the first bad line, and for the
// wait that takes the sum of the waits beyond maxTotalWaitMs.
std::vector<Event> ParseEvents(std::string_view text, int maxTotalWaitMs = kDefaultMaxTotalWaitMs);

// The virtual key a name stands for: a VK_ name, a letter (either case) or a digit.
std::optional<int> VirtualKeyByName(std::string_view name);
// Every VK_ name VirtualKeyByName knows, in a fixed order.
std::vector<std::string_view> VirtualKeyNames();

}  // namespace qvshot
