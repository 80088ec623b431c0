#pragma once
// Control messages: their numbers, the message record every WndProc receives, typed views of
// its fields for the key, character and mouse messages, and the table of message names.
//
// Window messages (WM_*) are what the window system delivers to a control; control messages
// (CM_*) are what controls tell each other; notifications (CN_*) are window messages handed back
// to the control they concern after the window system's own handling.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "qvbuttons/platform/Types.h"

namespace qv {

using TMsgNum = std::uint32_t;

// Every message number, with its name, in one list: the constants and the name table below are
// both made from it, so they cannot drift apart.
#define QV_MESSAGE_LIST(X)            \
  X(WM_NULL, 0x0000)                  \
  X(WM_SETFOCUS, 0x0007)              \
  X(WM_KILLFOCUS, 0x0008)             \
  X(WM_PAINT, 0x000F)                 \
  X(WM_CLOSE, 0x0010)                 \
  X(WM_ERASEBKGND, 0x0014)            \
  X(WM_CANCELMODE, 0x001F)            \
  X(WM_SETCURSOR, 0x0020)             \
  X(WM_CONTEXTMENU, 0x007B)           \
  X(WM_NCPAINT, 0x0085)               \
  X(WM_GETDLGCODE, 0x0087)            \
  X(WM_KEYDOWN, 0x0100)               \
  X(WM_KEYUP, 0x0101)                 \
  X(WM_CHAR, 0x0102)                  \
  X(WM_TIMER, 0x0113)                 \
  X(WM_MOUSEMOVE, 0x0200)             \
  X(WM_LBUTTONDOWN, 0x0201)           \
  X(WM_LBUTTONUP, 0x0202)             \
  X(WM_LBUTTONDBLCLK, 0x0203)         \
  X(WM_RBUTTONDOWN, 0x0204)           \
  X(WM_RBUTTONUP, 0x0205)             \
  X(WM_RBUTTONDBLCLK, 0x0206)         \
  X(WM_MBUTTONDOWN, 0x0207)           \
  X(WM_MBUTTONUP, 0x0208)             \
  X(WM_MBUTTONDBLCLK, 0x0209)         \
  X(WM_MOUSEWHEEL, 0x020A)            \
  X(WM_USER, 0x0400)                  \
  X(CM_ACTIVATE, 0xB000)              \
  X(CM_DEACTIVATE, 0xB001)            \
  X(CM_ENABLEDCHANGED, 0xB003)        \
  X(CM_COLORCHANGED, 0xB004)          \
  X(CM_FONTCHANGED, 0xB005)           \
  X(CM_CURSORCHANGED, 0xB006)         \
  X(CM_PARENTFONTCHANGED, 0xB008)     \
  X(CM_PARENTCOLORCHANGED, 0xB009)    \
  X(CM_HITTEST, 0xB00A)               \
  X(CM_VISIBLECHANGED, 0xB00B)        \
  X(CM_ENTER, 0xB00C)                 \
  X(CM_EXIT, 0xB00D)                  \
  X(CM_SHOWINGCHANGED, 0xB010)        \
  X(CM_MOUSEENTER, 0xB011)            \
  X(CM_MOUSELEAVE, 0xB012)            \
  X(CM_TEXTCHANGED, 0xB017)           \
  X(CM_DIALOGKEY, 0xB01D)             \
  X(CM_DIALOGCHAR, 0xB01E)            \
  X(CM_FOCUSCHANGED, 0xB01F)          \
  X(CM_PARENTSHOWHINTCHANGED, 0xB020) \
  X(CM_RELEASE, 0xB021)               \
  X(CM_SHOWHINTCHANGED, 0xB023)       \
  X(CM_HINTSHOW, 0xB030)              \
  X(CM_SCALECHANGED, 0xB040)          \
  X(CN_KEYDOWN, 0xBD00)               \
  X(CN_KEYUP, 0xBD01)                 \
  X(CN_CHAR, 0xBD02)

#define QV_MESSAGE_CONSTANT(name, value) inline constexpr TMsgNum name = value;
QV_MESSAGE_LIST(QV_MESSAGE_CONSTANT)
#undef QV_MESSAGE_CONSTANT

// Notifications are the window message's number plus CN_BASE.
inline constexpr TMsgNum CN_BASE = 0xBC00;
static_assert(CN_KEYDOWN == CN_BASE + WM_KEYDOWN && CN_KEYUP == CN_BASE + WM_KEYUP &&
              CN_CHAR == CN_BASE + WM_CHAR);

// Answers to WM_GETDLGCODE: which keys a focused control takes itself instead of leaving them
// to its form as dialog keys. Without DLGC_WANTCHARS, plain typed characters are offered to the
// form's controls as accelerators (CM_DIALOGCHAR).
inline constexpr std::intptr_t DLGC_WANTARROWS = 0x0001;
inline constexpr std::intptr_t DLGC_WANTTAB = 0x0002;
inline constexpr std::intptr_t DLGC_WANTALLKEYS = 0x0004;  // Enter and Escape, among others
inline constexpr std::intptr_t DLGC_WANTCHARS = 0x0080;

// Mouse-message key state (the WParam of mouse messages).
inline constexpr std::uintptr_t MK_LBUTTON = 0x0001;
inline constexpr std::uintptr_t MK_RBUTTON = 0x0002;
inline constexpr std::uintptr_t MK_SHIFT = 0x0004;
inline constexpr std::uintptr_t MK_CONTROL = 0x0008;
inline constexpr std::uintptr_t MK_MBUTTON = 0x0010;
inline constexpr std::uintptr_t MK_ALT = 0x0020;     // our own bit: Alt held during the event
inline constexpr std::uintptr_t MK_DOUBLE = 0x0040;  // our own bit: second press of a double click

// Key data (the LParam of key and character messages): the repeat count in the low word, bit
// 29 for Alt held, bit 30 for a key that was already down (auto-repeat), bit 31 for a release.
// Shift and Ctrl travel in bits 26 and 27, so that the shift state of a key message can be read
// from the message alone.
inline constexpr std::int32_t KF_SHIFT = 1 << 26;
inline constexpr std::int32_t KF_CTRL = 1 << 27;
inline constexpr std::int32_t KF_ALTDOWN = 1 << 29;
inline constexpr std::int32_t KF_REPEAT = 1 << 30;
inline constexpr std::int32_t KF_UP = static_cast<std::int32_t>(1u << 31);

struct TMessage {
  TMsgNum Msg = WM_NULL;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

// Key messages (WM_KEYDOWN/UP, CN_KEYDOWN/UP, CM_DIALOGKEY) and character messages (WM_CHAR,
// CN_CHAR, CM_DIALOGCHAR): WParam holds the virtual key or the character (a code point).
class TWMKey {
 public:
  explicit TWMKey(TMessage& m) : m_(m) {}
  std::uint16_t CharCode() const { return static_cast<std::uint16_t>(m_.WParam); }
  char32_t Char() const { return static_cast<char32_t>(m_.WParam); }
  void SetCharCode(std::uint32_t code) { m_.WParam = code; }
  std::int32_t KeyData() const { return static_cast<std::int32_t>(m_.LParam); }
  std::intptr_t Result() const { return m_.Result; }
  void SetResult(std::intptr_t r) { m_.Result = r; }

