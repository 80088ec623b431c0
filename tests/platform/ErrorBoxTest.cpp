// The error box as a modal form of the window system: it opens over the main form for an
// exception that escaped a handler, holds the input while open, and Enter, Escape or a click on
// OK close it; then the loop goes on.
#include <gtest/gtest.h>

#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/controls/Button.h"

using namespace qv;

namespace {

struct ErrorBoxTest : ::testing::Test {
  THeadless& d = Headless();
  TForm* form = nullptr;
  TButton* fail = nullptr;
  int clicks = 0;

  void SetUp() override {
    d.Reset();
    d.SetShowErrorBoxes(true);
    form = new TForm(nullptr);
    form->SetBounds(100, 100, 400, 300);
    Application->SetMainForm(form);
    fail = new TButton(form);
    fail->SetBounds(10, 10, 75, 25);
    fail->SetParent(form);
    fail->OnClick = [this](TObject*) {
      if (++clicks == 1) throw Exception("Whoops...");
    };
    form->Show();
    d.SetReference(form);
    d.RunUntilIdle();
  }
  void TearDown() override {
    Application->SetMainForm(nullptr);
    TComponent::Free(form);
    d.Reset();
  }

  // Where the OK button of the box for that message will be, in the form's client pixels.
  TPoint OkOfTheBoxFor(const std::string& message) {
    TForm* box = CreateErrorBox(Application->Title(), message);
    const int left = form->Left() + (form->Width() - box->Width()) / 2 - form->Left();
    const int top = form->Top() + (form->Height() - box->Height()) / 2 - form->Top();
    TPoint ok;
    for (int i = 0; i < box->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TButton*>(box->Controls(i)))
        ok = {left + b->Left() + b->Width() / 2, top + b->Top() + b->Height() / 2};
    TComponent::Free(box);
    return ok;
  }
};

TEST_F(ErrorBoxTest, EnterEscapeOrAClickOnOkCloseTheBoxAndTheLoopGoesOn) {
  const TPoint ok = OkOfTheBoxFor("Whoops...");
  const struct {
    const char* What;
    std::function<void()> Close;
  } closers[] = {
      {"Enter", [&] { d.Key(VK_RETURN); }},
      {"Escape", [&] { d.Key(VK_ESCAPE); }},
      {"a click on OK", [&] { d.Click(ok.X, ok.Y); }},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.What);
    clicks = 0;
    const int forms = Screen->FormCount();
    d.Click(20, 20);  // throws: the box opens and runs its loop
    c.Close();
    d.Click(20, 20);  // reaches the form again
    d.RunUntilIdle();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(d.ErrorBoxes(), std::vector<std::string>{"Whoops..."});
    EXPECT_EQ(Screen->FormCount(), forms) << "the box is freed once closed";
    EXPECT_EQ(Screen->ActiveForm(), form);
    EXPECT_FALSE(Application->Terminated());
    d.Reset();
    d.SetShowErrorBoxes(true);
    d.SetReference(form);
  }
}

TEST_F(ErrorBoxTest, WhileTheBoxIsOpenTheFormBeneathTakesNoInput) {
  d.Click(20, 20);  // throws
  d.Click(20, 20);  // lands on the form beneath the box: ignored
  d.Key(VK_SPACE);  // goes to the box's OK button, which closes it on the release
  d.Click(20, 20);
  d.RunUntilIdle();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(d.ErrorBoxes().size(), 1u);
}

// The box is laid out for its message: a short one on one line, a long one wrapped into a box
// no wider than a dialog, the OK button centred beneath either; it opens over the main form.
TEST_F(ErrorBoxTest, TheBoxFitsItsMessageAndOpensOverTheMainForm) {
  TForm* small = CreateErrorBox("qvbuttons", "Whoops...");
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  TForm* large = CreateErrorBox("qvbuttons", words);
  EXPECT_LT(small->Width(), large->Width());
  EXPECT_LT(small->Height(), large->Height());
  EXPECT_LE(large->Width(), 500);
  for (TForm* box : {small, large}) {
    EXPECT_EQ(box->BorderStyle(), TFormBorderStyle::bsDialog);
    EXPECT_EQ(box->Caption(), "qvbuttons");
    auto* ok = dynamic_cast<TButton*>(box->ActiveControl());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_NEAR(ok->Left() + ok->Width() / 2, box->Width() / 2, 1);
  }
  small->Show();
  d.RunUntilIdle();
  EXPECT_EQ(small->Left(), form->Left() + (form->Width() - small->Width()) / 2);
  EXPECT_EQ(small->Top(), form->Top() + (form->Height() - small->Height()) / 2);
  d.SetReference(small);
  EXPECT_EQ(d.ColorAt(12 + 16, 12 + 5), ColorToRGB(clRed)) << "the stop sign";
  TComponent::Free(small);
  TComponent::Free(large);
}

}  // namespace
