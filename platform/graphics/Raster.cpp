#include "qvbuttons/platform/graphics/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qvbuttons/platform/core/Sanitizers.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace qv {

namespace raster {
namespace {

constexpr TPixel kAllChannels = 0x00FFFFFF;
__extension__ typedef __int128 Wide;  // for the one product of two 33-bit numbers

// The row loops are plain and branch-free so that the compiler turns them into vector stores
// (the row copy spells its vectors out); on x86-64 each also gets a 256-bit version, chosen
// once at load time where the processor has it, which halves the stores of a face's fills and
// copies. The choice runs before a sanitizer's runtime is ready, so sanitized builds keep the
// plain loops.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(QV_ADDRESS_SANITIZED) && \
    !defined(QV_THREAD_SANITIZED)
#define QV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QV_VECTOR_CLONES
#endif

QV_VECTOR_CLONES void FillRow(TPixel* row, int n, TPixel color) {
  for (int x = 0; x < n; ++x) row[x] = color;
}

// Eight pixels as one vector. Rows start at any pixel, so loads and stores go through memcpy,
// which every compiler turns into unaligned vector moves; only a store the caller has placed
// on a multiple of the vector's size uses the aligned form. Vectors pass by reference: a
// 256-bit vector passed by value would follow a calling convention that depends on AVX.
typedef TPixel EightPixels __attribute__((vector_size(32)));
typedef TPixel FourPixels __attribute__((vector_size(16)));

template <typename V>
inline void Load(V& v, const TPixel* s) {
  std::memcpy(&v, s, sizeof v);
}
template <typename V>
inline void Store(TPixel* d, const V& v) {
  std::memcpy(d, &v, sizeof v);
}
inline void StoreAligned(TPixel* d, const EightPixels& v) {
  *static_cast<EightPixels*>(__builtin_assume_aligned(d, sizeof(EightPixels))) = v;
}

// A row of a face is too short for the library's memmove to pay for its start-up. A row of
// eight pixels or more goes as vectors: the first and the last eight (overlapping the middle),
// and the middle four at a time with its stores on vector boundaries, so that none straddles
// two cache lines.
inline void CopyRow(TPixel* d, const TPixel* s, int n) {
  if (n < 8) {
    for (int x = 0; x < n; ++x) d[x] = s[x];
    return;
  }
  EightPixels head, tail, a, b, c, e;
  Load(head, s);
  Load(tail, s + n - 8);
  int x = int(sizeof(EightPixels) - reinterpret_cast<std::uintptr_t>(d) % sizeof(EightPixels)) /
          int(sizeof(TPixel));
  for (; x + 32 <= n; x += 32) {
    Load(a, s + x);
    Load(b, s + x + 8);
    Load(c, s + x + 16);
    Load(e, s + x + 24);
    StoreAligned(d + x, a);
    StoreAligned(d + x + 8, b);
    StoreAligned(d + x + 16, c);
    StoreAligned(d + x + 24, e);
  }
  for (; x + 8 <= n; x += 8) {
    Load(a, s + x);
    StoreAligned(d + x, a);
  }
  Store(d, head);
  Store(d + n - 8, tail);
}

// Copies a w x h block between surfaces (rows stride pixels apart); with key, source pixels
// equal to it are left out. One processor dispatch per block, not per row.
QV_VECTOR_CLONES void CopyBlock(TPixel* d, int dStride, const TPixel* s, int sStride, int w,
                                int h) {
  for (int y = 0; y < h; ++y, d += dStride, s += sStride) CopyRow(d, s, w);
}

void KeyedBlockPlain(TPixel* d, int dStride, const TPixel* s, int sStride, int w, int h,
                     TPixel key) {
  for (int y = 0; y < h; ++y, d += dStride, s += sStride)
    for (int x = 0; x < w; ++x) d[x] = s[x] == key ? d[x] : s[x];
}

#if defined(__x86_64__) && defined(__GNUC__)
// The keyed copy spelled out in 256-bit vectors, 32 pixels at a time: four independent loads
// keep the processor busy, and a run of 32 key pixels (the ground around a shaped face, the
// background of a glyph) is skipped without touching the destination.
#define QV_WIDE __attribute__((target("avx2"), always_inline)) inline
QV_WIDE __m256i Load8(const TPixel* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// Where the source is the key the destination stays, elsewhere it takes the source.
QV_WIDE void Put8(TPixel* p, __m256i v, __m256i isKey) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(v, Load8(p), isKey));
}
#undef QV_WIDE

__attribute__((target("avx2"))) void KeyedBlockWide(TPixel* d, int dStride, const TPixel* s,
                                                    int sStride, int w, int h, TPixel key) {
  const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
  for (int y = 0; y < h; ++y, d += dStride, s += sStride) {
    int x = 0;
    for (; x + 32 <= w; x += 32) {
      const __m256i a = Load8(s + x), b = Load8(s + x + 8), c = Load8(s + x + 16),
                    e = Load8(s + x + 24);
      const __m256i ka = _mm256_cmpeq_epi32(a, k), kb = _mm256_cmpeq_epi32(b, k),
                    kc = _mm256_cmpeq_epi32(c, k), ke = _mm256_cmpeq_epi32(e, k);
      const __m256i allKey = _mm256_and_si256(_mm256_and_si256(ka, kb), _mm256_and_si256(kc, ke));
      if (_mm256_movemask_epi8(allKey) == -1) continue;
      Put8(d + x, a, ka);
      Put8(d + x + 8, b, kb);
      Put8(d + x + 16, c, kc);
      Put8(d + x + 24, e, ke);
    }
    for (; x + 8 <= w; x += 8) {
      const __m256i a = Load8(s + x);
      Put8(d + x, a, _mm256_cmpeq_epi32(a, k));
    }
    for (; x < w; ++x)
      if (s[x] != key) d[x] = s[x];
  }
}
#endif

// Copies a w x h block leaving out the source pixels equal to key.
void KeyedBlock(TPixel* d, int dStride, const TPixel* s, int sStride, int w, int h, TPixel key) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) return KeyedBlockWide(d, dStride, s, sStride, w, h, key);
#endif
  KeyedBlockPlain(d, dStride, s, sStride, w, h, key);
}

