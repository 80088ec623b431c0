#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TControlCanvas, TCanvas, nullptr)
QV_IMPLEMENT_CLASS(TGraphicControl, TControl, nullptr)
QV_IMPLEMENT_CLASS(TCustomControl, TWinControl, nullptr)

namespace {

// The top-level window of a control whose canvas is bound to its frame: the root of its tree.
const TWinControl* BoundTopLevel(const TControl* c) {
  while (c->Parent()) c = c->Parent();
  return static_cast<const TWinControl*>(c);
}

}  // namespace

TControlCanvas::TControlCanvas(TControl* control) : control_(control) {}

int TControlCanvas::BitsPerPixel() const { return ScreenBitsPerPixel(); }

// Outside a paint message the canvas draws on the part of the control that shows now; the
// binding is kept until the layout of the window tree changes. A windowed control without a
// parent window cannot draw (Handle raises); a graphic control without a parent draws nowhere.
void TControlCanvas::RequiredState() {
  if (paintClip_) return;
  auto& ws = TWindowSystem::Instance();
  // Bound at this layout: every handle and the top-level window are as they were then (making
  // or destroying a window, and moving a control to another parent, change the layout).
  if (boundGeneration_ != 0 && boundGeneration_ == ws.Generation()) {
    ws.MarkDirty(BoundTopLevel(control_), boundBounds_);
    return;
  }
  auto* window = control_->Is<TWinControl>() ? static_cast<TWinControl*>(control_) : nullptr;
  if (window)
    window->HandleNeeded();
  else if (control_->Parent())
    control_->Parent()->HandleNeeded();
  TWinControl* top = ws.TopLevelOf(control_);
  TFrame* frame = top ? ws.FrameOf(top) : nullptr;
  if (!frame) {
    Unbind();
    boundGeneration_ = 0;
    return;
  }
  if (boundGeneration_ != ws.Generation()) {
    TClipRegion clip = window ? ws.ClientVisibleRegion(window) : ws.VisibleRegion(control_);
    boundBounds_ = RegionBounds(clip);
    Bind(frame->Surface, ws.FrameClientOrigin(control_), std::move(clip), frame->Scale,
         control_->ClientRect());
    boundGeneration_ = ws.Generation();
  }
  // What a direct paint draws reaches the screen with the next presentation.
  ws.MarkDirty(top, boundBounds_);
}

// A bound canvas knows its scale; one not bound yet asks its window's frame.
TDeviceScale TControlCanvas::MeasureScale() const {
  auto& ws = TWindowSystem::Instance();
  if (paintClip_ || (boundGeneration_ != 0 && boundGeneration_ == ws.Generation()))
    return TCanvas::MeasureScale();
  TFrame* frame = ws.FrameOf(ws.TopLevelOf(control_));
  return frame ? frame->Scale : TCanvas::MeasureScale();
}

void TControlCanvas::BindForPaint(const TClipRegion& clip) {
  auto& ws = TWindowSystem::Instance();
  TFrame* frame = ws.FrameOf(ws.TopLevelOf(control_));
  if (!frame) return;
  Bind(frame->Surface, ws.FrameClientOrigin(control_), clip, frame->Scale,
       control_->ClientRect());
  ResetClip();
  paintClip_ = &clip;
}

void TControlCanvas::EndPaint() {
  paintClip_ = nullptr;
  boundGeneration_ = 0;
}

TPaintScope::TPaintScope(TControl* control, const TClipRegion& clip)
    : canvas_(control->PaintCanvas()) {
  if (canvas_) canvas_->BindForPaint(clip);
}

TPaintScope::~TPaintScope() {
  if (canvas_) canvas_->EndPaint();
}

// ---------------------------------------------------------------------------------------------
TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::WndProc(TMessage& m) {
  if (m.Msg == WM_PAINT) {
    Paint();
    return;
  }
  TControl::WndProc(m);
}

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner), canvas_(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

}  // namespace qv
