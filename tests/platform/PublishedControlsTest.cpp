// Forms and controls read from and written to descriptions through the platform's own
// published surfaces.
#include <gtest/gtest.h>

#include <memory>

#include "StreamingHelpers.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"
#include "qvbuttons/platform/windows/Controls.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace {

// A windowless control publishing what a stock control would.
class TSpot : public TGraphicControl {
  QV_DECLARE_CLASS(TSpot, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
};
// Inherited publishes a property that a base class already has under its own name. Left, Top,
// Width, Height, Cursor and Hint are used by kForm but not listed, so they have to come published
// from the bases.
void PublishSpot(TClassInfo& c) {
  Publisher<TSpot> p(c);
  for (const char* name :
       {"Align", "Caption", "Color", "ParentColor", "PopupMenu", "Visible", "OnClick"})
    p.Inherited(name);
}
QV_IMPLEMENT_CLASS(TSpot, TGraphicControl, PublishSpot)

class TBoxPanel : public TCustomControl {
  QV_DECLARE_CLASS(TBoxPanel, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
};
// TabOrder has to be on this list for StoredTabOrdersTakeEffectOnceAllSiblingsAreRead, which
// stores it for six panels.
void PublishBoxPanel(TClassInfo& c) {
  Publisher<TBoxPanel> p(c);
  for (const char* name :
       {"Align", "Color", "Font", "ParentColor", "ParentFont", "TabOrder", "TabStop", "OnEnter"})
    p.Inherited(name);
}
QV_IMPLEMENT_CLASS(TBoxPanel, TCustomControl, PublishBoxPanel)

class TTestForm : public TForm {
  QV_DECLARE_CLASS(TTestForm, TForm)
 public:
  using TForm::TForm;
  // Logs the sender's name, which shows that the event was bound to this form and passes on the
  // control that raised it.
  void Clicked(TObject* sender) { calls.push_back("Clicked " + As<TComponent>(sender)->Name()); }
  void Shown(TObject*) { calls.push_back("Shown"); }
  // The reader fills these two through the Field entries below when it meets a component of that
  // name. They are null until then and null again after a failed read, and the form owns the
  // components as it does others read into it.
  TBoxPanel* Panel1 = nullptr;
  TSpot* Spot2 = nullptr;
  std::vector<std::string> calls;
};
// The names are what a description refers to: "OnClick = Clicked" resolves through Method, and
// "object Panel1" through Field. Menu1 and Spot1 have no field here, so the tests reach them with
// FindComponent.
void PublishTestForm(TClassInfo& c) {
  Publisher<TTestForm> p(c);
  p.Method("Clicked", &TTestForm::Clicked);
  p.Method("Shown", &TTestForm::Shown);
  p.Field("Panel1", &TTestForm::Panel1);
  p.Field("Spot2", &TTestForm::Spot2);
}
QV_IMPLEMENT_CLASS(TTestForm, TForm, PublishTestForm)

using FormPtr = streaminghelpers::OwnedForm<TTestForm>;

// Serves as both input and expected output, so the order, indentation and spelling of its lines
// must match what the writer produces. Panel1 is stored where alRight puts it anyway, 120 + 180 =
// 300 across and 200 high, so aligning it does not change its bounds. An added or removed line
// also shifts the line number expected in AFailedReadLeavesTheFormWithoutTheControlsItCreated.
constexpr std::string_view kForm = R"(object Form1: TTestForm
  Left = 295
  Top = 122
  BorderStyle = bsDialog
  Caption = 'Form1'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnShow = Shown
  PixelsPerInch = 96
  TextHeight = 13
  object Menu1: TPopupMenu
  end
  object Spot1: TSpot
    Left = 8
    Top = 8
    Width = 100
    Height = 23
    Color = clRed
    ParentColor = False
  end
  object Panel1: TBoxPanel
    Left = 120
    Top = 0
    Width = 180
    Height = 200
    Align = alRight
    Color = 14603222
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentColor = False
    ParentFont = False
    TabOrder = 0
    object Spot2: TSpot
      Left = 4
      Top = 4
      Width = 60
      Height = 20
      Cursor = crHandPoint
      Hint = 'Press me'
      Caption = 'Go'
      PopupMenu = Menu1
      OnClick = Clicked
    end
  end
end
)";

class PublishedControlsTest : public ::testing::Test {
 protected:
  // A description names classes as text, so the reader can create these controls only once they
  // are registered. The form itself needs no entry, as the tests construct it.
  void SetUp() override { RegisterClasses<TSpot, TBoxPanel>(); }
  FormPtr Read(std::string_view text) { return streaminghelpers::ReadForm<TTestForm>(text); }
};

TEST_F(PublishedControlsTest, AFormWithControlsIsReadAndWrittenBackUnchanged) {
  FormPtr form = Read(kForm);
  EXPECT_EQ(form->Caption(), "Form1");
  EXPECT_EQ(form->BorderStyle(), TFormBorderStyle::bsDialog);
  EXPECT_EQ(form->ClientWidth(), 300);
  EXPECT_EQ(form->ClientHeight(), 200);
  EXPECT_EQ(form->Position(), TPosition::poScreenCenter);

  // The checks below dereference both fields, so a missing one has to end the test here.
  ASSERT_NE(form->Panel1, nullptr);
  ASSERT_NE(form->Spot2, nullptr);
  EXPECT_EQ(form->Panel1->Parent(), form.get());
  // Nesting in the text sets the parent, while FindComponent on the form still finds Spot1 and
  // Menu1 by name, as the form is what the components are registered with.
  EXPECT_EQ(form->Spot2->Parent(), form->Panel1);
  EXPECT_EQ(form->Panel1->Font()->Height(), -16);
  EXPECT_FALSE(form->Panel1->ParentFont());
  // Spot2 keeps ParentColor and ParentFont: it takes both from the panel it was placed on.
  EXPECT_EQ(form->Spot2->Color(), MakeColor(14603222));
  EXPECT_EQ(form->Spot2->Font()->Height(), -16);
  EXPECT_EQ(form->Spot2->Cursor(), crHandPoint);
  EXPECT_EQ(form->Spot2->PopupMenu(), form->FindComponent("Menu1"));
  // A control read while loading does not take its name as caption.
  EXPECT_EQ(As<TControl>(form->FindComponent("Spot1"))->Caption(), "");

  // Calling the event members directly shows that the names Clicked and Shown were resolved to
  // methods of this very form.
  form->Spot2->OnClick(form->Spot2);
  form->OnShow(form.get());
  EXPECT_EQ(form->calls, (std::vector<std::string>{"Clicked Spot2", "Shown"}));
  EXPECT_EQ(WriteComponentToText(form.get()), kForm);
}

TEST_F(PublishedControlsTest, CursorsAreWrittenByNameWhereOneExists) {
  FormPtr form =
      Read("object Form1: TTestForm\n  object Spot2: TSpot\n    Cursor = -30\n  end\nend\n");
  // No cursor name stands for -30, so the number must survive both reading and writing.
  EXPECT_EQ(form->Spot2->Cursor(), -30);
  std::string text = WriteComponentToText(form.get());
  EXPECT_NE(text.find("    Cursor = -30\n"), std::string::npos) << text;
  form->Spot2->SetCursor(crIBeam);
  text = WriteComponentToText(form.get());
  EXPECT_NE(text.find("    Cursor = crIBeam\n"), std::string::npos) << text;
}

TEST_F(PublishedControlsTest, AFailedReadLeavesTheFormWithoutTheControlsItCreated) {
  std::string text(kForm);
  text.replace(text.find("PopupMenu = Menu1"), 17, "PopupMenu = Panel1");
  FormPtr form(new TTestForm(nullptr));
  try {
    ReadComponentFromText(text, form.get());
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(),
              "Line 52: Spot2.PopupMenu: Panel1 is a TBoxPanel; expected a TPopupMenu");
  }
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(form->Panel1, nullptr);
  EXPECT_EQ(form->Spot2, nullptr);
  // A form left in the loading state would go on treating later changes as part of a read.
  EXPECT_FALSE(form->InState(TComponentStateElem::csLoading));
}

