// Popup menus through the headless backend: opened by a right click, drawn over the form or
// in popup windows of their own (the backend's native popups), navigated with the mouse and
// the keys, chosen from and dismissed. Each case runs both ways.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

#include "ControlsFixture.h"
#include "StreamingHelpers.h"
#include "qvbuttons/platform/streaming/Streaming.h"
#include "qvbuttons/platform/text/TextEngine.h"
#include "qvbuttons/platform/windows/Menus.h"

using namespace qv;

namespace {

using namespace fixture;

// The headless backend with a look at the screen whenever a loop is about to wait for input.
// A menu's loop waits once the menu is on the screen, so each probe sees the menu as the input
// before it left it and queues the input that comes next.
// It also keeps the whole frame of each window's last presentation, as a backend that may read
// any pixel of it sees it (a Wayland window brings a buffer of its own up to date from it).
class TProbingHeadless : public THeadless {
 public:
  std::deque<std::function<void()>> Probes;
  void Present(TWindowId window, const TSurface& frame, const TRect& dirty) override {
    Frame& f = shown_[window];
    f.Width = frame.Width;
    f.Pixels.resize(std::size_t(frame.Width) * std::size_t(frame.Height));
    for (int y = 0; y < frame.Height; ++y)
      std::copy(frame.Row(y), frame.Row(y) + frame.Width, f.Pixels.begin() + y * frame.Width);
    THeadless::Present(window, frame, dirty);
  }
  TColor ShownAt(TWindowId window, int x, int y) const {
    const Frame& f = shown_.at(window);
    return RGBFromPixel(f.Pixels[std::size_t(y) * std::size_t(f.Width) + std::size_t(x)]);
  }
  void WaitEvent(int timeoutMs) override {
    if (!Probes.empty() && !InputWaiting()) {
      auto probe = std::move(Probes.front());
      Probes.pop_front();
      probe();
      if (InputWaiting()) return;
    }
    THeadless::WaitEvent(timeoutMs);
  }

 private:
  struct Frame {
    std::vector<TPixel> Pixels;
    int Width = 0;
  };
  std::map<TWindowId, Frame> shown_;
};

// Installs the probing backend on first use and finds it again afterwards, so the tests share one
// instance. Whatever one test leaves in it would be seen by the next, which is why the fixture
// clears it at both ends.
TProbingHeadless& ProbingHeadless() {
  if (auto* p = dynamic_cast<TProbingHeadless*>(&Backend())) return *p;
  InstallBackend(std::make_unique<TProbingHeadless>());
  return static_cast<TProbingHeadless&>(Headless());
}

constexpr TColor kFormColor = clGreen;
constexpr TColor kTargetColor = clYellow;

// The classic metrics: a three-pixel edge, rows of 17 pixels in the 8-point font, separators
// of 9. The fixture's menu, from its top edge: Open, a separator, Print (disabled), Save,
// Submenu (First, Second).
constexpr int kEdge = 3;
constexpr int kRow = 17;
// With these metrics Open starts at 3, Print at 3 + 17 + 9 = 29, Save at 46 and Submenu at 63, and
// the whole menu is 63 + 17 + 3 = 83 pixels high.
constexpr int kOpenTop = kEdge, kPrintTop = kOpenTop + kRow + 9, kSaveTop = kPrintTop + kRow,
              kSubTop = kSaveTop + kRow, kMenuHeight = kSubTop + kRow + kEdge;
// Indexed like the menu's items, separator and disabled item included, so Save is row 3 and
// Submenu row 4 in the tests below.
const std::vector<int> kRowTops = {kOpenTop, -1, kPrintTop, kSaveTop, kSubTop};  // -1: separator
const std::vector<int> kSubRowTops = {kEdge, kEdge + kRow};

// Turns system colours into the plain values that the pixels read from the screen are compared
// with.
TColor Rgb(TColor c) { return ColorToRGB(c); }

struct MenuTest : ::testing::TestWithParam<bool> {
  TProbingHeadless& d = ProbingHeadless();
  TForm* form = nullptr;
  TFill* target = nullptr;
  TFill* other = nullptr;
  TPopupMenu* menu = nullptr;
  TMenuItem *open = nullptr, *print = nullptr, *save = nullptr, *sub = nullptr, *second = nullptr;
  Log log;
  int popups = 0;

