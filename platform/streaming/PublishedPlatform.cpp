/*
 * Builds the tables that let form descriptions read and write the platform's own classes. Each
 * publisher wraps the class info it is given in a Publisher and adds members with their accessors,
 * defaults, ranges and storage conditions. The helpers in the unnamed namespace convert between
 * stored values and identifiers or bytes, and come in pairs so that what one direction writes the
 * other accepts. PublishControl and PublishWinControl declare most of their members as merely
 * public; derived publishers then take them over by name through Inherited.
 */
#include "qvbuttons/platform/streaming/PublishedPlatform.h"

#include <array>
#include <cstring>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/core/Strings.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"
#include "qvbuttons/platform/streaming/Streaming.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Menus.h"

namespace qv {

// A class on neither list is unknown to GetClass, and so cannot appear as a child object in a
// description, unless it is passed to RegisterClass elsewhere.
void RegisterPlatformClasses() {
  RegisterClasses<TPopupMenu, TMenuItem>();
  RegisterStockClasses();
}

// Only the low 32 bits of v count: 4278190085 and -16777211 share the bits FF000005 and so give
// the same name.
std::string_view ColorIdentOf(std::int64_t v) {
  return ColorToIdent(static_cast<TColor>(static_cast<std::int32_t>(v)));
}

std::optional<std::int64_t> IdentColorOf(std::string_view name) {
  // Going through a signed 32-bit value makes a color with its top bit set come back negative, so
  // FF000005 yields -16777211 and not 4278190085.
  if (auto c = IdentToColor(name)) return static_cast<std::int32_t>(*c);
  return std::nullopt;
}

namespace {

std::string_view CharsetIdent(std::int64_t v) {
  // The range is tested before the cast, so 256 yields an empty name instead of being narrowed to
  // some other charset.
  return v >= 0 && v <= 255 ? CharsetToIdent(static_cast<TFontCharset>(v)) : std::string_view();
}

std::optional<std::int64_t> IdentCharset(std::string_view name) {
  if (auto c = IdentToCharset(name)) return *c;
  return std::nullopt;
}

// One row of the table that both cursor converters search; a row added there works in both
// directions.
struct CursorName {
  TCursor Cursor;
  std::string_view Name;
};
constexpr auto kCursorNames = std::to_array<CursorName>({
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crNo, "crNo"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
});

// The returned view points at a string literal in the table, so it stays valid for the whole run.
// A number without a row gives an empty view.
std::string_view CursorIdent(std::int64_t v) {
  for (const CursorName& n : kCursorNames)
    if (n.Cursor == v) return n.Name;
  return {};
}

// An unknown name gives nullopt, not a number, because a number could be taken for a real cursor.
std::optional<std::int64_t> IdentCursor(std::string_view name) {
  for (const CursorName& n : kCursorNames)
    if (SameText(n.Name, name)) return n.Cursor;
  return std::nullopt;
}

// Glyph.Data: the length of the bitmap file as 4 bytes, little-endian, then the file.
std::vector<std::uint8_t> BitmapData(const TBitmap& b) {
  // A file of 300 bytes gives 304 bytes of data, starting 2C 01 00 00, since 300 is 12C in
  // hexadecimal. Shifting the length byte by byte keeps this order on any processor.
  const std::vector<std::uint8_t> file = b.SaveToBytes();
  const auto n = static_cast<std::uint32_t>(file.size());
  std::vector<std::uint8_t> data(4 + file.size());
  for (int i = 0; i < 4; ++i)
    data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  // An empty vector may return a null pointer from data(), which memcpy must not be given even for
  // a length of zero.
  if (!file.empty()) std::memcpy(data.data() + 4, file.data(), file.size());
  return data;
}

// Checks the length prefix and returns a view of the file behind it. Nothing is copied, so the
// view is valid only as long as the caller's bytes. The match must be exact: after 2C 01 00 00,
// 299 bytes are reported as truncated and 301 as too long.
std::span<const std::uint8_t> BitmapFile(std::span<const std::uint8_t> data) {
  // This must come first: the four reads below need the bytes, and size() - 4 would wrap round to
  // a huge number for shorter data.
  if (data.size() < 4)
    throw EReadError("bitmap data of " + std::to_string(data.size()) +
                     " bytes; expected a 4-byte length followed by a bitmap file");
  // Each byte is widened to unsigned 32 bits before the shift; a plain byte would be promoted to
  // int, where shifting by 24 can reach the sign bit.
  const std::uint32_t n = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                          std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
  const std::size_t present = data.size() - 4;
  if (n > present)
    throw EReadError("bitmap data truncated: the length says " + std::to_string(n) + " bytes, " +
                     std::to_string(present) + " follow");
  if (n < present)
    throw EReadError("bitmap data too long: the length says " + std::to_string(n) + " bytes, " +
                     std::to_string(present) + " follow");
  return data.subspan(4);
}

// The prefix is checked before the bitmap is touched, so data of the wrong length throws and
// leaves the old content in place.
void LoadBitmapData(TBitmap& b, const std::vector<std::uint8_t>& data) {
  b.LoadFromBytes(BitmapFile(data));
}

// Picture.Data: the graphic's class name as a length-prefixed string, then the graphic's own
// data (for a bitmap, as Glyph.Data).
std::vector<std::uint8_t> PictureData(TPicture& p) {
  // Both pointers are used without a test, so the picture must hold a graphic. PictureHasData,
  // published as the storage condition, makes sure of that when a form is written. A TBitmap with
  // a 300-byte file takes 1 + 7 + 4 + 300 = 312 bytes.
  const std::string_view cls = p.Graphic()->ClassName();
  const std::vector<std::uint8_t> bitmap = BitmapData(*p.Bitmap());
  std::vector<std::uint8_t> data(1 + cls.size() + bitmap.size());
  // The length has a single byte, so the format has room for class names of up to 255 characters.
  data[0] = static_cast<std::uint8_t>(cls.size());
  std::memcpy(data.data() + 1, cls.data(), cls.size());
  std::memcpy(data.data() + 1 + cls.size(), bitmap.data(), bitmap.size());  // never empty
  return data;
}

void LoadPictureData(TPicture& p, const std::vector<std::uint8_t>& data) {
  if (data.empty()) throw EReadError("empty picture data; expected a graphic class name first");
  const std::size_t nameLength = data[0];
  // With a name length of 7, at least 8 bytes must be present. Exactly 8 pass here and then fail
  // in BitmapFile, which finds no length prefix.
  if (nameLength + 1 > data.size())
    throw EReadError("picture data truncated inside the graphic class name");
  const std::string cls(data.begin() + 1,
                        data.begin() + 1 + static_cast<std::ptrdiff_t>(nameLength));
  // A name length of 0 means no graphic: the picture is cleared and any bytes that follow are
  // ignored.
  if (cls.empty()) return p.SetGraphic(nullptr);
  if (!SameText(cls, "TBitmap"))
    throw EReadError("unknown graphic class " + cls + "; expected TBitmap");
  // Loading into a local first means that bad data throws before the picture changes. The local
  // ends with this function, so the picture must not keep its address.
  TBitmap bitmap;
  bitmap.LoadFromBytes(BitmapFile(std::span(data).subspan(1 + nameLength)));
  p.SetGraphic(&bitmap);
}

// Tests for a graphic before asking whether it is empty, as a picture may hold none.
bool PictureHasData(TPicture& p) { return p.Graphic() && !p.Graphic()->Empty(); }

}  // namespace

void PublishComponent(TClassInfo& c) {
  using T = TComponent;
  Publisher<T> p(c);
  // The object line of a description holds the name ("object Panel1: TPanel").
  p.String("Name", &T::Name, &T::SetName).NotStored();
  p.Int("Tag", &T::Tag, &T::SetTag, 0);
}

// The whole list is one property, so an owner that publishes its list as an object gets a path
// such as Lines.Strings in the memo.
void PublishStrings(TClassInfo& c) {
  using T = TStrings;
  Publisher<T> p(c);
  p.StringList("Strings", &T::Items, &T::SetItems);
}

void PublishFont(TClassInfo& c) {
  using T = TFont;
  Publisher<T> p(c);
  // The two converters let the charset appear by name in a description and be read back from that
  // name.
  p.Int("Charset", &T::Charset, &T::SetCharset).Idents(CharsetIdent, IdentCharset);
  p.Color("Color", &T::Color, &T::SetColor);
  p.Int("Height", &T::Height, &T::SetHeight);
  p.String("Name", &T::Name, &T::SetName);
  p.Enum("Pitch", &T::Pitch, &T::SetPitch, TFontPitch::fpDefault);
  p.Enum("Quality", &T::Quality, &T::SetQuality, TFontQuality::fqDefault);
  // Height says the same more exactly; Size is read but never written.
  p.Int("Size", &T::Size, &T::SetSize).NotStored();
  p.Set("Style", &T::Style, &T::SetStyle);
}

void PublishBitmap(TClassInfo& c) {
  using T = TBitmap;
  Publisher<T> p(c);
  // The last argument keeps an empty bitmap from being stored, so no Data line is written for it.
  p.Binary("Data", BitmapData, LoadBitmapData, [](const T& b) { return !b.Empty(); });
}

void PublishPicture(TClassInfo& c) {
  using T = TPicture;
  Publisher<T> p(c);
  p.Binary("Data", PictureData, LoadPictureData, PictureHasData);
}

// Positions and sizes a description may give a control: those a control can have, so that
// whatever is written reads back.
void PublishControl(TClassInfo& c) {
  using T = TControl;
  Publisher<T> p(c);
  p.Int("Left", &T::Left, &T::SetLeft).Range(-kMaxCoordinate, kMaxCoordinate);
  p.Int("Top", &T::Top, &T::SetTop).Range(-kMaxCoordinate, kMaxCoordinate);
  p.Int("Width", &T::Width, &T::SetWidth).Range(-kMaxCoordinate, kMaxCoordinate);
  p.Int("Height", &T::Height, &T::SetHeight).Range(-kMaxCoordinate, kMaxCoordinate);
  p.Int("Cursor", &T::Cursor, &T::SetCursor, crDefault).Idents(CursorIdent, IdentCursor);
  p.String("Hint", &T::Hint, &T::SetHint);
  p.String("AccessibleName", &T::AccessibleName, &T::SetAccessibleName);
  // Each control class publishes these at its own place in its declaration order.
  p.Public();
  p.Enum("Align", &T::Align, &T::SetAlign, TAlign::alNone);
  p.Set("Anchors", &T::Anchors, &T::SetAnchors, TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
  p.String("Caption", &T::Caption, &T::SetCaption);
  p.Int("ClientHeight", &T::ClientHeight, &T::SetClientHeight)
      .Range(-kMaxCoordinate, kMaxCoordinate);
  p.Int("ClientWidth", &T::ClientWidth, &T::SetClientWidth).Range(-kMaxCoordinate, kMaxCoordinate);
  // A color taken over from the parent is not stored; otherwise the parent's color of the moment
  // would be recorded as the control's own. Font and ShowHint follow the same pattern with their
  // own Parent flags.
  p.Color("Color", &T::Color, &T::SetColor, clWindow).StoredWhile([](const T& t) {
    return !t.ParentColor();
  });
  p.Bool("Enabled", &T::Enabled, &T::SetEnabled, true);
  p.Object("Font", &T::Font).StoredWhile([](const T& t) { return !t.ParentFont(); });
  p.Bool("ParentColor", &T::ParentColor, &T::SetParentColor, true);
  p.Bool("ParentFont", &T::ParentFont, &T::SetParentFont, true);
  p.Bool("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true);
  p.Component("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  p.Bool("ShowHint", &T::ShowHint, &T::SetShowHint).StoredWhile([](const T& t) {
    return !t.ParentShowHint();
  });
  p.Bool("Visible", &T::Visible, &T::SetVisible, true);
  p.Event("OnClick", &T::OnClick);
  p.Event("OnDblClick", &T::OnDblClick);
  p.Event("OnMouseDown", &T::OnMouseDown);
  p.Event("OnMouseMove", &T::OnMouseMove);
  p.Event("OnMouseUp", &T::OnMouseUp);
  p.Event("OnResize", &T::OnResize);
}

void PublishWinControl(TClassInfo& c) {
  using T = TWinControl;
  Publisher<T> p(c);
  // As in PublishControl, a windowed class picks these up through Inherited where it wants them.
  p.Public();
  p.Int("TabOrder", &T::TabOrder, &T::SetTabOrder, -1);
  p.Bool("TabStop", &T::TabStop, &T::SetTabStop, false);
  p.Event("OnEnter", &T::OnEnter);
  p.Event("OnExit", &T::OnExit);
  p.Event("OnKeyDown", &T::OnKeyDown);
  p.Event("OnKeyPress", &T::OnKeyPress);
  p.Event("OnKeyUp", &T::OnKeyUp);
}

void PublishForm(TClassInfo& c) {
  using T = TForm;
  Publisher<T> p(c);
  // A form stores its client size instead.
  p.Inherited("Width").NotStored();
  p.Inherited("Height").NotStored();
  p.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, TFormBorderStyle::bsSizeable);
  p.Inherited("Caption");
  p.Inherited("ClientHeight");
  p.Inherited("ClientWidth");
  // Drops the clWindow default set in PublishControl, so a form's color is not compared with it.
  p.Inherited("Color").NoDefault();
  // A form has no parent to take its font from: its font is always stored.
  p.Inherited("Font").StoredWhile([](const T&) { return true; });
  p.Bool("OldCreateOrder", &T::OldCreateOrder, &T::SetOldCreateOrder);
  p.Enum("Position", &T::Position, &T::SetPosition, TPosition::poDesigned);
  p.Event("OnClose", &T::OnClose);
  p.Event("OnCreate", &T::OnCreate);
  p.Event("OnShow", &T::OnShow);
  p.Int("PixelsPerInch", &T::PixelsPerInch, &T::SetPixelsPerInch);
  p.Int("TextHeight", &T::TextHeight, &T::SetTextHeight);
}

}  // namespace qv
