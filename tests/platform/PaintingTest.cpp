/*
 * Checks what reaches the screen when controls paint: erasing, stacking order, clipping, and how
 * changed areas are gathered into presentations. Test controls with known colours are put on a
 * form, the loop runs until idle, and then pixels and a log of paint calls are compared. Pixels
 * show what was last presented, so a direct paint becomes visible only after the loop has run
 * again.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"

namespace {

using namespace fixture;

struct PaintingTest : WindowTest {
  Log log;
  TColor At(int x, int y) { return d.ColorAt(x, y); }
  // System colours such as clBtnFace have to be resolved before they can equal a pixel; plain ones
  // like clRed compare directly.
  static TColor RGBOf(TColor c) { return ColorToRGB(c); }
};

TEST_F(PaintingTest, AShownFormIsErasedWithItsColor) {
  EXPECT_EQ(d.Frame().Width(), 200);
  EXPECT_EQ(d.Frame().Height(), 100);
  EXPECT_EQ(At(0, 0), RGBOf(clBtnFace));
  // The last pixel of the 200 x 100 form, so the erase must reach its far edges.
  EXPECT_EQ(At(199, 99), RGBOf(clBtnFace));
  form->SetColor(clNavy);
  d.RunUntilIdle();
  EXPECT_EQ(At(100, 50), clNavy);
}

TEST_F(PaintingTest, AWindowIsErasedWithItsColorBeforePaintThenItsGraphicControlsPaintInZOrder) {
  auto* box = Make<TBox>(form, "Box", Bounds(10, 10, 100, 50), &log);
  box->SetColor(clYellow);
  // Inside the box, Low spans columns 10 to 50 and High 30 to 70. Column 35 lies in both and must
  // show High, column 15 only in Low, and (5, 5) in neither.
  auto* low = Make<TFill>(box, "Low", Bounds(10, 10, 40, 20), &log);
  low->SetColor(clRed);
  auto* high = Make<TFill>(box, "High", Bounds(30, 10, 40, 20), &log);
  high->SetColor(clBlue);
  d.RunUntilIdle();
  EXPECT_EQ(box->SeenAtPaint(), clYellow);  // erased before Paint ran
  EXPECT_EQ(log, (Log{"paint Box", "paint Low", "paint High"}));
  EXPECT_EQ(At(10 + 15, 10 + 15), clRed);
  EXPECT_EQ(At(10 + 35, 10 + 15), clBlue);  // the later control is above
  EXPECT_EQ(At(10 + 5, 10 + 5), clYellow);
}

TEST_F(PaintingTest, InvalidatingANonOpaqueGraphicControlRepaintsTheParentBeneathItFirst) {
  auto* box = Make<TBox>(form, "Box", Bounds(0, 0, 100, 50), &log);
  box->SetColor(clYellow);
  auto* g = Make<TFill>(box, "G", Bounds(10, 10, 20, 20), &log);
  g->SetColor(clRed);
  d.RunUntilIdle();
  ASSERT_EQ(At(15, 15), clRed);
  log.clear();

  g->SetFills(false);  // the control now leaves its area unpainted
  g->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"paint Box", "paint G"}));
  // The control painted nothing, so yellow here proves that the box beneath was drawn again;
  // otherwise the old red would remain.
  EXPECT_EQ(At(15, 15), clYellow);
}

TEST_F(PaintingTest, AGraphicControlCoveredByAWindowNeverShowsNotEvenOnADirectPaint) {
  auto* g = Make<TFill>(form, "Covered", Bounds(10, 10, 50, 50), &log);
  g->SetColor(clRed);
  auto* panel = Make<TBox>(form, "Panel", Bounds(0, 0, 100, 100), &log);
  panel->SetColor(clAqua);
  d.RunUntilIdle();
  EXPECT_EQ(At(20, 20), clAqua);
  // Both calls ask for the control itself to be drawn, so it is the clipping, not the order of
  // painting, that must keep the panel's pixels intact.
  g->PaintNow();
  g->Repaint();
  d.RunUntilIdle();
  EXPECT_EQ(At(20, 20), clAqua);
  // Where the panel does not reach, the control shows.
  g->SetBounds(90, 10, 50, 50);
  d.RunUntilIdle();
  EXPECT_EQ(At(95, 20), clAqua);
  EXPECT_EQ(At(105, 20), clRed);
}

// The point (20, 20) lies in the child, (120, 20) where Above overlaps the parent, and (60, 60) in
// the parent alone.
TEST_F(PaintingTest, WindowsClipTheirParentAndTheWindowsBeneathThem) {
  auto* parent = Make<TBox>(form, "Parent", Bounds(0, 0, 150, 80), &log);
  parent->SetPaintColor(clGreen);
  auto* child = Make<TBox>(parent, "Child", Bounds(10, 10, 30, 30), &log);
  child->SetPaintColor(clBlue);
  auto* above = Make<TBox>(form, "Above", Bounds(100, 0, 100, 50), &log);
  above->SetPaintColor(clRed);
  d.RunUntilIdle();
  parent->PaintNow();  // a direct paint of the parent stays outside its child and the window above
  d.RunUntilIdle();
  EXPECT_EQ(At(20, 20), clBlue);
  EXPECT_EQ(At(120, 20), clRed);
  EXPECT_EQ(At(60, 60), clGreen);
}

TEST_F(PaintingTest, AGraphicControlIsClippedToItsParentsClientArea) {
  auto* framed = Make<TFramed>(form, "Framed", Bounds(10, 10, 50, 50));
  framed->SetColor(clYellow);
  // The frame's border is 2 pixels wide, so the client area starts at (12, 12) on the form. The
  // control would cover columns 42 to 82 and rows 7 to 47, but must be cut to the client area: row
  // 12 is red, row 11 is still border, and column 65 is past the parent's right edge at 60.
  auto* g = Make<TFill>(framed, "G", Bounds(30, -5, 40, 40), &log);
  g->SetColor(clRed);
  d.RunUntilIdle();
  EXPECT_EQ(At(12 + 35, 12), clRed);
  EXPECT_EQ(At(12 + 35, 11), RGBOf(cl3DDkShadow));  // the border is not painted over
  EXPECT_EQ(At(65, 20), RGBOf(clBtnFace));          // nor the form beyond the parent
}

// The two boxes overlap in columns 50 to 100, where (60, 50) is read. As an ordinary window, Glass
// is cut out of what Below paints and is not painted again itself.
TEST_F(PaintingTest, ATransparentWindowLetsTheSiblingBeneathPaintUnderItAndPaintsAfterIt) {
  auto* below = Make<TBox>(form, "Below", Bounds(0, 0, 100, 100), &log);
  below->SetPaintColor(clRed);
  auto* glass = Make<TBox>(form, "Glass", Bounds(50, 0, 100, 100), &log);
  glass->SetPaintColor(clNone);  // paints nothing: what it was erased with stays
  glass->SetColor(clLime);
  d.RunUntilIdle();
  log.clear();
  below->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"paint Below"});
  EXPECT_EQ(At(60, 50), clLime);

  // With this flag the overlap belongs to Below's painting too, and Glass has to be painted after
  // it.
  SetWindowLong(glass->Handle(), GWL_EXSTYLE, WS_EX_TRANSPARENT);
  d.RunUntilIdle();
  log.clear();
  below->Invalidate();
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"paint Below", "paint Glass"}));
  below->PaintNow();  // a direct paint of the window beneath reaches under the transparent one
  d.RunUntilIdle();
  EXPECT_EQ(At(60, 50), clRed);
}

TEST_F(PaintingTest, OneRoundPresentsTheChangedAreaOnce) {
  auto* a = Make<TFill>(form, "A", Bounds(10, 10, 10, 10), &log);
  auto* b = Make<TFill>(form, "B", Bounds(50, 30, 10, 10), &log);
  d.RunUntilIdle();
  // Counts are compared with this one, since showing the form and its controls has already caused
  // presentations.
  auto before = d.Presentations().size();
  a->Invalidate();
  b->Invalidate();
  d.RunUntilIdle();
  ASSERT_EQ(d.Presentations().size(), before + 1);
  // The smallest rectangle around both controls: (10, 10, 20, 20) and (50, 30, 60, 40) together
  // give (10, 10, 60, 40).
  EXPECT_EQ(d.Presentations().back(), Rect(10, 10, 60, 40));

  // A direct paint reaches the screen with the next presentation, and only its area.
  a->SetColor(clRed);
  d.RunUntilIdle();
  before = d.Presentations().size();
  a->SetColor(clBlue);           // invalidates ...
  a->PaintNow();                 // ... and draws at once
  EXPECT_EQ(At(15, 15), clRed);  // not presented yet
  d.RunUntilIdle();
  EXPECT_EQ(At(15, 15), clBlue);
  // The invalidation and the direct paint end in one presentation, not one each.
  EXPECT_EQ(d.Presentations().size(), before + 1);
  EXPECT_EQ(d.Presentations().back(), Rect(10, 10, 20, 20));
}

TEST_F(PaintingTest, HidingAControlUncoversWhatWasBeneath) {
  auto* g = Make<TFill>(form, "G", Bounds(10, 10, 20, 20), &log);
  g->SetColor(clRed);
  auto* w = Make<TBox>(form, "W", Bounds(50, 10, 20, 20), &log);
  w->SetPaintColor(clBlue);
  d.RunUntilIdle();
  // Makes sure that both colours were there first; without this, the checks after hiding would
  // pass for controls that never painted.
  ASSERT_EQ(At(15, 15), clRed);
  ASSERT_EQ(At(55, 15), clBlue);
  g->Hide();
  w->Hide();
  d.RunUntilIdle();
  EXPECT_EQ(At(15, 15), RGBOf(clBtnFace));
  EXPECT_EQ(At(55, 15), RGBOf(clBtnFace));
}

TEST_F(PaintingTest, NothingIsPaintedWhileNothingChanged) {
  Make<TFill>(form, "G", Bounds(10, 10, 20, 20), &log);
  d.RunUntilIdle();
  log.clear();
  auto before = d.Presentations().size();
  // Lets time pass rather than just emptying the queue, so repainting driven by a timer would show
  // up.
  d.RunFor(50);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(d.Presentations().size(), before);
}

// The two kinds differ: a graphic control without a parent quietly draws nothing, while a window
// that cannot be created without one throws.
TEST_F(PaintingTest, AGraphicControlWithoutAParentDrawsNowhere) {
  TFill loose(nullptr);
  loose.SetBounds(0, 0, 10, 10);
  EXPECT_NO_THROW(loose.PaintNow());
  TBox box(nullptr);
  box.SetName("Box");
  EXPECT_THROW(box.PaintNow(), EInvalidOperation);
}

}  // namespace
