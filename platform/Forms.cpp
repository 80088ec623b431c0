/*
 * Turns forms into top-level backend windows and runs the program's message loop. A change of
 * visibility reaches WndProc as CM_SHOWINGCHANGED, and ShowingChanged then places the form, runs
 * OnShow, opens or hides the backend window and moves activation and focus. Run and ShowModal both
 * pump through HandleMessage, and watch terminated_, mainForm_ and modalResult_ to know when to
 * stop. ShowingChanged, Close and ShowModal hold a TControlRef, because an event handler may
 * destroy the form under them. Forms reach shared state through the Application and Screen globals
 * and the TWindowSystem singleton.
 */
#include "qvbuttons/platform/Forms.h"

#include <cerrno>

#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/core/Thread.h"
#include "qvbuttons/platform/streaming/PublishedPlatform.h"
#include "qvbuttons/platform/streaming/Streaming.h"
#include "qvbuttons/platform/windows/Appearance.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_CLASS(TForm, TWinControl, PublishForm)

TApplication* Application = new TApplication(nullptr);
TScreen* Screen = new TScreen(nullptr);

namespace {

// Marks the frames of a control and all its windowed descendants for repainting. The cast relies
// on WindowedChildren listing TWinControl objects only.
void InvalidateTree(TWinControl* w) {
  w->InvalidateFrame();
  for (TControl* c : w->WindowedChildren()) InvalidateTree(static_cast<TWinControl*>(c));
}

}  // namespace

