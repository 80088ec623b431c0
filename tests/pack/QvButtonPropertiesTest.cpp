// TQvButton: construction, the property writes with their repaint rule, the kind table, the
// window's extended style, and reading and writing form descriptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "QvButtonFixture.h"
#include "qvbuttons/pack/QvPack.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace qvbutton {
namespace {

using enum TQvButtonKind;
using enum TQvButtonStyle;

// Lets a unique_ptr end a component through TComponent::Free instead of a plain delete. A
// unique_ptr runs its deleter only when it holds a pointer, so c is not null here.
struct FreeComponent {
  void operator()(TComponent* c) const { TComponent::Free(c); }
};
// For components a test frees itself. The local goes at the end of the test body, before the
// fixture tears down its form, so even a component the form owns may be held this way.
template <class T>
using Owned = std::unique_ptr<T, FreeComponent>;

// Saves the resource through the same SaveToBytes the tests call on a button's glyph, so comparing
// the two results compares content, whichever bitmap object holds it.
std::vector<std::uint8_t> ResourceBytes(std::string_view name) {
  TBitmap b;
  b.LoadFromResourceName(name);
  return b.SaveToBytes();
}

using QvButtonPropertiesTest = QvButtonTest;

TEST_F(QvButtonPropertiesTest, ANewButtonHasItsConstructorValues) {
  // With no owner and no parent there is no form to take values from, so what is read below comes
  // from construction alone.
  Owned<TQvButton> b(new TQvButton(nullptr));
  EXPECT_EQ(b->Width(), 100);
  EXPECT_EQ(b->Height(), 23);
  EXPECT_EQ(b->ControlStyle(),
            (TControlStyle{TControlStyleElem::csCaptureMouse, TControlStyleElem::csSetCaption}));
  EXPECT_EQ(b->Color(), clBtnFace);
  EXPECT_FALSE(b->ParentColor());
  EXPECT_EQ(b->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(b->ShadowColor(), clGray);
  EXPECT_EQ(b->LightColor(), clWhite);
  EXPECT_EQ(b->ColorWhenDown(), clNone);
  EXPECT_EQ(b->HotTrackColor(), clNone);
  EXPECT_TRUE(b->TabStop());
  EXPECT_TRUE(b->Enabled());
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->ModalResult(), mrNone);
  EXPECT_EQ(b->NumGlyphs(), 0);
  EXPECT_TRUE(b->Glyph()->Empty());
  EXPECT_EQ(b->Style(), bsNormal);
  EXPECT_EQ(b->Layout(), TQvButtonLayout::blGlyphLeft);
  // One true flag fails the whole expression, and the failure does not say which flag it was.
  EXPECT_FALSE(b->Flat() || b->WordWrap() || b->Default() || b->Cancel() || b->SlowDecease() ||
               b->UseHotTrackFont() || b->Pushed() || b->MouseInside());
  EXPECT_EQ(b->FadeStep(), 0);
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(b->Ticker(), nullptr);
  EXPECT_TRUE(b->Ticker()->Suspended());
}

// The form's font is changed before the first button is built, since the test looks at what
// construction picks up. Later changes to the form's font are not covered here.
TEST_F(QvButtonPropertiesTest, TheHotTrackFontStartsAsTheOwningFormsFontOnly) {
  form->Font()->SetName("DejaVu Serif");
  form->Font()->SetHeight(-15);
  form->Font()->SetStyle({TFontStyle::fsItalic});
  auto* onForm = new TQvButton(form);
  EXPECT_EQ(onForm->HotTrackFont()->Name(), "DejaVu Serif");
  EXPECT_EQ(onForm->HotTrackFont()->Height(), -15);
  EXPECT_EQ(onForm->HotTrackFont()->Style(), TFontStyles{TFontStyle::fsItalic});

  const TFont plain;
  Owned<TWinControl> panel(new TWinControl(form));
  // The panel is itself owned by the form, so this button shows that only a form as direct owner
  // counts; the search does not climb further. The panel owns the button and frees it, which is
  // why the pointer is not wrapped.
  auto* onPanel = new TQvButton(panel.get());
  Owned<TQvButton> unowned(new TQvButton(nullptr));
  for (TQvButton* b : {onPanel, unowned.get()}) {
    EXPECT_EQ(b->HotTrackFont()->Name(), plain.Name());
    EXPECT_EQ(b->HotTrackFont()->Height(), plain.Height());
    EXPECT_EQ(b->HotTrackFont()->Style(), plain.Style());
  }
}

TEST_F(QvButtonPropertiesTest, EachKindSetsItsModalResultGlyphAndCaption) {
  struct Row {
    TQvButtonKind kind;
    TModalResult result;
    const char* resource;
    const char* caption;
  };
  // Rows sharing a caption, bkCancel and bkAbort, still differ in result and glyph. The close
  // caption is UTF-8, with C3 9F for the sharp s; its literal is split because the "e" that
  // follows is a hex digit and would otherwise be taken into the escape.
  const Row rows[] = {
      {bkOK, mrOk, "QVOK", "OK"},
      {bkCancel, mrCancel, "QVCANCEL", "Abbrechen"},
      {bkHelp, mrNone, "QVHELP", "Hilfe"},
      {bkYes, mrYes, "QVYES", "Ja"},
      {bkNo, mrNo, "QVNO", "Nein"},
      {bkClose, mrNone, "QVCLOSE",
       "Schlie\xC3\x9F"
       "en"},
      {bkAbort, mrAbort, "QVABORT", "Abbrechen"},
      {bkRetry, mrRetry, "QVRETRY", "Wiederholen"},
      {bkIgnore, mrIgnore, "QVIGNORE", "Ignorieren"},
      {bkAll, mrAll, "QVALL", "Alle"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(EnumToName(r.kind));
    auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
    // A leftover value for SetKind to overwrite. Without it the rows expecting mrNone, bkHelp and
    // bkClose, would pass even if SetKind never touched the result, since a new button starts with
    // mrNone.
    b->SetModalResult(99);
    b->SetKind(r.kind);
    EXPECT_EQ(b->Kind(), r.kind);
    EXPECT_EQ(b->ModalResult(), r.result);
    EXPECT_EQ(b->Caption(), r.caption);
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->Glyph()->SaveToBytes(), ResourceBytes(r.resource));
    // Freed in each round so that the form never holds two buttons named B.
    TComponent::Free(b);
  }
}

TEST_F(QvButtonPropertiesTest, CustomKindModalResultAndGlyphKeepWhatAKindSet) {
  auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
  b->SetKind(bkOK);
  // Going back to bkCustom changes the kind alone; nothing that bkOK brought along is cleared.
  b->SetKind(bkCustom);
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->ModalResult(), mrOk);
  EXPECT_EQ(b->Caption(), "OK");
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_EQ(b->Glyph()->SaveToBytes(), ResourceBytes("QVOK"));

