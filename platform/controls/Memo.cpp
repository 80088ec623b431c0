#include "qvbuttons/platform/controls/Memo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/accessibility/AccessibleText.h"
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
  lines_->OnChanging = [this](TObject*) { LinesChanging(); };
  lines_->OnChange = [this](TObject*) { LinesChanged(); };
}

void TMemo::AccessibleStates(TAccStates& states) const {
  TCustomControl::AccessibleStates(states);
  states.Include(TAccState::MultiLine)
      .Include(readOnly_ ? TAccState::ReadOnly : TAccState::Editable);
}

// The break goes between lines, not after the last: the lines "a", "" and "b" give "a\n\nb", and
// no lines give an empty string.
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

int TMemo::AccessibleCaret() const { return CaretOffset(); }

int TMemo::CaretOffset() const { return caret_; }

namespace {

// The row an offset is on: the last that starts at or before it (the end of a wrapped row is
// the start of the next).
int RowOf(const std::vector<TAccTextRow>& rows, int offset) {
  int row = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Begin <= offset) row = static_cast<int>(i);
  return row;
}

// Where the caret before an offset of the row stands, from the text area's left edge on.
int XOf(const TAccTextRow& row, int offset, int left) {
  const int i = offset - row.Begin;
  if (row.Chars.empty() || i <= 0) return row.Chars.empty() ? left : row.Chars.front().Left;
  if (i < static_cast<int>(row.Chars.size())) return row.Chars[static_cast<std::size_t>(i)].Left;
  return row.Chars.back().Right;
}

// The offset of the row whose caret stands nearest x.
int OffsetAtX(const TAccTextRow& row, int x, int left) {
  int best = row.Begin;
  for (int i = 1; i <= static_cast<int>(row.Chars.size()); ++i)
    if (std::abs(XOf(row, row.Begin + i, left) - x) < std::abs(XOf(row, best, left) - x))
      best = row.Begin + i;
  return best;
}

}  // namespace

int TMemo::TextLength() const {
  int n = std::max(lines_->Count() - 1, 0);  // the line breaks
  for (int i = 0; i < lines_->Count(); ++i)
    n += static_cast<int>(text::DecodeUtf8(lines_->Strings(i)).size());
  return n;
}

// The caret moves to offset; the rows scroll so that its row shows.
void TMemo::SetCaret(int offset) {
  offset = std::clamp(offset, 0, TextLength());
  if (offset == caret_) return;
  NoteCaret();
  const std::vector<TAccTextRow> rows = AccessibleTextRows();  // scrolling leaves them as laid out
  InvalidateRect(CaretRectIn(rows));
  caret_ = offset;
  const int row = RowOf(rows, caret_);
  const int shown = std::max(VisibleRowCount(), 1);
  if (row < topRow_)
    SetTopRow(row);
  else if (row >= topRow_ + shown)
    SetTopRow(row - shown + 1);
  InvalidateRect(CaretRectIn(rows));
  RestartBlink();
  FollowCaret();
}

// The arrows move the caret by a character or a row (keeping its place across the rows), Home
// and End to its row's ends (with Ctrl, the text's), Page Up and Page Down by a box full.
bool TMemo::MoveCaretByKey(std::uint16_t key, TShiftState shift) {
  const bool ctrl = shift.Contains(TShiftStateElem::ssCtrl);
  switch (key) {  // the rows are laid out only for a key that moves the caret
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END:
      break;
    case VK_PRIOR: case VK_NEXT:
      if (ctrl) return false;
      break;
    default:
      return false;
  }
  const std::vector<TAccTextRow> rows = AccessibleTextRows();
  if (rows.empty()) return false;
  const int left = TextArea().Left;
  const int row = RowOf(rows, caret_);
  const TAccTextRow& here = rows[static_cast<std::size_t>(row)];
  auto toRow = [&](int r) {
    r = std::clamp(r, 0, static_cast<int>(rows.size()) - 1);
    return OffsetAtX(rows[static_cast<std::size_t>(r)], XOf(here, caret_, left), left);
  };
  const int page = std::max(VisibleRowCount(), 1);
  switch (key) {
    case VK_UP:
      SetCaret(toRow(row - 1));
      return true;
    case VK_DOWN:
      SetCaret(toRow(row + 1));
      return true;
    case VK_LEFT:
      SetCaret(caret_ - 1);
      return true;
    case VK_RIGHT:
      SetCaret(caret_ + 1);
      return true;
    // With Ctrl they step through the form's tab strip (its exclusive group of buttons).
    case VK_PRIOR:
      if (!ctrl) SetCaret(toRow(row - page));
      return !ctrl;
    case VK_NEXT:
      if (!ctrl) SetCaret(toRow(row + page));
      return !ctrl;
    case VK_HOME:
      SetCaret(ctrl ? 0 : here.Begin);
      return true;
    case VK_END:
      SetCaret(ctrl ? TextLength() : here.Begin + static_cast<int>(here.Chars.size()));
      return true;
    default:
      return false;
  }
}

// Before a change that may move the caret: where it stands, unless a reader knows already.
void TMemo::NoteCaret() {
  if (AccessibleListening() && caretTold_ < 0) caretTold_ = CaretOffset();
}