TForm::TForm(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {
  // A form starts hidden, so building it opens no window, and ShowModal, which refuses a visible
  // form, can be called on it straight away.
  SetVisible(false);
  SetControlStyle({TControlStyleElem::csAcceptsControls, TControlStyleElem::csCaptureMouse,
                   TControlStyleElem::csClickEvents, TControlStyleElem::csSetCaption,
                   TControlStyleElem::csDoubleClicks});
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  // Screen is null until its initialiser above has run and again after DoneApplication; a form
  // built then is simply not listed.
  if (Screen) Screen->AddForm(this);
}

// OnDestroy runs first, while the form is still whole and listed. The shared pointers to the form
// are then cleared before its window goes.
TForm::~TForm() {
  if (OnDestroy) OnDestroy(this);
  auto& ws = TWindowSystem::Instance();
  if (ws.ActiveForm() == this) ws.SetActiveForm(nullptr);
  if (Screen) Screen->RemoveForm(this);
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
  // Called here because, once this destructor ends, a virtual call no longer reaches TForm's
  // version, which closes the backend window.
  DestroyHandle();
}

// OnCreate comes after InitInheritedComponent, so the handler sees whatever that step set up.
void TForm::AfterConstruction() {
  InitInheritedComponent();
  if (OnCreate) OnCreate(this);
}

void TForm::InitInheritedComponent() { qv::InitInheritedComponent(this); }

void TForm::CreateHandle() { TWinControl::CreateHandle(); }

// Popups are closed while the form's window still exists. Zeroing window_ makes a second call skip
// the backend part.
void TForm::DestroyHandle() {
  if (window_) {
    TWindowSystem::Instance().ClosePopups(this);
    Backend().DestroyWindow(window_);
    window_ = 0;
  }
  TWinControl::DestroyHandle();
}

bool TForm::Showing() const { return TWinControl::Showing(); }

void TForm::SetBounds(int left, int top, int width, int height) {
  TWinControl::SetBounds(left, top, width, height);
  // The backend gets BoundsRect, the bounds as the base class stored them, rather than the
  // arguments.
  if (window_) Backend().SetClientBounds(window_, BoundsRect());
}

// Null is allowed and sends the focus to the form itself. While loading, a control that cannot
// take the focus yet is accepted, but one from another form, or the form itself, still throws.
void TForm::SetActiveControl(TWinControl* c) {
  if (c == activeControl_) return;
  if (c && (GetParentForm(c) != this || c == this ||
            (!InState(TComponentStateElem::csLoading) && !c->CanFocus())))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  activeControl_ = c;
  auto& ws = TWindowSystem::Instance();
  // Focus moves now only if this form is showing and active. Otherwise activeControl_ is just
  // remembered, and FocusFirstControl uses it at the next activation.
  if (Showing() && ws.ActiveForm() == this) ws.SetFocusTo(c ? c : this);
}

// ---------------------------------------------------------------------------------------------
// Showing and hiding.

void TForm::Show() {
  SetVisible(true);
  auto& ws = TWindowSystem::Instance();
  ws.BringTopLevelToFront(this);
  // ShowingChanged activates a form that was hidden. This covers one that was already showing
  // behind another.
  if (ws.ActiveForm() != this && Showing()) {
    ws.SetActiveForm(this);
    FocusFirstControl();
  }
}

// A centred form stays within the work area: one larger than it starts at its top-left corner.
void TForm::PlaceOnScreen() {
  // Centres the form in the work area or over the main form. For example, a 320 by 240 form in a
  // 1920 by 1080 work area at the origin goes to (800, 420). Both form-centred positions use the
  // main form, and fall back to the work area when there is none or this is it.
  const TRect area = Backend().WorkArea();
  TRect around = area;
  if (position_ == TPosition::poMainFormCenter || position_ == TPosition::poOwnerFormCenter) {
    if (Application && Application->MainForm() && Application->MainForm() != this)
      around = Application->MainForm()->BoundsRect();
  } else if (position_ != TPosition::poScreenCenter && position_ != TPosition::poDesktopCenter) {
    // The remaining positions keep the bounds the form already has.
    return;
  }
  const TPoint at = CentredPlacement(around, area, Width(), Height());
  SetBounds(at.X, at.Y, Width(), Height());
}

// The form it belongs to: its owning form, and for a modal form without one the form that
// was active when it was shown, else the main form. The main form belongs to none.
TForm* TForm::OwnerForm(TForm* activeBefore) const {
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (this == main) return nullptr;
  // The walk follows component ownership, not Parent, and skips owners that are not forms, so a
  // form owned by a form's component still finds that form.
  for (TComponent* o = Owner(); o; o = o->Owner())
    if (o->Is<TForm>()) return static_cast<TForm*>(o);
  // A modeless form without an owning form stands alone.
  if (!modal_) return nullptr;
  // An active form that has no backend window yet cannot serve as owner, so the main form is tried
  // instead.
  if (activeBefore && activeBefore != this && activeBefore->BackendWindow()) return activeBefore;
  return main;
}

// The window is made anew when the form is shown in another role than before (modal after
// modeless, or for another owner): a window manager reads the role only as a window maps.
void TForm::OpenBackendWindow(TForm* activeBefore) {
  TWindowParams p;
  p.Caption = Caption();
  p.ClientBounds = BoundsRect();
  p.FixedSize = borderStyle_ != TFormBorderStyle::bsSizeable &&
                borderStyle_ != TFormBorderStyle::bsSizeToolWin;
  p.Dialog = borderStyle_ == TFormBorderStyle::bsDialog;
  // Only the two screen-centred positions are passed on as centred; a form centred over the main
  // form relies on the bounds from PlaceOnScreen.
  p.Centered = position_ == TPosition::poScreenCenter || position_ == TPosition::poDesktopCenter;
  if (FindResource("MAINICON").Found) p.IconResource = "MAINICON";
  if (TForm* owner = OwnerForm(activeBefore)) p.Owner = owner->BackendWindow();
  p.Modal = modal_;
  // A form first shown modeless and later through ShowModal has windowModal_ false against p.Modal
  // true, so its old window is destroyed and a new one is made below.
  if (window_ && (p.Owner != windowOwner_ || p.Modal != windowModal_)) {
    TWindowSystem::Instance().ClosePopups(this);
    Backend().DestroyWindow(window_);
    window_ = 0;
  }
  if (!window_) {
    // The palette is settled before the first window shows, so no window shows in another.
    SettleDesktopAppearance();
    window_ = Backend().CreateWindow(p);
    // The role is recorded with the window, for the comparison at the next showing.
    windowOwner_ = p.Owner;
    windowModal_ = p.Modal;
  }
  Backend().ShowWindow(window_, true);
  // The frame must name the current window, which may just have been replaced.
  if (TFrame* f = TWindowSystem::Instance().FrameOf(this)) f->Window = window_;
  InvalidateTree(this);
}

TAccRole TForm::AccessibleRole() const {
  return borderStyle_ == TFormBorderStyle::bsDialog ? TAccRole::Dialog : TAccRole::Frame;
}

void TForm::AccessibleStates(TAccStates& states) const {
  TWinControl::AccessibleStates(states);
  if (AccessibleFocusDelegate()) states.Exclude(TAccState::Focused);  // its tab has it
  if (TWindowSystem::Instance().AccessibleActiveForm() == this) states.Include(TAccState::Active);
  if (modal_) states.Include(TAccState::Modal);
}

void TForm::ShowingChanged(bool showing) {
  auto& ws = TWindowSystem::Instance();
  TControlRef self(this);
  if (showing) {
    // Read before this form becomes active, since OwnerForm needs the earlier one. The reference
    // guards against OnShow destroying it.
    TForm* activeBefore = ws.ActiveForm();
    TControlRef activeRef(activeBefore);
    // Placement precedes OnShow, so the handler sees the computed position and can still change it
    // before the window opens.
    PlaceOnScreen();
    DoShow();
    // OnShow may have freed the form or hidden it again; in either case no window may open.
    if (!self.Alive() || !Showing()) return;
    OpenBackendWindow(activeRef.Alive() ? activeBefore : nullptr);
    ws.SetActiveForm(this);
    FocusFirstControl();
    return;
  }
  DoHide();
  if (!self.Alive()) return;
  if (window_) {
    ws.ClosePopups(this);
    // The window is only hidden, so a later showing in the same role reuses it.
    Backend().ShowWindow(window_, false);
  }
  // Focus inside the hidden form is dropped before another form is activated.
  if (ws.Focused() && GetParentForm(ws.Focused()) == this) ws.DefocusControl(this, true);
  if (ws.ActiveForm() == this) {
    ws.SetActiveForm(nullptr);
    const auto& tops = ws.TopLevels();
    // Searches from the end of the top-level list and activates the first other form that is
    // showing. Without one, no form stays active.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it)
      if (auto* f = dynamic_cast<TForm*>(*it); f && f != this && f->Showing()) {
        ws.SetActiveForm(f);
        f->FocusFirstControl();
        break;
      }
  }
}

// The active control if it can take the focus, else the first one in tab order, else the form.
void TForm::FocusFirstControl() {
  auto& ws = TWindowSystem::Instance();
  if (activeControl_ && activeControl_->CanFocus()) {
    ws.SetFocusTo(activeControl_);
    return;
  }
  TWinControl* first = FindNextControl(nullptr, true, true, false);
  ws.SetFocusTo(first ? first : this);
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::PaintWindow() {
  if (OnPaint) OnPaint(this);
}

// ---------------------------------------------------------------------------------------------
// Closing and modal loops.

bool TForm::CloseQuery() {
  // A form without a handler may close.
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  if (modal_) {
    // A modal form only records mrCancel here. The loop in ShowModal then asks OnCloseQuery and
    // OnClose, so they are not asked twice.
    modalResult_ = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TControlRef self(this);
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  if (!self.Alive() || action == TCloseAction::caNone) return;
  // Tested before caFree, so closing the main form ends the program whatever OnClose chose, except
  // caNone.
  if (Application && Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caFree)
    Release();
  else
    Hide();
}

// Destruction is posted rather than done at once, so a form can be released from its own event
// handlers; the CM_RELEASE case in WndProc frees it later.
void TForm::Release() { TWindowSystem::Instance().Post(this, CM_RELEASE, 0, 0); }

TModalResult TForm::ShowModal() {
  if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
  auto& ws = TWindowSystem::Instance();
  TForm* previous = ws.ActiveForm();
  TControlRef self(this), previousRef(previous);
  modalResult_ = mrNone;
  // Set before Show, because OwnerForm and OpenBackendWindow read it while the form is being
  // shown.
  modal_ = true;
  Show();
  bool freeAfter = false;
  {
    TNestedLoop loop(this);
    do {
      Application->HandleMessage();
      // The form died during the round, so no member may be touched any more.
      if (!self.Alive()) return mrCancel;
      if (Application->Terminated()) modalResult_ = mrCancel;
      // A handler ends the loop by setting the modal result. If it sets mrOk and OnClose answers
      // caNone, the result goes back to mrNone and the loop continues.
      if (modalResult_ != mrNone && !CloseModal(freeAfter)) modalResult_ = mrNone;
    } while (modalResult_ == mrNone);
  }
  // Copied before Hide, whose OnHide handler could write modalResult_.
  TModalResult result = modalResult_;
  modal_ = false;
  Hide();
  // Hiding may have activated another form from the top-level list; the one active before the call
  // takes precedence if it still shows.
  if (previousRef.Alive() && previous != this && previous->Showing()) {
    ws.SetActiveForm(previous);
    previous->FocusFirstControl();
  }
  if (freeAfter) Release();
  return result;
}

// Asks OnCloseQuery and OnClose whether the modal form may end; caNone keeps it open.
bool TForm::CloseModal(bool& freeAfter) {
  if (!CloseQuery()) return false;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(this, action);
  // caFree is only noted here; ShowModal releases the form after hiding it.
  freeAfter = action == TCloseAction::caFree;
  return action != TCloseAction::caNone;
}

void TForm::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_SHOWINGCHANGED:
      ShowingChanged(Showing());
      return;
    case CM_TEXTCHANGED:
      // A form without a window needs nothing here, as OpenBackendWindow reads the caption when it
      // makes one.
      if (window_) Backend().SetCaption(window_, Caption());
      break;
    case CM_DIALOGKEY:
      if (HandleDialogKey(m)) return;
      break;
    case CM_RELEASE:
      // The object is gone after this call, so the case must return without reaching the base
      // class.
      TComponent::Free(this);
      return;
    case CM_ACTIVATE:
    case CM_DEACTIVATE:
      // The focused control shows or hides what only an active window shows (a caret).
      if (activeControl_) activeControl_->Perform(m.Msg);
      return;
    case WM_CLOSE:
      Close();
      return;
    default:
      break;
  }
  TWinControl::WndProc(m);
}

// Tab moves the focus through the whole form in tab order; the arrows move it among the
// focused control's siblings. Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp step
// through the form's tab strip, when it has one. Other dialog keys go to the controls
// (CM_DIALOGKEY broadcast).
bool TForm::HandleDialogKey(TMessage& m) {
  // Returning false passes the key on to the base WndProc. A handled key sets Result to 1.
  TWMKey key(m);
  TShiftState shift = KeyDataToShiftState(key.KeyData());
  const bool ctrl = shift.Contains(TShiftStateElem::ssCtrl);
  const bool alt = shift.Contains(TShiftStateElem::ssAlt);
  switch (key.CharCode()) {
    case VK_TAB:
      if (ctrl) {
        if (alt || !StepExclusiveGroup(!shift.Contains(TShiftStateElem::ssShift))) return false;
        m.Result = 1;
        return true;
      }
      SelectNext(activeControl_, !shift.Contains(TShiftStateElem::ssShift), true);
      m.Result = 1;
      return true;
    case VK_PRIOR:
    case VK_NEXT:
      // Page keys count only with Ctrl alone, and only if there was a strip to step through; a
      // plain PageDown is left to the controls.
      if (!ctrl || alt || shift.Contains(TShiftStateElem::ssShift) ||
          !StepExclusiveGroup(key.CharCode() == VK_NEXT))
        return false;
      m.Result = 1;
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      bool forward = key.CharCode() == VK_RIGHT || key.CharCode() == VK_DOWN;
      // Without an active control, or with one that has no parent, the form itself is searched.
      TWinControl* scope =
          activeControl_ && activeControl_->Parent() ? activeControl_->Parent() : this;
      if (TWinControl* next = scope->FindNextControl(activeControl_, forward, true, true))
        next->SetFocus();
      // The arrow is consumed even when no sibling could take the focus.
      m.Result = 1;
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_CLASS(TApplication, TComponent, nullptr)

TApplication::TApplication(TComponent* owner)
    : TComponent(owner), title_(program_invocation_short_name) {}

// The forms the application owns go while it is still a whole TApplication: their destructors
// ask it about the main form, which its TComponent base could not answer.
TApplication::~TApplication() {
  while (ComponentCount() > 0) TComponent::Free(Components(ComponentCount() - 1));
}

void TApplication::Initialize() {
  InitMainThread();
  (void)TWindowSystem::Instance();
  (void)Backend();
}

void TApplication::SetMainForm(TForm* form) { mainForm_ = form; }

void TApplication::Notification(TComponent* c, TOperation op) {
  TComponent::Notification(c, op);
  // Keeps mainForm_ from dangling when the component is removed, which also ends the loop in Run.
  if (op == TOperation::opRemove && c == mainForm_) mainForm_ = nullptr;
}

void TApplication::Run() {
  if (mainForm_) mainForm_->Show();
  // Run returns at once without a main form, and stops when that form is destroyed, even if
  // Terminate was never called.
  while (!terminated_ && mainForm_) {
    // The try block sits inside the loop, so an exception from one round is reported and the next
    // round still runs.
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  }
}

void TApplication::HandleMessage() { TWindowSystem::Instance().Round(-1); }

// Rounds while there is work: posted messages can start more. Bounded, so that a stream of
// main-thread calls from a running fade cannot hold the caller.
void TApplication::ProcessMessages() {
  auto& ws = TWindowSystem::Instance();
  // At most 16 rounds, ending early at the first one that reports no work.
  for (int i = 0; i < 16 && ws.Round(0); ++i) {
  }
}

void TApplication::HandleException(TObject* sender) {
  // Works only while an exception is being handled; called elsewhere, it finds none and returns.
  std::exception_ptr e = std::current_exception();
  if (!e) return;
  try {
    // Rethrown to sort it by type: standard exceptions go to OnException if assigned, while any
    // other type goes straight to the error box.
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    if (!OnException) {
      ShowException(ex);
      return;
    }
    try {
      OnException(sender, ex);
    } catch (const std::exception& inner) {
      // If OnException itself throws a standard exception, that one is shown instead of the first.
      ShowException(inner);
    }
  } catch (...) {
    ShowException(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& e) {
  // The pack's own exceptions supply Message; other standard ones supply what.
  auto* ours = dynamic_cast<const Exception*>(&e);
  Backend().ShowErrorBox(title_, ours ? ours->Message() : std::string(e.what()));
}

// ---------------------------------------------------------------------------------------------
QV_IMPLEMENT_CLASS(TScreen, TComponent, nullptr)

TScreen::TScreen(TComponent* owner) : TComponent(owner) {}

TRect TScreen::DesktopRect() const { return Backend().DesktopRect(); }
TRect TScreen::WorkAreaRect() const { return Backend().WorkArea(); }
int TScreen::Width() const { return DesktopRect().Width(); }
int TScreen::Height() const { return DesktopRect().Height(); }

void TScreen::SetCursor(TCursor c) {
  // Stored first, since UpdateCursor is given no cursor.
  cursor_ = c;
  TWindowSystem::Instance().UpdateCursor();
}

TForm* TScreen::ActiveForm() const { return TWindowSystem::Instance().ActiveForm(); }
TWinControl* TScreen::ActiveControl() const { return TWindowSystem::Instance().Focused(); }

// The list does not own its forms: the TForm constructor adds each one and the destructor removes
// it.
void TScreen::AddForm(TForm* f) { forms_.push_back(f); }
void TScreen::RemoveForm(TForm* f) { std::erase(forms_, f); }

// Application goes first because its destructor frees the forms it owns, and their destructors
// still call Screen. Both pointers are then nulled, so a form destroyed later skips them.
void DoneApplication() {
  TComponent::Free(Application);
  Application = nullptr;
  TComponent::Free(Screen);
  Screen = nullptr;
}

}  // namespace qv
