// What of each control shows, on a tree with overlapping siblings, nested windows, children
// partly outside their parents, hidden and transparent windows: pixel by pixel against the rule
// itself, after each change of the layout; and a frame painted after changes, bit by bit against
// the same frame painted again whole, at the desktop's scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "qvbuttons/platform/windows/WindowSystem.h"

namespace {

using namespace fixture;

TRect FrameBounds(const TControl* c) {
  const TPoint o = TWindowSystem::Instance().FrameOrigin(c);
  return Bounds(o.X, o.Y, c->Width(), c->Height());
}

TRect FrameClientRect(const TWinControl* w) {
  const TPoint o = TWindowSystem::Instance().FrameClientOrigin(w);
  return w->ClientRect().Offset(o.X, o.Y);
}

// The rule: a control shows at a pixel of its rectangle inside every parent's client area where
// no visible opaque window above it hides it (for a windowless control, every window of its
// parent is above it), nor above any of its parents; and a window's own visible windows hide it.
bool ShowsAt(const TControl* c, TPoint p) {
  if (!c->Showing() || !FrameBounds(c).Contains(p)) return false;
  for (const TControl* child = c; child->Parent(); child = child->Parent()) {
    const TWinControl* parent = child->Parent();
    if (!FrameClientRect(parent).Contains(p)) return false;
    const auto& windows = parent->WindowedChildren();
    auto it = std::find(windows.begin(), windows.end(), child);
    for (it = it == windows.end() ? windows.begin() : it + 1; it != windows.end(); ++it) {
      auto* s = static_cast<const TWinControl*>(*it);
      if (s->Visible() && !s->Transparent() && FrameBounds(s).Contains(p)) return false;
    }
  }
  if (auto* w = dynamic_cast<const TWinControl*>(c))
    for (const TControl* k : w->WindowedChildren())
      if (k->Visible() && FrameBounds(k).Contains(p)) return false;
  return true;
}

struct WindowClipTest : WindowTest {
  TBox *a, *a2, *hidden, *glass, *inner, *b, *wide;
  TFramed* a1;
  TFill *g0, *g1, *g2;
  TBox* crowd;
  std::vector<TControl*> all;

  // Children in z-order within each parent, bottom first.
  void SetUp() override {
    WindowTest::SetUp();
    g0 = Make<TFill>(form, "G0", Bounds(90, 50, 100, 40));  // beneath every window of the form
    a = Make<TBox>(form, "A", Bounds(0, 0, 120, 80));
    a1 = Make<TFramed>(a, "A1", Bounds(10, 10, 60, 40));
    inner = Make<TBox>(a1, "Inner", Bounds(40, 20, 50, 30));  // beyond A1's client area
    g1 = Make<TFill>(a1, "G1", Bounds(-5, 5, 30, 10));
    a2 = Make<TBox>(a, "A2", Bounds(50, 30, 60, 60));  // over A1, and below A's bottom
    hidden = Make<TBox>(a, "Hidden", Bounds(0, 0, 30, 30));
    hidden->Hide();
    glass = Make<TBox>(a, "Glass", Bounds(20, 0, 40, 40));
    SetWindowLong(glass->Handle(), GWL_EXSTYLE, WS_EX_TRANSPARENT);
    g2 = Make<TFill>(a, "G2", Bounds(5, 60, 100, 15));
    b = Make<TBox>(form, "B", Bounds(100, 20, 80, 60));
    wide = Make<TBox>(form, "Wide", Bounds(-50000, 90, 100000, 4));  // a very wide extent
    all = {form, g0, a, a1, inner, g1, a2, hidden, glass, g2, b, wide};
    // A crowd of windows of many sizes, overlapping and running out of their parent, with
    // windowless controls among them: the siblings each clip meets are looked up by place.
    crowd = Make<TBox>(form, "Crowd", Bounds(125, 5, 70, 45));
    all.push_back(crowd);
    for (int i = 0; i < 40; ++i) {
      const TRect r =
          Bounds((i * 37) % 80 - 8, (i * 23) % 50 - 6, 4 + (i * 7) % 19, 3 + (i * 5) % 13);
      std::string name = "C";
      name += std::to_string(i);
      if (i % 5 == 4)
        all.push_back(Make<TFill>(crowd, name, r));
      else
        all.push_back(Make<TBox>(crowd, name, r));
    }
    int shade = 0;
    for (TControl* c : all) c->SetColor(RGB(static_cast<std::uint8_t>(20 * shade++), 100, 200));
    d.RunUntilIdle();
  }

