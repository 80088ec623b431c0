#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/core/Thread.h"

namespace {

using namespace fixture;

struct FormsTest : WindowTest {
  // A dialog over the fixture's form, at the same place, with one button at (10, 10).
  TForm* Dialog(TGraphicRecorder** button) {
    auto* dlg = new TForm(nullptr);
    dlg->SetBounds(0, 0, 120, 60);
    *button = Make<TGraphicRecorder>(dlg, "Button", Bounds(10, 10, 40, 20), nullptr);
    return dlg;
  }
};

TEST_F(FormsTest, ShowModalRunsItsOwnLoopUntilAModalResultIsSet) {
  TGraphicRecorder* ok;
  TForm* dlg = Dialog(&ok);
  int clicks = 0;
  ok->OnClick = [&](TObject*) {
    ++clicks;
    dlg->SetModalResult(mrOk);
  };
  // Nothing is delivered yet: both clicks wait in the queue until ShowModal runs. The dialog
  // covers 120 x 60 pixels, so x = 150 misses it, while (15, 15) hits the button at (10, 10).
  d.Click(150, 50);  // outside the dialog: the form beneath takes no input while it is modal
  d.Click(15, 15);
  EXPECT_EQ(dlg->ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(dlg->Visible());
  EXPECT_EQ(Screen->ActiveForm(), form);

  // Closing a modal form ends it with mrCancel; OnClose may keep it open.
  int closes = 0;
  dlg->OnClose = [&](TObject*, TCloseAction& a) {
    if (++closes == 1) a = TCloseAction::caNone;
  };
  d.SetReference(dlg);
  // The first press is refused by caNone and the loop runs on; the second one ends it, hence two
  // closes.
  d.CloseBox();
  d.CloseBox();
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  EXPECT_EQ(closes, 2);
  TComponent::Free(dlg);
}

TEST_F(FormsTest, AModalLoopWithoutInputEndsInsteadOfHangingTheTest) {
  TGraphicRecorder* b;
  TForm* dlg = Dialog(&b);
  // With an empty queue the loop could wait forever; the backend ends it with mrCancel and records
  // one error message instead.
  EXPECT_EQ(dlg->ShowModal(), mrCancel);
  ASSERT_EQ(d.ErrorBoxes().size(), 1u);
  EXPECT_NE(d.ErrorBoxes()[0].find("never queued"), std::string::npos);
  TComponent::Free(dlg);
}

TEST_F(FormsTest, AnExceptionFromAHandlerIsShownInTheErrorBoxAndTheLoopGoesOn) {
  auto* b = Make<TGraphicRecorder>(form, "B", Bounds(10, 10, 40, 20), nullptr);
  int clicks = 0;
  b->OnClick = [&](TObject*) {
    if (++clicks == 1) throw Exception("Whoops...");
  };
  d.Click(15, 15);
  d.Click(15, 15);
  d.RunUntilIdle();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(d.ErrorBoxes(), std::vector<std::string>{"Whoops..."});
  // No mouse capture may be left behind by the click whose handler threw.
  EXPECT_FALSE(b->MouseCapture());
}

TEST_F(FormsTest, ApplicationRunShowsTheMainFormAndEndsWhenItCloses) {
  TForm* main = nullptr;
  // CreateForm makes its form the main form only while there is none, so the fixture's form has to
  // give up that place first.
  Application->SetMainForm(nullptr);
  Application->CreateForm<TForm>(main);
  ASSERT_EQ(Application->MainForm(), main);
  int shows = 0;
  main->OnShow = [&](TObject*) {
    ++shows;
    EXPECT_FALSE(Application->Terminated());
  };
  TForm* second = nullptr;
  Application->CreateForm<TForm>(second);
  EXPECT_EQ(Application->MainForm(), main);  // the first form created stays the main form
  d.SetReference(main);
  d.CloseBox();
  Application->Run();
  EXPECT_EQ(shows, 1);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(main->Visible());  // closing the main form ends the program; it is not hidden
  EXPECT_TRUE(d.ErrorBoxes().empty());
  TComponent::Free(main);
  EXPECT_EQ(Application->MainForm(), nullptr);
  TComponent::Free(second);
}

TEST_F(FormsTest, CloseHidesOrFreesAsOnCloseDecides) {
  auto* f = new TForm(nullptr);
  f->Show();
  f->Close();
  EXPECT_FALSE(f->Visible());
  f->Show();
  f->OnCloseQuery = [](TObject*, bool& can) { can = false; };
  f->Close();
  EXPECT_TRUE(f->Visible());
  // Without this the query would go on refusing and OnClose would never be reached.
  f->OnCloseQuery = nullptr;
  f->OnClose = [](TObject*, TCloseAction& a) { a = TCloseAction::caFree; };
  int before = Screen->FormCount();
  f->Close();
  EXPECT_EQ(Screen->FormCount(), before);  // freed at the next round, not inside Close
  d.RunUntilIdle();
  EXPECT_EQ(Screen->FormCount(), before - 1);
}

TEST_F(FormsTest, PositionAndBorderStyleReachTheBackendWindow) {
  auto* f = new TForm(nullptr);
  f->SetBorderStyle(TFormBorderStyle::bsDialog);
  f->SetPosition(TPosition::poScreenCenter);
  f->SetBounds(295, 122, 632, 423);
  f->SetCaption("Form2");
  f->Show();
  // The centre position overrides the left and top given above: (1920 - 632) / 2 = 644 and (1080 -
  // 423) / 2 = 328, rounded down.
  EXPECT_EQ(f->BoundsRect(), Bounds((1920 - 632) / 2, (1080 - 423) / 2, 632, 423));
  const TWindowParams* p = d.WindowParams(f->BackendWindow());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->FixedSize);
  EXPECT_TRUE(p->Centered);
  EXPECT_EQ(p->Caption, "Form2");
  f->SetCaption("Renamed");
  EXPECT_EQ(d.WindowParams(f->BackendWindow())->Caption, "Renamed");
  EXPECT_FALSE(d.WindowParams(form->BackendWindow())->FixedSize);  // bsSizeable by default
  EXPECT_EQ(Screen->Width(), 1920);
  TComponent::Free(f);
}

// A centred form stays in the work area: centred in it where it fits, its top-left corner on
// the work area's where it is larger, never above or left of it.
TEST_F(FormsTest, ACentredFormKeepsItsTopLeftCornerInTheWorkArea) {
  struct Row {
    const char* what;
    TRect desktop, workArea, centreOn;  // centreOn empty: the screen
    TRect form;                         // its size
    TPoint at;
  };
  const TRect hd{0, 0, 1920, 1080}, tiny{0, 0, 320, 200};
  const Row rows[] = {
      {"on a screen smaller than the form", tiny, tiny, {}, Bounds(0, 0, 632, 423), {0, 0}},
      {"below a top panel",
       hd,
       Rect(0, 24, 1920, 1080),
       {},
       Bounds(0, 0, 632, 423),
       {644, 24 + (1056 - 423) / 2}},
      {"beside a dock, too wide for what is left",
       tiny,
       Rect(48, 0, 320, 200),
       {},
       Bounds(0, 0, 632, 100),
       {48, 50}},
      {"too tall below a panel",
       tiny,
       Rect(0, 30, 320, 200),
       {},
       Bounds(0, 0, 100, 423),
       {110, 30}},
      {"on a main form near the screen's corner",
       hd,
       hd,
       Bounds(1800, 1000, 400, 300),
       Bounds(0, 0, 200, 100),
       {1920 - 200, 1080 - 100}},
      {"on a main form off the top-left",
       hd,
       hd,
       Bounds(-300, -200, 400, 300),
       Bounds(0, 0, 200, 100),
       {0, 0}},
  };
  TForm* mainForm = Application->MainForm();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    d.SetDesktop(row.desktop);
    d.SetWorkArea(row.workArea);
    auto* owner = new TForm(nullptr);
    owner->SetBounds(row.centreOn.Left, row.centreOn.Top, row.centreOn.Width(),
                     row.centreOn.Height());
    auto* f = new TForm(nullptr);
    f->SetBounds(5, 5, row.form.Width(), row.form.Height());
    if (row.centreOn.IsEmpty()) {
      f->SetPosition(TPosition::poScreenCenter);
    } else {
      Application->SetMainForm(owner);
      f->SetPosition(TPosition::poMainFormCenter);
    }
    f->Show();
    EXPECT_EQ(f->BoundsRect(), Bounds(row.at.X, row.at.Y, row.form.Width(), row.form.Height()));
    EXPECT_EQ(Screen->WorkAreaRect(), row.workArea);
    Application->SetMainForm(mainForm);
    TComponent::Free(f);
    TComponent::Free(owner);
  }
  d.SetDesktop(hd);
  d.Reset();
}

