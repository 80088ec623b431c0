/*
 * Plain value types that are copied freely, plus constexpr helpers over them; nothing here holds
 * shared state. Colours travel as one packed 32-bit word, rectangles as four edges. An
 * enumeration's ordinal does double duty: it indexes the name table that EnumToName and NameToEnum
 * consult, and it picks the bit a member occupies in a TSet. Enumerations used with either must
 * therefore count from zero without gaps, and reordering members changes the meaning of stored set
 * bits as well as the names.
 */
#pragma once
// The small value types every layer speaks: points, rectangles, colours, sets, shift states,
// virtual keys, and the names of enumeration members (read and written by form descriptions).
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle with exclusive right and bottom edges, as the drawing operations use it.
struct TRect {
  // The zero defaults make a fresh rectangle empty, which is also the value Intersect returns when
  // nothing overlaps.
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  // Negative when the edges are inverted, so test IsEmpty before using the size as an extent.
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // Inverted edges count as empty too, not just zero width or height.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Left and top edges are inside, right and bottom outside, so two rectangles that share an edge
  // never both claim a point. {0,0,10,10} holds (9,9) but not (10,10).
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  TRect Intersect(const TRect& o) const {
    // The inner edges win: {0,0,10,10} with {5,5,20,20} gives {5,5,10,10}. Rectangles that don't
    // meet come out inverted, for example Left 20 and Right 10.
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
            std::min(Bottom, o.Bottom)};
    // Inverted or zero-sized results collapse to all zeros, so callers can compare a miss with
    // TRect{} and don't see stray coordinates.
    return r.IsEmpty() ? TRect{} : r;
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  TRect Union(const TRect& o) const {
    // Without these two tests an empty rectangle's coordinates would stretch the result, for
    // instance dragging it to the origin. When both are empty, o comes back unchanged.
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right),
            std::max(Bottom, o.Bottom)};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
// Takes a size where Rect takes edges: Bounds(10, 20, 30, 40) is {10, 20, 40, 60}.
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// A colour: 0x00BBGGRR for an explicit colour; with the top bit set, the low byte names a
// system colour (resolved by ColorToRGB). A distinct type, so that a colour property is stored
// as a colour name where one exists and never mistaken for a plain integer.
enum TColor : std::int32_t {};

// Taking an unsigned value lets the system colours be written with the top bit set; the cast keeps
// the bit pattern, so those colours are negative as integers.
constexpr TColor MakeColor(std::uint32_t v) {
  return static_cast<TColor>(static_cast<std::int32_t>(v));
}
// Red sits in the low byte: RGB(255, 128, 0) is 0x000080FF. The bytes are widened to 32 bits
// before the shifts.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return MakeColor(std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16));
}
// These three read the bytes as they stand. On a system colour the low byte is an index rather
// than red, so resolve it with ColorToRGB first.
constexpr std::uint8_t GetRValue(TColor c) { return std::uint32_t(c) & 0xFF; }
constexpr std::uint8_t GetGValue(TColor c) { return (std::uint32_t(c) >> 8) & 0xFF; }
constexpr std::uint8_t GetBValue(TColor c) { return (std::uint32_t(c) >> 16) & 0xFF; }

inline constexpr TColor clBlack = MakeColor(0x000000);
inline constexpr TColor clMaroon = MakeColor(0x000080);
inline constexpr TColor clGreen = MakeColor(0x008000);
inline constexpr TColor clOlive = MakeColor(0x008080);
inline constexpr TColor clNavy = MakeColor(0x800000);
inline constexpr TColor clPurple = MakeColor(0x800080);
inline constexpr TColor clTeal = MakeColor(0x808000);
inline constexpr TColor clGray = MakeColor(0x808080);
inline constexpr TColor clSilver = MakeColor(0xC0C0C0);
inline constexpr TColor clRed = MakeColor(0x0000FF);
inline constexpr TColor clLime = MakeColor(0x00FF00);
inline constexpr TColor clYellow = MakeColor(0x00FFFF);
inline constexpr TColor clBlue = MakeColor(0xFF0000);
inline constexpr TColor clFuchsia = MakeColor(0xFF00FF);
inline constexpr TColor clAqua = MakeColor(0xFFFF00);
inline constexpr TColor clWhite = MakeColor(0xFFFFFF);
// clNone and clDefault are markers outside the 24-bit range with the top bit clear, so a test of
// kSystemColorFlag doesn't catch them. Compare against them before splitting a colour into
// channels: their low 24 bits would read as white and black.
inline constexpr TColor clNone = MakeColor(0x1FFFFFFF);
inline constexpr TColor clDefault = MakeColor(0x20000000);