  bool Native() const { return GetParam(); }

  void SetUp() override {
    d.Reset();
    d.SetNativePopups(Native());
    d.Probes.clear();
    form = new TForm(nullptr);
    form->SetBounds(100, 50, 300, 200);
    form->SetColor(kFormColor);
    target = Make<TFill>(form, "Target", Bounds(20, 20, 100, 60));
    target->SetColor(kTargetColor);
    other = Make<TFill>(form, "Other", Bounds(200, 120, 80, 60));
    other->SetColor(clTeal);
    other->OnClick = [this](TObject*) { log.push_back("Other: Click"); };
    other->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) {
      log.push_back("Other: Down " + ButtonName(b));
    };
    other->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) {
      log.push_back("Other: Up " + ButtonName(b));
    };
    menu = new TPopupMenu(form);
    menu->OnPopup = [this](TObject*) { ++popups; };
    open = Item(menu->Items(), "&Open");
    Item(menu->Items(), "-");
    print = Item(menu->Items(), "&Print");
    print->SetEnabled(false);
    save = Item(menu->Items(), "&Save");
    sub = Item(menu->Items(), "Sub&menu");
    Item(sub, "&First");
    second = Item(sub, "S&econd");
    target->SetPopupMenu(menu);
    form->Show();
    d.RunUntilIdle();
  }
  void TearDown() override {
    TComponent::Free(form);
    d.RunUntilIdle();
    EXPECT_TRUE(d.Probes.empty()) << "the menu closed before every probe had run";
    EXPECT_TRUE(d.ErrorBoxes().empty()) << d.ErrorBoxes().front();
    d.Probes.clear();
    d.Reset();
  }

  // The form owns the item, while the parent item only places it in the menu. The caption is taken
  // by value because the copy loses its mark and becomes the log entry: "Sub&menu" logs "Submenu".
  // That entry is fixed here and does not follow a later SetCaption.
  TMenuItem* Item(TMenuItem* parent, std::string caption) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    std::erase(caption, '&');
    item->OnClick = [this, caption](TObject*) { log.push_back(caption); };
    parent->Add(item);
    return item;
  }

  // Probes may be queued before or after the click that opens the menu, since neither takes effect
  // until a loop runs.
  void Probe(std::function<void()> probe) { d.Probes.push_back(std::move(probe)); }

  // The right edge of a menu whose top-left corner is at p: the column of its dark outer ring.
  int RightEdge(TPoint p) {
    // Scans to the right along one line, five pixels down and so below the top edge. The result is
    // one past the dark column, so subtracting p.X gives the width; it is -1 if no such pixel lies
    // within the form.
    for (int x = p.X + 1; x < form->Width(); ++x)
      if (d.ColorAt(x, p.Y + 5) == Rgb(cl3DDkShadow)) return x + 1;
    return -1;
  }
  // Which row of a menu whose top-left corner is at p has the highlight bar: -1 for none, -2
  // for several.
  int Highlighted(TPoint p, const std::vector<int>& tops = kRowTops) {
    // One pixel near the left end of each row stands for the row. A second highlighted row turns
    // the result into -2, and it stays -2 for further ones.
    int found = -1;
    for (int i = 0; i < static_cast<int>(tops.size()); ++i)
      if (tops[i] >= 0 && d.ColorAt(p.X + kEdge + 1, p.Y + tops[i] + 1) == Rgb(clHighlight))
        found = found == -1 ? i : -2;
    return found;
  }
  // A fresh fixture, for tests that go through a case per form.
  void Restart() {
    // Clears away the old form before SetUp makes the next; the pointer must be null if the form
    // is already gone.
    TComponent::Free(form);
    d.RunUntilIdle();
    log.clear();
    popups = 0;
    SetUp();
  }
  // Searches the row's 17 lines, from inside the left edge up to column 79 of the menu, for an
  // exact match. The colour must already have gone through Rgb.
  bool RowHas(TPoint p, int rowTop, TColor rgb) {
    for (int y = p.Y + rowTop; y < p.Y + rowTop + kRow; ++y)
      for (int x = p.X + kEdge; x < p.X + 80; ++x)
        if (d.ColorAt(x, y) == rgb) return true;
    return false;
  }
  // Eight pixels down is the middle of a 17-pixel row: for Save in a menu at (40, 30) the pointer
  // goes to (70, 84).
  void MoveToRow(TPoint p, int rowTop) { d.Move(p.X + 30, p.Y + rowTop + 8); }
  void ClickRow(TPoint p, int rowTop) { d.Click(p.X + 30, p.Y + rowTop + 8); }
};

