// The stock controls read from and written to form descriptions: every property the
// showcase's description stores, with the class library's defaults left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "StreamingHelpers.h"
#include "qvbuttons/platform/Forms.h"
#include "qvbuttons/platform/backend/Headless.h"
#include "qvbuttons/platform/controls/Buttons.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"
#include "qvbuttons/platform/controls/StdCtrls.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace {

// Target class for the descriptions below. Reading a form fills each published field with the
// component of the same name and binds "OnClick = Clicked" to the method.
class TStockForm : public TForm {
  QV_DECLARE_CLASS(TStockForm, TForm)
 public:
  using TForm::TForm;
  void Clicked(TObject*) { ++clicks; }
  TPanel* Panel1 = nullptr;
  TNotebook* Notebook1 = nullptr;
  TMemo* Memo1 = nullptr;
  TLabel* Label10 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  int clicks = 0;
};
// The strings are what links a description to this class, so they must match the names used in its
// text. Components without a field here, such as Panel8 or Image1, are looked up with Find.
void PublishStockForm(TClassInfo& c) {
  Publisher<TStockForm> p(c);
  p.Method("Clicked", &TStockForm::Clicked);
  p.Field("Panel1", &TStockForm::Panel1);
  p.Field("Notebook1", &TStockForm::Notebook1);
  p.Field("Memo1", &TStockForm::Memo1);
  p.Field("Label10", &TStockForm::Label10);
  p.Field("SpeedButton1", &TStockForm::SpeedButton1);
}
QV_IMPLEMENT_CLASS(TStockForm, TForm, PublishStockForm)

using FormPtr = streaminghelpers::OwnedForm<TStockForm>;

FormPtr Read(std::string_view text) { return streaminghelpers::ReadForm<TStockForm>(text); }

// Reaches components by name wherever they are nested. Callers use the result unchecked, so the
// name must exist with type T.
template <class T>
T* Find(const FormPtr& form, std::string_view name) {
  return As<T>(form->FindComponent(name));
}

// Compared character by character with the written form, so it has to be exactly what the writer
// produces: same property order and indentation, no property at its default. Panel8 and Memo1
// store ParentColor = True and no Color, which makes them depend on Notebook1's colour.
constexpr std::string_view kForm = R"(object Form1: TStockForm
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 300
  ClientWidth = 400
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 120
    Height = 300
    Align = alLeft
    Alignment = taLeftJustify
    BevelOuter = bvNone
    BorderStyle = bsSingle
    Caption = '  Header'
    Color = 14603222
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clBlack
    Font.Height = -16
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    TabOrder = 0
    object SpeedButton1: TSpeedButton
      Left = 0
      Top = 24
      Width = 104
      Height = 24
      GroupIndex = 2
      Down = True
      Caption = 'Button 1'
      Flat = True
      Layout = blGlyphTop
      Margin = 2
      NumGlyphs = 2
      Spacing = 1
      OnClick = Clicked
    end
  end
  object Notebook1: TNotebook
    Left = 120
    Top = 0
    Width = 280
    Height = 300
    Align = alClient
    Color = 14935011
    PageIndex = 1
    ParentColor = False
    TabOrder = 1
    object TPage
      Left = 0
      Top = 0
      Caption = 'Whymade'
      object Panel8: TPanel
        Left = 0
        Top = 0
        Width = 280
        Height = 300
        Align = alClient
        BevelOuter = bvNone
        BorderWidth = 6
        ParentColor = True
        TabOrder = 0
        object Memo1: TMemo
          Left = 6
          Top = 6
          Width = 268
          Height = 288
          Align = alClient
          BorderStyle = bsNone
          Lines.Strings = (
            'It''s the first line.'
            ''
            'And the third.')
          ParentColor = True
          ReadOnly = True
          TabOrder = 0
        end
      end
    end
    object TPage
      Left = 0
      Top = 0
      Caption = 'Stanfeat'
      object Label10: TLabel
        Left = 20
        Top = 160
        Width = 200
        Height = 85
        AutoSize = False
        BiDiMode = bdLeftToRight
        Caption = 'Now both may have any shape you desire'
        ParentBiDiMode = False
        Transparent = True
        WordWrap = True
      end
      object Image1: TImage
        Left = 24
        Top = 8
        Width = 40
        Height = 40
        Center = True
        Stretch = True
        Transparent = True
      end
      object GroupBox6: TGroupBox
        Left = 100
        Top = 8
        Width = 129
        Height = 93
        Caption = 'Transparency'
        TabOrder = 0
      end
      object Button1: TButton
        Left = 48
        Top = 172
        Width = 100
        Height = 23
        Cancel = True
        Caption = 'Stock button'
        Default = True
        ModalResult = 1
        TabOrder = 1
        TabStop = False
      end
    end
  end
