#pragma once
// Where the windowed children of one window lie, made once per layout of the window tree and
// asked by rectangle: the clip of a child meets only the siblings near it, and a repaint of
// every child of a window costs in proportion to the children, not to their square.
#include <cstdint>
#include <utility>
#include <vector>

#include "qvbuttons/platform/Types.h"

namespace qv {

class TControl;
class TWinControl;

class TChildIndex {
 public:
  enum class TKind : std::uint8_t { Any, Opaque, Transparent };

  // Indexes the parent's windowed children as they lie now. Most layouts change often between
  // the questions (a control moved, then the area it left marked), so only whether any child
  // is transparent is found at once; the places and the grid are made at the first question
  // that needs them.
  void Build(const TWinControl* parent, std::uint64_t generation);
  std::uint64_t Generation() const { return generation_; }

  // A windowed child's place in the z-order, bottom first; -1 for any other control (the
  // windowless children lie beneath every window).
  int PlaceOf(const TControl* child);
  bool HasTransparent() const { return hasTransparent_; }
  // The visible children of that kind above place `above` (-1: all) whose rectangles meet r,
  // in the parent's client coordinates: their rectangles, or the children themselves.
  void RectsMeeting(const TRect& r, int above, TKind kind, std::vector<TRect>& out);
  void ChildrenMeeting(const TRect& r, int above, TKind kind, std::vector<TWinControl*>& out);

 private:
  struct TEntry {
    TRect Bounds;  // in the parent's client coordinates
    TWinControl* Control;
    int Place;
    bool Transparent;
    int CellLeft, CellTop, CellRight, CellBottom;  // the cells it lies in, inclusive
  };
  template <class F>
  void ForEachMeeting(const TRect& r, int above, TKind kind, F&& f);
  TRect CellsOf(const TRect& r) const;
  void NeedGrid();  // makes the places and the grid at the first question after Build

  const TWinControl* parent_ = nullptr;
  std::uint64_t generation_ = 0;
  bool hasTransparent_ = false;
  bool gridMade_ = false;
  std::vector<TEntry> entries_;  // the visible children with a rectangle, bottom first
  std::vector<std::pair<const TControl*, int>> places_;  // every windowed child, by address
  // A grid over the entries' extent; each cell lists the entries that meet it.
  TRect extent_;
  int cellWidth_ = 1, cellHeight_ = 1, columns_ = 0, rows_ = 0;
  std::vector<int> cellStart_;  // columns_ * rows_ + 1 offsets into cellEntries_
  std::vector<int> cellEntries_;
};

}  // namespace qv