// Inside Target, which covers 20 to 119 across and 20 to 79 down, so that a right click here finds
// its menu.
const TPoint kAt{40, 30};  // where the fixture's right clicks open the menu (client coordinates)

INSTANTIATE_TEST_SUITE_P(, MenuTest, ::testing::Bool(),
                         PopupWayName);

TEST_P(MenuTest, ARightClickOpensTheMenuAtThePointerAndEscapeClosesIt) {
  int width = 0;
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] {
    EXPECT_EQ(d.ColorAt(kAt.X, kAt.Y), Rgb(cl3DLight));
    EXPECT_EQ(d.ColorAt(kAt.X + 1, kAt.Y + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(d.ColorAt(kAt.X + kEdge, kAt.Y + kEdge), Rgb(clMenu));
    EXPECT_EQ(d.ColorAt(kAt.X - 1, kAt.Y), Rgb(kTargetColor));
    EXPECT_EQ(d.ColorAt(kAt.X + 5, kAt.Y + kMenuHeight - 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(d.ColorAt(kAt.X + 5, kAt.Y + kMenuHeight - 2), Rgb(clBtnShadow));
    EXPECT_EQ(d.ColorAt(kAt.X + 5, kAt.Y + kMenuHeight), Rgb(kFormColor));
    width = RightEdge(kAt) - kAt.X;
    EXPECT_EQ(Highlighted(kAt), -1);
    // The separator: an etched line, shadow over highlight, in the middle of its row.
    EXPECT_EQ(d.ColorAt(kAt.X + 10, kAt.Y + kOpenTop + kRow + 3), Rgb(clBtnShadow));
    EXPECT_EQ(d.ColorAt(kAt.X + 10, kAt.Y + kOpenTop + kRow + 4), Rgb(clBtnHighlight));
    d.Key(VK_ESCAPE);
  });
  d.RunUntilIdle();
  EXPECT_GT(width, 40);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(menu->PopupComponent(), target);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(d.ColorAt(kAt.X, kAt.Y), Rgb(kTargetColor));
  EXPECT_EQ(d.ColorAt(kAt.X + width - 1, kAt.Y + kMenuHeight - 1), Rgb(kFormColor));
}

struct ContextKey {
  int Key;
  TShiftState Shift;
  bool Opens;
};

// Presented while a menu is open over the form (drawn into its frame, or a popup window of its
// own), the form's frame is whole, not only its dirty part.
TEST_P(MenuTest, TheFormIsPresentedWholeWhileItsMenuIsOpen) {
  const TWindowId window = form->BackendWindow();
  const TPoint far{190, 20};  // the form, right of the menu and above it
  bool probed = false;
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] {
    probed = true;
    EXPECT_EQ(d.ShownAt(window, kAt.X + 1, kAt.Y + 1),
              Rgb(Native() ? kTargetColor : clBtnHighlight));
    EXPECT_EQ(d.ShownAt(window, kAt.X - 1, kAt.Y), Rgb(kTargetColor));
    EXPECT_EQ(d.ShownAt(window, far.X, far.Y), Rgb(kFormColor));
    d.Move(kAt.X + 10, kAt.Y + kOpenTop + 5);  // a highlight: only part of the menu is dirty
  });
  Probe([&] {
    EXPECT_EQ(d.ShownAt(window, far.X, far.Y), Rgb(kFormColor));
    d.Key(VK_ESCAPE);
  });
  d.RunUntilIdle();
  EXPECT_TRUE(probed);
  EXPECT_EQ(d.ShownAt(window, kAt.X + 1, kAt.Y + 1), Rgb(kTargetColor));
  EXPECT_EQ(d.ShownAt(window, far.X, far.Y), Rgb(kFormColor));
}