inline void ApplyRow(TPixel* row, int x1, int x2, TPixel color, Op op) {
  switch (op) {
    case Op::Copy:
      FillRow(row + x1, x2 - x1, color);
      return;
    case Op::Invert:
      for (int x = x1; x < x2; ++x) row[x] ^= kAllChannels;
      return;
    case Op::Xor:
      for (int x = x1; x < x2; ++x) row[x] ^= color;
      return;
  }
}

// Inverts the pixels x1 <= x < x2 of the row whose x has the parity given: eight at a time,
// every other lane, then four, then one by one.
QV_VECTOR_CLONES void InvertDotsInRow(TPixel* row, int x1, int x2, int parity) {
  constexpr TPixel M = kAllChannels;
  const EightPixels lanes = ((x1 ^ parity) & 1) == 0 ? EightPixels{M, 0, M, 0, M, 0, M, 0}
                                                     : EightPixels{0, M, 0, M, 0, M, 0, M};
  int x = x1;
  EightPixels eight;
  for (; x + 8 <= x2; x += 8) {
    Load(eight, row + x);
    eight ^= lanes;
    Store(row + x, eight);
  }
  if (x + 4 <= x2) {
    FourPixels four;
    Load(four, row + x);
    four ^= FourPixels{lanes[0], lanes[1], lanes[2], lanes[3]};
    Store(row + x, four);
    x += 4;
  }
  for (; x < x2; ++x)
    if (((x ^ parity) & 1) == 0) row[x] ^= M;
}