  // Writing the modal result the kind already set still makes the button a custom one.
  b->SetKind(bkYes);
  b->SetModalResult(mrYes);
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->Caption(), "Ja");
  EXPECT_EQ(b->Glyph()->SaveToBytes(), ResourceBytes("QVYES"));

  b->SetKind(bkNo);
  const TBitmap strip(36, 18);
  // A glyph of the program's own ends the kind just as a modal result does, while the result and
  // caption set by bkNo stay.
  b->SetGlyph(&strip);
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->ModalResult(), mrNo);
  EXPECT_EQ(b->Caption(), "Nein");
}

// The cell count is the width divided by the height, rounded down: 72 / 18 gives 4, 40 / 18 gives
// 2 with four columns left over, and 17 / 18 gives 0. A height of 0 gives 0 cells instead of a
// division by zero.
TEST_F(QvButtonPropertiesTest, AGlyphGivesOneCellPerSquare) {
  struct Row {
    int w, h, cells;
  };
  for (Row r : {Row{36, 18, 2}, Row{72, 18, 4}, Row{40, 18, 2}, Row{10, 0, 0}, Row{17, 18, 0}}) {
    SCOPED_TRACE(std::to_string(r.w) + " x " + std::to_string(r.h));
    Owned<TQvButton> b(new TQvButton(nullptr));
    const TBitmap strip(r.w, r.h);
    b->SetGlyph(&strip);
    EXPECT_EQ(b->NumGlyphs(), r.cells);
    EXPECT_EQ(b->Glyph()->Width(), r.w);
    EXPECT_EQ(b->Glyph()->Height(), r.h);
  }
  Owned<TQvButton> b(new TQvButton(nullptr));
  const TBitmap strip(36, 18);
  b->SetGlyph(&strip);
  // Kept to show that a pointer obtained from Glyph() stays good after the glyph is cleared with
  // null.
  TBitmap* own = b->Glyph();
  b->SetGlyph(nullptr);
  EXPECT_EQ(b->Glyph(), own);  // emptied, not replaced
  EXPECT_TRUE(b->Glyph()->Empty());
  EXPECT_EQ(b->NumGlyphs(), 0);
}

