/*
 * Runs a push button that can latch down in a group and shows a glyph, a caption or both. Input
 * handlers and setters only change flags and invalidate; State() derives the look from those flags
 * whenever it is needed. Paint takes that state once, draws the frame and the latched fill,
 * measures the caption, places glyph and caption together and then draws them. Buttons with the
 * same parent and the same nonzero GroupIndex form a group, kept in step by UpdateExclusive, which
 * writes straight into its siblings.
 */
#include "qvbuttons/platform/controls/Buttons.h"

#include <algorithm>
#include <cstdint>

#include "qvbuttons/platform/graphics/Edges.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TSpeedButton, TGraphicControl, PublishSpeedButton)

namespace {

constexpr TPixel kWhite = 0xFFFFFF;
// The key of the made-up disabled cell: neither of the two colours drawn into it.
constexpr TPixel kDisabledKey = 0xFF00FF;

std::unique_ptr<TBitmap> KeyedBitmap(int width, int height, TColor key) {
  auto b = std::make_unique<TBitmap>(width, height);
  b->SetTransparentColor(key);
  b->SetTransparent(true);
  return b;
}

// One cell of the strip, keyed on the strip's transparent colour.
std::unique_ptr<TBitmap> CellOf(const TBitmap& strip, int index, int cellWidth) {
  // Cells lie side by side: with 16-pixel cells, index 1 copies columns 16 to 31 of each row. The
  // index must be below the strip's cell count, as nothing here checks it.
  auto cell = KeyedBitmap(cellWidth, strip.Height(), strip.TransparentColor());
  for (int y = 0; y < strip.Height(); ++y)
    std::copy_n(strip.ScanLine(y) + index * cellWidth, cellWidth, cell->ScanLine(y));
  return cell;
}

// The greyed look made from the up cell: every pixel that is neither transparent nor white is
// ink, drawn once in white one pixel down and right and then in the shadow colour in place.
std::unique_ptr<TBitmap> DisabledCellOf(const TBitmap& strip, int cellWidth) {
  const int h = strip.Height();
  // Scan lines hold pixels, so the colours are resolved to RGB and then to pixel form before they
  // are compared or stored.
  const TPixel key = PixelFromRGB(ColorToRGB(strip.TransparentColor()));
  const TPixel shadow = PixelFromRGB(ColorToRGB(clBtnShadow));
  auto cell = KeyedBitmap(cellWidth, h, RGBFromPixel(kDisabledKey));
  // Reads the strip, not the cell being built, so neither pass below can mistake the other's
  // output for ink. Callers keep x below cellWidth, which confines it to the first cell.
  auto isInk = [&](int x, int y) {
    const TPixel p = strip.ScanLine(y)[x];
    return p != key && p != kWhite;
  };
  for (int y = 0; y < h; ++y) std::fill_n(cell->ScanLine(y), cellWidth, kDisabledKey);
  // The bounds stop one short so that the shifted pixel stays inside the cell; ink in the last row
  // or column gets no white copy.
  for (int y = 0; y + 1 < h; ++y)
    for (int x = 0; x + 1 < cellWidth; ++x)
      if (isInk(x, y)) cell->ScanLine(y + 1)[x + 1] = kWhite;
  // This pass must come second, so that shadow wins where the two overlap. Ink at (3,3) and (4,4)
  // puts white at (4,4) and (5,5), and the shadow then covers (4,4), leaving white only at (5,5).
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < cellWidth; ++x)
      if (isInk(x, y)) cell->ScanLine(y)[x] = shadow;
  return cell;
}

// The cell a state is drawn from when the strip lacks its own: Down falls back to down, down
// to up. -1 asks for the made-up disabled cell.
int CellIndexFor(TButtonState state, int numGlyphs) {
  // The enumerators' values double as cell positions, so their order must match the order of cells
  // in the strip.
  int index = static_cast<int>(state);
  if (index < numGlyphs) return index;
  switch (state) {
    case TButtonState::bsDisabled:
      return -1;
    case TButtonState::bsExclusive:
      // Cell 2 exists only from three cells up; with one or two, a latched button uses the up
      // cell.
      return numGlyphs > 2 ? 2 : 0;
    default:
      return 0;
  }
}

// Far outside any button, yet far from the limits of int.
constexpr int kFarAway = 1 << 20;