bool HatchHit(int x, int y, int pattern) {
  const bool horizontal = (y & 7) == 0, vertical = (x & 7) == 0;
  const bool falling = ((x - y) & 7) == 0, rising = ((x + y) & 7) == 0;
  switch (pattern) {
    case 0:
      return horizontal;
    case 1:
      return vertical;
    case 2:
      return falling;
    case 3:
      return rising;
    case 4:
      return horizontal || vertical;
    default:
      return falling || rising;
  }
}

// Where a line's pixels come from: pixel i of n lies at major = a + i * step and at
// minor = b + sign * round(i * dMinor / dMajor), ties rounding away from the start.
struct LineWalk {
  long long Major0, Minor0, DMajor, DMinor;
  int MajorStep, MinorStep;
  bool XMajor;
};

LineWalk Walk(long long ax, long long ay, long long bx, long long by) {
  const long long dx = std::llabs(bx - ax), dy = std::llabs(by - ay);
  const int sx = bx < ax ? -1 : 1, sy = by < ay ? -1 : 1;
  if (dx >= dy) return {ax, ay, dx, dy, sx, sy, true};
  return {ay, ax, dy, dx, sy, sx, false};
}

// The range of steps whose major coordinate lies in [lo, hi), intersected with [0, n).
void MajorRange(const LineWalk& w, long long lo, long long hi, long long& first, long long& last) {
  if (w.MajorStep > 0) {
    first = lo - w.Major0;
    last = hi - w.Major0;
  } else {
    first = w.Major0 - hi + 1;
    last = w.Major0 - lo + 1;
  }
  first = std::max(first, 0LL);
  last = std::min(last, w.DMajor);
}

bool DashOn(std::span<const std::uint8_t> dashes, long long i) {
  if (dashes.empty()) return true;
  int period = 0;
  for (std::uint8_t d : dashes) period += d;
  long long pos = i % period;
  for (std::size_t k = 0; k < dashes.size(); ++k) {
    if (pos < dashes[k]) return k % 2 == 0;
    pos -= dashes[k];
  }
  return false;
}

void Plot(const Target& t, long long x, long long y, const Stroke& s) {
  // Far-off points are never inside a clip; leaving them out keeps the casts below exact.
  constexpr long long kFar = 1LL << 30;
  if (x < -kFar || x > kFar || y < -kFar || y > kFar) return;
  if (s.Width <= 1) {
    Pixel(t, static_cast<int>(x), static_cast<int>(y), s.Color, s.Mode);
    return;
  }
  const long long left = x - (s.Width - 1) / 2, top = y - (s.Width - 1) / 2;
  Rect(t,
       {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + s.Width),
        static_cast<int>(top + s.Width)},
       s.Color, s.Mode);
}

TRect ClipBounds(const Target& t) {
  TRect b;
  for (const TRect& c : *t.Clip) b = b.Union(c);
  return b;
}

// The source pixel for destination offset d along an axis of dest length dn and source
// length sn: the one under the destination pixel's centre.
int Nearest(long long d, long long dn, long long sn) {
  return static_cast<int>(((2 * d + 1) * sn) / (2 * dn));
}

void CopyRows(const Target& t, const TSurface& src, int sx, int sy, const TRect& dest,
              const TPixel* key) {
  for (const TRect& c : *t.Clip) {
    // Destination pixels whose source lies inside the source surface, within this clip.
    TRect r = dest.Intersect(c).Intersect(src.Bounds().Offset(dest.Left - sx, dest.Top - sy));
    if (r.IsEmpty()) continue;
    const TPixel* s = src.Row(r.Top - dest.Top + sy) + (r.Left - dest.Left + sx);
    TPixel* d = t.Surface->Row(r.Top) + r.Left;
    if (key)
      KeyedBlock(d, t.Surface->Stride, s, src.Stride, r.Width(), r.Height(), *key);
    else
      CopyBlock(d, t.Surface->Stride, s, src.Stride, r.Width(), r.Height());
  }
}

