// TQvButton: construction, destruction, the property writes and the kind table. Input
// handling is in QvButtonInput.cpp, painting in QvButtonPaint.cpp.
#include "qvbuttons/pack/QvButton.h"

#include <array>
#include <string_view>

#include "qvbuttons/pack/QvButtonCommon.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/Published.h"

namespace qv {

namespace {

using enum TQvButtonStyle;
using enum TQvButtonKind;

void PublishQvButton(TClassInfo& c);

// What a standard kind sets besides its caption, which comes from the chosen caption table.
struct TKindEntry {
  TModalResult ModalResult;
  std::string_view Resource;  // the glyph's bitmap resource; none for bkCustom
};
constexpr auto kKinds = std::to_array<TKindEntry>({
    {mrNone, ""},  // bkCustom: changes nothing
    {mrOk, "QVOK"},
    {mrCancel, "QVCANCEL"},
    {mrNone, "QVHELP"},
    {mrYes, "QVYES"},
    {mrNo, "QVNO"},
    {mrNone, "QVCLOSE"},
    {mrAbort, "QVABORT"},
    {mrRetry, "QVRETRY"},
    {mrIgnore, "QVIGNORE"},
    {mrAll, "QVALL"},
});
static_assert(kKinds.size() == EnumNames<TQvButtonKind>::kNames.size(), "one row per kind");

}  // namespace

// The tables live in functions, so that a form made while the program's statics are being
// made finds them made. The captions are UTF-8 like every string of the system, so the sharp
// s of "Schließen" is two bytes here.
const TQvKindCaptions& QvGermanKindCaptions() {
  static const TQvKindCaptions captions = {
      "",          "OK",          "Abbrechen",  "Hilfe", "Ja", "Nein", "Schlie\u00DFen",
      "Abbrechen", "Wiederholen", "Ignorieren", "Alle"};
  return captions;
}

const TQvKindCaptions& QvEnglishKindCaptions() {
  static const TQvKindCaptions captions = {"",      "OK",    "Cancel", "Help",   "Yes", "No",
                                           "Close", "Abort", "Retry",  "Ignore", "All"};
  return captions;
}

namespace {

TQvKindCaptions& ChosenCaptions() {
  static TQvKindCaptions chosen = QvGermanKindCaptions();
  return chosen;
}

}  // namespace

const TQvKindCaptions& QvKindCaptions() { return ChosenCaptions(); }
void SetQvKindCaptions(const TQvKindCaptions& captions) { ChosenCaptions() = captions; }

QV_IMPLEMENT_CLASS(TQvButton, TCustomControl, PublishQvButton)

// The steps run in a fixed order: the colour assignment clears ParentColor, and the ticker
// exists only once every field it may reach through FadeTick is set.
TQvButton::TQvButton(TComponent* owner) : TCustomControl(owner) {
  SetHeight(23);
  SetWidth(100);
  SetControlStyle({TControlStyleElem::csCaptureMouse, TControlStyleElem::csSetCaption});
  glyph_ = std::make_unique<TBitmap>();
  hotTrackFont_ = std::make_unique<TFont>();
  SetTabStop(true);
  SetColor(clBtnFace);
  hot_ = std::make_unique<TQvHotTrack>(
      TQvHotTrackHooks{[this] { return Responsive(); }, [this] { Paint(); },
                       [this] { return InState(TComponentStateElem::csDestroying); }},
      TQvResumeStyle::rsWhileSuspended, [this](TObject* sender) { FadeTick(sender); });
  QvTakeOwnerFormFont(*hotTrackFont_, owner);
}

// The ticker goes first: a tick it still delivers while we wait for it finds the button being
// destroyed and does nothing. Shutdown swallows every failure, so the rest is always released.
TQvButton::~TQvButton() {
  hot_->Shutdown();
  hot_.reset();
  hotTrackFont_.reset();
  glyph_.reset();
}

bool TQvButton::Responsive() const {
  return enabled_ && Visible() && Parent() && Parent()->Showing();
}

void TQvButton::FadeTick(TObject*) { hot_->Tick(); }

// ---------------------------------------------------------------------------------------------
// Property writes.

void TQvButton::SetAlignment(TAlignment v) {
  alignment_ = v;
  Paint();
}

void TQvButton::SetCaption(const std::string& v) {
  SetText(v);
  Invalidate();
}

// A preset writes the colour fields, Flat and Style directly; the face colour goes through
// Color, which turns ParentColor off when it changes. The window's extended style stays as it
// was, even when the preset switches between a keyed and an opaque face.
void TQvButton::SetColorStyle(TQvColorStyle v) {
  if (QvApplyColorPreset(
          *this, v, {lightColor_, shadowColor_, colorWhenDown_, hotTrackColor_, flat_}, style_))
    Paint();
}

void TQvButton::SetEnabled(bool v) {
  const bool changed = v != enabled_;
  enabled_ = v;
  Paint();
  if (changed) AccStateChanged(this, TAccState::Sensitive, v);
}

void TQvButton::SetFlat(bool v) {
  flat_ = v;
  Paint();
}

void TQvButton::SetGlyph(const TBitmap* v) {
  QvAssignGlyph(*glyph_, numGlyphs_, v);
  kind_ = bkCustom;
  Invalidate();
}

void TQvButton::SetScaledGlyph(double Scale, const TBitmap* Value) {
  scaledGlyphs_.SetBitmap(Scale, Value);
  Invalidate();
}

void TQvButton::SetHotTrackFont(const TFont* v) { hotTrackFont_->Assign(v); }

// The glyph is loaded into the owned bitmap directly, not through Glyph, so NumGlyphs stays 2
// and Kind is not touched; the modal result goes through ModalResult, which turns Kind to
// bkCustom until the last step sets it. A missing resource raises after NumGlyphs and
// ModalResult have changed, leaving the caption as it was and Kind at bkCustom.
void TQvButton::SetKind(TQvButtonKind v) {
  if (v != bkCustom) numGlyphs_ = 2;
  if (v == bkCustom) {
    kind_ = bkCustom;
    Invalidate();
    return;
  }
  const TKindEntry& entry = kKinds[static_cast<std::size_t>(v)];
  SetModalResult(entry.ModalResult);
  glyph_->LoadFromResourceName(entry.Resource);
  scaledGlyphs_.Clear();  // drawn for the glyph the kind replaced
  SetCaption(QvKindCaptions()[static_cast<std::size_t>(v)]);
  kind_ = v;
  Invalidate();
}

void TQvButton::SetLayout(TQvButtonLayout v) {
  layout_ = v;
  Paint();
}

void TQvButton::SetLightColor(TColor v) {
  lightColor_ = v;
  Paint();
}

void TQvButton::SetModalResult(TModalResult v) {
  modalResult_ = v;
  kind_ = bkCustom;
}

void TQvButton::SetNumGlyphs(int v) {
  numGlyphs_ = v;
  Invalidate();
}

void TQvButton::SetShadowColor(TColor v) {
  shadowColor_ = v;
  Paint();
}

// A keyed face lets the window beneath show through its corners, so the window must not clip
// the siblings beneath it. The style is written only here: a window made anew later keeps
// whatever the platform gives it.
void TQvButton::SetStyle(TQvButtonStyle v) {
  style_ = v;
  const bool keyed = v == bsModern || v == bsShape;
  SetWindowLong(Handle(), GWL_EXSTYLE, keyed ? WS_EX_TRANSPARENT : 0);
  Invalidate();
}

void TQvButton::SetWordWrap(bool v) {
  wordWrap_ = v;
  Paint();
}

// ---------------------------------------------------------------------------------------------
// The published surface, in declaration order. The platform offers no drag and drop, so the
// drag properties and events have no counterpart here. Width, Height, Hint and the other
// properties the base classes publish keep their base-class places.

namespace {

void PublishQvButton(TClassInfo& c) {
  using T = TQvButton;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taCenter);
  p.Inherited("Anchors");
  p.Bool("Cancel", &T::Cancel, &T::SetCancel, false);
  p.String("Caption", &T::Caption, &T::SetCaption);
  p.Inherited("Color");
  p.Enum("ColorStyle", &T::ColorStyle, &T::SetColorStyle, TQvColorStyle::qcsCustom);
  p.Color("ColorWhenDown", &T::ColorWhenDown, &T::SetColorWhenDown, clNone);
  p.Bool("Default", &T::Default, &T::SetDefault, false);
  p.Inherited("Enabled");
  p.Bool("Flat", &T::Flat, &T::SetFlat, false);
  p.Inherited("Font");
  p.Object("Glyph", &T::Glyph);
  p.Color("HotTrackColor", &T::HotTrackColor, &T::SetHotTrackColor, clNone);
  p.Object("HotTrackFont", &T::HotTrackFont);
  p.Enum("Kind", &T::Kind, &T::SetKind, bkCustom);
  p.Enum("Layout", &T::Layout, &T::SetLayout, TQvButtonLayout::blGlyphLeft);
  p.Color("LightColor", &T::LightColor, &T::SetLightColor, clWhite);
  p.Int("ModalResult", &T::ModalResult, &T::SetModalResult);  // no default: always written
  p.Int("NumGlyphs", &T::NumGlyphs, &T::SetNumGlyphs, 0);
  p.Inherited("ParentColor");
  p.Inherited("ParentFont");
  p.Inherited("ParentShowHint");
  p.Inherited("PopupMenu");
  p.Color("ShadowColor", &T::ShadowColor, &T::SetShadowColor, clGray);
  p.Inherited("ShowHint");
  p.Bool("SlowDecease", &T::SlowDecease, &T::SetSlowDecease, false);
  p.Enum("Style", &T::Style, &T::SetStyle, bsNormal);
  p.Inherited("TabOrder");
  p.Inherited("TabStop").Default(true);
  p.Bool("UseHotTrackFont", &T::UseHotTrackFont, &T::SetUseHotTrackFont);  // always written
  p.Inherited("Visible");
  p.Bool("WordWrap", &T::WordWrap, &T::SetWordWrap, false);
  p.Event("OnClick", &T::OnClick);
  p.Inherited("OnEnter");
  p.Inherited("OnExit");
  p.Inherited("OnKeyDown");
  p.Inherited("OnKeyPress");
  p.Inherited("OnKeyUp");
  p.Inherited("OnMouseDown");
  p.Event("OnMouseEnter", &T::OnMouseEnter);
  p.Event("OnMouseExit", &T::OnMouseExit);
  p.Inherited("OnMouseMove");
  p.Inherited("OnMouseUp");
}

}  // namespace

}  // namespace qv