TRect Inset(const TRect& r, int d) { return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

}  // namespace

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), glyph_(std::make_unique<TBitmap>()) {
  using enum TControlStyleElem;
  SetControlStyle({csCaptureMouse, csDoubleClicks});
  SetBounds(0, 0, 23, 22);
  // Changes made directly to the bitmap repaint the button too, without passing through SetGlyph.
  glyph_->OnChange = [this](TObject*) { Invalidate(); };
}

// The handler captures this, and glyph_ outlives the destructor's body, so it is unhooked before
// the members are torn down.
TSpeedButton::~TSpeedButton() { glyph_->OnChange = nullptr; }

// ---------------------------------------------------------------------------------------------
// Properties.

void TSpeedButton::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int v) {
  if (v == groupIndex_) return;
  groupIndex_ = v;
  // On joining a group the button imposes its own AllowAllUp on the members, and raises them if it
  // is down itself.
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
  // Without a group there is nothing to latch in, so a request to go down becomes a request to be
  // up.
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  // When the group must keep one button down, a latched button cannot be raised from here; it goes
  // up only when a sibling goes down and calls RaiseByGroup.
  if (down_ && !allowAllUp_) return;
  down_ = v;
  Invalidate();
  AccStateChanged(this, TAccState::Checked, v);
  // down_ is already set here, as UpdateExclusive raises the siblings only if it finds this button
  // down.
  if (v) UpdateExclusive();
}

// Tells the other members of the group (same parent, same GroupIndex) that this one is down
// and which AllowAllUp the group has.
void TSpeedButton::UpdateExclusive() {
  TWinControl* parent = Parent();
  if (!parent || groupIndex_ == 0) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
    if (!other || other == this || other->groupIndex_ != groupIndex_) continue;
    if (down_ && other->down_) other->RaiseByGroup();
    // Written to the field directly: the setter would make each sibling start a pass over the
    // group of its own.
    other->allowAllUp_ = allowAllUp_;
  }
}

// Bypasses SetDown, which would refuse to raise the button while AllowAllUp is false.
void TSpeedButton::RaiseByGroup() {
  if (!down_) return;
  down_ = false;
  Invalidate();
  AccStateChanged(this, TAccState::Checked, false);
}

void TSpeedButton::AccessibleStates(TAccStates& states) const {
  TGraphicControl::AccessibleStates(states);
  // A grouped button is reported as a checkable one; an ungrouped one reports only the passing
  // press, while it is held with the pointer inside.
  if (groupIndex_ != 0) {
    states.Include(TAccState::Checkable);
    if (down_) states.Include(TAccState::Checked);
  } else if (State() == TButtonState::bsDown) {
    states.Include(TAccState::Pressed);
  }
}

void TSpeedButton::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}

void TSpeedButton::SetGlyph(const TBitmap* b) {
  glyph_->Assign(b);
  // Square cells are assumed when the width is a multiple of the height: 32 by 16 gives two cells.
  // A strip of 80 by 16 would give five, so the count stays as it was.
  if (b && b->Height() > 0 && b->Width() % b->Height() == 0) {
    const int cells = b->Width() / b->Height();
    if (cells >= 1 && cells <= 4) SetNumGlyphs(cells);
  }
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
  // The lower limit also keeps the division in GlyphSize valid.
  n = std::clamp(n, 1, 4);
  if (n == numGlyphs_) return;
  numGlyphs_ = n;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TSpeedButton::SetMargin(int m) {
  // -1 asks for automatic placement in PlaceContent; anything lower is ignored.
  if (m == margin_ || m < -1) return;
  margin_ = m;
  Invalidate();
}

void TSpeedButton::SetSpacing(int s) {
  if (s == spacing_) return;
  spacing_ = s;
  Invalidate();
}

TButtonState TSpeedButton::State() const {
  // The order decides: disabled hides everything else, and a latched button stays bsExclusive even
  // while it is being pressed.
  if (!Enabled()) return TButtonState::bsDisabled;
  if (held_ && heldInside_ && !down_) return TButtonState::bsDown;
  if (down_) return TButtonState::bsExclusive;
  return TButtonState::bsUp;
}

// ---------------------------------------------------------------------------------------------
// Input.

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Handlers run by the inherited call may destroy the button, so self is checked before any
  // member is used.
  TControlRef self(this);
  TGraphicControl::MouseDown(button, shift, x, y);
  if (!self.Alive() || button != TMouseButton::mbLeft || !Enabled()) return;
  held_ = true;
  heldInside_ = true;
  // A latched button looks the same held or not, so only a raised one needs repainting.
  if (!down_) Invalidate();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TControlRef self(this);
  TGraphicControl::MouseMove(shift, x, y);
  if (!self.Alive() || !held_) return;
  const bool inside = ClientRect().Contains({x, y});
  if (inside == heldInside_) return;
  heldInside_ = inside;
  if (!down_) Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!self.Alive() || button != TMouseButton::mbLeft || !held_) return;
  // The hold ends before SetDown and Click run, so code they call already sees the button
  // released.
  held_ = heldInside_ = false;
  const bool inside = ClientRect().Contains({x, y});
  // SetDown may refuse to raise the last latched button; the click below still happens.
  if (inside && groupIndex_ != 0) SetDown(!down_);
  Invalidate();
  // Last, because a click handler may destroy the button and no member is touched afterwards.
  if (inside) Click();
}

