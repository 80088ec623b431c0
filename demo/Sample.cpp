/*
 * Holds the behaviour of the showcase form and the table that ties its controls and handlers to
 * names. RegisterSample makes the form's class known together with the pack's classes, and
 * PublishForm2 pairs each name with a member of the form. At run time a navigation button's Tag is
 * the link between button and page: BtnClick turns it into a notebook page and a heading, and
 * NavigationMouseUp goes the other way, from the page shown back to the button that should be
 * down. FormShow gives six buttons their glyph from one shared picture.
 */
#include "demo/Sample.h"

#include <limits>

#include "qvbuttons/pack/QvPack.h"
#include "qvbuttons/platform/streaming/Published.h"
#include "qvbuttons/platform/streaming/Streaming.h"

using namespace qv;

namespace {

// Declared ahead because the class macro below names it, while its long body stands at the end.
// Both declarations sit in unnamed namespaces of this source, so they are the same function.
void PublishForm2(TClassInfo& c);

}  // namespace

QV_IMPLEMENT_CLASS(TForm2, TForm, PublishForm2)

TForm2* Form2 = nullptr;

// One call covers the pack and the form, so a caller need not register the pack separately.
void RegisterSample() {
  RegisterQvPack();
  RegisterClasses<TForm2>();
}

namespace {

// The page index a tag asks for. A tag beyond the range of page indexes names no page, like
// any other index outside the notebook's pages, so it becomes -1 instead of being cut short
// into a valid index.
int PageIndexOf(std::intptr_t tag) {
  // The test is made on the full-width tag, before the cast. With a 64-bit intptr_t, a tag of
  // 4294967297 (2^32 + 1) would be cut to 1 and open page 1; here it gives -1. Negative tags
  // within int's range pass through unchanged.
  if (tag < std::numeric_limits<int>::min() || tag > std::numeric_limits<int>::max()) return -1;
  return static_cast<int>(tag);
}

}  // namespace

// Serves any speed button whose Tag is a page index. A button with Tag 4 and the caption "Glyphs"
// asks for page 4 and sets the heading "  QvButton - Glyphs"; with Tag 2 the heading would begin "
// QvSpeedButton - ".
void TForm2::BtnClick(TObject* Sender) {
  auto* button = As<TQvSpeedButton>(Sender);
  const std::intptr_t tag = button->Tag();
  // The page stack is told first; it ignores an index it has no page for.
  Notebook1->SetPageIndex(PageIndexOf(tag));
  // Switches on the whole tag, not on the converted index, so a tag too large for int also reaches
  // the default branch. A new page needs its tag added here as well as a page in the notebook.
  switch (tag) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
      Panel3->SetCaption("  QvSpeedButton - " + button->Caption());
      break;
    case 4:
      Panel3->SetCaption("  QvButton - " + button->Caption());
      break;
    default:
      // Thrown after the notebook has been told, so the heading keeps its former text when a tag
      // is unknown.
      throw Exception("Whoops...");
  }
}

// Runs after the click of a release inside (which has shown the pressed button's page), so
// only a press that gave no click changes anything here.
void TForm2::NavigationMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
  // The released button only leads to its parent and its group; its own Tag is not used, since it
  // may name a page that was never opened.
  auto* released = As<TQvSpeedButton>(Sender);
  TWinControl* column = released->Parent();
  if (!column) return;
  // The page shown is what decides. If page 2 is open and the button with Tag 5 is pressed but
  // released outside, no click comes and the page stays 2, so the loop finds the button with Tag 2
  // and puts it down again.
  const int page = Notebook1->PageIndex();
  for (int i = 0; i < column->ControlCount(); ++i) {
    // The parent may hold controls of other kinds; the cast gives null for those and they are
    // passed over.
    auto* b = dynamic_cast<TQvSpeedButton*>(column->Controls(i));
    // The group is compared as well as the tag, so a button of another group on the same parent is
    // not taken for a navigation button. If none matches, nothing changes.
    if (b && b->GroupIndex() == released->GroupIndex() && b->Tag() == page) {
      b->SetDown(true);  // raises the pressed button, as a press on b would
      return;
    }
  }
}

void TForm2::QvButton2Click(TObject*) { Close(); }

void TForm2::FormShow(TObject*) {
  // A braced list in a range-based for needs elements of one type, so these six fields share a
  // declared type in spite of their two name patterns. A field of another type cannot simply be
  // added to the list.
  for (TQvSpeedButton* button :
       {QvSpeedButton64, QvSpeedButton65, QvSpeedButton66, QvSpeedButton67, QvButton4, QvButton5}) {
    // The glyph first: writing it sets NumGlyphs from the strip's proportions (8 here), and
    // the count written after it makes each cell the button's size.
    button->SetGlyph(Image1->Picture()->Bitmap());
    // For example, a 160 x 20 strip counts as 8 cells of 20 x 20 when the glyph is set; a count of
    // 4 makes them 160 / 4 = 40 wide and still 20 high.
    button->SetNumGlyphs(4);
  }
}