TEST_P(MenuTest, TheContextMenuKeyOpensTheFocusedControlsMenuAtThePointer) {
  auto* box = Make<TBox>(form, "Box", Bounds(150, 20, 60, 40));
  box->SetTabStop(true);
  box->SetPopupMenu(menu);
  box->SetFocus();
  const TPoint at{160, 30};
  d.Move(at.X, at.Y);
  const ContextKey keys[] = {{VK_APPS, {}, true},
                             {VK_F10, {TShiftStateElem::ssShift}, true},
                             {VK_F10, {}, false},
                             {VK_F10, {TShiftStateElem::ssShift, TShiftStateElem::ssCtrl}, false}};
  for (const ContextKey& k : keys) {
    popups = 0;
    d.Key(k.Key, k.Shift);
    if (k.Opens)
      Probe([&] {
        EXPECT_EQ(d.ColorAt(at.X, at.Y), Rgb(cl3DLight));
        EXPECT_EQ(d.ColorAt(at.X + 1, at.Y + 1), Rgb(clBtnHighlight));
        d.Key(VK_ESCAPE);
      });
    d.RunUntilIdle();
    EXPECT_EQ(popups, k.Opens ? 1 : 0) << k.Key;
  }
  EXPECT_EQ(menu->PopupComponent(), box);
}

TEST_P(MenuTest, DisabledCaptionsAreEmbossedInGreyAndCheckedItemsCarryAMark) {
  save->SetChecked(true);
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] {
    EXPECT_TRUE(RowHas(kAt, kOpenTop, Rgb(clMenuText)));
    EXPECT_FALSE(RowHas(kAt, kOpenTop, Rgb(clGrayText)));
    EXPECT_FALSE(RowHas(kAt, kPrintTop, Rgb(clMenuText)));
    EXPECT_TRUE(RowHas(kAt, kPrintTop, Rgb(clGrayText)));
    EXPECT_TRUE(RowHas(kAt, kPrintTop, Rgb(clBtnHighlight)));
    auto markIn = [&](int rowTop) {
      for (int y = rowTop; y < rowTop + kRow; ++y)
        for (int x = kEdge; x < kEdge + 17; ++x)
          if (d.ColorAt(kAt.X + x, kAt.Y + y) == Rgb(clMenuText)) return true;
      return false;
    };
    EXPECT_TRUE(markIn(kSaveTop));
    EXPECT_FALSE(markIn(kOpenTop));
    d.Key(VK_ESCAPE);
  });
  d.RunUntilIdle();
}

TEST_P(MenuTest, ThePointerSelectsEnabledItemsAndAClickChoosesAfterTheMenuClosed) {
  bool menuGoneAtClick = false;
  save->OnClick = [&](TObject*) {
    log.push_back("Save");
    menuGoneAtClick = d.ColorAt(kAt.X + kEdge, kAt.Y + kEdge) == Rgb(kTargetColor);
  };
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { MoveToRow(kAt, kSaveTop); });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), 3);
    EXPECT_TRUE(RowHas(kAt, kSaveTop, Rgb(clHighlightText)));
    MoveToRow(kAt, kPrintTop);  // disabled: nothing is selected
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), -1);
    ClickRow(kAt, kPrintTop);  // and nothing is chosen
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), -1);
    ClickRow(kAt, kOpenTop + kRow + 4);  // the separator neither
  });
  Probe([&] { ClickRow(kAt, kSaveTop); });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Save"});
  EXPECT_TRUE(menuGoneAtClick);
}

struct KeyStep {
  int Key;
  int Row;  // highlighted afterwards
};