// System colours, by the index the top-bit form carries.
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
inline constexpr TColor clScrollBar = MakeColor(kSystemColorFlag | 0);
inline constexpr TColor clBackground = MakeColor(kSystemColorFlag | 1);
inline constexpr TColor clActiveCaption = MakeColor(kSystemColorFlag | 2);
inline constexpr TColor clInactiveCaption = MakeColor(kSystemColorFlag | 3);
inline constexpr TColor clMenu = MakeColor(kSystemColorFlag | 4);
inline constexpr TColor clWindow = MakeColor(kSystemColorFlag | 5);
inline constexpr TColor clWindowFrame = MakeColor(kSystemColorFlag | 6);
inline constexpr TColor clMenuText = MakeColor(kSystemColorFlag | 7);
inline constexpr TColor clWindowText = MakeColor(kSystemColorFlag | 8);
inline constexpr TColor clCaptionText = MakeColor(kSystemColorFlag | 9);
inline constexpr TColor clActiveBorder = MakeColor(kSystemColorFlag | 10);
inline constexpr TColor clInactiveBorder = MakeColor(kSystemColorFlag | 11);
inline constexpr TColor clAppWorkSpace = MakeColor(kSystemColorFlag | 12);
inline constexpr TColor clHighlight = MakeColor(kSystemColorFlag | 13);
inline constexpr TColor clHighlightText = MakeColor(kSystemColorFlag | 14);
inline constexpr TColor clBtnFace = MakeColor(kSystemColorFlag | 15);
inline constexpr TColor clBtnShadow = MakeColor(kSystemColorFlag | 16);
inline constexpr TColor clGrayText = MakeColor(kSystemColorFlag | 17);
inline constexpr TColor clBtnText = MakeColor(kSystemColorFlag | 18);
inline constexpr TColor clInactiveCaptionText = MakeColor(kSystemColorFlag | 19);
inline constexpr TColor clBtnHighlight = MakeColor(kSystemColorFlag | 20);
inline constexpr TColor cl3DDkShadow = MakeColor(kSystemColorFlag | 21);
inline constexpr TColor cl3DLight = MakeColor(kSystemColorFlag | 22);
inline constexpr TColor clInfoText = MakeColor(kSystemColorFlag | 23);
inline constexpr TColor clInfoBk = MakeColor(kSystemColorFlag | 24);
// One more than the highest index above (clInfoBk, 24); raise it when adding a system colour, so
// that it still bounds the indices.
inline constexpr int kSystemColorCount = 25;

// Names of enumeration members, readable both ways. Each enumeration that a form description
// stores specialises EnumNames with its members in ordinal order:
//   QV_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");
template <class E>
struct EnumNames;

// The array length comes from the names given and isn't checked against the enumeration: a name
// left out shifts the later ones by one ordinal. The type name is the argument's spelling, so a
// qualified argument would keep its qualifier.
#define QV_ENUM_NAMES(E, ...)                                                      \
  template <>                                                                      \
  struct EnumNames<E> {                                                            \
    static constexpr std::string_view kTypeName = #E;                              \
    static constexpr auto kNames = std::to_array<std::string_view>({__VA_ARGS__}); \
  }

