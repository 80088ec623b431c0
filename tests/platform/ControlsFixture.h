#pragma once
// A shown form on the headless backend, and small controls that record what happens to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Controls.h"
#include "platform/Forms.h"
#include "platform/backend/Headless.h"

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

template <class T>
T* Make(TWinControl* parent, const std::string& name, TRect bounds, Log* log = nullptr) {
  T* c;
  if constexpr (std::is_constructible_v<T, TComponent*, Log*>) c = new T(parent, log);
  else c = new T(parent);
  c->SetName(name);
  c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  c->SetParent(parent);
  return c;
}

// A 200 x 100 form at the top-left of the desktop, shown, in its own clean headless session.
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