TEST_P(MenuTest, ArrowKeysSkipSeparatorsAndDisabledItemsAndWrap) {
  const KeyStep steps[] = {{VK_DOWN, 0}, {VK_DOWN, 3}, {VK_DOWN, 4}, {VK_DOWN, 0},
                           {VK_UP, 4},   {VK_UP, 3},   {VK_UP, 0},   {VK_END, 4},
                           {VK_HOME, 0}, {VK_LEFT, 0}, {VK_DOWN, 3}};
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), -1);
    d.Key(steps[0].Key);
  });
  for (std::size_t i = 0; i < std::size(steps); ++i)
    Probe([&, i] {
      EXPECT_EQ(Highlighted(kAt), steps[i].Row) << "after step " << i;
      d.Key(i + 1 < std::size(steps) ? steps[i + 1].Key : VK_RETURN);
    });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Save"});
}

struct CharCase {
  const char* Typed;
  TShiftState Shift;
  Log Chosen;  // empty: the menu stays open (and Escape closes it)
};

TEST_P(MenuTest, AnAcceleratorLetterChoosesItsItem) {
  const CharCase cases[] = {
      {"s", {}, {"Save"}}, {"O", {}, {"Open"}}, {"s", {TShiftStateElem::ssAlt}, {"Save"}},
      {"p", {}, {}},  // Print is disabled
      {"x", {}, {}},
  };
  for (const CharCase& c : cases) {
    log.clear();
    d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
    Probe([&] { d.Type(c.Typed, c.Shift); });
    if (c.Chosen.empty()) Probe([&] { d.Key(VK_ESCAPE); });
    d.RunUntilIdle();
    EXPECT_EQ(log, c.Chosen) << c.Typed;
    EXPECT_TRUE(d.Probes.empty()) << c.Typed;
  }
}

TEST_P(MenuTest, SeveralItemsWithOneAcceleratorAreSelectedInTurn) {
  open->SetCaption("&Sort");
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { d.Type("s"); });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), 0);
    d.Type("s");
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), 3);
    d.Type("s");
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), 0);
    d.Key(VK_RETURN);
  });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Open"});
}

TEST_P(MenuTest, APressOutsideClosesTheMenuAndReachesNoControl) {
  // On Other, and beyond the form, where no window of the program is.
  for (TPoint at : {TPoint{230, 150}, TPoint{-40, 10}})
    for (TMouseButton button : {TMouseButton::mbLeft, TMouseButton::mbRight}) {
      log.clear();
      popups = 0;
      d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
      Probe([&] { d.Click(at.X, at.Y, button); });
      d.RunUntilIdle();
      EXPECT_TRUE(log.empty()) << ButtonName(button) << ": " << log.front();
      EXPECT_EQ(popups, 1) << ButtonName(button);
      EXPECT_EQ(d.ColorAt(kAt.X + kEdge, kAt.Y + kEdge), Rgb(kTargetColor));
      EXPECT_TRUE(d.Popups().empty());
    }
  d.Click(230, 150);  // the next click is Other's again
  d.RunUntilIdle();
  EXPECT_NE(std::find(log.begin(), log.end(), "Other: Click"), log.end());
}

TEST_P(MenuTest, SubmenusOpenBesideTheirItemWithTheKeysAndThePointer) {
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  int width = 0;
  TPoint subAt;
  Probe([&] {
    width = RightEdge(kAt) - kAt.X;
    subAt = {kAt.X + width - kEdge, kAt.Y + kSubTop - kEdge};
    MoveToRow(kAt, kSubTop);
  });
  Probe([&] {
    // Open beside the item, overlapping the menu's edge, nothing selected in it yet.
    EXPECT_EQ(d.ColorAt(subAt.X, subAt.Y), Rgb(cl3DLight));
    EXPECT_EQ(d.ColorAt(subAt.X + 1, subAt.Y + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(Highlighted(kAt), 4);
    EXPECT_EQ(Highlighted(subAt, kSubRowTops), -1);
    if (Native()) {  // a popup of the menu's popup, which is one of the form's window
      auto popups = d.Popups();
      ASSERT_EQ(popups.size(), 2u);
      EXPECT_EQ(popups[0].Parent, form->BackendWindow());
      EXPECT_EQ(popups[1].Parent, popups[0].Id);
      EXPECT_EQ(popups[1].Bounds.Left, subAt.X);
      EXPECT_EQ(popups[1].Bounds.Top, subAt.Y);
    }
    d.Key(VK_LEFT);
  });
  Probe([&] {
    EXPECT_NE(d.ColorAt(subAt.X + 1, subAt.Y + 1), Rgb(clBtnHighlight));
    d.Key(VK_RIGHT);
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(subAt, kSubRowTops), 0);
    d.Key(VK_DOWN);
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(subAt, kSubRowTops), 1);
    d.Key(VK_ESCAPE);  // closes the submenu only
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(kAt), 4);
    d.Key(VK_RETURN);  // opens it again
  });
  Probe([&] { ClickRow(subAt, kSubRowTops[1]); });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Second"});
}