// A whole multiple in both directions (a picture at scale 2 or 3): each source pixel becomes a
// block, written without a division per pixel.
void BlockRows(const Target& t, const TSurface& src, const TRect& sr, const TRect& dest, int kx,
               int ky, const TPixel* key) {
  const TRect inside = src.Bounds().Intersect(sr);
  for (const TRect& c : *t.Clip) {
    const TRect r = dest.Intersect(c);
    if (r.IsEmpty()) continue;
    for (int y = r.Top; y < r.Bottom; ++y) {
      const int sy = sr.Top + (y - dest.Top) / ky;
      if (sy < inside.Top || sy >= inside.Bottom) continue;
      const TPixel* s = src.Row(sy);
      TPixel* d = t.Surface->Row(y);
      int sx = sr.Left + (r.Left - dest.Left) / kx, left = kx - (r.Left - dest.Left) % kx;
      for (int x = r.Left; x < r.Right; ++sx, left = kx) {
        const int end = std::min(x + left, r.Right);
        if (sx >= inside.Left && sx < inside.Right && (!key || s[sx] != *key))
          std::fill(d + x, d + end, s[sx]);
        x = end;
      }
    }
  }
}

void StretchRows(const Target& t, const TSurface& src, const TRect& sr, const TRect& dest,
                 const TPixel* key) {
  if (dest.Width() % sr.Width() == 0 && dest.Height() % sr.Height() == 0 &&
      dest.Width() >= sr.Width() && dest.Height() >= sr.Height()) {
    BlockRows(t, src, sr, dest, dest.Width() / sr.Width(), dest.Height() / sr.Height(), key);
    return;
  }
  for (const TRect& c : *t.Clip) {
    const TRect r = dest.Intersect(c);
    for (int y = r.Top; y < r.Bottom; ++y) {
      const int syy = sr.Top + Nearest(y - dest.Top, dest.Height(), sr.Height());
      if (syy < 0 || syy >= src.Height) continue;
      const TPixel* s = src.Row(syy);
      TPixel* d = t.Surface->Row(y);
      for (int x = r.Left; x < r.Right; ++x) {
        const int sxx = sr.Left + Nearest(x - dest.Left, dest.Width(), sr.Width());
        if (sxx < 0 || sxx >= src.Width) continue;
        if (!key || s[sxx] != *key) d[x] = s[sxx];
      }
    }
  }
}

}  // namespace

void Span(const Target& t, int y, int x1, int x2, TPixel color, Op op) {
  for (const TRect& c : *t.Clip) {
    if (y < c.Top || y >= c.Bottom) continue;
    const int a = std::max(x1, c.Left), b = std::min(x2, c.Right);
    if (a < b) ApplyRow(t.Surface->Row(y), a, b, color, op);
  }
}

// One processor dispatch per rectangle, not per row: most of a face's fills are one row high.
QV_VECTOR_CLONES void FillClipped(const TSurface& s, const TRect& r, TPixel color) {
  TPixel* row = s.Row(r.Top) + r.Left;
  const int n = r.Width();
  for (int y = r.Top; y < r.Bottom; ++y, row += s.Stride)
    for (int x = 0; x < n; ++x) row[x] = color;
}

QV_VECTOR_CLONES TPixelBuffer FilledPixels(std::size_t n, TPixel color) {
  return TPixelBuffer(n, color);
}

void Rect(const Target& t, const TRect& r, TPixel color, Op op) {
  for (const TRect& c : *t.Clip) {
    const TRect k = r.Intersect(c);
    if (k.IsEmpty()) continue;
    TPixel* row = t.Surface->Row(k.Top);
    const int stride = t.Surface->Stride;
    if (k.Width() == 1 && op == Op::Copy) {  // a vertical line: one store per row
      for (int y = k.Top; y < k.Bottom; ++y, row += stride) row[k.Left] = color;
      continue;
    }
    if (op == Op::Copy) {  // a face's background: one dispatch for all its rows
      FillClipped(*t.Surface, k, color);
      continue;
    }
    for (int y = k.Top; y < k.Bottom; ++y, row += stride) ApplyRow(row, k.Left, k.Right, color, op);
  }
}

