/*
 * Answers which children meet a rectangle by looking only at the grid cells under it. Build notes
 * the parent and drops the old grid; the first question then reads the child list and fills the
 * tables, which serve until the next Build. The cells share one flat array: children are counted
 * per cell, the counts are summed into offsets, and a second pass writes the entries.
 */
#include "qvbuttons/platform/windows/ChildIndex.h"

#include <algorithm>

#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

namespace {

// Cells about as large as an average child, so that a child lies in a few of them; at most
// this many along each side, so that a very wide or tall extent costs no more.
constexpr int kMaxCellsPerSide = 32;

int CellCount(int extent, long long averageSize) {
  if (averageSize <= 0) return 1;
  // An extent of 1000 with children averaging 90 gets 11 cells; 5000 with an average of 20 stops
  // at 32.
  return static_cast<int>(std::clamp<long long>(extent / averageSize, 1, kMaxCellsPerSide));
}

// Rounding up keeps the last pixel inside the last cell: 1000 in 11 columns gives cells of 91,
// while 90 would put pixel 999 in a column 11 that does not exist.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

void TChildIndex::Build(const TWinControl* parent, std::uint64_t generation) {
  parent_ = parent;
  generation_ = generation;
  gridMade_ = false;
  hasTransparent_ = std::any_of(
      parent->WindowedChildren().begin(), parent->WindowedChildren().end(),
      [](TControl* c) { return c->Visible() && static_cast<TWinControl*>(c)->Transparent(); });
}

void TChildIndex::NeedGrid() {
  if (gridMade_) return;
  gridMade_ = true;
  entries_.clear();
  places_.clear();
  extent_ = {};
  const auto& windows = parent_->WindowedChildren();
  long long widths = 0, heights = 0;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    auto* w = static_cast<TWinControl*>(windows[i]);
    const int place = static_cast<int>(i);
    // Hidden and empty children get a place too, because PlaceOf must answer for them; only the
    // rest enter the grid.
    places_.push_back({w, place});
    const TRect bounds = Bounds(w->Left(), w->Top(), w->Width(), w->Height());
    if (!w->Visible() || bounds.IsEmpty()) continue;
    entries_.push_back({bounds, w, place, w->Transparent(), 0, 0, 0, 0});
    extent_ = extent_.Union(bounds);
    widths += bounds.Width();
    heights += bounds.Height();
  }
  std::sort(places_.begin(), places_.end());

  const long long n = static_cast<long long>(entries_.size());
  columns_ = n ? CellCount(extent_.Width(), widths / n) : 0;
  rows_ = n ? CellCount(extent_.Height(), heights / n) : 0;
  cellWidth_ = n ? CeilDiv(extent_.Width(), columns_) : 1;
  cellHeight_ = n ? CeilDiv(extent_.Height(), rows_) : 1;
  cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
  for (TEntry& e : entries_) {
    const TRect cells = CellsOf(e.Bounds);
    e.CellLeft = cells.Left, e.CellTop = cells.Top;
    e.CellRight = cells.Right, e.CellBottom = cells.Bottom;
    for (int y = cells.Top; y <= cells.Bottom; ++y)
      for (int x = cells.Left; x <= cells.Right; ++x)
        ++cellStart_[static_cast<std::size_t>(y * columns_ + x) + 1];
  }
  // Each count was stored one slot past its cell, so the running sum makes starts of them: counts
  // 2, 0, 3 become offsets 0, 2, 2, 5.
  for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  cellEntries_.assign(static_cast<std::size_t>(cellStart_.back()), 0);
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TEntry& e = entries_[i];
    for (int y = e.CellTop; y <= e.CellBottom; ++y)
      for (int x = e.CellLeft; x <= e.CellRight; ++x)
        cellEntries_[static_cast<std::size_t>(fill[static_cast<std::size_t>(y * columns_ + x)]++)] =
            static_cast<int>(i);
  }
}

// The cells a rectangle within the extent lies in, as an inclusive range of columns and rows.
TRect TChildIndex::CellsOf(const TRect& r) const {
  // Right and Bottom are exclusive, hence the 1 taken off: with cells 91 wide from 0, a rectangle
  // from 90 to 182 lies in columns 0 and 1, not 2.
  return {(r.Left - extent_.Left) / cellWidth_, (r.Top - extent_.Top) / cellHeight_,
          std::min((r.Right - 1 - extent_.Left) / cellWidth_, columns_ - 1),
          std::min((r.Bottom - 1 - extent_.Top) / cellHeight_, rows_ - 1)};
}

int TChildIndex::PlaceOf(const TControl* child) {
  NeedGrid();
  // Real places start at 0, so a pair with -1 sorts just before the child's own and the search
  // lands on it.
  auto it = std::lower_bound(places_.begin(), places_.end(), std::make_pair(child, -1));
  return it != places_.end() && it->first == child ? it->second : -1;
}

template <class F>
void TChildIndex::ForEachMeeting(const TRect& r, int above, TKind kind, F&& f) {
  NeedGrid();
  // Cutting r to the extent keeps the cell numbers within the grid.
  const TRect area = r.Intersect(extent_);
  if (area.IsEmpty()) return;
  const TRect cells = CellsOf(area);
  for (int y = cells.Top; y <= cells.Bottom; ++y)
    for (int x = cells.Left; x <= cells.Right; ++x) {
      const auto cell = static_cast<std::size_t>(y * columns_ + x);
      // A child in columns 1 to 3, met by a question over columns 2 to 5, is reported in column 2
      // alone.
      for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const TEntry& e =
            entries_[static_cast<std::size_t>(cellEntries_[static_cast<std::size_t>(k)])];
        // An entry in several of the cells is seen once, in the first cell it shares with r.
        if (x != std::max(e.CellLeft, cells.Left) || y != std::max(e.CellTop, cells.Top)) continue;
        if (e.Place <= above || e.Bounds.Intersect(area).IsEmpty()) continue;
        if ((kind == TKind::Opaque && e.Transparent) ||
            (kind == TKind::Transparent && !e.Transparent))
          continue;
        f(e);
      }
    }
}

// Results are appended in cell order, which need not be z-order when they come from different
// cells.
void TChildIndex::RectsMeeting(const TRect& r, int above, TKind kind, std::vector<TRect>& out) {
  ForEachMeeting(r, above, kind, [&](const TEntry& e) { out.push_back(e.Bounds); });
}

void TChildIndex::ChildrenMeeting(const TRect& r, int above, TKind kind,
                                  std::vector<TWinControl*>& out) {
  ForEachMeeting(r, above, kind, [&](const TEntry& e) { out.push_back(e.Control); });
}

}  // namespace qv