// The menu keeps to the area it may take: the form whose frame it is drawn over, or, in a
// popup window of its own, the screen's work area, past the form's edges.
TEST_P(MenuTest, NearTheEdgesOfItsAreaTheMenuOpensToTheLeftAndAbove) {
  save->SetCaption("A longer caption than the others");
  int width = 0;
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] {
    width = RightEdge(kAt) - kAt.X;
    d.Key(VK_ESCAPE);
  });
  d.RunUntilIdle();
  ASSERT_GT(width, 0);
  const TPoint corner{290, 190};
  TPoint screen = form->ClientToScreen(corner);
  if (Native()) {
    Probe([&] {
      EXPECT_EQ(d.ColorAt(corner.X, corner.Y), Rgb(cl3DLight));
      EXPECT_EQ(d.ColorAt(corner.X + width - 1, corner.Y + kMenuHeight - 1), Rgb(cl3DDkShadow));
      ClickRow(corner, kSaveTop);  // below the form's edge
    });
    menu->Popup(screen.X, screen.Y);
    EXPECT_EQ(log, Log{"Save"});
    log.clear();
    d.SetWorkArea(form->BoundsRect());
  }
  // Too close to the right and bottom edges: it opens to the left of and above the point.
  const TPoint flipped{corner.X - width, corner.Y - kMenuHeight};
  Probe([&] {
    EXPECT_EQ(d.ColorAt(corner.X - 1, corner.Y - 1), Rgb(cl3DDkShadow));
    EXPECT_EQ(d.ColorAt(flipped.X, flipped.Y), Rgb(cl3DLight));
    EXPECT_EQ(d.ColorAt(flipped.X + 1, flipped.Y + 1), Rgb(clBtnHighlight));
    EXPECT_EQ(d.ColorAt(corner.X, corner.Y - 1), Rgb(kFormColor));
    MoveToRow(flipped, kSaveTop);
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(flipped), 3);
    d.Move(corner.X + 5, corner.Y + 5);  // the form, where the menu would have been unflipped
  });
  Probe([&] {
    EXPECT_EQ(Highlighted(flipped), -1);
    ClickRow(flipped, kSaveTop);
  });
  menu->Popup(screen.X, screen.Y);
  EXPECT_EQ(log, Log{"Save"});
}

// The window system closes the menu (with native popups it dismisses their windows; drawn
// over the form, the form's window loses the focus): Popup returns with nothing chosen.
TEST_P(MenuTest, TheWindowSystemClosesTheMenuWithNothingChosen) {
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { MoveToRow(kAt, kSubTop); });
  Probe([&] {
    if (Native()) {
      EXPECT_EQ(d.Popups().size(), 2u);
      d.DismissPopups();
    } else {
      d.Deactivate();
    }
  });
  d.RunUntilIdle();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(d.Popups().empty());
  EXPECT_EQ(d.ColorAt(kAt.X + kEdge, kAt.Y + kEdge), Rgb(kTargetColor));
  d.Activate();
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);  // and it opens again
  Probe([&] { d.Type("s"); });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Save"});
}

TEST_P(MenuTest, PopupReturnsOnlyAfterTheChosenItemsHandler) {
  other->OnClick = [&](TObject*) {
    TPoint p = other->ClientToScreen({0, other->Height()});
    menu->Popup(p.X, p.Y - 100);
    log.push_back("after Popup");
  };
  d.Click(210, 130);
  Probe([&] { d.Type("s"); });
  d.RunUntilIdle();
  EXPECT_EQ(log, (Log{"Other: Down left", "Save", "after Popup", "Other: Up left"}));
}