TEST_F(QvButtonPropertiesTest, APresetWritesColoursFlatAndStyleAndIsForgotten) {
  auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
  // Set first so that the False read below must come from the preset.
  b->SetFlat(true);
  b->SetColorStyle(TQvColorStyle::qcsRed);
  EXPECT_EQ(b->ColorStyle(), TQvColorStyle::qcsCustom);
  EXPECT_EQ(b->Style(), bsModern);
  EXPECT_FALSE(b->Flat());
  EXPECT_EQ(b->Color(), clRed);
  // A TColor holds blue, green and red from high byte to low, so 0x00C0C0FF is full red with C0 of
  // green and blue, a light red, and 0x000000C0 is a dark red.
  EXPECT_EQ(b->LightColor(), static_cast<TColor>(0x00C0C0FF));
  EXPECT_EQ(b->ShadowColor(), static_cast<TColor>(0x000000C0));
  // SetStyle(bsModern) would have left WS_EX_TRANSPARENT here, so code that relies on the window's
  // bit cannot infer it from Style() after a preset.
  EXPECT_EQ(GetWindowLong(b->Handle(), GWL_EXSTYLE), 0);  // the style was written directly

  // A second preset overwrites what the first one left, in both directions: the style goes back to
  // bsNormal and flat comes on again.
  b->SetColorStyle(TQvColorStyle::qcsUltraFlat2);
  EXPECT_EQ(b->Style(), bsNormal);
  EXPECT_TRUE(b->Flat());
  EXPECT_EQ(b->Color(), clBtnFace);
  EXPECT_EQ(b->ColorWhenDown(), static_cast<TColor>(0x0024DABC));
}

TEST_F(QvButtonPropertiesTest, StyleReplacesTheWholeExtendedStyleOfTheWindow) {
  auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
  constexpr std::int32_t kOtherBit = 0x100;
  // Set once, before the loop. The first SetStyle must already drop it, because the comparison is
  // with the exact value and not with a mask. The later rounds then switch between keyed and
  // unkeyed styles, so the transparent bit is seen both to come and to go.
  SetWindowLong(b->Handle(), GWL_EXSTYLE, kOtherBit);
  for (TQvButtonStyle s : {bsShape, bsOld, bsModern, bsEncarta, bsNormal}) {
    SCOPED_TRACE(EnumToName(s));
    b->SetStyle(s);
    const bool keyed = s == bsModern || s == bsShape;
    EXPECT_EQ(GetWindowLong(b->Handle(), GWL_EXSTYLE), keyed ? WS_EX_TRANSPARENT : 0);
  }
}

TEST_F(QvButtonPropertiesTest, StyleWithoutAParentWindowIsKeptThenRaises) {
  Owned<TQvButton> b(new TQvButton(nullptr));
  b->SetName("Loose");
  // The field is stored before the window is needed, so the exception does not roll the style
  // back. A caller that catches it is left with the new style.
  EXPECT_THROW(b->SetStyle(bsModern), EInvalidOperation);
  EXPECT_EQ(b->Style(), bsModern);
  // The other setters that paint at once have nothing to draw on yet, and draw nothing.
  EXPECT_NO_THROW(b->SetFlat(true));
  EXPECT_NO_THROW(b->SetColorStyle(TQvColorStyle::qcsGold));
}

