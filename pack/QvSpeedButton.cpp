#include "qvbuttons/pack/QvSpeedButton.h"

#include "qvbuttons/pack/QvButtonCommon.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/windows/Menus.h"

namespace qv {

namespace {

using enum TQvSpeedButtonStyle;

void PublishSpeedButton(TClassInfo& c);

}  // namespace

QV_IMPLEMENT_CLASS(TQvSpeedButton, TGraphicControl, PublishSpeedButton)

TQvSpeedButton::TQvSpeedButton(TComponent* owner)
    : TGraphicControl(owner),
      glyph_(std::make_unique<TBitmap>()),
      hotTrackFont_(std::make_unique<TFont>()),
      hot_(std::make_unique<TQvHotTrack>(
          TQvHotTrackHooks{[this] { return Responsive(); }, [this] { RepaintByRule(); },
                           [this] { return InState(TComponentStateElem::csDestroying); }},
          TQvResumeStyle::rsOnce, [this](TObject* sender) { FadeTick(sender); })) {
  // Without csOpaque an Invalidate has the parent repaint beneath the button first, which a
  // transparent face relies on.
  SetControlStyle((ControlStyle() + TControlStyleElem::csSetCaption) - TControlStyleElem::csOpaque);
  SetHeight(23);
  SetWidth(100);
  QvTakeOwnerFormFont(*hotTrackFont_, owner);
}

TQvSpeedButton::~TQvSpeedButton() {
  // The ticker goes first: a tick it still delivers while we wait finds the button being
  // destroyed (or the ticker shut down) and does nothing. Shutdown swallows every failure.
  hot_->Shutdown();
  hotTrackFont_.reset();
  glyph_.reset();
}

// ---------------------------------------------------------------------------------------------
// Property writes.

void TQvSpeedButton::RepaintByRule() {
  if (transparent_)
    Invalidate();
  else
    Paint();
}

void TQvSpeedButton::SetAlignment(TAlignment v) {
  alignment_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetCaption(const std::string& v) {
  SetText(v);
  Invalidate();
}

void TQvSpeedButton::SetColorWhenDown(TColor v) {
  colorWhenDown_ = v;
  RepaintByRule();
}

// A preset writes the colour fields and Style directly, without their own repaints or the
// colour-depth test of SetStyle; the face colour goes through Color, which turns ParentColor
// off when it changes. One direct paint shows the result.
void TQvSpeedButton::SetColorStyle(TQvColorStyle v) {
  if (QvApplyColorPreset(
          *this, v, {lightColor_, shadowColor_, colorWhenDown_, hotTrackColor_, flat_}, style_))
    Paint();
}

void TQvSpeedButton::SetFlat(bool v) {
  flat_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetGlyph(const TBitmap* v) {
  QvAssignGlyph(*glyph_, numGlyphs_, v);
  Invalidate();
}

void TQvSpeedButton::SetScaledGlyph(double Scale, const TBitmap* Value) {
  scaledGlyphs_.SetBitmap(Scale, Value);
  Invalidate();
}

void TQvSpeedButton::SetGroupIndex(int v) {
  groupIndex_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetHotTrackFont(const TFont* v) { hotTrackFont_->Assign(v); }

void TQvSpeedButton::SetLayout(TQvSpeedButtonLayout v) {
  layout_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetLightColor(TColor v) {
  lightColor_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetNumGlyphs(int v) {
  numGlyphs_ = v;
  Invalidate();
}

void TQvSpeedButton::SetShadowColor(TColor v) {
  shadowColor_ = v;
  RepaintByRule();
}

bool TQvSpeedButton::HasParentWindow() const { return QvHasParentWindow(*this); }

// A gradient face looks poor in few colours. Only a button in a window can ask for the colour
// depth; one that has none yet takes bsModern untested.
bool TQvSpeedButton::ModernRefused() const {
  if (InState(TComponentStateElem::csDesigning) || !HasParentWindow()) return false;
  return GetDeviceCaps(const_cast<TQvSpeedButton*>(this)->Canvas(), BITSPIXEL) <= 8;
}

void TQvSpeedButton::SetStyle(TQvSpeedButtonStyle v) {
  if (v == bsModern && ModernRefused()) v = bsNormal;
  style_ = v;
  if (v == bsModern) alignment_ = TAlignment::taCenter;
  Invalidate();
}

void TQvSpeedButton::SetTransparent(bool v) {
  transparent_ = v;
  RepaintByRule();
}

void TQvSpeedButton::SetWordWrap(bool v) {
  wordWrap_ = v;
  RepaintByRule();
}

// ---------------------------------------------------------------------------------------------
// Down and groups.

void TQvSpeedButton::SetDown(bool v) {
  if (v == down_) return;
  if (groupIndex_ != 0) ReleaseGroup();
  down_ = v;
  AccStateChanged(this, groupIndex_ != 0 ? TAccState::Checked : TAccState::Pressed, v);
  RepaintByRule();
}

// Raises every other down member of the group: the speed buttons among the parent's direct
// children with the same GroupIndex. A button without a parent has no group members.
void TQvSpeedButton::ReleaseGroup() {
  TWinControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    if (c == this || !c->Is<TQvSpeedButton>()) continue;
    auto* member = static_cast<TQvSpeedButton*>(c);
    if (member->groupIndex_ == groupIndex_) member->RaiseAsGroupMember();
  }
}

// A member is raised without a group walk of its own: this walk already visits every member,
// and a nested walk would recurse without end once two members are down together (which
// writing GroupIndex can bring about).
void TQvSpeedButton::RaiseAsGroupMember() {
  if (!down_) return;
  down_ = false;
  AccStateChanged(this, TAccState::Checked, false);
  RepaintByRule();
}

TAccRole TQvSpeedButton::AccessibleRole() const {
  return groupIndex_ != 0 ? TAccRole::ToggleButton : TAccRole::PushButton;
}

void TQvSpeedButton::AccessibleStates(TAccStates& states) const {
  TGraphicControl::AccessibleStates(states);
  if (groupIndex_ != 0) {
    states.Include(TAccState::Checkable);
    if (down_) states.Include(TAccState::Checked);
  } else if (down_) {
    states.Include(TAccState::Pressed);
  }
}

// ---------------------------------------------------------------------------------------------
// Painting.

TQvFaceInputs TQvSpeedButton::FaceInputs() const {
  TQvFaceInputs in;
  in.Width = Width();
  in.Height = Height();
  in.FadeStep = FadeStep();
  in.NumGlyphs = numGlyphs_;
  in.Glyph = glyph_.get();
  in.ScaledGlyphs = &scaledGlyphs_;
  in.Down = down_;
  in.Hot = MouseInside();
  in.Transparent = transparent_;
  in.Enabled = GetEnabled();
  in.Flat = flat_;
  in.WordWrap = wordWrap_;
  in.HasPopup = PopupMenu() != nullptr;
  in.Style = PainterStyle(style_);
  in.Color = Color();
  in.ColorWhenDown = colorWhenDown_;
  in.HotTrackColor = hotTrackColor_;
  in.LightColor = lightColor_;
  in.ShadowColor = shadowColor_;
  in.Font = MouseInside() && useHotTrackFont_ ? hotTrackFont_.get() : Font();
  in.Layout = PainterLayout(layout_);
  in.Caption = Caption();
  in.Alignment = alignment_;
  return in;
}

// The face goes to a fresh image first and onto the canvas in one draw; the image is in the
// canvas's own pixels, so at a scale the face is painted at the device's resolution. A keyed
// face leaves out every clFuchsia pixel, so the parent shows wherever the painter left the
// image as it was and wherever it painted exactly that colour.
void TQvSpeedButton::Paint() {
  if (InState(TComponentStateElem::csLoading)) return;
  if (!Visible() && !InState(TComponentStateElem::csDesigning)) return;
  if (!HasParentWindow()) return;  // nothing to draw on yet
  const TQvFaceInputs in = FaceInputs();
  // A face the painter leaves partly alone starts as the key all over, so what it leaves
  // drops out; one it covers starts undefined, as no pixel of the start survives.
  const TRect area{0, 0, in.Width, in.Height};
  if (PaintButtonCoversFace(in)) {
    TDeviceImage face(*Canvas(), area, TBitmap::ForOverwrite{});
    DrawFace(face, in);
  } else {
    TDeviceImage face(*Canvas(), area, clFuchsia);
    DrawFace(face, in);
  }
}

void TQvSpeedButton::DrawFace(TDeviceImage& face, const TQvFaceInputs& in) {
  if (transparent_ || style_ == bsModern || style_ == bsShape) {
    face.Bitmap().SetTransparentColor(clFuchsia);
    face.Bitmap().SetTransparent(true);
  }
  PaintButton(face.Canvas(), in, &layouts_);
  face.DrawOnto(*Canvas());
}

// ---------------------------------------------------------------------------------------------
// Mouse, click and accelerator.
//
//   GroupIndex | before | event                          | Down afterwards
//   -----------+--------+--------------------------------+----------------------------------
//   0          | any    | left press                     | True
//   0          | any    | release of any button          | False
//   not 0      | up     | left press                     | True; the group's others up
//   not 0      | down   | left press, AllowAllUp         | False
//   not 0      | down   | left press, not AllowAllUp     | unchanged
//   not 0      | any    | release of any button          | unchanged
//   any        | any    | press of another button        | unchanged

void TQvSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  inherited::MouseDown(button, shift, x, y);  // OnMouseDown sees Down as before the press
  if (!self.Alive() || button != TMouseButton::mbLeft) return;
  if (groupIndex_ == 0 || !down_)
    SetDown(true);
  else if (allowAllUp_)
    SetDown(false);
}

void TQvSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  inherited::MouseUp(button, shift, x, y);
  if (self.Alive() && groupIndex_ == 0) SetDown(false);
}

// The menu opens at the button's bottom-left corner before OnClick runs.
void TQvSpeedButton::Click() {
  if (TPopupMenu* menu = PopupMenu()) {
    TControlRef self(this);
    const TPoint corner = ClientToScreen({0, Height()});
    menu->Popup(corner.X, corner.Y);
    if (!self.Alive()) return;
  }
  inherited::Click();
}

bool TQvSpeedButton::Responsive() const {
  return GetEnabled() && Visible() && Parent() && Parent()->Showing();
}

// The accelerator presses the button visibly, clicks it and restores its Down state; a
// button that may not take it leaves the character to the other controls.
bool TQvSpeedButton::TakeAccelerator(TMessage& m) {
  if (!IsAccel(TCMDialogChar(m).Char(), Caption()) || !Responsive()) return false;
  m.Result = 1;
  TControlRef self(this);
  const bool wasDown = down_;
  SetDown(true);
  Paint();
  Click();
  if (!self.Alive()) return true;
  SetDown(wasDown);
  Paint();
  return true;
}

void TQvSpeedButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_DIALOGCHAR:
      if (TakeAccelerator(m)) return;
      break;
    // The enter and exit events are the last thing these do: a handler may free the button.
    case CM_MOUSEENTER:
      hot_->Enter(this, OnMouseEnter);
      return;
    case CM_MOUSELEAVE:
      hot_->Leave(this, slowDecease_, OnMouseExit);
      return;
    default:
      break;
  }
  inherited::WndProc(m);
}

void TQvSpeedButton::FadeTick(TObject*) { hot_->Tick(); }

// ---------------------------------------------------------------------------------------------
// The published surface, in declaration order. Width and Height have no stored default (the
// base classes publish them), so both are always stored; Hint keeps its base-class place.

namespace {

void PublishSpeedButton(TClassInfo& c) {
  using T = TQvSpeedButton;
  Publisher<T> p(c);
  p.Inherited("Align");
  p.Enum("Alignment", &T::Alignment, &T::SetAlignment, TAlignment::taLeftJustify);
  p.Bool("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp, false);
  p.Inherited("Anchors");
  p.String("Caption", &T::Caption, &T::SetCaption);
  p.Inherited("Color");
  p.Color("ColorWhenDown", &T::ColorWhenDown, &T::SetColorWhenDown, clNone);
  p.Enum("ColorStyle", &T::ColorStyle, &T::SetColorStyle, TQvColorStyle::qcsCustom);
  p.Bool("Down", &T::Down, &T::SetDown, false);
  p.Inherited("Enabled");
  p.Bool("Flat", &T::Flat, &T::SetFlat, false);
  p.Inherited("Font");
  p.Object("Glyph", &T::Glyph);
  p.Int("GroupIndex", &T::GroupIndex, &T::SetGroupIndex, 0);
  p.Color("HotTrackColor", &T::HotTrackColor, &T::SetHotTrackColor, clNone);
  p.Object("HotTrackFont", &T::HotTrackFont);
  p.Enum("Layout", &T::Layout, &T::SetLayout, TQvSpeedButtonLayout::blGlyphLeft);
  p.Color("LightColor", &T::LightColor, &T::SetLightColor, clWhite);
  p.Int("NumGlyphs", &T::NumGlyphs, &T::SetNumGlyphs, 0);
  p.Inherited("ParentColor");
  p.Inherited("ParentFont");
  p.Inherited("ParentShowHint");
  p.Inherited("PopupMenu");
  p.Color("ShadowColor", &T::ShadowColor, &T::SetShadowColor, clBlack);
  p.Inherited("ShowHint");
  p.Bool("SlowDecease", &T::SlowDecease, &T::SetSlowDecease, false);
  p.Enum("Style", &T::Style, &T::SetStyle, bsNormal);
  p.Bool("Transparent", &T::Transparent, &T::SetTransparent, false);
  p.Bool("UseHotTrackFont", &T::UseHotTrackFont, &T::SetUseHotTrackFont, false);
  p.Inherited("Visible");
  p.Bool("WordWrap", &T::WordWrap, &T::SetWordWrap, false);
  p.Inherited("OnClick");
  p.Inherited("OnDblClick");
  p.Inherited("OnMouseDown");
  p.Event("OnMouseEnter", &T::OnMouseEnter);
  p.Event("OnMouseExit", &T::OnMouseExit);
  p.Inherited("OnMouseMove");
  p.Inherited("OnMouseUp");
}

}  // namespace

}  // namespace qv