namespace {

// The compiler checks the member pointers but not the strings beside them: a misspelt name still
// compiles and then publishes the member under the wrong name. Renaming a member therefore means
// changing both halves of its entry.
void PublishForm2(TClassInfo& c) {
  using T = TForm2;
  Publisher<T> p(c);
  p.Field("QvSpeedButton47", &T::QvSpeedButton47);
  p.Field("QvSpeedButton48", &T::QvSpeedButton48);
  p.Field("QvSpeedButton49", &T::QvSpeedButton49);
  p.Field("QvSpeedButton50", &T::QvSpeedButton50);
  p.Field("Panel1", &T::Panel1);
  p.Field("QvSpeedButton1", &T::QvSpeedButton1);
  p.Field("QvSpeedButton2", &T::QvSpeedButton2);
  p.Field("QvSpeedButton3", &T::QvSpeedButton3);
  p.Field("QvSpeedButton4", &T::QvSpeedButton4);
  p.Field("QvSpeedButton5", &T::QvSpeedButton5);
  p.Field("QvSpeedButton6", &T::QvSpeedButton6);
  p.Field("QvSpeedButton32", &T::QvSpeedButton32);
  p.Field("QvSpeedButton63", &T::QvSpeedButton63);
  p.Field("Panel2", &T::Panel2);
  // BtnClick writes its heading to this panel and changes pages through Notebook1, so both members
  // must be set before the first click.
  p.Field("Panel3", &T::Panel3);
  p.Field("Notebook1", &T::Notebook1);
  p.Field("Panel8", &T::Panel8);
  p.Field("Memo1", &T::Memo1);
  p.Field("Panel4", &T::Panel4);
  p.Field("Panel5", &T::Panel5);
  p.Field("QvSpeedButton7", &T::QvSpeedButton7);
  // The SpeedButton and QvSpeedButton series overlap in their numbers but are separate members, so
  // the prefix matters when editing an entry.
  p.Field("SpeedButton1", &T::SpeedButton1);
  p.Field("SpeedButton2", &T::SpeedButton2);
  p.Field("SpeedButton3", &T::SpeedButton3);
  p.Field("SpeedButton4", &T::SpeedButton4);
  p.Field("SpeedButton5", &T::SpeedButton5);
  p.Field("SpeedButton6", &T::SpeedButton6);
  p.Field("SpeedButton7", &T::SpeedButton7);
  p.Field("SpeedButton8", &T::SpeedButton8);
  p.Field("SpeedButton9", &T::SpeedButton9);
  p.Field("SpeedButton10", &T::SpeedButton10);
  p.Field("Panel6", &T::Panel6);
  p.Field("Panel7", &T::Panel7);
  p.Field("QvSpeedButton8", &T::QvSpeedButton8);
  p.Field("QvSpeedButton13", &T::QvSpeedButton13);
  p.Field("QvSpeedButton12", &T::QvSpeedButton12);
  p.Field("QvSpeedButton11", &T::QvSpeedButton11);
  p.Field("QvSpeedButton10", &T::QvSpeedButton10);
  p.Field("QvSpeedButton9", &T::QvSpeedButton9);
  p.Field("QvSpeedButton24", &T::QvSpeedButton24);
  p.Field("QvSpeedButton25", &T::QvSpeedButton25);
  p.Field("QvSpeedButton26", &T::QvSpeedButton26);
  p.Field("QvSpeedButton27", &T::QvSpeedButton27);
  p.Field("QvSpeedButton28", &T::QvSpeedButton28);
  p.Field("GroupBox5", &T::GroupBox5);
  p.Field("QvSpeedButton35", &T::QvSpeedButton35);
  p.Field("QvSpeedButton36", &T::QvSpeedButton36);
  p.Field("QvSpeedButton38", &T::QvSpeedButton38);
  p.Field("QvSpeedButton37", &T::QvSpeedButton37);
  p.Field("GroupBox4", &T::GroupBox4);
  p.Field("QvSpeedButton22", &T::QvSpeedButton22);
  p.Field("QvSpeedButton23", &T::QvSpeedButton23);
  p.Field("GroupBox1", &T::GroupBox1);
  p.Field("QvSpeedButton14", &T::QvSpeedButton14);
  p.Field("QvSpeedButton15", &T::QvSpeedButton15);
  p.Field("QvSpeedButton16", &T::QvSpeedButton16);
  p.Field("GroupBox6", &T::GroupBox6);
  p.Field("Image2", &T::Image2);
  p.Field("QvSpeedButton29", &T::QvSpeedButton29);
  p.Field("QvSpeedButton30", &T::QvSpeedButton30);
  p.Field("GroupBox2", &T::GroupBox2);
  p.Field("QvSpeedButton17", &T::QvSpeedButton17);
  p.Field("QvSpeedButton18", &T::QvSpeedButton18);
  p.Field("QvSpeedButton19", &T::QvSpeedButton19);
  p.Field("QvSpeedButton61", &T::QvSpeedButton61);
  p.Field("QvSpeedButton62", &T::QvSpeedButton62);
  p.Field("Label8", &T::Label8);
  p.Field("Label9", &T::Label9);
  p.Field("GroupBox7", &T::GroupBox7);
  p.Field("QvSpeedButton31", &T::QvSpeedButton31);
  p.Field("Label1", &T::Label1);
  p.Field("Label2", &T::Label2);
  p.Field("Label3", &T::Label3);
  p.Field("Label4", &T::Label4);
  p.Field("GroupBox8", &T::GroupBox8);
  p.Field("QvSpeedButton59", &T::QvSpeedButton59);
  p.Field("QvSpeedButton60", &T::QvSpeedButton60);
  p.Field("GroupBox3", &T::GroupBox3);
  p.Field("QvSpeedButton34", &T::QvSpeedButton34);
  p.Field("QvSpeedButton39", &T::QvSpeedButton39);
  p.Field("QvSpeedButton42", &T::QvSpeedButton42);
  p.Field("QvSpeedButton40", &T::QvSpeedButton40);
  p.Field("QvSpeedButton43", &T::QvSpeedButton43);
  p.Field("QvSpeedButton20", &T::QvSpeedButton20);
  p.Field("QvSpeedButton21", &T::QvSpeedButton21);
  p.Field("QvSpeedButton41", &T::QvSpeedButton41);
  p.Field("Memo4", &T::Memo4);
  p.Field("Label5", &T::Label5);
  p.Field("Label6", &T::Label6);
  p.Field("Label7", &T::Label7);
  p.Field("QvSpeedButton46", &T::QvSpeedButton46);
  p.Field("QvSpeedButton45", &T::QvSpeedButton45);
  p.Field("QvSpeedButton44", &T::QvSpeedButton44);
  p.Field("QvSpeedButton33", &T::QvSpeedButton33);
  p.Field("QvSpeedButton51", &T::QvSpeedButton51);
  p.Field("QvSpeedButton52", &T::QvSpeedButton52);
  p.Field("QvSpeedButton53", &T::QvSpeedButton53);
  p.Field("QvSpeedButton54", &T::QvSpeedButton54);
  p.Field("QvSpeedButton55", &T::QvSpeedButton55);
  p.Field("QvSpeedButton56", &T::QvSpeedButton56);
  p.Field("QvSpeedButton57", &T::QvSpeedButton57);
  p.Field("QvSpeedButton58", &T::QvSpeedButton58);
  p.Field("QvButton1", &T::QvButton1);
  p.Field("QvButton6", &T::QvButton6);
  p.Field("Memo3", &T::Memo3);
  p.Field("Button1", &T::Button1);
  p.Field("QvButton3", &T::QvButton3);
  p.Field("QvButton2", &T::QvButton2);
  // FormShow reads the shared glyph strip from this image, which must therefore exist, picture
  // included, before the form is shown.
  p.Field("Image1", &T::Image1);
  p.Field("QvSpeedButton64", &T::QvSpeedButton64);
  p.Field("QvSpeedButton65", &T::QvSpeedButton65);
  p.Field("QvSpeedButton66", &T::QvSpeedButton66);
  p.Field("QvSpeedButton67", &T::QvSpeedButton67);
  p.Field("Label10", &T::Label10);
  p.Field("Label11", &T::Label11);
  p.Field("Label12", &T::Label12);
  p.Field("QvButton4", &T::QvButton4);
  p.Field("QvButton5", &T::QvButton5);
  // The handlers are published by name too, and nothing in this source attaches them to an event
  // directly. Changing one of these strings changes the name by which the handler can be found.
  p.Method("BtnClick", &T::BtnClick);
  p.Method("NavigationMouseUp", &T::NavigationMouseUp);
  p.Method("QvButton2Click", &T::QvButton2Click);
  p.Method("FormShow", &T::FormShow);
}

}  // namespace