TEST_F(QvButtonPropertiesTest, TheOwnEnabledFlagNeverReachesThePlatform) {
  auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
  // The call goes through a TControl pointer to show that the override is reached by virtual
  // dispatch. The base flag stays true, and so the disabled button can still take the focus.
  static_cast<TControl*>(b)->SetEnabled(false);  // through the base class, too
  EXPECT_FALSE(b->Enabled());
  EXPECT_TRUE(b->BaseEnabled());
  EXPECT_TRUE(b->CanFocus());
  b->SetEnabled(true);
  EXPECT_TRUE(b->Enabled());
  EXPECT_TRUE(b->BaseEnabled());
}

// A button that counts its paints.
class TCountingButton : public TQvButton {
 public:
  using TQvButton::TQvButton;
  // Counts, then paints as usual, so the button under test behaves like a plain TQvButton.
  void Paint() override {
    ++paints;
    TQvButton::Paint();
  }
  int paints = 0;
};

TEST_F(QvButtonPropertiesTest, EachPropertyPaintsAtOnceInvalidatesOrOnlyStores) {
  // AtOnce means painted before the setter returns, Later means painted once the message loop
  // runs, and Never means that neither happens.
  enum class Repaint : std::uint8_t { AtOnce, Later, Never };
  struct Row {
    const char* name;
    std::function<void(TQvButton&)> write;
    Repaint repaint;
  };
  const TBitmap strip(36, 18);
  TFont font;
  font.SetHeight(-20);
  // Values such as clYellow over the initial clWhite, or one cell over none, differ from what a
  // new button has, so a setter that skipped equal values would still have work to do. The lambdas
  // for Glyph and HotTrackFont capture locals by reference, which outlive the table.
  const Row rows[] = {
      {"Alignment", [](TQvButton& b) { b.SetAlignment(TAlignment::taRightJustify); },
       Repaint::AtOnce},
      {"ColorStyle", [](TQvButton& b) { b.SetColorStyle(TQvColorStyle::qcsGold); },
       Repaint::AtOnce},
      {"Enabled", [](TQvButton& b) { b.SetEnabled(false); }, Repaint::AtOnce},
      {"Flat", [](TQvButton& b) { b.SetFlat(true); }, Repaint::AtOnce},
      {"Layout", [](TQvButton& b) { b.SetLayout(TQvButtonLayout::blGlyphTop); }, Repaint::AtOnce},
      {"LightColor", [](TQvButton& b) { b.SetLightColor(clYellow); }, Repaint::AtOnce},
      {"ShadowColor", [](TQvButton& b) { b.SetShadowColor(clBlack); }, Repaint::AtOnce},
      {"WordWrap", [](TQvButton& b) { b.SetWordWrap(true); }, Repaint::AtOnce},
      {"Caption", [](TQvButton& b) { b.SetCaption("New"); }, Repaint::Later},
      {"Glyph", [&](TQvButton& b) { b.SetGlyph(&strip); }, Repaint::Later},
      {"Kind", [](TQvButton& b) { b.SetKind(bkOK); }, Repaint::Later},
      {"NumGlyphs", [](TQvButton& b) { b.SetNumGlyphs(1); }, Repaint::Later},
      {"Style", [](TQvButton& b) { b.SetStyle(bsOld); }, Repaint::Later},
      {"Cancel", [](TQvButton& b) { b.SetCancel(true); }, Repaint::Never},
      {"ColorStyle custom", [](TQvButton& b) { b.SetColorStyle(TQvColorStyle::qcsCustom); },
       Repaint::Never},
      {"ColorWhenDown", [](TQvButton& b) { b.SetColorWhenDown(clRed); }, Repaint::Never},
      {"Default", [](TQvButton& b) { b.SetDefault(true); }, Repaint::Never},
      {"HotTrackColor", [](TQvButton& b) { b.SetHotTrackColor(clRed); }, Repaint::Never},
      {"HotTrackFont", [&](TQvButton& b) { b.SetHotTrackFont(&font); }, Repaint::Never},
      {"ModalResult", [](TQvButton& b) { b.SetModalResult(mrOk); }, Repaint::Never},
      {"SlowDecease", [](TQvButton& b) { b.SetSlowDecease(true); }, Repaint::Never},
      {"UseHotTrackFont", [](TQvButton& b) { b.SetUseHotTrackFont(true); }, Repaint::Never},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* b = Make<TCountingButton>(form, "B", Bounds(10, 10, 100, 23));
    // Drains the paints caused by creating the button. One still pending would be counted below as
    // if the property write had asked for it.
    d.RunUntilIdle();
    b->paints = 0;
    r.write(*b);
    // Checked before the message loop runs again, so only a paint made inside the setter can
    // count.
    EXPECT_EQ(b->paints > 0, r.repaint == Repaint::AtOnce);
    // What paints at once may also be repainted later by the platform (a new Color is).
    const int direct = b->paints;
    d.RunUntilIdle();
    if (r.repaint != Repaint::AtOnce) {
      EXPECT_EQ(b->paints > direct, r.repaint == Repaint::Later);
    }
    TComponent::Free(b);
  }
}