bool InClip(const Target& t, int x, int y) {
  for (const TRect& c : *t.Clip)
    if (c.Contains({x, y})) return true;
  return false;
}

void Pixel(const Target& t, int x, int y, TPixel color, Op op) {
  if (InClip(t, x, y)) ApplyRow(t.Surface->Row(y), x, x + 1, color, op);
}

void InvertDots(const Target& t, const TRect& r, int parity) {
  for (const TRect& c : *t.Clip) {
    const TRect k = r.Intersect(c);
    if (k.IsEmpty()) continue;
    const int stride = t.Surface->Stride;
    if (k.Width() == 1) {  // a column: every other row
      for (int y = k.Top + ((k.Left ^ k.Top ^ parity) & 1); y < k.Bottom; y += 2)
        t.Surface->Row(y)[k.Left] ^= kAllChannels;
      continue;
    }
    TPixel* row = t.Surface->Row(k.Top);
    for (int y = k.Top; y < k.Bottom; ++y, row += stride)
      InvertDotsInRow(row, k.Left, k.Right, (parity ^ y) & 1);
  }
}

void HatchRect(const Target& t, const TRect& r, TPixel color, int pattern) {
  for (const TRect& c : *t.Clip) {
    const TRect k = r.Intersect(c);
    for (int y = k.Top; y < k.Bottom; ++y) {
      TPixel* row = t.Surface->Row(y);
      for (int x = k.Left; x < k.Right; ++x)
        if (HatchHit(x, y, pattern)) row[x] = color;
    }
  }
}

void Line(const Target& t, long long ax, long long ay, long long bx, long long by,
          const Stroke& s) {
  if (t.Clip->empty()) return;
  const LineWalk w = Walk(ax, ay, bx, by);
  // Only the steps whose major coordinate can meet the clip are walked, so a line running far
  // outside the surface costs no more than one across it.
  const TRect b = ClipBounds(t);
  const int pad = s.Width;
  long long first, last;
  if (w.XMajor)
    MajorRange(w, b.Left - pad, b.Right + pad, first, last);
  else
    MajorRange(w, b.Top - pad, b.Bottom + pad, first, last);
  if (first >= last) return;
  // Minor offset of step i: floor((2 i dMinor + dMajor) / (2 dMajor)), kept as quotient and
  // remainder so each step adds without dividing. The first product needs 128 bits.
  const long long den = 2 * w.DMajor;
  const Wide num = static_cast<Wide>(2 * first) * w.DMinor + w.DMajor;
  long long minorOff = static_cast<long long>(num / den);
  long long rem = static_cast<long long>(num % den);
  for (long long i = first; i < last; ++i) {
    if (DashOn(s.Dashes, i)) {
      const long long major = w.Major0 + i * w.MajorStep;
      const long long minor = w.Minor0 + minorOff * w.MinorStep;
      if (w.XMajor)
        Plot(t, major, minor, s);
      else
        Plot(t, minor, major, s);
    }
    rem += 2 * w.DMinor;
    if (rem >= den) {
      rem -= den;
      ++minorOff;
    }
  }
}

