#pragma once
// TMemo: several lines of text in a box that takes the keyboard focus.
//
// The lines are wrapped at spaces to the width of the text area (WordWrap, on by default) and
// drawn from the top row shown, with a two-pixel margin on either side. A caret marks a place
// in the text, read-only as it is: the arrows move it by a character or a row, Home and End to
// its row's ends (with Ctrl, the text's), Page Up and Page Down by a box full, a left click to
// where it was; the rows scroll to keep it in view. The wheel scrolls the rows alone. The memo
// asks for Enter, Escape and the arrows itself, so they never reach its form as dialog keys.
// The caret shows while the memo has the focus and its form is the active window, just before
// the character it stands at (at a row's start, in the margin). It blinks at the application's
// blink time; after a while without input to the memo (the application's CaretBlinkStop) it
// stays shown, so that an idle program is not woken for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qvbuttons/platform/controls/BorderStyle.h"
#include "qvbuttons/platform/core/Strings.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

// Scroll bars are stored but not drawn: the keys scroll.
enum class TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
QV_ENUM_NAMES(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth");

class TMemo : public TCustomControl {
  QV_DECLARE_CLASS(TMemo, TCustomControl)

 public:
  explicit TMemo(TComponent* owner);
  ~TMemo() override;
  TAccRole AccessibleRole() const override { return TAccRole::Text; }
  void AccessibleStates(TAccStates& states) const override;
  std::string AccessibleContent() const override;
  std::vector<TAccTextRow> AccessibleTextRows() const override;
  int AccessibleCaret() const override;

  TStrings* Lines() const { return lines_.get(); }
  // Copies the lines.
  void SetLines(const TStrings* lines) { lines_->Assign(lines); }
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v) { readOnly_ = v; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s) { scrollBars_ = s; }

  // Rows are the lines as wrapped; TopRow is the first one shown, kept between 0 and the last
  // row that still fills the box.
  int RowCount() const;
  int VisibleRowCount() const;
  int TopRow() const { return topRow_; }
  void SetTopRow(int row);

  TRect ClientInsets() const override;
  void WndProc(TMessage& message) override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 protected:
  void Paint() override;
  void Resize() override;

 private:
  struct Row {
    int Line = 0;
    std::size_t Begin = 0;  // byte range of the line's text shown in this row
    std::size_t End = 0;
  };
  std::vector<Row> LayoutRows() const;
  void AppendRows(int line, std::vector<Row>& rows) const;
  TRect TextArea() const;
  int RowHeight() const;
  int LastTopRow() const;
  bool MoveCaretByKey(std::uint16_t key, TShiftState shift);
  void SetCaret(int offset);
  int TextLength() const;  // in code points, line breaks included
  bool ScrollByWheel(int delta);
  void TextLayoutChanged();
  // A reader follows the text and its caret: what the lines were before a change, and where
  // the caret stood, are noted while one listens.
  void LinesChanging();
  void LinesChanged();
  int CaretOffset() const;
  void NoteCaret();
  void FollowCaret();
  void PaintCaret(const TRect& area);
  TRect CaretRect() const;
  TRect CaretRectIn(const std::vector<TAccTextRow>& rows) const;  // rows: AccessibleTextRows()
  bool CaretShows() const;
  void RestartBlink();      // input came: the caret shows and blinks again
  void StopBlink();
  void BlinkTimer();

  std::unique_ptr<TStrings> lines_;
  TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  TScrollStyle scrollBars_ = TScrollStyle::ssNone;
  int topRow_ = 0;
  int wheelRest_ = 0;  // a turn of less than a notch, kept for the next
  int blinkTimer_ = 0;
  bool caretShown_ = true;
  std::uint64_t lastInputMs_ = 0;
  int caret_ = 0;       // the caret's offset in the text, in code points
  int caretTold_ = -1;          // the caret offset a reader last knew of; -1 when unknown
  std::u32string textBefore_;   // the text before the change under way, while a reader listens
};

}  // namespace qv