TEST_F(PublishedControlsTest, PositionsAndSizesStayWithinTheCoordinateRange) {
  // The first two values lie one step outside the limit of 2^24 = 16777216, the other two at the
  // far ends of 32 bits.
  for (const char* line :
       {"Left = 16777217", "Top = -16777217", "Width = 2147483647", "Height = $80000000"}) {
    FormPtr form(new TTestForm(nullptr));
    std::string text =
        std::string("object Form1: TTestForm\n object Spot2: TSpot\n  ") + line + "\n end\nend";
    try {
      ReadComponentFromText(text, form.get());
      ADD_FAILURE() << "accepted " << line;
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message().find("out of range; expected a value from -16777216 to 16777216"),
                std::string::npos)
          << e.Message();
    }
  }
  // Both limits themselves are accepted.
  FormPtr form = Read(
      "object Form1: TTestForm\n object Spot2: TSpot\n  Left = -16777216\n  Width = 16777216\n"
      " end\nend");
  EXPECT_EQ(form->Spot2->Left(), -16777216);
  EXPECT_EQ(form->Spot2->Width(), 16777216);
  // A program reaches no further: what it can set, a description can hold.
  form->Spot2->SetBounds(-2147483647, 2147483647, 2147483647, -5);
  // SetBounds clamps where the reader refuses: positions and sizes are cut to 2^24, and the
  // negative height becomes 0.
  EXPECT_EQ(form->Spot2->BoundsRect(), Bounds(-16777216, 16777216, 16777216, 0));
}