// What the backend is told of a form's place among the windows: the main form belongs to
// none; a form owned by another belongs to it; a modal form to the form that was active when
// it was shown; a window shown in another role than before is made anew.
TEST_F(FormsTest, OwnedAndModalFormsBelongToTheirOwnerAndTheMainFormToNone) {
  TForm* mainForm = Application->MainForm();
  Application->SetMainForm(form);
  auto* owned = new TForm(form);
  owned->SetBorderStyle(TFormBorderStyle::bsDialog);
  owned->Show();
  auto* loose = new TForm(nullptr);
  loose->Show();
  auto params = [&](TForm* f) { return *d.WindowParams(f->BackendWindow()); };
  EXPECT_EQ(params(form).Owner, 0u);
  EXPECT_FALSE(params(form).Dialog);
  EXPECT_EQ(params(owned).Owner, form->BackendWindow());
  EXPECT_TRUE(params(owned).Dialog);
  EXPECT_FALSE(params(owned).Modal);
  EXPECT_EQ(params(loose).Owner, 0u) << "a modeless form owned by no form";
  loose->Hide();

  TWindowParams seen;
  QueueIdleCall([&] {
    seen = params(loose);
    loose->SetModalResult(mrOk);
  });
  owned->SetFocus();  // the form active when the modal one shows
  loose->ShowModal();
  EXPECT_TRUE(seen.Modal);
  EXPECT_EQ(seen.Owner, owned->BackendWindow());

  // Shown modeless again: a window of its own again, belonging to none.
  loose->Show();
  EXPECT_FALSE(params(loose).Modal);
  EXPECT_EQ(params(loose).Owner, 0u);
  TComponent::Free(loose);
  Application->SetMainForm(mainForm);
}

