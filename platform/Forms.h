#pragma once
// Forms, the application object and the screen.
//
// A form is a top-level window: it owns the frame its controls draw on and, while shown, a real
// window of the backend. Its Left and Top are the screen position of its client area, and its
// Width and Height are those of the client area (the backend adds its own decorations).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qvbuttons/platform/backend/Backend.h"
#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

enum class TFormBorderStyle : std::uint8_t {
  bsNone,
  bsSingle,
  bsSizeable,
  bsDialog,
  bsToolWindow,
  bsSizeToolWin
};
QV_ENUM_NAMES(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
              "bsSizeToolWin");

enum class TPosition : std::uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};
QV_ENUM_NAMES(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
              "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter");

enum class TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
QV_ENUM_NAMES(TCloseAction, "caNone", "caHide", "caFree", "caMinimize");

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TForm : public TWinControl {
  QV_DECLARE_CLASS(TForm, TWinControl)

 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // Creates a form of class T with its stored description applied (AfterConstruction): the
  // way to make a form besides TApplication::CreateForm.
  // A form whose construction fails (a malformed description, say) is freed again.
  template <class T>
  static T* Create(TComponent* owner) {
    T* form = new T(owner);
    try {
      form->AfterConstruction();
    } catch (...) {
      Free(form);
      throw;
    }
    return form;
  }
  // Runs once the constructors are done: reads the form's stored description, then OnCreate.
  virtual void AfterConstruction();

  bool IsTopLevel() const override { return true; }
  TCanvas* Canvas() { return canvas_.get(); }
  TControlCanvas* PaintCanvas() override { return canvas_.get(); }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle s) { borderStyle_ = s; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition p) { position_ = p; }

  TWinControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TWinControl* c);
  // Called by the window system when the focus moves to a control of this form.
  void FocusedControlChanged(TWinControl* c) { activeControl_ = c; }

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult r) { modalResult_ = r; }
  bool Modal() const { return modal_; }
  // The backend's window while the form has one (0 otherwise).
  TWindowId BackendWindow() const override { return window_; }

  // Makes the form visible and brings it to the front; its OnShow runs as it becomes visible.
  void Show();
  // Shows the form and runs a message loop of its own until ModalResult is non-zero (or the
  // application terminates); then hides it and returns the modal result.
  TModalResult ShowModal();
  // Asks OnCloseQuery and OnClose and then hides or frees the form; closing the main form ends
  // the application. A modal form instead gets ModalResult mrCancel.
  void Close();
  // Frees the form at the next round of the message loop, when no handler of it is running.
  void Release();
  virtual bool CloseQuery();

  // Stored values of a form description that the form keeps for writing it back.
  bool OldCreateOrder() const { return oldCreateOrder_; }
  void SetOldCreateOrder(bool v) { oldCreateOrder_ = v; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int v) { pixelsPerInch_ = v; }
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int v) { textHeight_ = v; }

  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnDestroy;

  bool Showing() const override;
  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(TMessage& message) override;
  // A dialog with a dialog border, a frame otherwise, named by its caption.
  TAccRole AccessibleRole() const override;
  std::string AccessibleText() const override { return Caption(); }
  void AccessibleStates(TAccStates& states) const override;
  // While the form itself has the keyboard focus, a reader is told that the focus is on the
  // down button of its tab strip (ExclusiveGroups.cpp), as on the tab of the page shown: the
  // form's own focus would say nothing of where the user is. Null for a form without a strip.
  TControl* AccessibleFocusDelegate() const;
  // Focuses the active control if it can take the focus, else the first tab stop, else the form
  // itself: what showing or activating the form does.
  void FocusFirstControl();

 protected:
  // Reads the stored description of the form's class into the form, if the program has one.
  virtual void InitInheritedComponent();
  virtual void DoShow();
  virtual void DoHide();
  void PaintWindow() override;
  void CreateHandle() override;
  void DestroyHandle() override;

 private:
  void PlaceOnScreen();
  TForm* OwnerForm(TForm* activeBefore) const;
  void OpenBackendWindow(TForm* activeBefore);
  void ShowingChanged(bool showing);
  bool CloseModal(bool& freeAfter);
  bool HandleDialogKey(TMessage& m);
  // Clicks the next (or previous) member of the form's exclusive group that holds a down
  // button, as the mouse would (ExclusiveGroups.cpp); false when the form has none.
  bool StepExclusiveGroup(bool forward);

  std::unique_ptr<TControlCanvas> canvas_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TPosition position_ = TPosition::poDesigned;
  TWinControl* activeControl_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
  bool shown_ = false;
  bool oldCreateOrder_ = false;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  TWindowId window_ = 0;
  TWindowId windowOwner_ = 0;  // the role the window was made for
  bool windowModal_ = false;
};