TEST_F(PublishedControlsTest, AFormWithoutAStoredDescriptionIsBuiltFromCodeAlone) {
  FormPtr form(new TTestForm(nullptr));
  // False means that no description is stored for the class, which is not an error; Create must
  // then succeed with an empty form.
  EXPECT_FALSE(InitInheritedComponent(form.get()));
  FormPtr created(TForm::Create<TTestForm>(nullptr));
  EXPECT_EQ(created->ComponentCount(), 0);
}

TEST_F(PublishedControlsTest, StoredTabOrdersTakeEffectOnceAllSiblingsAreRead) {
  // Orders count among siblings stored later: applied one by one, 5 and 4 would be cut short.
  std::string text = "object Form1: TTestForm\n";
  // P5 is stored fourth, when three siblings precede it, so position 5 does not exist yet. The
  // orders have to be held back until all six panels are there.
  for (int order : {0, 1, 2, 5, 4, 3})
    text += "  object P" + std::to_string(order) +
            ": TBoxPanel\n    TabOrder = " + std::to_string(order) + "\n  end\n";
  FormPtr form = Read(text + "end\n");
  std::vector<TWinControl*> list;
  form->GetTabOrderList(list);
  std::vector<std::string> names;
  for (TWinControl* w : list) names.push_back(w->Name());
  // Each name carries its stored order, so a sorted list of names means that every order was
  // honoured.
  EXPECT_EQ(names, (std::vector<std::string>{"P0", "P1", "P2", "P3", "P4", "P5"}));
  // And a control set by code afterwards moves at once, as always.
  As<TWinControl>(form->FindComponent("P5"))->SetTabOrder(0);
  EXPECT_EQ(As<TWinControl>(form->FindComponent("P5"))->TabOrder(), 0);
}

// A form whose construction fails after its constructor ran.
class TFailingForm : public TForm {
  QV_DECLARE_CLASS(TFailingForm, TForm)
 public:
  // The handler is merely set here and throws when Create raises OnCreate, so the failure strikes
  // a fully constructed form already attached to its owner.
  explicit TFailingForm(TComponent* owner) : TForm(owner) {
    OnCreate = [](TObject*) { throw EReadError("Line 1: refused"); };
  }
};
QV_IMPLEMENT_CLASS(TFailingForm, TForm, nullptr)

TEST_F(PublishedControlsTest, AFormWhoseConstructionFailsIsFreedAgain) {
  TComponent owner(nullptr);
  EXPECT_THROW(TForm::Create<TFailingForm>(&owner), EReadError);
  // Create hands nothing back when it throws, so the caller could not free the form; it must have
  // been freed and taken off its owner's list.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