// An ordinal beyond the table gives an empty view rather than an out-of-range read; a negative
// value converts to a huge index and ends the same way. The views point at string literals, so
// they stay valid for the whole run.
template <class E>
constexpr std::string_view EnumToName(E value) {
  const auto& names = EnumNames<E>::kNames;
  auto i = static_cast<std::size_t>(value);
  return i < names.size() ? names[i] : std::string_view{};
}

// Member names are matched exactly, case included: they are external names.
template <class E>
constexpr std::optional<E> NameToEnum(std::string_view name) {
  const auto& names = EnumNames<E>::kNames;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  // An unknown name is reported as no value, so callers can tell it from the member with ordinal
  // 0.
  return std::nullopt;
}

// A set of enumeration members (at most 32), like the class library's set types.
template <class E>
class TSet {
 public:
  constexpr TSet() = default;
  // Bits are combined with OR, so a repeated member does no harm. {ssShift, ssCtrl} gives 1 | 4 =
  // 5.
  constexpr TSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  // Takes the bits as given. Bits that match no member are kept, and they count in Empty and in
  // comparisons.
  static constexpr TSet FromBits(std::uint32_t bits) {
    TSet s;
    s.bits_ = bits;
    return s;
  }
  constexpr std::uint32_t Bits() const { return bits_; }
  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  // Include and Exclude change this set and return it for chaining; the operators below leave
  // their operands alone and return a new set.
  constexpr TSet& Include(E m) {
    bits_ |= Bit(m);
    return *this;
  }
  constexpr TSet& Exclude(E m) {
    bits_ &= ~Bit(m);
    return *this;
  }
  // Union, difference and intersection. With {akLeft, akTop} = 3 and {akTop, akRight} = 6, + gives
  // 7, - gives 1 and * gives 2.
  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr TSet operator+(E m) const { return FromBits(bits_ | Bit(m)); }
  constexpr TSet operator-(E m) const { return FromBits(bits_ & ~Bit(m)); }
  friend constexpr bool operator==(TSet, TSet) = default;

 private:
  // The ordinal is the shift count, so it must be below 32: a larger shift is undefined. The
  // unsigned 1 keeps ordinal 31 valid.
  static constexpr std::uint32_t Bit(E m) { return 1u << static_cast<unsigned>(m); }
  std::uint32_t bits_ = 0;
};

enum class TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
QV_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");

enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
QV_ENUM_NAMES(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient");

enum class TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
QV_ENUM_NAMES(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom");
using TAnchors = TSet<TAnchorKind>;

enum class TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
QV_ENUM_NAMES(TMouseButton, "mbLeft", "mbRight", "mbMiddle");

// The order fixes the bits of a TShiftState, from ssShift at 1 to ssDouble at 64.
enum class TShiftStateElem : std::uint8_t {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble
};
QV_ENUM_NAMES(TShiftStateElem, "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle",
              "ssDouble");
using TShiftState = TSet<TShiftStateElem>;

enum class TBiDiMode : std::uint8_t {
  bdLeftToRight,
  bdRightToLeft,
  bdRightToLeftNoAlign,
  bdRightToLeftReadingOnly
};
QV_ENUM_NAMES(TBiDiMode, "bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
              "bdRightToLeftReadingOnly");

// Cursors, by the class library's numbering (crDefault 0, crArrow -2, ...).
using TCursor = std::int16_t;
// The numbers are neither contiguous nor in order here (crSizeAll is -22), so don't derive one
// cursor from its neighbour.
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;

using TModalResult = std::int32_t;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;

// Virtual keys. Letters and digits are their upper-case character codes ('A', '0').
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
// The Alt key.
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
// VK_PRIOR and VK_NEXT are Page Up and Page Down.
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_APPS = 0x5D;
// Function keys are consecutive, so Fn is VK_F1 + n - 1: F10 is 0x70 + 9 = 0x79.
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F10 = 0x79;

// Integer division that truncates toward zero, as the layout arithmetic is specified
// (C++ already does this; the name documents the intent where it matters).
constexpr int DivTrunc(int a, int b) { return a / b; }

}  // namespace qv