bool TSpeedButton::HandleAccelerator(char32_t ch) {
  if (!IsAccel(ch, Caption()) || !Enabled() || !Visible()) return false;
  // The button's own Visible says nothing of its ancestors, so the parent must be showing as well.
  if (!Parent() || !Parent()->Showing()) return false;
  Click();
  return true;
}

void TSpeedButton::SetMouseInControl(bool v) {
  if (v == mouseInControl_) return;
  mouseInControl_ = v;
  // Only the flat look depends on the pointer, in its edge and in its latched fill.
  if (flat_) Invalidate();
}

void TSpeedButton::WndProc(TMessage& message) {
  switch (message.Msg) {
    case CM_MOUSEENTER:
      SetMouseInControl(Enabled());
      break;
    case CM_MOUSELEAVE:
      SetMouseInControl(false);
      break;
    case CM_DIALOGCHAR:
      if (HandleAccelerator(TWMKey(message).Char())) {
        message.Result = 1;
        return;
      }
      break;
    case WM_CANCELMODE:
      // Forgetting the hold makes a later MouseUp return early, so a cancelled press neither
      // toggles nor clicks.
      held_ = heldInside_ = false;
      Invalidate();
      break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
      Invalidate();
      break;
  }
  TGraphicControl::WndProc(message);
}

// ---------------------------------------------------------------------------------------------
// Painting.

// Returns the area inside the frame.
TRect TSpeedButton::PaintFrame(TButtonState state) {
  TCanvas* c = Canvas();
  TRect r = ClientRect();
  const bool pressed = state == TButtonState::bsDown || state == TButtonState::bsExclusive;
  if (!flat_) {
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    if (!pressed) {
      DrawRaisedButtonEdge(c, r);
    } else {
      Frame3D(c, r, cl3DDkShadow, clBtnHighlight, 1);
      Frame3D(c, r, clBtnShadow, cl3DLight, 1);
    }
    return r;
  }
  // A transparent flat button skips the fill and leaves what is already drawn behind it.
  if (!transparent_) {
    c->Brush()->SetColor(ForcedColor(Color(), clBtnFace));
    c->FillRect(r);
  }
  // With no edge to draw, the area still shrinks by one pixel, so the content does not shift when
  // the pointer enters and the edge appears.
  if (pressed)
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
  else if (mouseInControl_ && state != TButtonState::bsDisabled)
    Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
  else
    r = Inset(r, 1);
  return r;
}

TSize TSpeedButton::GlyphSize() const {
  // A strip narrower than its cell count would give cells of zero width, so it counts as no glyph.
  // Leftover columns are dropped: 33 pixels in two cells gives 16 each.
  if (glyph_->Empty() || glyph_->Width() < numGlyphs_) return {};
  return {glyph_->Width() / numGlyphs_, glyph_->Height()};
}

