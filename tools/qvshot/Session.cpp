/*
 * Drives the showcase through the headless backend: each input is sent to Headless() and the
 * program then runs until it is idle, so the next frame shows the result. The state lives in
 * Form2, Application and the backend, not in the Session, which has no fields; two sessions at
 * once would therefore share it. The constructor must have started the showcase before the other
 * functions use Form2.
 */
#include "tools/qvshot/Session.h"

#include <chrono>

#include "demo/Showcase.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "tools/common/ImageFile.h"

using namespace qv;

namespace qvshot {

namespace {

// A fade takes eight ticks of 30 ms; this is far beyond it, and only reached when a fade
// never ends.
constexpr int kFadeLimitMs = 5000;

// Both origins are in the same coordinates, so the window's own place cancels out: a 40 by 20
// button at 110, 60 in a window at 100, 50 gives 30, 20.
TPoint CentreInWindow(const TControl& c) {
  const TPoint origin = c.ClientOrigin();
  const TPoint window = Form2->ClientOrigin();
  return {origin.X - window.X + c.Width() / 2, origin.Y - window.Y + c.Height() / 2};
}

// A button with the pointer inside is not counted, so one the pointer rests on cannot hold up
// WaitForFades.
bool AnyFadeRunning() {
  for (int i = 0; i < Form2->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TQvSpeedButton*>(Form2->Components(i));
        b && b->FadeStep() > 0 && !b->MouseInside())
      return true;
  return false;
}

}  // namespace

// The button numbers do not follow the page numbers, so each pair is written out.
TQvSpeedButton* NavigationButton(int page) {
  switch (page) {
    case 0:
      return Form2->QvSpeedButton2;
    case 1:
      return Form2->QvSpeedButton3;
    case 2:
      return Form2->QvSpeedButton4;
    case 3:
      return Form2->QvSpeedButton32;
    case 4:
      return Form2->QvSpeedButton6;
    case 5:
      return Form2->QvSpeedButton63;
    default:
      return nullptr;
  }
}

// The scale is set before the showcase starts, so that its window is shown at that scale from the
// beginning.
Session::Session(double scale) {
  Headless().SetScale(scale);
  // The pictures are the showcase's: its error box bears its name, not this tool's.
  Application->SetTitle("qvshowcase");
  StartShowcase();
  Form2->Show();
  Settle();
}

Session::~Session() { HaltShowcase(); }

bool Session::Ended() const { return Application->Terminated(); }

const TSurface& Session::Frame() { return Headless().Frame().Surface(); }

void Session::FrameWithErrorBox(const std::string& message, TBitmap& picture) {
  THeadless& d = Headless();
  // Taken before the box becomes the reference, since from then on Frame is used to get the box's
  // picture.
  picture.Assign(&d.Frame());
  TForm* box = CreateErrorBox(Application->Title(), message);
  box->Show();
  Settle();
  d.SetReference(box);
  const TBitmap& face = d.Frame();
  // Both frames are in device pixels: the box goes where its logical place maps to, and its
  // outline is as wide as any line at the scale.
  const TDeviceScale scale{d.DesktopScale()};
  // The box's place relative to the window, in device pixels: at scale 1.5, a box 100 to the right
  // of the window lands at 150.
  const TPoint at{scale.ToDevice(box->Left() - Form2->Left()),
                  scale.ToDevice(box->Top() - Form2->Top())};
  const int line = scale.LineWidth();
  TCanvas* c = picture.Canvas();
  c->Draw(at.X, at.Y, &face);
  // A filled brush would make Rectangle paint over the box just drawn.
  c->Brush()->SetStyle(TBrushStyle::bsClear);
  c->Pen()->SetColor(cl3DDkShadow);
  c->Pen()->SetWidth(line);
  c->Rectangle(
      {at.X - line, at.Y - line, at.X + face.Width() + line, at.Y + face.Height() + line});
  // The backend lets go of the box before it is destroyed, so it is not left referring to a form
  // that is gone.
  d.SetReference(nullptr);
  TComponent::Free(box);
  Settle();
}

void Session::Settle() { Headless().RunUntilIdle(); }

// Runs in steps of 10 ms and checks for fades between them. At the limit it returns without an
// error, even if a fade is still going.
void Session::WaitForFades() {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFadeLimitMs);
  while (AnyFadeRunning() && std::chrono::steady_clock::now() < end) Headless().RunFor(10);
  Settle();
}

void Session::ShowPage(int page) {
  TQvSpeedButton* button = NavigationButton(page);
  if (!button) return;
  const TPoint p = CentreInWindow(*button);
  Headless().Click(p.X, p.Y);
  // The pointer has to leave before WaitForFades, which ignores a button that still has the
  // pointer inside.
  Headless().LeaveWindow();
  Settle();
  WaitForFades();
}

void Session::Play(const Event& e) {
  if (Ended()) return;
  THeadless& d = Headless();
  switch (e.Kind) {
    case EventKind::Move:
      d.Move(e.X, e.Y);
      break;
    case EventKind::Press:
      d.Press(e.X, e.Y, e.Button);
      break;
    case EventKind::Release:
      d.Release(e.X, e.Y, e.Button);
      break;
    case EventKind::Click:
      d.Click(e.X, e.Y);
      break;
    case EventKind::Wheel:
      d.Wheel(e.X, e.Y, e.Notches);
      break;
    case EventKind::Key:
      d.KeyDown(e.Key);
      break;
    case EventKind::KeyUp:
      d.KeyUp(e.Key);
      break;
    case EventKind::Char:
      d.Type(text::EncodeUtf8(std::u32string(1, e.Char)));
      break;
    case EventKind::Wait:
      d.Pause(e.Ms);
      d.RunFor(e.Ms);
      break;
    case EventKind::Shot:
      // Lets pending work finish before the picture is taken; the return then skips the Settle
      // below, as writing a file sends the showcase no input.
      Settle();
      qvtools::WriteImageFile(Frame(), e.Path);
      return;
  }
  Settle();
}

}  // namespace qvshot
