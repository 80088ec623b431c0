// Shared-memory buffers and the presents they carry, paced by frame callbacks.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qvbuttons/platform/backend/wayland/WaylandInternal.h"
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

using namespace wayland;

namespace {

void OnRelease(void* data, wl_buffer*) {
  auto* b = static_cast<TBuffer*>(data);
  b->Busy = false;
  if (b->Doomed) {  // its pool let go of it
    b->Orphans->erase(b);
    delete b;
  }
}
const wl_buffer_listener kBufferListener{OnRelease};

void OnFrameDone(void* data, wl_callback*, std::uint32_t) {
  auto* w = static_cast<TWindow*>(data);
  w->Backend->FrameDone(*w);
}
const wl_callback_listener kFrameListener{OnFrameDone};

// A buffer of width x height pixels in memory of its own, shared with the compositor.
std::unique_ptr<TBuffer> MakeBuffer(wl_shm* shm, int width, int height) {
  auto b = std::make_unique<TBuffer>();
  b->Width = width;
  b->Height = height;
  b->Bytes = std::size_t(width) * std::size_t(height) * sizeof(TPixel);
  const int fd = memfd_create("qv-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0)
    throw Exception(std::string("Cannot make a window's buffer: ") + std::strerror(errno));
  if (ftruncate(fd, static_cast<off_t>(b->Bytes)) != 0) {
    const int e = errno;
    close(fd);
    throw Exception(std::string("Cannot make a window's buffer: ") + std::strerror(e));
  }
  void* at = mmap(nullptr, b->Bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (at == MAP_FAILED) {
    const int e = errno;
    close(fd);
    throw Exception(std::string("Cannot map a window's buffer: ") + std::strerror(e));
  }
  // The compositor may not make the memory shorter under us.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
  b->Pixels = static_cast<TPixel*>(at);
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(b->Bytes));
  b->Buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  wl_buffer_add_listener(b->Buffer, &kBufferListener, b.get());
  b->Stale = {0, 0, width, height};
  return b;
}

}  // namespace

void TBuffer::CopyFrom(const TSurface& from, const TRect& r) {
  const TRect c = r.Intersect({0, 0, std::min(Width, from.Width), std::min(Height, from.Height)});
  for (int y = c.Top; y < c.Bottom; ++y) {
    const TPixel* in = from.Row(y) + c.Left;
    TPixel* out = Pixels + std::size_t(y) * std::size_t(Width) + c.Left;
    for (int x = 0; x < c.Width(); ++x) out[x] = in[x] | 0xFF000000u;
  }
}

TBuffer::~TBuffer() {
  if (Buffer) wl_buffer_destroy(Buffer);
  if (Pixels) munmap(Pixels, Bytes);
}

TBuffer* TBufferPool::Take(int width, int height) {
  // Buffers of another size are no longer shown: the free ones go now, the held ones once the
  // compositor lets go of them.
  std::erase_if(buffers_, [&](std::unique_ptr<TBuffer>& b) {
    if (b->Width == width && b->Height == height) return false;
    if (b->Busy) Orphan(b);
    return true;
  });
  for (auto& b : buffers_)
    if (!b->Busy) return b.get();
  buffers_.push_back(MakeBuffer(shm_, width, height));
  return buffers_.back().get();
}

void TBufferPool::Shown(TBuffer* shown, const TRect& r) {
  for (auto& b : buffers_)
    if (b.get() != shown) b->Stale = b->Stale.Union(r);
}

bool TBufferPool::Holds(const TBuffer* b) const {
  return std::any_of(buffers_.begin(), buffers_.end(), [b](const auto& o) { return o.get() == b; });
}

void TBufferPool::Forget() {
  for (auto& b : buffers_) b->Stale = {0, 0, b->Width, b->Height};
}

// Held buffers outlive their pool until released (the window is gone; the compositor still
// reads the last picture until it unmaps).
TBufferPool::~TBufferPool() {
  for (auto& b : buffers_)
    if (b->Busy) Orphan(b);
}

void TBufferPool::Orphan(std::unique_ptr<TBuffer>& b) {
  b->Doomed = true;
  b->Orphans = orphans_;
  orphans_->insert(b.release());
}

// Attaches the prepared buffer with the damage gathered since the last commit, asks for the
// next frame callback and commits.
void TWaylandBackend::Impl::Commit(TWindow& w) {
  TBuffer* b = w.Prepared;
  if (!b || !w.Configured || w.Frame) return;
  const TBufferPlacement place =
      PlaceBuffer(w.Bounds.Width(), w.Bounds.Height(), b->Width, b->Height, Viewporter != nullptr);
  if (place.BufferScale != w.Placement.BufferScale || !w.Mapped)
    wl_surface_set_buffer_scale(w.Surface, place.BufferScale);
  if (w.Viewport && (place.Viewport || w.ViewportSet)) {
    if (place.Viewport)
      wp_viewport_set_destination(w.Viewport, w.Bounds.Width(), w.Bounds.Height());
    else
      wp_viewport_set_destination(w.Viewport, -1, -1);
    w.ViewportSet = place.Viewport;
  }
  w.Placement = place;
  wl_surface_attach(w.Surface, b->Buffer, 0, 0);
  const TRect d = w.PendingDamage;
  wl_surface_damage_buffer(w.Surface, d.Left, d.Top, d.Width(), d.Height());
  w.Frame = wl_surface_frame(w.Surface);
  wl_callback_add_listener(w.Frame, &kFrameListener, &w);
  wl_surface_commit(w.Surface);
  b->Busy = true;
  w.Pool->Shown(b, d);
  w.Latest = b;
  ++w.Commits;
  w.LastDamage = d;
  w.Prepared = nullptr;
  w.PendingDamage = {};
  w.Mapped = true;
  Flush();
}

void TWaylandBackend::Impl::FrameDone(TWindow& w) {
  if (w.Frame) wl_callback_destroy(w.Frame);
  w.Frame = nullptr;
  Commit(w);
}

// The changed rectangle goes into the next buffer at once; the buffer is committed now, or when
// the last commit's frame callback comes.
void TWaylandBackend::Present(TWindowId window, const TSurface& frame, const TRect& dirty) {
  Impl& m = *impl_;
  TWindow* w = m.Find(window);
  if (!w || !frame.Valid()) return;
  TRect r = dirty.Intersect(frame.Bounds());
  if (w->Prepared && (w->Prepared->Width != frame.Width || w->Prepared->Height != frame.Height)) {
    w->Prepared = nullptr;
    w->PendingDamage = {};
  }
  if (w->Latest && !w->Pool->Holds(w->Latest)) w->Latest = nullptr;
  if (!w->Prepared) {
    TBuffer* b = w->Pool->Take(frame.Width, frame.Height);
    if (w->Latest && !w->Pool->Holds(w->Latest)) w->Latest = nullptr;  // of the old size
    b->CopyFrom(frame, b->Stale);
    b->Stale = {};
    w->Prepared = b;
    // A buffer of a new size is shown whole.
    if (!w->Latest || w->Latest->Width != frame.Width || w->Latest->Height != frame.Height)
      r = frame.Bounds();
  }
  if (r.IsEmpty() && w->PendingDamage.IsEmpty()) return;
  w->Prepared->CopyFrom(frame, r);
  w->PendingDamage = w->PendingDamage.Union(r);
  m.Commit(*w);
}

}  // namespace qv