// After such a change: a reader hears the caret moved when it did. Without a reader nothing is
// worked out, and what was known is forgotten.
void TMemo::FollowCaret() {
  if (!AccessibleListening()) {
    caretTold_ = -1;
    return;
  }
  const int now = CaretOffset();
  const int before = std::exchange(caretTold_, now);
  if (before >= 0 && before != now) AccCaretMoved(this, now);
}

void TMemo::LinesChanging() {
  if (!AccessibleListening()) return;
  textBefore_ = text::DecodeUtf8(AccessibleContent());
  NoteCaret();
}

// The text's change is told before the caret's move that follows from it.
void TMemo::LinesChanged() {
  if (AccessibleListening()) {
    AccTextReplaced(this, textBefore_, text::DecodeUtf8(AccessibleContent()));
    textBefore_.clear();
  }
  // The caret keeps its offset, within the text.
  if (caret_ > 0) caret_ = std::min(caret_, TextLength());
  TextLayoutChanged();
}

TMemo::~TMemo() {
  lines_->OnChanging = nullptr;
  lines_->OnChange = nullptr;
  StopBlink();
}

void TMemo::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  BorderChanged(this);
  // A different border changes the client size, and with it the wrap width and the number of rows
  // that fit.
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

// Rows hold line numbers and byte offsets, not text, so a result is valid only until the lines
// change.
std::vector<TMemo::Row> TMemo::LayoutRows() const {
  std::vector<Row> rows;
  for (int i = 0; i < lines_->Count(); ++i) AppendRows(i, rows);
  return rows;
}

int TMemo::RowCount() const { return static_cast<int>(LayoutRows().size()); }

// Counts whole rows only: a client height of 85 with rows of 16 gives 5, though Paint also draws
// the partial sixth. The inner max keeps a zero row height from dividing.
int TMemo::VisibleRowCount() const {
  return std::max(ClientHeight() / std::max(RowHeight(), 1), 0);
}

// With 12 rows and 5 visible the last top row is 7; when everything fits it is 0.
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
  FollowCaret();
}

void TMemo::Resize() {
  TControlRef self(this);  // OnResize may free the memo
  TCustomControl::Resize();
  if (self.Alive()) TextLayoutChanged();
}

// Three rows a notch, as desktops scroll text. A memo with nothing to scroll leaves the wheel
// to its parent.
bool TMemo::ScrollByWheel(int delta) {
  constexpr int kRowsPerNotch = 3;
  if (LastTopRow() == 0) return false;
  wheelRest_ += delta;
  // Division truncates toward zero, so both directions keep their remainder. With WHEEL_DELTA at
  // 120, a delta of -180 is -1 notch, which moves the top row down by 3 and leaves -60 for the
  // next turn.
  const int notches = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= notches * WHEEL_DELTA;
  SetTopRow(topRow_ - notches * kRowsPerNotch);
  return true;
}

void TMemo::KeyDown(std::uint16_t& key, TShiftState shift) {
  RestartBlink();
  TCustomControl::KeyDown(key, shift);
  if (key != 0 && MoveCaretByKey(key, shift)) key = 0;
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControlRef self(this);
  if (button == TMouseButton::mbLeft && CanFocus() && !Focused()) SetFocus();
  if (!self.Alive()) return;
  // A left click puts the caret where it was, in the row under it.
  if (const std::vector<TAccTextRow> rows = AccessibleTextRows();
      button == TMouseButton::mbLeft && !rows.empty()) {
    const int row = topRow_ + (y - TextArea().Top) / std::max(RowHeight(), 1);
    SetCaret(OffsetAtX(rows[static_cast<std::size_t>(std::clamp(row, 0, static_cast<int>(rows.size()) - 1))],
                       x, TextArea().Left));
  }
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
      NoteCaret();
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

// The caret stands between the characters, in the first column of the one at its offset (past
// the row's last one at its end), clear of the letter before, whose last column may hold ink; at
// a row's start it stands in the margin, since the first column of the text area may hold ink
// of the first letter.
TRect TMemo::CaretRect() const { return CaretRectIn(AccessibleTextRows()); }

TRect TMemo::CaretRectIn(const std::vector<TAccTextRow>& rows) const {
  const TRect area = TextArea();
  const int row = RowOf(rows, caret_);
  const int x = rows.empty() ? area.Left : XOf(rows[static_cast<std::size_t>(row)], caret_, area.Left);
  const int top = area.Top + (row - topRow_) * RowHeight();
  const bool rowStart = rows.empty() || caret_ == rows[static_cast<std::size_t>(row)].Begin;
  const int left = rowStart ? x - 1 : x;
  return {left, top, left + 1, top + RowHeight()};
}

// Shown in the blink, focused, the form active, and its row scrolled into view.
bool TMemo::CaretShows() const {
  if (!caretShown_ || !Focused() || !TWindowSystem::Instance().FormActive(GetParentForm(this)))
    return false;
  const TRect caret = CaretRect();
  return caret.Top >= TextArea().Top && caret.Top < TextArea().Bottom;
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
  // Stopping leaves the caret in its shown state, so an idle memo never rests on the dark half.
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
