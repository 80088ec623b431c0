#include "qvbuttons/platform/controls/Memo.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/PublishedStock.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/text/TextLayout.h"
#include "qvbuttons/platform/text/Utf8.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS(TMemo, TCustomControl, PublishMemo)

namespace {

constexpr int kTextMargin = 2;

// The rows are laid out and measured in the face the memo's canvas draws them with: at a
// scale the font at the device size, its widths then divided by the scale, rounded up.
struct Drawn {
  const text::Face& Face;
  TDeviceScale Scale;
  int Measure(int device) const { return Scale.MeasureToLogical(device); }
  // The device pixels a logical width spans wherever it lies: at least floor(width * scale).
  int DeviceWidth(int logical) const {
    return Scale.Identity() ? logical : static_cast<int>(std::floor(logical * Scale.Factor));
  }
};

Drawn DrawnFace(const TMemo& memo) {
  const TDeviceScale scale = const_cast<TMemo&>(memo).Canvas()->MeasureScale();
  return {text::ScaledFace(*memo.Font(), scale), scale};
}

}  // namespace

TMemo::TMemo(TComponent* owner) : TCustomControl(owner), lines_(std::make_unique<TStrings>()) {
  using enum TControlStyleElem;
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks});
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
  lines_->OnChange = [this](TObject*) { TextLayoutChanged(); };
}

void TMemo::AccessibleStates(TAccStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Include(TAccState::MultiLine)
      .Include(readOnly_ ? TAccState::ReadOnly : TAccState::Editable);
}

std::string TMemo::AccessibleContent() const {
  std::string text;
  for (int i = 0; i < lines_->Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines_->Strings(i);
  }
  return text;
}

// The wrapped rows, each code point placed as Paint draws it; the '\n' between two lines
// belongs to no row.
std::vector<TAccTextRow> TMemo::AccessibleTextRows() const {
  std::vector<TAccTextRow> out;
  const TRect area = TextArea();
  const int height = RowHeight();
  const Drawn drawn = DrawnFace(*this);
  int lineStart = 0, lineNumber = -1;
  const std::vector<Row> rows = LayoutRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const std::string& line = lines_->Strings(row.Line);
    for (; lineNumber < row.Line; ++lineNumber)
      if (lineNumber >= 0)
        lineStart += static_cast<int>(text::DecodeUtf8(lines_->Strings(lineNumber)).size()) + 1;
    TAccTextRow& r = out.emplace_back();
    r.Begin = lineStart + static_cast<int>(text::DecodeUtf8(line.substr(0, row.Begin)).size());
    const int top = area.Top + (static_cast<int>(i) - topRow_) * height;
    int left = area.Left;
    for (std::size_t at = row.Begin; at < row.End;) {
      text::NextChar(line, at);
      const int right =
          area.Left + drawn.Measure(text::TextWidth(
                          drawn.Face, std::string_view(line).substr(row.Begin, at - row.Begin)));
      r.Chars.push_back({left, top, std::max(right, left + 1), top + height});
      left = right;
    }
  }
  return out;
}

// The caret stands at the start of the top row shown.
int TMemo::AccessibleCaret() const {
  const std::vector<TAccTextRow> rows = AccessibleTextRows();
  if (rows.empty()) return 0;
  return rows[static_cast<std::size_t>(std::clamp(topRow_, 0, static_cast<int>(rows.size()) - 1))]
      .Begin;
}

TMemo::~TMemo() {
  lines_->OnChange = nullptr;
  StopBlink();
}

void TMemo::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  BorderChanged(this);
  TextLayoutChanged();
}

void TMemo::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  TextLayoutChanged();
}

TRect TMemo::ClientInsets() const { return BorderInsets(borderStyle_); }

TRect TMemo::TextArea() const {
  TRect r = ClientRect();
  return {r.Left + kTextMargin, r.Top, r.Right - kTextMargin, r.Bottom};
}

int TMemo::RowHeight() const {
  const Drawn drawn = DrawnFace(*this);
  return drawn.Measure(text::LineHeight(drawn.Face));
}

// An empty line is one empty row; a line too long for the area breaks at its spaces when
// wrapping (a word wider than the area breaks inside it), and is cut at the edge otherwise.
void TMemo::AppendRows(int line, std::vector<Row>& rows) const {
  const std::string& s = lines_->Strings(line);
  if (s.empty()) {
    rows.push_back({line, 0, 0});
    return;
  }
  text::LineOptions options;
  options.Prefixes = false;
  options.SingleLine = true;
  options.WordBreak = wordWrap_;
  const Drawn drawn = DrawnFace(*this);
  options.Limit = std::max(drawn.DeviceWidth(TextArea().Width()), 1);
  text::Line l;
  for (std::size_t at = 0; at < s.size() && text::NextLine(drawn.Face, s, at, options, l);
       at = l.Next) {
    rows.push_back({line, l.Begin, l.End});
    if (l.Next <= at) break;
  }
}

std::vector<TMemo::Row> TMemo::LayoutRows() const {
  std::vector<Row> rows;
  for (int i = 0; i < lines_->Count(); ++i) AppendRows(i, rows);
  return rows;
}

int TMemo::RowCount() const { return static_cast<int>(LayoutRows().size()); }

int TMemo::VisibleRowCount() const {
  return std::max(ClientHeight() / std::max(RowHeight(), 1), 0);
}

int TMemo::LastTopRow() const { return std::max(RowCount() - VisibleRowCount(), 0); }

// Clamped to 0..LastTopRow: the box never scrolls past its last full page.
void TMemo::SetTopRow(int row) {
  row = std::clamp(row, 0, LastTopRow());
  if (row == topRow_) return;
  topRow_ = row;
  Invalidate();
}

