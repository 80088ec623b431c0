// The text interface of the controls that have text (memos, labels): read-only, offsets in
// code points, extents in the display's pixels as the component interface's. Selections never exist, attributes are none, and the caret is where the control
// says (a memo's stands at its top row's start).
#include <algorithm>
#include <array>
#include <string>

#include "qvbuttons/platform/accessibility/AccessibleText.h"
#include "qvbuttons/platform/accessibility/AccessibleTree.h"
#include "qvbuttons/platform/accessibility/atspi/AtspiObjects.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

namespace atspi {

namespace {

// The bus's boundary types (GetTextAtOffset and friends) and granularities
// (GetStringAtOffset), each to the model's kind of piece.
constexpr std::array<TAccBoundary, 7> kBoundaries = {
    TAccBoundary::Char,          TAccBoundary::WordStart, TAccBoundary::WordEnd,
    TAccBoundary::SentenceStart, TAccBoundary::SentenceEnd, TAccBoundary::LineStart,
    TAccBoundary::LineEnd};
// The index is the number the caller sends, so order matters, and the two tables aren't
// interchangeable: 3 is LineStart here but SentenceStart in kBoundaries.
constexpr std::array<TAccBoundary, 5> kGranularities = {
    TAccBoundary::Char, TAccBoundary::WordStart, TAccBoundary::SentenceStart,
    TAccBoundary::LineStart, TAccBoundary::Paragraph};

// Reads the arguments of one call and owns the error that libdbus fills when they don't fit. The
// destructor frees that error on every return path. Use one Read per object, since libdbus expects
// an unset error on entry.
struct TArgs {
  DBusMessage* Call;
  DBusError Err;
  explicit TArgs(DBusMessage* call) : Call(call) { dbus_error_init(&Err); }
  ~TArgs() { dbus_error_free(&Err); }
  template <class... A>
  bool Read(A... args) {
    // The arguments come in pairs, a type code and the address to fill, and DBUS_TYPE_INVALID ends
    // the list. A string read this way points into the message and must not be freed.
    return dbus_message_get_args(Call, &Err, args..., DBUS_TYPE_INVALID);
  }
};

DBusMessage* BadArgs(DBusMessage* call, std::string_view member) {
  return dbus_message_new_error(call, DBUS_ERROR_INVALID_ARGS,
                                ("Wrong arguments for " + std::string(member)).c_str());
}

// r counts code points, so the cut is made in UTF-32 and only the piece is encoded. Start must lie
// within 0 to the size of t, or substr throws; End must not be below Start, or the length wraps to
// a huge value and the slice runs to the end of the text.
std::string Slice(const std::u32string& t, TAccTextRange r) {
  return text::EncodeUtf8(std::u32string_view(t).substr(static_cast<std::size_t>(r.Start),
                                                        static_cast<std::size_t>(r.End - r.Start)));
}

DBusMessage* TextAndRange(DBusMessage* call, const std::u32string& t, TAccTextRange r) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut(reply).Str(Slice(t, r)).Int(r.Start).Int(r.End);
  return reply;
}

// Takes a rectangle already in device pixels and makes it relative to the origin of coordType: a
// left edge of 150 with an origin at 100 is sent as 50. An empty rectangle isn't shifted.
DBusMessage* Rect(DBusMessage* call, TControl* c, TRect screen, std::uint32_t coordType) {
  const TPoint origin = CoordinateOrigin(c, coordType);
  if (!screen.IsEmpty()) screen = screen.Offset(-origin.X, -origin.Y);
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut(reply).Int(screen.Left).Int(screen.Top).Int(screen.Width()).Int(screen.Height());
  return reply;
}

DBusMessage* NoAttributes(DBusMessage* call, bool withRange, int end) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut out(reply);
  // Even an empty array carries its element type on the bus, so the signature is given although no
  // entry follows.
  out.Open(DBUS_TYPE_ARRAY, "{ss}").Close();
  // One run from 0 to end tells the reader that nothing changes anywhere in the text.
  if (withRange) out.Int(0).Int(end);
  return reply;
}

DBusMessage* Bool(DBusMessage* call, bool value) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut(reply).Bool(value);
  return reply;
}

DBusMessage* Int(DBusMessage* call, std::int32_t value) {
  DBusMessage* reply = dbus_message_new_method_return(call);
  TDBusOut(reply).Int(value);
  return reply;
}

}  // namespace