void Copy(const Target& t, const TSurface& source, const TRect& sourceRect, const TRect& dest,
          const TPixel* key) {
  if (dest.IsEmpty() || sourceRect.IsEmpty() || !source.Valid()) return;
  TSurface src = source;
  TRect sr = sourceRect;
  std::vector<TPixel> snapshot;
  if (source.Pixels == t.Surface->Pixels) {
    // Copying within one surface: take the source part first, so overlapping areas copy as
    // they were before the copy began.
    const TRect inside = sourceRect.Intersect(source.Bounds());
    if (inside.IsEmpty()) return;
    snapshot.resize(std::size_t(inside.Width()) * inside.Height());
    for (int y = inside.Top; y < inside.Bottom; ++y)
      std::copy(source.Row(y) + inside.Left, source.Row(y) + inside.Right,
                snapshot.data() + std::size_t(y - inside.Top) * inside.Width());
    src = {snapshot.data(), inside.Width(), inside.Height(), inside.Width()};
    sr = sourceRect.Offset(-inside.Left, -inside.Top);
  }
  if (dest.Width() == sr.Width() && dest.Height() == sr.Height())
    CopyRows(t, src, sr.Left, sr.Top, dest, key);
  else
    StretchRows(t, src, sr, dest, key);
}

namespace {

// The blend of the four source pixels around (u, v) (source coordinates of pixel centres),
// those of the key and those outside sr left out and the rest weighted by nearness.
TPixel Blend(const TSurface& src, const TRect& sr, double u, double v, const TPixel* key,
             TPixel fallback) {
  const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
  const double fx = u - x0, fy = v - y0;
  double sum[3] = {0, 0, 0}, weight = 0;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i) {
      const int x = x0 + i, y = y0 + j;
      if (x < sr.Left || x >= sr.Right || y < sr.Top || y >= sr.Bottom) continue;
      const TPixel p = src.Row(y)[x];
      if (key && p == *key) continue;
      const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      sum[0] += w * ((p >> 16) & 0xFF);
      sum[1] += w * ((p >> 8) & 0xFF);
      sum[2] += w * (p & 0xFF);
      weight += w;
    }
  if (weight <= 0) return fallback;
  auto channel = [&](int k) { return static_cast<TPixel>(sum[k] / weight + 0.5); };
  return (channel(0) << 16) | (channel(1) << 8) | channel(2);
}

}  // namespace

namespace {

// The two source pixels a destination column or row blends and the weight of the second, in
// 256ths; both lie inside the source, an edge pixel standing in for its missing neighbour.
struct Tap {
  int First = 0;
  int Second = 0;
  std::uint32_t Weight = 0;
};

std::vector<Tap> TapsOf(const SampleAxis& axis, int low, int high) {
  std::vector<Tap> taps(axis.At.size());
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const double at = axis.At[i];
    const int a = static_cast<int>(std::floor(at));
    const auto w = static_cast<std::uint32_t>(std::lround((at - a) * 256.0));
    taps[i] = {std::clamp(a, low, high - 1), std::clamp(a + 1, low, high - 1), w};
  }
  return taps;
}

// Two channels at once: red and blue in one word, green in the other, 8 bits of weight each.
inline TPixel Mix(TPixel a, TPixel b, std::uint32_t w) {
  const std::uint32_t rb =
      ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w + 0x800080) >> 8 & 0xFF00FF;
  const std::uint32_t g = ((a & 0xFF00) * (256 - w) + (b & 0xFF00) * w + 0x8000) >> 8 & 0xFF00;
  return rb | g;
}

// Without a key the filter is separable: each source row is blended across once into a row
// of destination width, kept while the destination rows that need it are drawn, and each
// destination pixel is then the blend of two such rows. The columns whose source lies inside
// are one run (the axis never goes back), so the loops carry no test per pixel.
QV_VECTOR_CLONES void BlendRows(TPixel* d, const TPixel* upper, const TPixel* lower,
                                std::size_t n, std::uint32_t w) {
  for (std::size_t i = 0; i < n; ++i) d[i] = Mix(upper[i], lower[i], w) & 0xFFFFFF;
}