// Glyph and caption along the layout's axis: Margin from the glyph's edge, Spacing between the
// two; across it, each centred on its own. The sums are taken in 64 bits, as stored distances
// may be anything, and a place far outside the button is limited to kFarAway, where nothing
// is drawn but the drawing arithmetic stays in range.
TSpeedButton::Placement TSpeedButton::PlaceContent(const TRect& client, TSize text) const {
  using Long = std::int64_t;
  const TSize g = GlyphSize();
  const bool across =
      layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphRight;
  const Long avail = across ? client.Width() : client.Height();
  const Long cross = across ? client.Height() : client.Width();
  const Long glyphLen = across ? g.cx : g.cy, textLen = across ? text.cx : text.cy;
  Long margin = margin_, spacing = spacing_;
  // Done before the cases below, so a lone glyph or caption with both distances at -1 is centred
  // rather than placed by thirds.
  if (glyphLen == 0 || textLen == 0) spacing = 0;
  // Take 80 pixels, a glyph of 16 and a text of 40. Both at -1 gives (80-16-40)/3 = 8 for each
  // gap. Margin -1 with spacing 4 gives (80-16-4-40+1)/2 = 10. Margin 4 with spacing -1 gives
  // (80-4-16-40)/2 = 10, which centres the text in the space left.
  if (margin == -1 && spacing == -1) {
    margin = spacing = (avail - glyphLen - textLen) / 3;
  } else if (margin == -1) {
    margin = (avail - glyphLen - spacing - textLen + 1) / 2;
  } else if (spacing == -1) {
    spacing = (avail - margin - glyphLen - textLen) / 2;
  }
  const bool glyphFirst =
      layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphTop;
  // Right and bottom layouts mirror this from the far end: with margin 10 and spacing 4 in those
  // 80 pixels, the glyph starts at 54 and the text at 10.
  const Long glyphAt = glyphFirst ? margin : avail - margin - glyphLen;
  const Long textAt = glyphFirst ? glyphAt + glyphLen + spacing : glyphAt - spacing - textLen;
  // The added 1 gives an odd leftover pixel to the near side: a glyph of 16 in 19 starts at 2.
  const Long glyphCross = (cross - (across ? g.cy : g.cx) + 1) / 2;
  const Long textCross = (cross - (across ? text.cy : text.cx) + 1) / 2;
  auto place = [](Long v, int origin) {
    return static_cast<int>(std::clamp<Long>(origin + v, -kFarAway, kFarAway));
  };
  const TPoint gp = across ? TPoint{place(glyphAt, client.Left), place(glyphCross, client.Top)}
                           : TPoint{place(glyphCross, client.Left), place(glyphAt, client.Top)};
  const TPoint tp = across ? TPoint{place(textAt, client.Left), place(textCross, client.Top)}
                           : TPoint{place(textCross, client.Left), place(textAt, client.Top)};
  return {gp, Bounds(tp.X, tp.Y, text.cx, text.cy)};
}

void TSpeedButton::PaintGlyph(TPoint at, TButtonState state) {
  const TSize size = GlyphSize();
  if (size.cx == 0) return;
  // A negative index means the strip has no disabled cell, so one is made from the up cell at each
  // paint.
  const int index = CellIndexFor(state, numGlyphs_);
  auto cell = index < 0 ? DisabledCellOf(*glyph_, size.cx) : CellOf(*glyph_, index, size.cx);
  Canvas()->Draw(at.X, at.Y, cell.get());
}

void TSpeedButton::PaintCaption(TRect r, TButtonState state) {
  if (Caption().empty()) return;
  TCanvas* c = Canvas();
  // The clear brush keeps the face or the latched fill visible behind the letters.
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  const unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (state == TButtonState::bsDisabled)
    DrawEmbossedText(c, Caption(), r, format);
  else
    c->DrawText(Caption(), r, format);
}

void TSpeedButton::Paint() {
  const TButtonState state = State();
  const TRect inside = PaintFrame(state);
  TCanvas* c = Canvas();
  // A flat latched button loses its fill while the pointer is over it.
  const bool latched = state == TButtonState::bsExclusive && (!flat_ || !mouseInControl_);
  c->SetFont(Font());
  ForceFontColor(c, clBtnText);
  // Forced colours show a latched button in the selection colour: text on the usual dither
  // would stand on two colours at once.
  if (latched && ForcedColors()) {
    c->Brush()->SetColor(clHighlight);
    c->FillRect(inside);
    // Set after ForceFontColor, so it replaces the ordinary text colour before the caption is
    // drawn.
    c->Font()->SetColor(clHighlightText);
  } else if (latched) {
    FillDithered(c, inside, clBtnFace, clBtnHighlight);
  }
  TSize text;
  // Measured once the font is set; an empty caption leaves a zero size, which PlaceContent takes
  // as no text.
  if (!Caption().empty()) {
    TRect measured{0, 0, inside.Width(), 0};
    c->DrawText(Caption(), measured, DT_CALCRECT | DT_SINGLELINE);
    text = {measured.Width(), measured.Height()};
  }
  const bool pressed = state == TButtonState::bsDown || state == TButtonState::bsExclusive;
  // Only the content moves down and right when pressed; the fill above used the unshifted area.
  const TRect content = pressed ? inside.Offset(1, 1) : inside;
  const Placement place = PlaceContent(content, text);
  PaintGlyph(place.glyph, state);
  PaintCaption(place.text, state);
}

}  // namespace qv