// ---------------------------------------------------------------------------------------------
// Form descriptions.

class QvButtonDescriptionTest : public QvButtonTest {
 protected:
  // The classes are registered before a test reads a description, because the reader creates the
  // buttons from the class names in the text.
  void SetUp() override {
    QvButtonTest::SetUp();
    RegisterQvPack();
  }
  TQvButton* Button(const std::string& name) { return As<TQvButton>(form->FindComponent(name)); }
};

TEST_F(QvButtonDescriptionTest, AStoredKindReadsBackAsACustomButtonWithTheKindsCaption) {
  // Properties are applied in the order of the text. For Yes, the kind replaces the edited caption
  // with "Ja", and then ModalResult = 6, which is mrYes, makes the button custom. Closer has no
  // Kind line, so its stored caption stands.
  ReadComponentFromText(R"(object Form1: TForm
  object Yes: TQvButton
    Left = 8
    Top = 8
    Width = 100
    Height = 23
    Caption = 'Edited after the kind'
    Kind = bkYes
    ModalResult = 6
    UseHotTrackFont = False
  end
  object Closer: TQvButton
    Left = 8
    Top = 40
    Width = 100
    Height = 23
    Caption = 'Schlie'#223'en'
    ModalResult = 0
    UseHotTrackFont = False
  end
end
)",
                        form);
  TQvButton* yes = Button("Yes");
  EXPECT_EQ(yes->Kind(), bkCustom);  // ModalResult is read after Kind
  EXPECT_EQ(yes->Caption(), "Ja");   // Caption is read before Kind
  EXPECT_EQ(yes->ModalResult(), mrYes);
  EXPECT_EQ(yes->NumGlyphs(), 2);
  EXPECT_EQ(yes->Glyph()->SaveToBytes(), ResourceBytes("QVYES"));

  // The character the description codes as 223 is the sharp s of the close kind's caption.
  auto* kind = Make(form, "Kind", Bounds(8, 70, 100, 23));
  kind->SetKind(bkClose);
  // Code 223 is U+00DF, which must arrive as the two UTF-8 bytes C3 9F to equal the caption from
  // the kind table.
  EXPECT_EQ(Button("Closer")->Caption(), kind->Caption());
}

// A program's own caption table: every kind set afterwards takes it, in code and from a
// description, where the stored caption is read before the kind replaces it. Buttons made
// before keep theirs.
TEST_F(QvButtonDescriptionTest, TheChosenCaptionTableNamesEveryKindSetAfterwards) {
  // The caption table is shared by all buttons, and other tests expect the German one. A
  // destructor puts it back even when the test leaves early through an exception.
  struct RestoreCaptions {
    ~RestoreCaptions() { SetQvKindCaptions(QvGermanKindCaptions()); }
  } restore;
  auto* before = Make(form, "Before", Bounds(8, 100, 100, 23));
  before->SetKind(bkCancel);
  SetQvKindCaptions(QvEnglishKindCaptions());
  EXPECT_EQ(before->Caption(), "Abbrechen");
  const std::pair<TQvButtonKind, const char*> english[] = {
      {bkOK, "OK"},         {bkCancel, "Cancel"}, {bkHelp, "Help"},   {bkYes, "Yes"},
      {bkNo, "No"},         {bkClose, "Close"},   {bkAbort, "Abort"}, {bkRetry, "Retry"},
      {bkIgnore, "Ignore"}, {bkAll, "All"}};
  for (auto [kind, caption] : english) {
    auto* b = Make(form, "B", Bounds(10, 10, 100, 23));
    b->SetKind(kind);
    EXPECT_EQ(b->Caption(), caption) << EnumToName(kind);
    TComponent::Free(b);
  }
  ReadComponentFromText(R"(object Form1: TForm
  object Stored: TQvButton
    Caption = 'Abbrechen'
    Kind = bkCancel
    ModalResult = 2
    UseHotTrackFont = False
  end
end
)",
                        form);
  // The German caption was stored under another table; reading Kind replaces it from the table in
  // force at that moment, so a description follows the program's current language.
  EXPECT_EQ(Button("Stored")->Caption(), "Cancel");
  EXPECT_EQ(Button("Stored")->ModalResult(), mrCancel);

  // Any table of the program's own.
  TQvKindCaptions french = QvEnglishKindCaptions();
  // The table is indexed by the kind's enum value. This is a changed copy, so the other kinds keep
  // their English captions.
  french[static_cast<std::size_t>(bkCancel)] = "Annuler";
  SetQvKindCaptions(french);
  // The button is already of kind bkCancel. Writing the same kind again still applies the caption,
  // so this is how an existing button takes up a new table.
  before->SetKind(bkCancel);
  EXPECT_EQ(before->Caption(), "Annuler");
}