// Each branch reads its own arguments and returns a new reply. Wrong arguments give an error
// reply, whereas null is kept for a member that no branch matches.
DBusMessage* AnswerText(DBusMessage* call, std::string_view member, TControl* c) {
  TArgs a(call);
  const std::u32string t = AccText(c);
  const auto n = static_cast<std::int32_t>(t.size());
  std::int32_t offset = 0, end = 0, x = 0, y = 0;
  std::uint32_t kind = 0;
  dbus_bool_t flag = FALSE;
  const char* name = nullptr;

  if (member == "GetText") {
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_INT32, &end)) return BadArgs(call, member);
    // A negative or too large end means the end of the text. End is settled first because offset
    // is then clamped to it: with 5 characters, (2, -1) gives 2 to 5, and (4, 2) gives the empty
    // range 2 to 2.
    if (end < 0 || end > n) end = n;
    offset = std::clamp(offset, 0, end);
    DBusMessage* reply = dbus_message_new_method_return(call);
    TDBusOut(reply).Str(Slice(t, {offset, end}));
    return reply;
  }
  if (member == "GetCaretOffset") return Int(call, AccCaretOffset(c));
  if (member == "GetCharacterCount") return Int(call, n);
  if (member == "GetTextAtOffset" || member == "GetTextBeforeOffset" ||
      member == "GetTextAfterOffset") {
    // kind is unsigned, so the upper bound alone keeps the table index valid; it is tested only
    // once the read has succeeded.
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32, &kind) || kind >= kBoundaries.size())
      return BadArgs(call, member);
    const int step = member == "GetTextAtOffset" ? 0 : member == "GetTextBeforeOffset" ? -1 : 1;
    return TextAndRange(call, t, AccTextPiece(c, offset, kBoundaries[kind], step));
  }
  if (member == "GetStringAtOffset") {
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32, &kind) || kind >= kGranularities.size())
      return BadArgs(call, member);
    return TextAndRange(call, t, AccTextUnit(c, offset, kGranularities[kind]));
  }
  if (member == "GetCharacterAtOffset") {
    if (!a.Read(DBUS_TYPE_INT32, &offset)) return BadArgs(call, member);
    // An offset outside the text answers 0 instead of an error.
    return Int(call, offset >= 0 && offset < n ? static_cast<std::int32_t>(t[offset]) : 0);
  }
  if (member == "GetCharacterExtents") {
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32, &kind)) return BadArgs(call, member);
    // Here kind is the coordinate type, not a boundary. The conversion to device pixels comes
    // before Rect subtracts the origin.
    return Rect(call, c, AccToDevice(c, AccCharScreenRect(c, offset)), kind);
  }
  if (member == "GetRangeExtents") {
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_INT32, &end, DBUS_TYPE_UINT32, &kind))
      return BadArgs(call, member);
    TRect all;
    // The bounds are cut to the text, so a huge range costs no more than its length. Characters
    // with an empty rectangle are skipped, and the first real one replaces the empty start value
    // instead of being joined to it.
    for (int i = std::max(offset, 0); i < std::min(end, n); ++i)
      if (const TRect r = AccCharScreenRect(c, i); !r.IsEmpty()) all = all.IsEmpty() ? r : all.Union(r);
    return Rect(call, c, AccToDevice(c, all), kind);
  }
  if (member == "GetOffsetAtPoint") {
    if (!a.Read(DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_UINT32, &kind))
      return BadArgs(call, member);
    // The reverse of Rect: the origin is added back before leaving device pixels. With an origin
    // at (100, 200), the point (5, 7) is looked up from (105, 207).
    const TPoint origin = CoordinateOrigin(c, kind);
    return Int(call, AccOffsetAtScreen(c, AccFromDevice(c, {origin.X + x, origin.Y + y})));
  }
  if (member == "GetNSelections") return Int(call, 0);
  if (member == "GetSelection") {
    // The selection number is read only to reject a malformed call; any number gets the empty
    // range 0, 0.
    if (!a.Read(DBUS_TYPE_INT32, &offset)) return BadArgs(call, member);
    DBusMessage* reply = dbus_message_new_method_return(call);
    TDBusOut(reply).Int(0).Int(0);
    return reply;
  }
  // Read-only: the caret and the selections stay as they are.
  if (member == "SetCaretOffset" || member == "AddSelection" || member == "RemoveSelection" ||
      member == "SetSelection" || member == "ScrollSubstringTo" ||
      member == "ScrollSubstringToPoint")
    return Bool(call, false);
  if (member == "GetAttributeRun") {
    // Both arguments must be present and of the right type, but neither changes the answer.
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_BOOLEAN, &flag)) return BadArgs(call, member);
    return NoAttributes(call, true, n);
  }
  if (member == "GetAttributes") {
    if (!a.Read(DBUS_TYPE_INT32, &offset)) return BadArgs(call, member);
    return NoAttributes(call, true, n);
  }
  if (member == "GetDefaultAttributes" || member == "GetDefaultAttributeSet")
    return NoAttributes(call, false, n);
  if (member == "GetAttributeValue") {
    if (!a.Read(DBUS_TYPE_INT32, &offset, DBUS_TYPE_STRING, &name)) return BadArgs(call, member);
    DBusMessage* reply = dbus_message_new_method_return(call);
    // An empty string stands for an attribute that isn't set, whichever name was asked for.
    TDBusOut(reply).Str("");
    return reply;
  }
  return nullptr;
}

}  // namespace atspi

}  // namespace qv
