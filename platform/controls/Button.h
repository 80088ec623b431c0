#pragma once
// TButton: the classic push button. It takes the focus, clicks by mouse, by Space (on its
// release) and by Enter, and can be its form's default button (Enter clicks it wherever the
// focus is, unless another button has it) and cancel button (Escape clicks it). A click writes
// the button's ModalResult into its form before OnClick runs, so a handler may still change it.
//
// Pressed look, by input:
//   left press inside            -> focus, held, pressed
//   pointer moves while held     -> pressed while inside, raised while outside
//   left release while held      -> raised; a click when released inside
//   Space pressed while focused  -> pressed
//   Space released while pressed -> raised, a click
//   focus lost                   -> raised (a held Space is forgotten)
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

class TButton : public TCustomControl {
  QV_DECLARE_CLASS(TButton, TCustomControl)

 public:
  explicit TButton(TComponent* owner);
  TAccRole AccessibleRole() const override { return TAccRole::PushButton; }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }
  void AccessibleStates(TAccStates& states) const override;
  bool AccessibleClickable() const override { return true; }

  bool Default() const { return default_; }
  void SetDefault(bool v);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Pressed() const { return pressed_; }

  void Click() override;
  void WndProc(TMessage& message) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, TShiftState shift) override;
  void KeyUp(std::uint16_t& key, TShiftState shift) override;

 protected:
  void Paint() override;

 private:
  // Drawn with the dark default frame: when focused, or when it is the default button and the
  // focus is on no other button.
  bool IsActive() const;
  void SetPressed(bool v);
  bool HandleDialogKey(TMessage& message);
  bool HandleDialogChar(TMessage& message);
  void PaintFace(TRect& r, bool active);
  void PaintCaption(TRect r);

  bool default_ = false;
  bool cancel_ = false;
  TModalResult modalResult_ = mrNone;
  bool pressed_ = false;
  bool mouseHeld_ = false;
  bool spaceHeld_ = false;
};

}  // namespace qv
