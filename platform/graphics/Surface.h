#pragma once
// The one pixel format from bitmap to screen: 32 bits, 0x00RRGGBB, rows top-down. A surface is
// a view of such pixels owned by someone else (a bitmap, a window's frame).
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "qvbuttons/platform/Types.h"

namespace qv {

using TPixel = std::uint32_t;

// Pixel storage whose growth leaves new pixels as they come from the allocator, unless a value
// is given: an image about to be painted over in full is spared a pass over its memory.
template <class T>
struct TUninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUninitializedAllocator<U>;
  };
  TUninitializedAllocator() = default;
  template <class U>
  TUninitializedAllocator(const TUninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using TPixelBuffer = std::vector<TPixel, TUninitializedAllocator<TPixel>>;

struct TSurface {
  TPixel* Pixels = nullptr;
  int Width = 0;
  int Height = 0;
  int Stride = 0;  // pixels from one row to the next

  bool Valid() const { return Pixels && Width > 0 && Height > 0; }
  TPixel* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Stride; }
  TRect Bounds() const { return {0, 0, Width, Height}; }
};

// An explicit colour (0x00BBGGRR, already resolved) as a pixel, and back.
constexpr TPixel PixelFromRGB(TColor rgb) {
  auto v = static_cast<std::uint32_t>(rgb);
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
constexpr TColor RGBFromPixel(TPixel p) {
  return MakeColor(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
}

// A clip region in surface coordinates: a list of disjoint rectangles. Drawing touches a pixel
// only when one of them contains it. Nearly every region is one rectangle or a few (a bitmap's
// whole surface, a control that no sibling overlaps), so the first few are kept inside the
// object and binding a canvas allocates nothing; longer lists move to the heap.
class TClipRegion {
 public:
  TClipRegion() = default;
  TClipRegion(std::initializer_list<TRect> rects) {
    reserve(rects.size());
    for (const TRect& r : rects) push_back(r);
  }
  TClipRegion(const TClipRegion& other) = default;
  TClipRegion& operator=(const TClipRegion& other) = default;
  TClipRegion(TClipRegion&& other) noexcept
      : inline_(other.inline_),
        heap_(std::move(other.heap_)),
        size_(std::exchange(other.size_, 0)) {
    other.heap_.clear();
  }
  TClipRegion& operator=(TClipRegion&& other) noexcept {
    inline_ = other.inline_;
    heap_ = std::move(other.heap_);
    other.heap_.clear();
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  const TRect* begin() const { return data(); }
  const TRect* end() const { return data() + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const TRect& operator[](std::size_t i) const { return data()[i]; }

  void push_back(const TRect& r) {
    if (!heap_.empty()) {
      heap_.push_back(r);
    } else if (size_ < kInline) {
      inline_[size_] = r;
    } else {
      heap_.reserve(2 * kInline);
      heap_.assign(inline_.begin(), inline_.end());
      heap_.push_back(r);
    }
    ++size_;
  }
  void clear() {
    heap_.clear();  // keeps its capacity for the next long list
    size_ = 0;
  }
  void reserve(std::size_t n) {
    if (n > kInline) heap_.reserve(n);
  }

  friend bool operator==(const TClipRegion& a, const TClipRegion& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static constexpr std::size_t kInline = 4;
  // The rectangles are in inline_ until a fifth arrives, then all of them are in heap_.
  const TRect* data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  std::array<TRect, kInline> inline_{};
  std::vector<TRect> heap_;
  std::size_t size_ = 0;
};

}  // namespace qv