TEST_F(QvButtonDescriptionTest, ModalResultAndUseHotTrackFontAreAlwaysWritten) {
  auto* plain = Make(form, "Plain", Bounds(8, 8, 100, 23));
  plain->SetEnabled(false);
  auto* ok = Make(form, "Ok", Bounds(8, 40, 100, 23));
  ok->SetKind(bkOK);
  // Comes after SetKind and leaves the kind alone. The preset itself is not written out; its
  // effect is, as the Style line checked below shows.
  ok->SetColorStyle(TQvColorStyle::qcsBlue);
  ok->SetDefault(true);
  const std::string text = WriteComponentToText(form);
  const auto plainAt = text.find("object Plain: TQvButton");
  const auto okAt = text.find("object Ok: TQvButton");
  ASSERT_NE(plainAt, std::string::npos);
  ASSERT_NE(okAt, std::string::npos);
  // Plain was made first and is written first, so its part of the text ends where Ok begins.
  const std::string plainText = text.substr(plainAt, okAt - plainAt);
  const std::string okText = text.substr(okAt);
  EXPECT_NE(plainText.find("ModalResult = 0"), std::string::npos) << plainText;
  EXPECT_NE(plainText.find("UseHotTrackFont = False"), std::string::npos) << plainText;
  // TabStop still has its initial value and is left out, unlike ModalResult and UseHotTrackFont,
  // which are written even when unchanged.
  EXPECT_EQ(plainText.find("TabStop"), std::string::npos) << plainText;
  EXPECT_NE(plainText.find("Enabled = False"), std::string::npos) << plainText;
  EXPECT_EQ(text.find("ColorStyle"), std::string::npos) << text;
  // The order matters to a reader: with ModalResult first, Kind would be applied last and the
  // button would keep it. A missing Kind line gives npos, the largest value, and fails too.
  EXPECT_LT(okText.find("Kind = bkOK"), okText.find("ModalResult = 1")) << okText;
  EXPECT_NE(okText.find("Style = bsModern"), std::string::npos) << okText;

  // Read into a fresh form and written again, the description comes back the same except
  // for the kind: reading ModalResult after Kind made the button a custom one.
  Owned<TForm> copy(new TForm(nullptr));
  ReadComponentFromText(text, copy.get());
  std::string withoutKind = text;
  const std::string kindLine = "    Kind = bkOK\n";
  // Removes the one line that reading does not bring back, so that the rest can be compared as
  // exact text, indentation included.
  withoutKind.erase(withoutKind.find(kindLine), kindLine.size());
  EXPECT_EQ(WriteComponentToText(copy.get()), withoutKind);
  auto* plainCopy = As<TQvButton>(copy->FindComponent("Plain"));
  EXPECT_FALSE(plainCopy->Enabled());
  // Reading Enabled = False must go through the button's own setter as well; the base flag would
  // be false if the reader had reached TControl's.
  EXPECT_TRUE(plainCopy->BaseEnabled());
}

}  // namespace
}  // namespace qvbutton
