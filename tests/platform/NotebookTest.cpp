/*
 * Checks that a notebook shows one page at a time and keeps that true as pages are chosen, added
 * and removed. The fixture gives each page its own colour, so a test can compare the page index,
 * the visibility flags and the pixel on screen. The last test needs no window and looks at who
 * frees a page: the notebook, its owner or the caller.
 */
#include <gtest/gtest.h>

#include "StockFixture.h"
#include "qvbuttons/platform/controls/ExtCtrls.h"

using namespace qv;

namespace {

using namespace fixture;
using namespace stock;

const TColor kPageColors[] = {clRed, clLime, clBlue};

struct NotebookTest : WindowTest {
  TNotebook* book = nullptr;
  int changes = 0;

  void SetUp() override {
    WindowTest::SetUp();
    book = Make<TNotebook>(form, "Notebook1", Bounds(10, 10, 150, 80));
    const char* names[] = {"Whymade", "Stanfeat", "Colgam"};
    for (int i = 0; i < 3; ++i) book->AddPage(names[i])->SetColor(kPageColors[i]);
    // Attached after the pages are added, so the counter starts at zero and holds just the changes
    // a test makes.
    book->OnPageChanged = [this](TObject*) { ++changes; };
    d.RunUntilIdle();
  }

  std::vector<bool> Shown() const {
    std::vector<bool> v;
    for (int i = 0; i < book->PageCount(); ++i) v.push_back(book->Page(i)->Visible());
    return v;
  }
  // The point (80, 50) is inside the notebook both at its first size and at the 120 x 60 one test
  // gives it, so it reads the colour of whichever page is showing.
  TColor Seen() { return d.ColorAt(80, 50); }
};

TEST_F(NotebookTest, ShowsExactlyTheCurrentPageFillingTheNotebook) {
  EXPECT_EQ(book->PageIndex(), 0);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Seen(), Rgb(clRed));
  // Hidden pages have the notebook's size too, so that what they hold keeps its layout.
  book->SetBounds(10, 10, 120, 60);
  for (int i = 0; i < book->PageCount(); ++i)
    EXPECT_EQ(book->Page(i)->BoundsRect(), Bounds(0, 0, 120, 60));

  book->SetPageIndex(2);
  d.RunUntilIdle();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Seen(), Rgb(clBlue));
  EXPECT_EQ(changes, 1);
}

TEST_F(NotebookTest, AnIndexOutsideThePagesOrTheCurrentOneChangesNothing) {
  book->SetPageIndex(1);
  // One past the last page, below the first, far beyond the end, and the page already showing.
  for (int index : {3, -1, 6, 1}) {
    SCOPED_TRACE(index);
    book->SetPageIndex(index);
    d.RunUntilIdle();
    EXPECT_EQ(book->PageIndex(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Seen(), Rgb(clLime));
  }
  // The one change is the move to page 1 before the loop.
  EXPECT_EQ(changes, 1);
}

TEST_F(NotebookTest, PagesAreFoundByName) {
  EXPECT_EQ(book->PageNames(), (std::vector<std::string>{"Whymade", "Stanfeat", "Colgam"}));
  EXPECT_EQ(book->IndexOfPage("Colgam"), 2);
  EXPECT_EQ(book->IndexOfPage("Intro"), -1);
  EXPECT_EQ(book->ActivePage(), "Whymade");
  book->SetActivePage("Stanfeat");
  EXPECT_EQ(book->PageIndex(), 1);
  book->SetActivePage("Intro");
  EXPECT_EQ(book->ActivePage(), "Stanfeat");
  EXPECT_EQ(book->Page(3), nullptr);
}

TEST_F(NotebookTest, RemovingAPageKeepsOnePageShowing) {
  book->SetPageIndex(1);
  TComponent::Free(book->Page(0));  // before the current one: the same page keeps showing
  // The index drops from 1 to 0 because the pages after the removed one move up, while the page
  // itself stays the same.
  EXPECT_EQ(book->PageIndex(), 0);
  EXPECT_EQ(book->ActivePage(), "Stanfeat");
  TComponent::Free(book->Page(0));  // the current one: the next takes its place
  EXPECT_EQ(book->ActivePage(), "Colgam");
  EXPECT_TRUE(book->Page(0)->Visible());
  d.RunUntilIdle();
  EXPECT_EQ(Seen(), Rgb(clBlue));
  TComponent::Free(book->Page(0));
  EXPECT_EQ(book->PageCount(), 0);
  EXPECT_EQ(book->ActivePage(), "");
  book->SetPageIndex(0);  // no pages: nothing to show, nothing breaks
}

TEST_F(NotebookTest, ControlsOnAHiddenPageDoNotShow) {
  // The box covers (10, 10) to (30, 30) on the form, so (15, 15) shows the first page's red until
  // the second page comes forward.
  auto* onSecond = Make<TBox>(book->Page(1), "Box", Bounds(0, 0, 20, 20));
  onSecond->SetPaintColor(clYellow);
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(15, 15), Rgb(clRed));
  EXPECT_FALSE(onSecond->Showing());
  book->SetPageIndex(1);
  d.RunUntilIdle();
  EXPECT_EQ(d.ColorAt(15, 15), Rgb(clYellow));
}

TEST(NotebookLifetimeTest, ANotebookFreesThePagesItMadeAndPagesOwnedElsewhereLeaveIt) {
  TForm owner(nullptr);
  auto* book = new TNotebook(&owner);
  book->SetParent(&owner);
  auto* foreign = new TPage(&owner);  // as a form description makes them: owned by the form
  foreign->SetCaption("Read");
  // Setting the parent is enough to make it a page, without AddPage; it comes first in the names
  // below.
  foreign->SetParent(book);
  book->AddPage("Made");
  EXPECT_EQ(book->PageNames(), (std::vector<std::string>{"Read", "Made"}));
  TComponent::Free(foreign);
  EXPECT_EQ(book->PageNames(), (std::vector<std::string>{"Made"}));
  // The page that was showing has gone, so the remaining one must have been made visible in its
  // place.
  EXPECT_TRUE(book->Page(0)->Visible());
  auto* kept = new TPage(&owner);
  kept->SetParent(book);
  TComponent::Free(book);  // frees both its pages with it, the form's one too
  // A count of zero means that the freed page also left the form's list, so the form will not free
  // it again.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

}  // namespace