  void ExpectEveryRegionFollowsTheRule() {
    auto& ws = TWindowSystem::Instance();
    const TRect area{-5, -5, 205, 105};
    for (const TControl* c : all) {
      SCOPED_TRACE(c->Name());
      const TClipRegion region = ws.VisibleRegion(c);
      const TRect bounds = FrameBounds(c);
      ASSERT_EQ(RegionBounds(region).Union(bounds), bounds);
      ASSERT_TRUE(IsBanded(region));
      const TRect near = bounds.Intersect(area);
      for (int y = near.Top; y < near.Bottom; ++y)
        for (int x = near.Left; x < near.Right; ++x) {
          int covering = 0;
          for (const TRect& r : region) covering += r.Contains({x, y});
          ASSERT_EQ(covering, ShowsAt(c, {x, y}) ? 1 : 0) << x << "," << y;
        }
    }
  }
};

TEST_F(WindowClipTest, EveryControlShowsWhereTheRuleSaysAfterEachChangeOfTheLayout) {
  struct Step {
    const char* what;
    std::function<void(WindowClipTest&)> change;
  };
  const Step steps[] = {
      {"as made", [](WindowClipTest&) {}},
      {"a window moved", [](WindowClipTest& t) { t.a2->SetBounds(30, 20, 50, 50); }},
      {"a window hidden", [](WindowClipTest& t) { t.b->Hide(); }},
      {"a hidden one shown", [](WindowClipTest& t) { t.hidden->Show(); }},
      {"the bottom window raised", [](WindowClipTest& t) { t.a1->BringToFront(); }},
      {"a window lowered", [](WindowClipTest& t) { t.a2->SendToBack(); }},
      {"glass made opaque",
       [](WindowClipTest& t) { SetWindowLong(t.glass->Handle(), GWL_EXSTYLE, 0); }},
      {"a window resized past its parent",
       [](WindowClipTest& t) { t.inner->SetBounds(-10, -10, 100, 100); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(*this);
    d.RunUntilIdle();
    ExpectEveryRegionFollowsTheRule();
  }
}

// The index of a window's children against a plain walk over them, for rectangles of every
// size down to one pixel, each kind and each place in the z-order.
TEST_F(WindowClipTest, TheIndexFindsExactlyTheChildrenARectangleMeets) {
  const auto& windows = crowd->WindowedChildren();
  SetWindowLong(static_cast<TWinControl*>(windows[3])->Handle(), GWL_EXSTYLE, WS_EX_TRANSPARENT);
  SetWindowLong(static_cast<TWinControl*>(windows[20])->Handle(), GWL_EXSTYLE, WS_EX_TRANSPARENT);
  windows[6]->Hide();
  TChildIndex& index = TWindowSystem::Instance().ChildIndexOf(crowd);
  using Kind = TChildIndex::TKind;
  std::mt19937 random(7);
  auto coordinate = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  for (int round = 0; round < 400; ++round) {
    const int x = coordinate(-12, 80), y = coordinate(-8, 50);
    const TRect r{x, y, x + coordinate(1, round % 4 == 0 ? 1 : 40),
                  y + coordinate(1, round % 4 == 1 ? 1 : 30)};
    const int above = coordinate(-1, static_cast<int>(windows.size()));
    for (Kind kind : {Kind::Any, Kind::Opaque, Kind::Transparent}) {
      std::vector<TWinControl*> found, expected;
      index.ChildrenMeeting(r, above, kind, found);
      for (std::size_t i = 0; i < windows.size(); ++i) {
        auto* w = static_cast<TWinControl*>(windows[i]);
        const bool kindFits = kind == Kind::Any || (kind == Kind::Transparent) == w->Transparent();
        if (static_cast<int>(i) > above && w->Visible() && kindFits &&
            !w->BoundsRect().Intersect(r).IsEmpty())
          expected.push_back(w);
      }
      std::sort(found.begin(), found.end());
      std::sort(expected.begin(), expected.end());
      ASSERT_EQ(found, expected) << round << ": " << r.Left << "," << r.Top << " " << r.Width()
                                 << "x" << r.Height() << " above " << above;
    }
  }
  EXPECT_EQ(index.PlaceOf(windows[5]), 5);
  EXPECT_EQ(index.PlaceOf(crowd->GraphicChildren()[0]),
            -1);  // a windowless child lies beneath them all
}

// Each window marked whole with its border, so that everything paints again.
void InvalidateEverything(TWinControl* w) {
  w->InvalidateFrame();
  for (TControl* c : w->WindowedChildren()) InvalidateEverything(static_cast<TWinControl*>(c));
}

std::vector<TPixel> FramePixels(THeadless& d) {
  const TSurface& s = d.Frame().Surface();
  std::vector<TPixel> pixels;
  for (int y = 0; y < s.Height; ++y) pixels.insert(pixels.end(), s.Row(y), s.Row(y) + s.Width);
  return pixels;
}

// What the repaint after each change leaves is what painting everything again leaves: nothing
// that changed was left unmarked, at any scale.
TEST_F(WindowClipTest, TheRepaintAfterEachChangeLeavesTheFrameAsAWholeRepaintDoes) {
  for (double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    d.SetScale(scale);
    d.RunUntilIdle();
    const std::vector<std::function<void()>> changes = {
        [&] { a2->SetBounds(30 + static_cast<int>(scale * 4), 20, 50, 50); },
        [&] { b->SetVisible(!b->Visible()); },
        [&] { inner->SetBounds(inner->Left() - 7, inner->Top() + 3, 40, 40); },
        [&] { a1->BringToFront(); },
        [&] { glass->SetColor(clRed); },
        [&] { g1->SetBounds(g1->Left() + 9, g1->Top() + 4, 30, 10); },
        [&] { a2->SendToBack(); },
        [&] { hidden->SetVisible(!hidden->Visible()); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
      SCOPED_TRACE(i);
      changes[i]();
      d.RunUntilIdle();
      const std::vector<TPixel> after = FramePixels(d);
      InvalidateEverything(form);
      d.RunUntilIdle();
      const std::vector<TPixel> whole = FramePixels(d);
      ASSERT_EQ(after.size(), whole.size());
      const auto k = static_cast<int>(
          std::mismatch(after.begin(), after.end(), whole.begin()).first - after.begin());
      const int width = d.Frame().Width();
      ASSERT_EQ(k, static_cast<int>(after.size()))
          << "first differs at " << k % width << "," << k / width << " (device pixels)";
    }
  }
  d.SetScale(1.0);
}

}  // namespace