// A change of the text or of the room for it keeps the top row where it still can be.
void TMemo::TextLayoutChanged() {
  topRow_ = std::clamp(topRow_, 0, LastTopRow());
  Invalidate();
}

void TMemo::Resize() {
  TControlRef self(this);  // OnResize may free the memo
  TCustomControl::Resize();
  if (self.Alive()) TextLayoutChanged();
}

bool TMemo::ScrollByKey(std::uint16_t key, TShiftState shift) {
  const int page = std::max(VisibleRowCount(), 1);
  const bool ctrl = shift.Contains(TShiftStateElem::ssCtrl);
  switch (key) {
    case VK_UP:
      SetTopRow(topRow_ - 1);
      return true;
    case VK_DOWN:
      SetTopRow(topRow_ + 1);
      return true;
    // With Ctrl they step through the form's tab strip (its exclusive group of buttons).
    case VK_PRIOR:
      if (!ctrl) SetTopRow(topRow_ - page);
      return !ctrl;
    case VK_NEXT:
      if (!ctrl) SetTopRow(topRow_ + page);
      return !ctrl;
    case VK_HOME:
      if (ctrl) SetTopRow(0);
      return ctrl;
    case VK_END:
      if (ctrl) SetTopRow(LastTopRow());
      return ctrl;
    default:
      return false;
  }
}

// Three rows a notch, as desktops scroll text. A memo with nothing to scroll leaves the wheel
// to its parent.
bool TMemo::ScrollByWheel(int delta) {
  constexpr int kRowsPerNotch = 3;
  if (LastTopRow() == 0) return false;
  wheelRest_ += delta;
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  SetTopRow(topRow_ - notches * kRowsPerNotch);
  return true;
}

void TMemo::KeyDown(std::uint16_t& key, TShiftState shift) {
  RestartBlink();
  TCustomControl::KeyDown(key, shift);
  if (key != 0 && ScrollByKey(key, shift)) key = 0;
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && CanFocus() && !Focused()) SetFocus();
  RestartBlink();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TMemo::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
      return;
    case CM_ENTER:
      RestartBlink();
      Invalidate();
      break;
    case CM_EXIT:
      StopBlink();
      Invalidate();
      break;
    case CM_ACTIVATE:
      RestartBlink();
      InvalidateRect(CaretRect());
      return;
    case CM_DEACTIVATE:
      StopBlink();
      InvalidateRect(CaretRect());
      return;
    case WM_CHAR:
      RestartBlink();
      break;
    case WM_MOUSEWHEEL:
      if (ScrollByWheel(TWMMouseWheel(message).WheelDelta())) {
        message.Result = 1;
        return;
      }
      break;
    case WM_TIMER:
      if (blinkTimer_ != 0 && static_cast<int>(message.WParam) == blinkTimer_) {
        BlinkTimer();
        return;
      }
      break;
    case CM_FONTCHANGED:
      TCustomControl::WndProc(message);
      TextLayoutChanged();
      return;
  }
  TCustomControl::WndProc(message);
}

// The caret stands before the first character of the top row, in the margin: the first
// column of the text area may hold ink of the first letter.
TRect TMemo::CaretRect() const {
  const TRect area = TextArea();
  return {area.Left - 1, area.Top, area.Left, area.Top + RowHeight()};
}

bool TMemo::CaretShows() const {
  return caretShown_ && Focused() && TWindowSystem::Instance().FormActive(GetParentForm(this));
}

void TMemo::PaintCaret(const TRect&) {
  TCanvas* c = Canvas();
  c->Brush()->SetColor(ForcedColor(Font()->Color(), clWindowText));
  c->FillRect(CaretRect());
}

void TMemo::RestartBlink() {
  if (!Focused() || !TWindowSystem::Instance().FormActive(GetParentForm(this))) return;
  lastInputMs_ = Backend().NowMs();
  if (!caretShown_) {
    caretShown_ = true;
    InvalidateRect(CaretRect());
  }
  const int blink = Application ? Application->CaretBlinkTime() : 0;
  if (blinkTimer_ == 0 && blink > 0) blinkTimer_ = TWindowSystem::Instance().SetTimer(this, blink);
}

void TMemo::StopBlink() {
  if (blinkTimer_ != 0) TWindowSystem::Instance().KillTimer(blinkTimer_);
  blinkTimer_ = 0;
  caretShown_ = true;
}

void TMemo::BlinkTimer() {
  const std::uint64_t quiet = Backend().NowMs() - lastInputMs_;
  const bool stop = !Focused() || !TWindowSystem::Instance().FormActive(GetParentForm(this)) ||
                    !Application ||
                    quiet >= static_cast<std::uint64_t>(Application->CaretBlinkStop());
  const bool was = caretShown_;
  if (stop)
    StopBlink();
  else
    caretShown_ = !caretShown_;
  if (caretShown_ != was) InvalidateRect(CaretRect());
}

void TMemo::Paint() {
  TCanvas* c = Canvas();
  const TRect area = TextArea();
  c->SetFont(Font());
  ForceFontColor(c, clWindowText);
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  const std::vector<Row> rows = LayoutRows();
  const int height = RowHeight();
  int y = area.Top;
  for (std::size_t i = static_cast<std::size_t>(topRow_); i < rows.size() && y < area.Bottom; ++i) {
    const Row& row = rows[i];
    const std::string_view s =
        std::string_view(lines_->Strings(row.Line)).substr(row.Begin, row.End - row.Begin);
    c->TextRect({area.Left, y, area.Right, y + height}, area.Left, y, s);
    y += height;
  }
  if (CaretShows()) PaintCaret(area);
}

}  // namespace qv