 private:
  TMessage& m_;
};
using TWMChar = TWMKey;
using TCMDialogKey = TWMKey;
using TCMDialogChar = TWMKey;

// Mouse messages: WParam the MK_ key state, LParam the point in the receiver's client
// coordinates (X in the low 16 bits, Y in the high 16 bits, both signed).
class TWMMouse {
 public:
  explicit TWMMouse(TMessage& m) : m_(m) {}
  std::uintptr_t Keys() const { return m_.WParam; }
  int XPos() const { return static_cast<std::int16_t>(m_.LParam & 0xFFFF); }
  int YPos() const { return static_cast<std::int16_t>((m_.LParam >> 16) & 0xFFFF); }
  TPoint Pos() const { return {XPos(), YPos()}; }
  void SetResult(std::intptr_t r) { m_.Result = r; }

 private:
  TMessage& m_;
};

// The wheel: WParam the MK_ key state in the low 16 bits and the turn in the high 16 bits,
// signed, in WHEEL_DELTA units a notch (positive away from the user); LParam the pointer in
// screen coordinates. A control that scrolls sets Result to 1; otherwise its parent is asked.
inline constexpr int WHEEL_DELTA = 120;

class TWMMouseWheel {
 public:
  explicit TWMMouseWheel(TMessage& m) : m_(m) {}
  std::uintptr_t Keys() const { return m_.WParam & 0xFFFF; }
  int WheelDelta() const { return static_cast<std::int16_t>((m_.WParam >> 16) & 0xFFFF); }
  void SetResult(std::intptr_t r) { m_.Result = r; }

 private:
  TMessage& m_;
};

// A turn beyond what 16 bits hold is cut to the most they hold, never wrapped to the other way.
inline std::uintptr_t WheelWParam(int delta, std::uintptr_t keys) {
  const auto turn = static_cast<std::int16_t>(std::clamp(delta, -32767, 32767));
  return (keys & 0xFFFF) | static_cast<std::uintptr_t>(static_cast<std::uint16_t>(turn)) << 16;
}

inline std::intptr_t PointToLParam(TPoint p) {
  return static_cast<std::intptr_t>(
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.X))) |
      (static_cast<std::uint32_t>(static_cast<std::uint16_t>(p.Y)) << 16));
}

// The message's name ("CM_MOUSEENTER"), or an empty view for a number without one.
std::string_view MessageName(TMsgNum msg);

}  // namespace qv