end
)";

TEST(StockStreamingTest, EachStockControlIsReadWithItsStoredSettingsAndWrittenBackUnchanged) {
  FormPtr form = Read(kForm);
  ASSERT_NE(form->Panel1, nullptr);
  EXPECT_EQ(form->Panel1->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(form->Panel1->BevelOuter(), TBevelCut::bvNone);
  EXPECT_EQ(form->Panel1->Alignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(form->Panel1->Font()->Height(), -16);
  // The single border takes 2 pixels on each side: 120 - 4 = 116. With BevelOuter at bvNone the
  // bevel takes nothing from this.
  EXPECT_EQ(form->Panel1->ClientWidth(), 116);

  TSpeedButton* sb = form->SpeedButton1;
  ASSERT_NE(sb, nullptr);
  // Down holds only because GroupIndex = 2 is stored as well; a button in group 0 is never down.
  EXPECT_TRUE(sb->Down());
  EXPECT_TRUE(sb->Flat());
  EXPECT_EQ(sb->GroupIndex(), 2);
  EXPECT_EQ(sb->Layout(), TButtonLayout::blGlyphTop);
  EXPECT_EQ(sb->Margin(), 2);
  EXPECT_EQ(sb->Spacing(), 1);
  EXPECT_EQ(sb->NumGlyphs(), 2);
  // Calls the handler that was bound by name. A count of exactly 1 also shows that reading Down =
  // True did not fire it.
  sb->Click();
  EXPECT_EQ(form->clicks, 1);

  TNotebook* book = form->Notebook1;
  ASSERT_NE(book, nullptr);
  // Pages are stored as objects without a name, so their titles come from Caption and Name stays
  // empty.
  EXPECT_EQ(book->PageNames(), (std::vector<std::string>{"Whymade", "Stanfeat"}));
  // PageIndex precedes the pages in the text, so the reader has to keep the value until the pages
  // exist before it can show the second one.
  EXPECT_EQ(book->PageIndex(), 1);
  EXPECT_FALSE(book->Page(0)->Visible());
  EXPECT_TRUE(book->Page(1)->Visible());
  EXPECT_EQ(book->Page(1)->Name(), "");

  auto* panel8 = Find<TPanel>(form, "Panel8");
  EXPECT_EQ(panel8->Parent(), book->Page(0));
  EXPECT_EQ(panel8->Color(), MakeColor(14935011)) << "from the notebook through its page";
  TMemo* memo = form->Memo1;
  // A doubled quote in the text stands for one quote, and an empty string is a line of its own,
  // not a gap to drop.
  EXPECT_EQ(memo->Lines()->Items(),
            (std::vector<std::string>{"It's the first line.", "", "And the third."}));
  EXPECT_TRUE(memo->ReadOnly());
  EXPECT_EQ(memo->BorderStyle(), TBorderStyle::bsNone);
  // The colour travels four steps down: notebook, page, Panel8, memo.
  EXPECT_EQ(memo->Color(), MakeColor(14935011));

  TLabel* label = form->Label10;
  EXPECT_FALSE(label->AutoSize());
  EXPECT_TRUE(label->WordWrap());
  EXPECT_TRUE(label->Transparent());
  EXPECT_FALSE(label->ParentBiDiMode());
  EXPECT_EQ(label->BoundsRect(), Bounds(20, 160, 200, 85)) << "a stored size is kept";

  auto* image = Find<TImage>(form, "Image1");
  EXPECT_TRUE(image->Stretch() && image->Center() && image->Transparent());
  EXPECT_EQ(Find<TGroupBox>(form, "GroupBox6")->Caption(), "Transparency");
  auto* button = Find<TButton>(form, "Button1");
  EXPECT_TRUE(button->Default() && button->Cancel());
  EXPECT_EQ(button->ModalResult(), mrOk);
  EXPECT_FALSE(button->TabStop());

  // Catches what the single checks miss: a lost property, a default written out or a changed
  // order. It runs after sb->Click(), so the click must also have left Down as it was.
  EXPECT_EQ(WriteComponentToText(form.get()), kForm);
}

TEST(StockStreamingTest, GlyphsAndPicturesTravelAsBitmapData) {
  FormPtr form(new TStockForm(nullptr));
  form->SetName("Form1");
  auto* sb = new TSpeedButton(form.get());
  // The name has to equal the published field's, since the form read back is reached through
  // SpeedButton1.
  sb->SetName("SpeedButton1");
  sb->SetParent(form.get());
  TBitmap strip(32, 16);
  // One marked pixel at column 20 lies in the second 16-pixel cell, so a bitmap cut to its first
  // cell or with its rows mixed up would be noticed.
  strip.ScanLine(3)[20] = PixelFromRGB(clRed);
  sb->SetGlyph(&strip);
  auto* image = new TImage(form.get());
  image->SetName("Image1");
  image->SetParent(form.get());
  // With AutoSize on, the image takes the picture's size, which is where the 32 x 16 bounds below
  // come from.
  image->SetAutoSize(true);
  image->Picture()->SetGraphic(&strip);
  const std::string text = WriteComponentToText(form.get());
  // Only the presence of the data is checked here; its content is proved by reading it back.
  EXPECT_NE(text.find("Glyph.Data = {"), std::string::npos);
  EXPECT_NE(text.find("Picture.Data = {"), std::string::npos);

  FormPtr back = Read(text);
  TSpeedButton* sb2 = back->SpeedButton1;
  EXPECT_EQ(sb2->NumGlyphs(), 2);
  EXPECT_EQ(sb2->Glyph()->Width(), 32);
  EXPECT_EQ(sb2->Glyph()->ScanLine(3)[20], PixelFromRGB(clRed));
  auto* image2 = Find<TImage>(back, "Image1");
  EXPECT_EQ(image2->Picture()->Width(), 32);
  EXPECT_EQ(image2->BoundsRect(), Bounds(0, 0, 32, 16));
  // Writing the copy again must give the same text, which covers the bitmap bytes that the single
  // pixel does not.
  EXPECT_EQ(WriteComponentToText(back.get()), text);
}

TEST(StockStreamingTest, AStoredPageIndexOutsideThePagesShowsTheFirstPage) {
  FormPtr form = Read(R"(object Form1: TStockForm
  object Notebook1: TNotebook
    PageIndex = 5
    object TPage
      Caption = 'A'
    end
    object TPage
      Caption = 'B'
    end
  end
end
)");
  // With two pages the valid indexes are 0 and 1; 5 goes to the first page and is not cut down to
  // the last.
  EXPECT_EQ(form->Notebook1->PageIndex(), 0);
  EXPECT_TRUE(form->Notebook1->Page(0)->Visible());
  EXPECT_FALSE(form->Notebook1->Page(1)->Visible());
}

}  // namespace

namespace {

// A description is outside input: extreme widths and distances must neither overflow the
// layout arithmetic nor reach the drawing operations as coordinates they cannot take.
TEST(StockStreamingTest, ExtremeStoredDistancesAreLaidOutAndDrawnSafely) {
  // The headless backend is shared by the tests in this process, so it is reset before and after
  // to keep windows and pointer state from carrying over.
  THeadless& d = Headless();
  d.Reset();
  // The distances are the ends of the 32-bit int range. Plain int arithmetic such as 100 - 2 *
  // 2147483647 would overflow, which is undefined behaviour in C++.
  FormPtr form = Read(R"(object Form1: TStockForm
  ClientHeight = 100
  ClientWidth = 200
  object Panel1: TPanel
    Width = 100
    Height = 80
    BevelInner = bvLowered
    BevelWidth = 2147483647
    BorderWidth = 2147483647
    Caption = 'P'
    object SpeedButton1: TSpeedButton
      Width = 60
      Height = 30
      Caption = 'Go'
      Margin = 2147483647
      Spacing = -2147483648
    end
  end
end
)");
  TBitmap glyph(16, 16);
  // One layout puts glyph and caption side by side, the other stacks them, so both axes are
  // computed. The first pass uses the stored Margin and Spacing; the second starts from the -1 and
  // 2147483647 set at the end of the first.
  for (TButtonLayout layout : {TButtonLayout::blGlyphLeft, TButtonLayout::blGlyphBottom}) {
    form->SpeedButton1->SetGlyph(&glyph);
    form->SpeedButton1->SetLayout(layout);
    form->Show();
    // Lets the form paint. Nothing is compared: the requirement is that layout and drawing get
    // through these values.
    d.RunUntilIdle();
    form->SpeedButton1->SetMargin(-1);
    form->SpeedButton1->SetSpacing(2147483647);
    d.RunUntilIdle();
  }
  auto* inner = new TPanel(form->Panel1);
  inner->SetParent(form->Panel1);
  inner->SetAlign(TAlign::alClient);
  // The borders swallow the whole client area, and the aligned child must end at size 0, not at a
  // negative one.
  EXPECT_EQ(inner->Width(), 0);
  EXPECT_EQ(inner->Height(), 0);
  // The form goes first, then whatever its destruction left pending is run, and only then is the
  // backend reset.
  form.reset();
  d.RunUntilIdle();
  d.Reset();
}

// Alignment places controls wherever their sizes take them, however far past the parent's edge
// that is, and each control keeps its bounds in the range a description may hold: whatever a
// form's layout comes to is written, read and written again as the same text.
TEST(StockStreamingRoundTripTest, WhatAlignmentLaysOutReadsBackAsWritten) {
  // build fills an empty form and check looks at the form read back from its text, so a position
  // that changes on the way fails even if the first layout was right.
  struct Row {
    const char* what;
    std::function<void(TForm*)> build;
    std::function<void(TForm*)> check;  // of the form read back
  };
  auto panels = [](int count, int width, TAlign align) {
    // Captures by value because the returned function runs long after panels has returned.
    return [=](TForm* f) {
      for (int i = 0; i < count; ++i) {
        auto* p = new TPanel(f);
        std::string name = "P";
        p->SetName(name += std::to_string(i + 1));
        p->SetWidth(width);
        p->SetHeight(width);
        // Size and alignment are set before the parent, so the form places each panel at its final
        // size as it is added.
        p->SetAlign(align);
        p->SetParent(f);
      }
    };
  };
  // The farthest edge the controls reach, from the left or top.
  auto farthest = [](TForm* f, bool vertical) {
    // Both ends start at 0, so the span always includes 0. It measures Left or Top, not the far
    // side: three panels of 20000 at 0, 20000 and 40000 give (0, 40000).
    int far = 0, near = 0;
    for (int i = 0; i < f->ControlCount(); ++i) {
      int at = vertical ? f->Controls(i)->Top() : f->Controls(i)->Left();
      far = std::max(far, at);
      near = std::min(near, at);
    }
    return std::pair{near, far};
  };
  using Span = std::pair<int, int>;
  // Right alignment runs to negative positions: for client width w the lefts are w - 20000, w -
  // 40000 and w - 60000, hence the 0 at the upper end. Panels kMaxCoordinate wide would put the
  // third at twice that value, but its position is held at kMaxCoordinate.
  const Row rows[] = {
      {"three wide panels aligned left", panels(3, 20000, TAlign::alLeft),
       [&](TForm* f) { EXPECT_EQ(farthest(f, false), Span(0, 40000)); }},
      {"three wide panels aligned right", panels(3, 20000, TAlign::alRight),
       [&](TForm* f) { EXPECT_EQ(farthest(f, false), Span(f->ClientWidth() - 60000, 0)); }},
      {"three tall panels aligned to the top", panels(3, 20000, TAlign::alTop),
       [&](TForm* f) { EXPECT_EQ(farthest(f, true), Span(0, 40000)); }},
      {"panels as wide as a control may be", panels(3, kMaxCoordinate, TAlign::alLeft),
       [&](TForm* f) { EXPECT_EQ(farthest(f, false), Span(0, kMaxCoordinate)); }},
      {"400 speed buttons aligned left",
       [](TForm* f) {
         // Here many small controls add up to a large distance: the last button starts at 399 *
         // 100 = 39900.
         for (int i = 0; i < 400; ++i) {
           auto* b = new TSpeedButton(f);
           std::string name = "B";
           b->SetName(name += std::to_string(i + 1));
           b->SetWidth(100);
           b->SetAlign(TAlign::alLeft);
           b->SetParent(f);
         }
       },
       [&](TForm* f) { EXPECT_EQ(farthest(f, false), Span(0, 39900)); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FormPtr made(new TStockForm(nullptr));
    made->SetName("Form1");
    // A fixed small form makes the rows run far past its edges.
    made->SetBounds(0, 0, 400, 300);
    row.build(made.get());
    const std::string written = WriteComponentToText(made.get());
    FormPtr read;
    try {
      read = Read(written);
    } catch (const EReadError& e) {
      // Reports the failed read and goes on to the next row; read is still null at this point, so
      // neither the check nor the second writing may run.
      ADD_FAILURE() << e.Message();
      continue;
    }
    row.check(read.get());
    // Matching text means the read form's own alignment pass moved nothing and that each stored
    // coordinate was accepted.
    EXPECT_EQ(WriteComponentToText(read.get()), written);
  }
}

}  // namespace