TEST_P(MenuTest, AnItemHandlerMayFreeTheForm) {
  save->OnClick = [&](TObject*) {
    TComponent::Free(form);
    form = nullptr;
  };
  // From a right click, and from a click handler that opens the menu itself.
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { d.Type("s"); });
  d.RunUntilIdle();
  EXPECT_EQ(form, nullptr);

  Restart();
  save->OnClick = [&](TObject*) {
    TComponent::Free(form);
    form = nullptr;
  };
  other->OnClick = [&](TObject*) { menu->Popup(150, 100); };
  d.Click(210, 130);
  Probe([&] { d.Type("s"); });
  d.RunUntilIdle();
  EXPECT_EQ(form, nullptr);
}

TEST_P(MenuTest, TheMenuClosesWhenItsFormOrItselfGoesAwayWhileOpen) {
  const std::function<void(MenuTest&)> removals[] = {
      [](MenuTest& t) { t.form->Release(); },
      [](MenuTest& t) {
        TComponent::Free(t.menu);
        t.menu = nullptr;
      },
      [](MenuTest& t) { TComponent::Free(t.sub); },
  };
  for (const auto& remove : removals) {
    Restart();
    TControlRef formRef(form);
    d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
    Probe([&] { MoveToRow(kAt, kSubTop); });
    Probe([&] {
      remove(*this);
      if (TControlRef(form).Alive() && menu && menu->Items()->IndexOf(sub) < 0) {
        d.Key(VK_ESCAPE);  // a removed submenu leaves the menu open
        sub = nullptr;
      }
    });
    d.RunUntilIdle();
    EXPECT_TRUE(log.empty());
    if (!formRef.Alive()) form = nullptr;
  }
}

TEST_P(MenuTest, AnExceptionFromAnItemReachesTheErrorBoxAndTheLoopGoesOn) {
  save->OnClick = [](TObject*) { throw Exception("Whoops..."); };
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { d.Type("s"); });
  d.RunUntilIdle();
  EXPECT_EQ(d.ErrorBoxes(), std::vector<std::string>{"Whoops..."});
  d.Reset();
  d.SetReference(form);
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { d.Type("o"); });
  d.RunUntilIdle();
  EXPECT_EQ(log, Log{"Open"});
  EXPECT_EQ(popups, 2);
}

TEST(MenuItemTest, AnItemBelongsToOneParentAndNeverContainsItself) {
  TPopupMenu menu(nullptr);
  auto* a = new TMenuItem(&menu);
  auto* b = new TMenuItem(&menu);
  menu.Items()->Add(a);
  a->Add(b);
  EXPECT_THROW(menu.Items()->Add(b), EMenuError);  // b is in a already
  EXPECT_THROW(b->Add(a), EMenuError);             // a holds b
  // Index 5 is past the end of a, which holds one item. The new item stays without a parent but is
  // still owned by the menu, and the last count below finds it.
  EXPECT_THROW(a->Insert(5, new TMenuItem(&menu)), EMenuError);
  EXPECT_THROW(a->Items(1), EMenuError);
  EXPECT_EQ(b->Menu(), &menu);
  TComponent::Free(b);  // leaves its parent
  EXPECT_EQ(a->Count(), 0);
  auto* c = new TMenuItem(&menu);
  a->Add(c);
  // c is both a sub-item of a and a component owned by the menu, so freeing it with a must also
  // take it off the menu's list.
  TComponent::Free(a);  // takes its sub-items with it, once
  EXPECT_EQ(menu.Items()->Count(), 0);
  EXPECT_EQ(menu.ComponentCount(), 1);  // the one that failed to insert
}

