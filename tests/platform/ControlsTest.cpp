/*
 * Checks the rules controls keep about handles, parents, alignment, anchors, inherited properties,
 * coordinates and hit testing, by calling methods directly, without showing a form or running the
 * message loop. A typical test puts a TForm on the stack, hangs children under it with Make,
 * changes one thing and compares the resulting state. Make passes the parent as the owner too, so
 * these heap children are freed with the form and need no delete. It also sets the bounds before
 * the parent, so a child arrives with its size already known.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "qvbuttons/platform/windows/Menus.h"
#include "qvbuttons/platform/windows/Messages.h"

using namespace qv;

namespace {

using namespace fixture;

TEST(ControlsTest, HandleOfAControlWithoutParentWindowRaisesWithItsName) {
  TWinControl alone(nullptr);
  alone.SetName("Button1");
  // Caught by hand because EXPECT_THROW would not let the test compare the message text.
  try {
    alone.Handle();
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Control 'Button1' has no parent window");
  }
  // A failed request must leave the control without a handle, not half created.
  EXPECT_FALSE(alone.HandleAllocated());

  // A parent without a window of its own above it does not help.
  TWinControl panel(nullptr);
  auto* inner = new TWinControl(&panel);
  inner->SetParent(&panel);
  EXPECT_THROW(inner->Handle(), EInvalidOperation);
}

TEST(ControlsTest, TransparentExtendedStyleIsSetAndReadThroughTheHandle) {
  TForm form(nullptr);
  auto* w = Make<TWinControl>(&form, "W", Bounds(0, 0, 10, 10));
  HWND h = w->Handle();
  EXPECT_EQ(FindControl(h), w);
  // SetWindowLong returns the previous value, hence 0 here and both bits on the next write. The
  // extra 0x100 shows that the whole value is stored, not just the transparent bit.
  EXPECT_EQ(SetWindowLong(h, GWL_EXSTYLE, WS_EX_TRANSPARENT | 0x100), 0);
  EXPECT_TRUE(w->Transparent());
  EXPECT_EQ(SetWindowLong(h, GWL_EXSTYLE, 0), WS_EX_TRANSPARENT | 0x100);
  EXPECT_EQ(GetWindowLong(h, GWL_EXSTYLE), 0);
  // A handle that belongs to no window has to raise, since a returned 0 would look like a valid
  // style.
  EXPECT_THROW(GetWindowLong(h + 999, GWL_EXSTYLE), EInvalidOperation);
}

TEST(ControlsTest, ChildrenAreListedGraphicFirstAndDestroyedWithTheirParent) {
  Log log;
  // Logs from its destructor, through a pointer of its own that starts out unset and is used
  // unchecked, so each instance needs it assigned right after Make. The log is declared before the
  // form and so outlives controls that die with it.
  struct Noting : TFill {
    using TFill::TFill;
    ~Noting() override {
      log->push_back(Name() + (InState(TComponentStateElem::csDestroying) ? " destroying" : " ?"));
    }
    Log* log;
  };
  TForm owner(nullptr);
  auto* panel = Make<TWinControl>(&owner, "Panel", Bounds(0, 0, 50, 50));
  auto* a = Make<Noting>(panel, "A", Bounds(0, 0, 5, 5));
  a->log = &log;
  auto* w = Make<TWinControl>(panel, "W", Bounds(0, 0, 5, 5));
  auto* b = Make<Noting>(panel, "B", Bounds(0, 0, 5, 5));
  b->log = &log;
  ASSERT_EQ(panel->ControlCount(), 3);
  // Created as A, W, B but listed as A, B, W: windowless children come before windowed ones, and
  // each group keeps its creation order.
  EXPECT_EQ(panel->Controls(0), a);
  EXPECT_EQ(panel->Controls(1), b);
  EXPECT_EQ(panel->Controls(2), w);
  EXPECT_THROW(panel->Controls(3), EListError);
  EXPECT_TRUE(panel->ContainsControl(b));
  EXPECT_FALSE(w->ContainsControl(b));
  // W is a child of the panel, so this move would close the parent chain into a loop.
  EXPECT_THROW(panel->SetParent(w), EInvalidOperation);

  TComponent::Free(panel);
  // Children go in reverse order, and csDestroying is already set when the derived destructor
  // runs.
  EXPECT_EQ(log, (Log{"B destroying", "A destroying"}));
  EXPECT_EQ(owner.ComponentCount(), 0);
}

struct AlignCase {
  TAlign Align;
  TRect Expected;
};

TEST(ControlsTest, EachAlignmentTakesItsEdgeOfTheRemainingClientArea) {
  // A 100 x 80 bordered parent has a 96 x 76 client area.
  const AlignCase cases[] = {
      {TAlign::alTop, {0, 0, 96, 10}},    {TAlign::alBottom, {0, 66, 96, 76}},
      {TAlign::alLeft, {0, 0, 20, 76}},   {TAlign::alRight, {76, 0, 96, 76}},
      {TAlign::alClient, {0, 0, 96, 76}},
  };
  // Each case gets a fresh form, so no earlier alignment affects it. The child is 20 x 10 and
  // keeps only the size across its edge: alBottom starts at 76 - 10 = 66, alRight at 96 - 20 = 76.
  for (const AlignCase& c : cases) {
    TForm form(nullptr);
    auto* parent = Make<TFramed>(&form, "P", Bounds(0, 0, 100, 80));
    auto* child = Make<TFill>(parent, "C", Bounds(5, 5, 20, 10));
    child->SetAlign(c.Align);
    EXPECT_EQ(child->BoundsRect(), c.Expected) << EnumToName(c.Align);
  }
}

TEST(ControlsTest, AlignedChildrenShareTheAreaAndFollowTheParentsSize) {
  TForm form(nullptr);
  auto* parent = Make<TWinControl>(&form, "P", Bounds(0, 0, 100, 80));
  auto* top = Make<TFill>(parent, "Top", Bounds(0, 0, 10, 10));
  auto* left = Make<TFill>(parent, "Left", Bounds(0, 0, 30, 10));
  auto* client = Make<TFill>(parent, "Client", Bounds(0, 0, 10, 10));
  auto* bottom = Make<TFill>(parent, "Bottom", Bounds(0, 0, 10, 15));
  top->SetAlign(TAlign::alTop);
  left->SetAlign(TAlign::alLeft);
  client->SetAlign(TAlign::alClient);
  // Bottom is aligned last and still takes its strip before Left and Client: it starts at 80 - 15
  // = 65, and Left, aligned earlier, ends there.
  bottom->SetAlign(TAlign::alBottom);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 100, 10));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 65, 100, 80));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 10, 30, 65));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 10, 100, 65));

  parent->SetBounds(0, 0, 120, 100);
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 85, 120, 100));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 10, 120, 85));

  top->SetVisible(false);
  // A hidden child gives up its strip, so Left now starts at 0.
  EXPECT_EQ(left->BoundsRect(), Rect(0, 0, 30, 85));
}

TEST(ControlsTest, TopAlignedChildrenReadFromADescriptionStackByTheirStoredTop) {
  // Created in one order, stored with Tops in another: the stored Tops decide.
  TForm form(nullptr);
  auto* parent = Make<TWinControl>(&form, "P", Bounds(0, 0, 100, 200));
  // The loading state has to be set before the first child is added. If each button were aligned
  // at once, the one stored at 115 would move up to 69, below the three already there, and its
  // stored place would be lost.
  parent->IncludeState(TComponentStateElem::csLoading);
  // Multiples of the height 23, so a correct stack leaves every button exactly where it was
  // stored.
  const int storedTops[] = {0, 23, 46, 115, 138, 69, 92};
  std::vector<TFill*> buttons;
  for (int top : storedTops) {
    auto* b = Make<TFill>(parent, std::string("B") + std::to_string(top), Bounds(0, top, 100, 23));
    b->SetAlign(TAlign::alTop);
    buttons.push_back(b);
  }
  parent->Loaded();
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->Top(), storedTops[i]);
}

TEST(ControlsTest, AnchorsKeepTheDistanceToTheEdgesTheyNameOnResize) {
  TForm form(nullptr);
  auto* parent = Make<TWinControl>(&form, "P", Bounds(0, 0, 100, 100));
  auto* right = Make<TFill>(parent, "R", Bounds(70, 10, 20, 20));
  right->SetAnchors({TAnchorKind::akTop, TAnchorKind::akRight});
  auto* stretch = Make<TFill>(parent, "S", Bounds(10, 40, 80, 20));
  stretch->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akBottom});
  // R's right edge was 10 from the parent's, so it moves to 140 and keeps its width. S is held on
  // both sides and widens from 80 to 130; held at the bottom but not the top, it moves down by 20
  // and keeps its height.
  parent->SetBounds(0, 0, 150, 120);
  EXPECT_EQ(right->BoundsRect(), Rect(120, 10, 140, 30));
  EXPECT_EQ(stretch->BoundsRect(), Rect(10, 60, 140, 80));
}

TEST(ControlsTest, ParentColorAndFontFollowTheParentUntilSetOnTheChild) {
  TForm form(nullptr);
  form.SetColor(clBlue);
  auto* panel = Make<TWinControl>(&form, "P", Bounds(0, 0, 50, 50));
  auto* a = Make<TFill>(panel, "A", Bounds(0, 0, 5, 5));
  auto* b = Make<TFill>(panel, "B", Bounds(0, 0, 5, 5));
  EXPECT_EQ(a->Color(), clBlue);
  EXPECT_TRUE(a->ParentColor());

  b->SetColor(clRed);
  EXPECT_FALSE(b->ParentColor());
  b->SetColor(clRed);
  form.SetColor(clLime);
  EXPECT_EQ(panel->Color(), clLime);
  EXPECT_EQ(a->Color(), clLime);
  EXPECT_EQ(b->Color(), clRed);
  b->SetParentColor(true);
  EXPECT_EQ(b->Color(), clLime);

  // Writing the colour a control already has keeps ParentColor.
  a->SetColor(clLime);
  EXPECT_TRUE(a->ParentColor());

  form.Font()->SetHeight(-16);
  form.Font()->SetStyle({TFontStyle::fsBold});
  EXPECT_EQ(a->Font()->Height(), -16);
  EXPECT_TRUE(a->Font()->Style().Contains(TFontStyle::fsBold));
  EXPECT_TRUE(a->ParentFont());
  // Changing one attribute detaches the whole font: b keeps height -16 when the form goes to -20.
  b->Font()->SetName("Arial");
  EXPECT_FALSE(b->ParentFont());
  form.Font()->SetHeight(-20);
  EXPECT_EQ(a->Font()->Height(), -20);
  EXPECT_EQ(b->Font()->Height(), -16);
}

TEST(ControlsTest, CaptionFollowsTheNameOnlyWhileTheyAreEqual) {
  TForm form(nullptr);
  auto* c = new TFill(&form);
  c->SetName("Button1");
  EXPECT_EQ(c->Caption(), "Button1");
  c->SetName("Button2");
  EXPECT_EQ(c->Caption(), "Button2");
  c->SetCaption("OK");
  c->SetName("Button3");
  EXPECT_EQ(c->Caption(), "OK");

  auto* plain = new TFill(&form);
  // The style has to go before SetName, which is what copies the name into the caption.
  plain->SetControlStyle(plain->ControlStyle() - TControlStyleElem::csSetCaption);
  plain->SetName("Label1");
  EXPECT_EQ(plain->Caption(), "");
}

TEST(ControlsTest, DefaultStylesAreThoseOfTheClassLibrary) {
  TForm form(nullptr);
  // Declared after the form that owns them, these stack controls are destroyed first and the form
  // never tries to delete them.
  TFill g(&form);
  g.SetParent(&form);
  TBox w(&form);
  const TControlStyle standard{TControlStyleElem::csCaptureMouse, TControlStyleElem::csClickEvents,
                               TControlStyleElem::csSetCaption, TControlStyleElem::csDoubleClicks};
  EXPECT_EQ(g.ControlStyle(), standard);
  EXPECT_EQ(w.ControlStyle(), standard);
  EXPECT_EQ(g.Color(), clBtnFace);  // taken from the form: ParentColor
  EXPECT_EQ(TFill(nullptr).Color(), clWindow);
  EXPECT_FALSE(form.ParentColor());
  EXPECT_EQ(form.Color(), clBtnFace);
}

TEST(ControlsTest, ScreenPointsConvertThroughEveryParentAndBorder) {
  TForm form(nullptr);
  form.SetBounds(100, 50, 200, 100);
  auto* framed = Make<TFramed>(&form, "F", Bounds(10, 20, 80, 60));
  auto* g = Make<TFill>(framed, "G", Bounds(5, 6, 10, 10));
  // Insets of 2 on each side turn 80 x 60 into 76 x 56; the same 2 shifts the child's origin
  // below.
  EXPECT_EQ(framed->ClientRect(), Rect(0, 0, 76, 56));
  EXPECT_EQ(g->ClientToScreen({0, 0}), (TPoint{100 + 10 + 2 + 5, 50 + 20 + 2 + 6}));
  EXPECT_EQ(g->ScreenToClient({117, 78}), (TPoint{0, 0}));
}

TEST(ControlsTest, ControlAtPosFindsTheTopmostVisibleChild) {
  TForm form(nullptr);
  auto* under = Make<TFill>(&form, "Under", Bounds(0, 0, 50, 50));
  auto* over = Make<TFill>(&form, "Over", Bounds(10, 10, 50, 50));
  auto* win = Make<TWinControl>(&form, "Win", Bounds(30, 30, 10, 10));
  EXPECT_EQ(form.ControlAtPos({20, 20}), over);
  EXPECT_EQ(form.ControlAtPos({5, 5}), under);
  // Win also covers this point, but windowed children are found only when the third argument is
  // true.
  EXPECT_EQ(form.ControlAtPos({35, 35}), over);
  EXPECT_EQ(form.ControlAtPos({35, 35}, false, true), win);
  over->SetEnabled(false);
  EXPECT_EQ(form.ControlAtPos({20, 20}), under);
  // The second argument lets disabled controls be found; hidden ones are still skipped.
  EXPECT_EQ(form.ControlAtPos({20, 20}, true), over);
  over->SetVisible(false);
  EXPECT_EQ(form.ControlAtPos({20, 20}, true), under);
}

TEST(ControlsTest, PopupMenuReferenceIsClearedWhenTheMenuIsDestroyed) {
  TForm form(nullptr);
  auto* c = Make<TFill>(&form, "C", Bounds(0, 0, 5, 5));
  auto* menu = new TPopupMenu(&form);
  c->SetPopupMenu(menu);
  EXPECT_EQ(c->PopupMenu(), menu);
  // The menu dies before the control that refers to it, which must not keep a dangling pointer.
  TComponent::Free(menu);
  EXPECT_EQ(c->PopupMenu(), nullptr);
}

TEST(ControlsTest, AcceleratorsAndKeyDataShiftStates) {
  EXPECT_TRUE(IsAccel(U'o', "&Open"));
  EXPECT_TRUE(IsAccel(U'O', "Cl&ose"));
  EXPECT_FALSE(IsAccel(U'c', "Cl&ose"));
  EXPECT_FALSE(IsAccel(U'o', "Open"));
  // A doubled ampersand is a literal character and marks no accelerator; the search goes on after
  // it, as the next case shows.
  EXPECT_FALSE(IsAccel(U'&', "A && B"));
  EXPECT_TRUE(IsAccel(U'b', "A && &B"));
  EXPECT_FALSE(IsAccel(U'x', "Trailing&"));
  EXPECT_TRUE(IsAccel(U'\u00e4', "&\u00c4rger"));  // whole characters, case folded
  EXPECT_EQ(KeyDataToShiftState(0), TShiftState{});
  EXPECT_EQ(KeyDataToShiftState(KF_ALTDOWN | KF_SHIFT),
            (TShiftState{TShiftStateElem::ssAlt, TShiftStateElem::ssShift}));
  // Bits other than the shift flags are ignored.
  EXPECT_EQ(KeyDataToShiftState(KF_CTRL | 1), TShiftState{TShiftStateElem::ssCtrl});
}

TEST(ControlsTest, MessageNamesAreKnownByNumber) {
  EXPECT_EQ(MessageName(CM_MOUSEENTER), "CM_MOUSEENTER");
  EXPECT_EQ(MessageName(CN_KEYDOWN), "CN_KEYDOWN");
  EXPECT_EQ(MessageName(WM_PAINT), "WM_PAINT");
  // An unknown number gives an empty name and does not raise.
  EXPECT_EQ(MessageName(0x7FFF), "");
}

TEST(ControlsTest, GetParentFormWalksToTheTopOfTheParentChain) {
  TForm form(nullptr);
  auto* panel = Make<TWinControl>(&form, "P", Bounds(0, 0, 50, 50));
  auto* g = Make<TFill>(panel, "G", Bounds(0, 0, 5, 5));
  EXPECT_EQ(GetParentForm(g), &form);
  EXPECT_EQ(GetParentForm(&form), &form);
  // A chain that does not end in a form gives null, so callers have to check.
  TFill loose(nullptr);
  EXPECT_EQ(GetParentForm(&loose), nullptr);
}

}  // namespace