TEST_F(FormsTest, ClientSizeAndStoredValues) {
  TForm f(nullptr);
  f.SetClientWidth(632);
  f.SetClientHeight(423);
  // Width equals the client width, so the form's bounds count no border.
  EXPECT_EQ(f.Width(), 632);
  EXPECT_EQ(f.ClientRect(), Rect(0, 0, 632, 423));
  EXPECT_EQ(f.PixelsPerInch(), 96);
  EXPECT_EQ(f.TextHeight(), 13);
  EXPECT_FALSE(f.OldCreateOrder());
  EXPECT_FALSE(f.Visible());
}

TEST_F(FormsTest, OnCreateRunsAfterTheConstructorsAndProcessMessagesDoesNotWait) {
  struct TMyForm : TForm {
    explicit TMyForm(TComponent* o) : TForm(o) {
      OnCreate = [this](TObject*) { created = ControlCount(); };
      Make<TFill>(this, "Child", Bounds(0, 0, 5, 5));
    }
    // Stays -1 if OnCreate never runs; 0 would mean it ran before the constructor had added its
    // child.
    int created = -1;
  };
  auto* f = TForm::Create<TMyForm>(nullptr);
  EXPECT_EQ(f->created, 1);
  TComponent::Free(f);

  auto* b = Make<TGraphicRecorder>(form, "B", Bounds(10, 10, 40, 20), nullptr);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  d.Click(15, 15);
  Application->ProcessMessages();
  EXPECT_EQ(clicks, 1);
  Application->ProcessMessages();  // nothing waiting: returns at once
}

}  // namespace