void FilterRows(const Target& t, const TSurface& source, const TRect& inside, const TRect& dest,
                const SampleAxis& columns, const SampleAxis& rows, const std::vector<Tap>& across,
                const std::vector<Tap>& down) {
  const auto width = static_cast<std::size_t>(dest.Width());
  std::size_t first = 0, last = width;
  while (first < width && columns.Pixel[first] < inside.Left) ++first;
  while (last > first && columns.Pixel[last - 1] >= inside.Right) --last;
  std::vector<TPixel> upper(width), lower(width);
  for (const TRect& c : *t.Clip) {
    const TRect r = dest.Intersect(c);
    if (r.IsEmpty()) continue;
    const std::size_t i0 = std::max(first, static_cast<std::size_t>(r.Left - dest.Left)),
                      i1 = std::min(last, static_cast<std::size_t>(r.Right - dest.Left));
    if (i0 >= i1) continue;
    int upperRow = -1, lowerRow = -1;
    auto blendAcross = [&](int sy, std::vector<TPixel>& into) {
      const TPixel* s = source.Row(sy);
      for (std::size_t i = i0; i < i1; ++i) {
        const Tap& h = across[i];
        into[i] = Mix(s[h.First], s[h.Second], h.Weight);
      }
    };
    for (int y = r.Top; y < r.Bottom; ++y) {
      const auto j = static_cast<std::size_t>(y - dest.Top);
      const int sy = rows.Pixel[j];
      if (sy < inside.Top || sy >= inside.Bottom) continue;
      const Tap& v = down[j];
      if (v.First == lowerRow) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      }
      if (v.First != upperRow) blendAcross(upperRow = v.First, upper);
      if (v.Second != lowerRow) blendAcross(lowerRow = v.Second, lower);
      BlendRows(t.Surface->Row(y) + dest.Left + i0, upper.data() + i0, lower.data() + i0, i1 - i0,
                v.Weight);
    }
  }
}

}  // namespace

void CopyFiltered(const Target& t, const TSurface& source, const TRect& sourceRect,
                  const TRect& dest, const TPixel* key, const SampleAxis& columns,
                  const SampleAxis& rows) {
  if (dest.IsEmpty() || !source.Valid()) return;
  const TRect inside = sourceRect.Intersect(source.Bounds());
  if (inside.IsEmpty()) return;
  const std::vector<Tap> across = TapsOf(columns, inside.Left, inside.Right);
  const std::vector<Tap> down = TapsOf(rows, inside.Top, inside.Bottom);
  if (!key) return FilterRows(t, source, inside, dest, columns, rows, across, down);
  for (const TRect& c : *t.Clip) {
    const TRect r = dest.Intersect(c);
    for (int y = r.Top; y < r.Bottom; ++y) {
      const auto j = static_cast<std::size_t>(y - dest.Top);
      const int sy = rows.Pixel[j];
      if (sy < inside.Top || sy >= inside.Bottom) continue;
      const TPixel* upper = source.Row(down[j].First);
      const TPixel* lower = source.Row(down[j].Second);
      TPixel* d = t.Surface->Row(y);
      for (int x = r.Left; x < r.Right; ++x) {
        const auto i = static_cast<std::size_t>(x - dest.Left);
        const int sx = columns.Pixel[i];
        if (sx < inside.Left || sx >= inside.Right) continue;
        const TPixel shown = source.Row(sy)[sx];
        if (key && shown == *key) continue;
        const Tap& h = across[i];
        const TPixel p00 = upper[h.First], p01 = upper[h.Second], p10 = lower[h.First],
                     p11 = lower[h.Second];
        if (key && (p00 == *key || p01 == *key || p10 == *key || p11 == *key)) {
          d[x] = Blend(source, inside, columns.At[i], rows.At[j], key, shown);
          continue;
        }
        d[x] = Mix(Mix(p00, p01, h.Weight), Mix(p10, p11, h.Weight), down[j].Weight) & 0xFFFFFF;
      }
    }
  }
}

}  // namespace raster

}  // namespace qv
