#pragma once
// A shown form on the headless backend, and small controls that record what happens to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Messages.h"

using namespace qv;

namespace fixture {

using Log = std::vector<std::string>;

// A windowless control that fills its rectangle with its colour and notes each paint.
class TFill : public TGraphicControl {
 public:
  TFill(TComponent* owner, Log* log = nullptr) : TGraphicControl(owner), log_(log) {}
  void Paint() override {
    if (log_) log_->push_back("paint " + Name());
    if (!fills_) return;
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
  void PaintNow() { Paint(); }
  void SetFills(bool v) { fills_ = v; }

 private:
  Log* log_;
  bool fills_ = true;
};

// A windowed control that paints itself: it notes each paint and what its canvas held at that
// moment (the erased background), then fills its client area with its paint colour unless
// that is clNone.
class TBox : public TCustomControl {
 public:
  TBox(TComponent* owner, Log* log = nullptr) : TCustomControl(owner), log_(log) {}
  void Paint() override {
    if (log_) log_->push_back("paint " + Name());
    seenAtPaint_ = Canvas()->Pixel(0, 0);
    if (paintColor_ == clNone) return;
    Canvas()->Brush()->SetColor(paintColor_);
    Canvas()->FillRect(ClientRect());
  }
  void PaintNow() { Paint(); }
  void SetPaintColor(TColor c) { paintColor_ = c; }
  TColor SeenAtPaint() const { return seenAtPaint_; }

 private:
  Log* log_;
  TColor paintColor_ = clNone;
  TColor seenAtPaint_ = clNone;
};

// A plain windowed control with a bordered client area, like a panel with a single border.
class TFramed : public TWinControl {
 public:
  using TWinControl::TWinControl;
  TRect ClientInsets() const override { return {2, 2, 2, 2}; }
};

inline std::string ButtonName(TMouseButton b) {
  return b == TMouseButton::mbLeft ? "left" : b == TMouseButton::mbRight ? "right" : "middle";
}

// Notes the mouse methods, the key methods and the control messages it receives in a shared
// log as "Name: What". Answer decides what it replies to a dialog key or character (0 passes
// it on).
template <class Base>
class TRecorder : public Base {
 public:
  TRecorder(TComponent* owner, Log* log) : Base(owner), log_(log) {}

  std::function<std::intptr_t(TMessage&)> Answer;
  std::intptr_t DialogCode = 0;

  void Click() override {
    Note("Click");
    Base::Click();
  }
  void DblClick() override {
    Note("DblClick");
    Base::DblClick();
  }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Note("Down " + ButtonName(b) + (s.Contains(TShiftStateElem::ssDouble) ? " double" : "") + " " +
         std::to_string(x) + "," + std::to_string(y));
    Base::MouseDown(b, s, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    Note("Up " + ButtonName(b) + " " + std::to_string(x) + "," + std::to_string(y));
    Base::MouseUp(b, s, x, y);
  }
  void WndProc(TMessage& m) override {
    switch (m.Msg) {
      case CM_MOUSEENTER:
      case CM_MOUSELEAVE:
      case CM_FOCUSCHANGED:
      case CM_ENTER:
      case CM_EXIT:
      case CN_KEYDOWN:
      case CN_KEYUP:
      case CN_CHAR:
      case WM_KEYDOWN:
      case WM_CHAR:
      case WM_MOUSEWHEEL:
        Note(std::string(MessageName(m.Msg)));
        break;
      case WM_GETDLGCODE:
        m.Result = DialogCode;
        return;
      case CM_DIALOGKEY:
      case CM_DIALOGCHAR:
        Note(std::string(MessageName(m.Msg)));
        if (Answer) {
          TControlRef self(this);  // an answer may free this control
          m.Result = Answer(m);
          if (m.Result != 0 || !self.Alive()) return;
        }
        break;
      default:
        break;
    }
    Base::WndProc(m);
  }

 private:
  void Note(const std::string& what) {
    if (log_) log_->push_back(this->Name() + ": " + what);
  }
  Log* log_;
};
using TGraphicRecorder = TRecorder<TFill>;
using TWindowRecorder = TRecorder<TBox>;

template <class T>
T* Make(TWinControl* parent, const std::string& name, TRect bounds, Log* log = nullptr) {
  T* c;
  if constexpr (std::is_constructible_v<T, TComponent*, Log*>)
    c = new T(parent, log);
  else
    c = new T(parent);
  c->SetName(name);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  c->SetParent(parent);
  return c;
}

// A 200 x 100 form at the top-left of the desktop, shown, in its own clean headless session.
// Suites that run with menus and hints drawn over the form and in popup windows of their own
// (the headless backend's native popups) name their two ways.
inline std::string PopupWayName(const ::testing::TestParamInfo<bool>& way) {
  return way.param ? "Native" : "Drawn";
}

struct WindowTest : ::testing::Test {
  THeadless& d = Headless();
  TForm* form = nullptr;

  void SetUp() override {
    d.Reset();
    form = new TForm(nullptr);
    form->SetName("Form1");
    form->SetBounds(0, 0, 200, 100);
    form->Show();
    d.RunUntilIdle();
  }
  void TearDown() override {
    TComponent::Free(form);
    d.RunUntilIdle();
    d.Reset();
  }
};

}  // namespace fixture