TEST(MenuItemTest, AMenuIsReadFromAndWrittenToAFormDescription) {
  const char* text = R"(object Form1: TForm
  Left = 0
  Top = 0
  Caption = 'Form1'
  ClientHeight = 100
  ClientWidth = 200
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Menu1: TPopupMenu
    AutoPopup = False
    object Open1: TMenuItem
      Caption = '&Open'
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Recent1: TMenuItem
      Caption = '&Recent'
      Enabled = False
      object File1: TMenuItem
        Caption = 'File'
        Checked = True
      end
    end
  end
end
)";
  auto form = streaminghelpers::ReadForm<TForm>(text);
  auto* menu = dynamic_cast<TPopupMenu*>(form->FindComponent("Menu1"));
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->AutoPopup());
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_TRUE(menu->Items()->Items(1)->IsLine());
  TMenuItem* recent = menu->Items()->Items(2);
  EXPECT_FALSE(recent->Enabled());
  ASSERT_EQ(recent->Count(), 1);
  EXPECT_TRUE(recent->Items(0)->Checked());
  std::string written = WriteComponentToText(form.get());
  std::string_view expected(text);
  // Compares from the menu's own line to the end, indentation included; the form's properties
  // above it are left out. If the menu had not been written, find would give npos and substr would
  // throw.
  auto from = [](std::string_view s) { return s.substr(s.find("  object Menu1")); };
  EXPECT_EQ(from(written), from(expected));
}

// A change of scale while a menu is open closes the menu, as a click elsewhere would, and the
// form takes the new scale (the change is not lost to the menu).
TEST_P(MenuTest, AChangeOfScaleClosesTheMenuAndRescalesTheForm) {
  d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
  Probe([&] { d.SetScale(2); });
  d.RunUntilIdle();
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(log.empty()) << "nothing chosen";
  EXPECT_EQ(static_cast<THeadless&>(d).Frame().Width(), 2 * form->ClientWidth());
  EXPECT_EQ(d.ColorAt(2 * kAt.X + 2, 2 * kAt.Y + 2), Rgb(kTargetColor)) << "the menu is gone";
  d.SetScale(1);
  d.RunUntilIdle();
}

// Pixels of ink a caption has, drawn whole in the menu's font at the scale.
int InkOfCaption(const std::string& caption, const TDeviceScale& scale) {
  std::vector<TPixel> pixels(400 * 100, 0);
  const TSurface surface{pixels.data(), 400, 100, 400};
  TRect r{0, 0, 400, 100};
  text::DrawText({&surface, nullptr, {}}, text::ScaledFace(TFont(), scale), {}, 1, caption, r,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  return static_cast<int>(std::count(pixels.begin(), pixels.end(), TPixel{1}));
}

// At a scale a menu is as wide as its caption is drawn there, in the device's face: the
// caption shows whole, not without its last letter. Each menu has one item, so that its caption
// is the widest.
TEST_P(MenuTest, AtAScaleEveryCaptionShowsWhole) {
  for (const std::string caption : {"&First", "&Second", "Third", "S&econd and a longer third"})
    for (double factor : {1.5, 2.0}) {
      const TDeviceScale scale{factor};
      auto* single = new TPopupMenu(form);
      Item(single->Items(), caption);
      target->SetPopupMenu(single);
      d.SetScale(factor);
      d.RunUntilIdle();
      int drawn = 0;
      d.Click(kAt.X, kAt.Y, TMouseButton::mbRight);
      Probe([&] {
        // The menu's outer ring is dark on its right and bottom; the caption's ink is inside.
        const TRect shown = scale.ToDevice(Bounds(kAt.X, kAt.Y, 1, 1));
        const TColor dark = Rgb(cl3DDkShadow), ink = Rgb(clMenuText);
        const int limit = scale.ToDevice(form->Width());
        int right = shown.Left, bottom = shown.Top;
        while (right < limit && d.ColorAt(right, shown.Top) != dark) ++right;
        while (bottom < limit && d.ColorAt(shown.Left, bottom) != dark) ++bottom;
        for (int y = shown.Top + 1; y < bottom; ++y)
          for (int x = shown.Left + 1; x < right; ++x) drawn += d.ColorAt(x, y) == ink;
        d.Key(VK_ESCAPE);
      });
      d.RunUntilIdle();
      EXPECT_EQ(drawn, InkOfCaption(caption, scale)) << caption << " at " << factor;
      TComponent::Free(single);
    }
  d.SetScale(1);
}

}  // namespace