// ---------------------------------------------------------------------------------------------
using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
  QV_DECLARE_CLASS(TApplication, TComponent)

 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  void Initialize();
  // Creates a form of class T owned by the application, stores it in ref before its
  // description is read, and makes the first form created the main form.
  template <class T>
  void CreateForm(T*& ref) {
    T* form = new T(this);
    ref = form;
    if (!mainForm_) SetMainForm(form);
    try {
      form->AfterConstruction();
    } catch (...) {
      ref = nullptr;
      TComponent::Free(form);
      throw;
    }
  }
  // Shows the main form and runs the message loop until it closes or Terminate is called.
  void Run();
  // Handles every waiting message, paints, and returns without waiting.
  void ProcessMessages();
  // One round of the loop; sleeps until something happens when there is nothing to do.
  void HandleMessage();
  void Terminate() { terminated_ = true; }
  // Lets Run and modal loops go on again after Terminate (a test process runs many programs).
  void CancelTerminate() { terminated_ = false; }
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form);
  // The program's name to the user (the error box's title): the executable's name until the
  // program sets another.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& t) { title_ = t; }

  // Shows the exception being handled in the error box (or passes it to OnException).
  void HandleException(TObject* sender);
  void ShowException(const std::exception& e);

  int HintPause() const { return hintPause_; }
  void SetHintPause(int ms) { hintPause_ = ms; }
  int HintHidePause() const { return hintHidePause_; }
  void SetHintHidePause(int ms) { hintHidePause_ = ms; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v) { showHint_ = v; }
  // The caret shows and hides for CaretBlinkTime ms each (0: it does not blink), and stays
  // shown once its control has had no input for CaretBlinkStop ms.
  int CaretBlinkTime() const { return caretBlinkTime_; }
  void SetCaretBlinkTime(int ms) { caretBlinkTime_ = ms; }
  int CaretBlinkStop() const { return caretBlinkStop_; }
  void SetCaretBlinkStop(int ms) { caretBlinkStop_ = ms; }

  TExceptionEvent OnException;

 protected:
  void Notification(TComponent* c, TOperation op) override;

 private:
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::string title_;  // the executable's name unless the program sets one
  int hintPause_ = 500;
  int hintHidePause_ = 2500;
  bool showHint_ = true;
  int caretBlinkTime_ = 530;
  int caretBlinkStop_ = 10'000;
};

// ---------------------------------------------------------------------------------------------
class TScreen : public TComponent {
  QV_DECLARE_CLASS(TScreen, TComponent)

 public:
  explicit TScreen(TComponent* owner);

  int Width() const;
  int Height() const;
  TRect DesktopRect() const;
  // The desktop without its panels and docks: where centred forms are placed.
  TRect WorkAreaRect() const;
  // While not crDefault, the cursor shown everywhere instead of the controls' own.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor c);

  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int i) const { return forms_.at(static_cast<std::size_t>(i)); }
  TForm* ActiveForm() const;
  TWinControl* ActiveControl() const;

  void AddForm(TForm* f);
  void RemoveForm(TForm* f);

 private:
  TCursor cursor_ = crDefault;
  std::vector<TForm*> forms_;
};

extern TApplication* Application;
extern TScreen* Screen;

// The error box for a message, not yet shown: a modal dialog with the message and an OK button
// (Enter, Escape and a click close it), centred over the main form. TBackend::ShowErrorBox
// shows it modally; qvshot shows it as it is.
TForm* CreateErrorBox(const std::string& title, const std::string& message);

// Frees the application object with its forms (the end of a program).
void DoneApplication();

}  // namespace qv
