/*
 * Holds a bitmap as rows of TPixel values in memory, with drawing onto it, loading, saving and
 * transparency, plus the owners that keep copies of bitmaps. A bitmap's surface_ points into its
 * pixels_, so code that replaces the buffer sets surface_ again, and a canvas compares surfaces in
 * RequiredState to follow the move. Loading also keeps the file's bytes, which saving hands back
 * until Modified drops them. TDeviceImage is an off-screen bitmap sized in the target's device
 * pixels, drawn through a canvas and then copied back by DrawOnto. TPicture and TScaledBitmaps
 * store their own copies, so later edits to the source do not reach them.
 */
#include <algorithm>
#include <typeinfo>

#include "qvbuttons/platform/core/Resources.h"
#include "qvbuttons/platform/graphics/CanvasInternal.h"
#include "qvbuttons/platform/graphics/Dib.h"
#include "qvbuttons/platform/graphics/Graphics.h"
#include "qvbuttons/platform/graphics/Png.h"
#include "qvbuttons/platform/graphics/Raster.h"
#include "qvbuttons/platform/streaming/PublishedPlatform.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TGraphic, TPersistent, nullptr)
QV_IMPLEMENT_ABSTRACT(TBitmap, TGraphic, PublishBitmap)
QV_IMPLEMENT_ABSTRACT(TPicture, TPersistent, PublishPicture)

namespace {

constexpr TPixel kWhitePixel = 0x00FFFFFF;

// Depths without a case of their own end as pf24bit: a 16-bit image, for example, would be written
// with 24 bits once its kept file bytes are gone.
TPixelFormat FormatOfBitCount(int bits) {
  switch (bits) {
    case 1:
      return TPixelFormat::pf1bit;
    case 4:
      return TPixelFormat::pf4bit;
    case 8:
      return TPixelFormat::pf8bit;
    case 32:
      return TPixelFormat::pf32bit;
    default:
      return TPixelFormat::pf24bit;
  }
}

int BitCountOfFormat(TPixelFormat f) {
  switch (f) {
    case TPixelFormat::pf1bit:
      return 1;
    case TPixelFormat::pf4bit:
      return 4;
    case TPixelFormat::pf8bit:
      return 8;
    case TPixelFormat::pf32bit:
      return 32;
    default:
      return 24;
  }
}

}  // namespace

TOffsetCanvas::TOffsetCanvas(TBitmap& bitmap, TPoint origin) : bitmap_(bitmap), origin_(origin) {}
TOffsetCanvas::TOffsetCanvas(TBitmap& bitmap, TPoint origin, TClipRegion clip)
    : bitmap_(bitmap), origin_(origin), clip_(std::move(clip)) {}
TOffsetCanvas::TOffsetCanvas(TBitmap& bitmap, const TDeviceScale& scale, const TRect& extent,
                             TPoint origin, TPoint deviceShift)
    : bitmap_(bitmap),
      origin_(origin),
      clip_(TClipRegion{extent.Offset(origin.X, origin.Y)}),
      scale_(scale),
      extent_(extent),
      shift_(deviceShift) {}

// Binds again when the bitmap's buffer or size differs from the last one bound, since SetSize,
// Assign or a load may have replaced the pixels. Without a clip region of its own the canvas
// covers the whole new surface.
void TOffsetCanvas::RequiredState() {
  const TSurface& s = bitmap_.Surface();
  if (s.Pixels == bound_.Pixels && s.Width == bound_.Width && s.Height == bound_.Height) return;
  bound_ = s;
  Bind(s, origin_, clip_ ? *clip_ : TClipRegion{s.Bounds()}, scale_, extent_, shift_);
}

void TOffsetCanvas::Changed() { bitmap_.Modified(); }

// ---------------------------------------------------------------------------------------------
TDeviceImage::Placement TDeviceImage::PlaceOn(TCanvas& target, const TRect& area) {
  // Brings the target's state up to date before its scale and origin are read below.
  target.RequiredState();
  Placement p;
  p.Scale = target.DeviceScale();
  p.FrameOrigin = {area.Left + target.Origin().X, area.Top + target.Origin().Y};
  if (p.Scale.Identity()) {
    p.Size = {area.Width(), area.Height()};
  } else {
    p.Device = target.ToSurface(area.Left, area.Top, area.Right, area.Bottom);
    p.Size = {p.Device.Width(), p.Device.Height()};
  }
  return p;
}

// The bitmap takes its size from place_, so place_ has to be initialised before bitmap_.
TDeviceImage::TDeviceImage(TCanvas& target, const TRect& area)
    : area_(area), place_(PlaceOn(target, area)), bitmap_(place_.Size.cx, place_.Size.cy) {}
TDeviceImage::TDeviceImage(TCanvas& target, const TRect& area, TColor fill)
    : area_(area), place_(PlaceOn(target, area)), bitmap_(place_.Size.cx, place_.Size.cy, fill) {}
TDeviceImage::TDeviceImage(TCanvas& target, const TRect& area, TBitmap::ForOverwrite o)
    : area_(area), place_(PlaceOn(target, area)), bitmap_(place_.Size.cx, place_.Size.cy, o) {}

TCanvas* TDeviceImage::Canvas() {
  if (place_.Scale.Identity()) return bitmap_.Canvas();
  if (!scaled_) {
    const TDeviceScale& s = place_.Scale;
    const TPoint o = place_.FrameOrigin;
    // The drawing area starts at 0,0 while the origin is the area's place in the target's frame.
    // For a 100 by 50 area at frame origin 15,25 the clip becomes 15,25 to 115,75, and the shift
    // takes that origin back out in device pixels.
    scaled_.emplace(bitmap_, s, TRect{0, 0, area_.Width(), area_.Height()}, o,
                    TPoint{s.ToDevice(o.X), s.ToDevice(o.Y)});
  }
  return &*scaled_;
}

// The extent moves by minus the offset and the origin by plus the offset, so the clip stays on the
// image. With offset 10,5, a 100 by 50 area and frame origin 15,25, the extent is -10,-5 to 90,45
// and the origin 25,30, which again clips to 15,25 to 115,75. The canvas refers to bitmap_, so it
// must not outlive this image.
TOffsetCanvas TDeviceImage::MovedCanvas(TPoint offset) {
  const TDeviceScale& s = place_.Scale;
  if (s.Identity()) return TOffsetCanvas(bitmap_, offset);
  const TPoint o = place_.FrameOrigin;
  const TPoint shift{s.ToDevice(o.X), s.ToDevice(o.Y)};
  return TOffsetCanvas(bitmap_, s,
                       {-offset.X, -offset.Y, area_.Width() - offset.X, area_.Height() - offset.Y},
                       {o.X + offset.X, o.Y + offset.Y}, shift);
}

void TDeviceImage::DrawOnto(TCanvas& target) const {
  if (place_.Scale.Identity()) {
    target.Draw(area_.Left, area_.Top, &bitmap_);
    return;
  }
  target.RequiredState();
  const TPixel key = PixelFromRGB(ColorToRGB(bitmap_.TransparentColor()));
  const TSurface& s = bitmap_.Surface();
  const raster::Target t{&target.surface_, &target.clip_};
  // Source and destination have the same size, so device pixels are copied one to one without
  // another scaling. The destination was fixed when the image was constructed.
  raster::Copy(t, s, s.Bounds(), Bounds(place_.Device.Left, place_.Device.Top, s.Width, s.Height),
               bitmap_.Transparent() ? &key : nullptr);
  target.Changed();
}

TBitmap::TBitmap() = default;
TBitmap::TBitmap(int width, int height) { SetSize(width, height); }
TBitmap::TBitmap(int width, int height, TColor fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_ = raster::FilledPixels(std::size_t(width_) * height_, PixelFromRGB(ColorToRGB(fill)));
  surface_ = {pixels_.data(), width_, height_, width_};
}
// No colour is chosen here, so the caller has to write the pixels before relying on them.
TBitmap::TBitmap(int width, int height, ForOverwrite)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  pixels_.resize(std::size_t(width_) * height_);
  surface_ = {pixels_.data(), width_, height_, width_};
}
TBitmap::~TBitmap() = default;

TCanvas* TBitmap::Canvas() {
  if (!canvas_) canvas_.emplace(*this, TPoint{0, 0});
  return &*canvas_;
}

// Negative sizes count as 0. The new pixels are white; the common part keeps its pixels.
void TBitmap::SetSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  // An unchanged size returns before Modified, so the kept file bytes survive.
  if (w == width_ && h == height_) return;
  TPixelBuffer fresh = raster::FilledPixels(std::size_t(w) * h, kWhitePixel);
  const int keepW = std::min(w, width_), keepH = std::min(h, height_);
  // Rows are copied singly because the row lengths differ. Going from 4 by 4 to 6 by 2 copies 4
  // pixels for each of 2 rows; row 1 moves from index 4 to index 6, and the last 2 pixels of both
  // rows stay white.
  for (int y = 0; y < keepH; ++y)
    std::copy_n(pixels_.data() + std::size_t(y) * width_, keepW, fresh.data() + std::size_t(y) * w);
  pixels_.swap(fresh);
  width_ = w;
  height_ = h;
  surface_ = {pixels_.data(), w, h, w};
  Modified();
}

TPixel* TBitmap::ScanLine(int y) {
  if (y < 0 || y >= height_) throw EInvalidGraphic("Scan line index out of range");
  // Writes through the returned pointer cannot be noticed, so asking for a writable row already
  // counts as a change and drops the kept file bytes. Fetch the pointer again after a resize,
  // Assign or load, which may replace the buffer.
  Modified();
  return surface_.Row(y);
}

const TPixel* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) throw EInvalidGraphic("Scan line index out of range");
  return surface_.Row(y);
}

// The pixels in memory stay as they are; the format decides the bit count SaveToBytes writes.
void TBitmap::SetPixelFormat(TPixelFormat f) {
  if (f == pixelFormat_) return;
  pixelFormat_ = f;
  Modified();
}

void TBitmap::Modified() {
  // Swapping with an empty vector releases the memory, which clear would keep. Changes that leave
  // the pixels and format valid for the file, such as transparency, call Changed directly instead.
  if (!fileBytes_.empty()) std::vector<std::uint8_t>().swap(fileBytes_);
  Changed();
}

// ---------------------------------------------------------------------------------------------
// Transparency.

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == TTransparentMode::tmFixed) return transparentColor_;
  if (width_ == 0 || height_ == 0) return clNone;  // no pixel to take it from
  // Automatic mode takes the first pixel of the last row, so the colour follows edits to that
  // pixel.
  return RGBFromPixel(surface_.Row(height_ - 1)[0]);
}

void TBitmap::SetTransparentColor(TColor c) {
  transparentColor_ = c;
  transparentMode_ = c == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
  Changed();
}

// Switching to tmFixed keeps the colour automatic mode gave; switching back forgets it.
void TBitmap::SetTransparentMode(TTransparentMode m) {
  if (m == transparentMode_) return;
  // The argument is evaluated while the old mode still holds, so it yields the automatic colour.
  // On an empty bitmap that is clNone, which then becomes the fixed colour.
  SetTransparentColor(m == TTransparentMode::tmAuto ? clDefault : TransparentColor());
}

void TBitmap::DrawOn(TCanvas& canvas, const TRect& dest) const {
  const TPixel key = PixelFromRGB(ColorToRGB(TransparentColor()));
  canvas.DrawSurface(surface_, surface_.Bounds(), dest, Transparent() ? &key : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Copies and files.

void TBitmap::Assign(const TPersistent* source) {
  if (source == this) return;
  if (!source) {
    // Assigning nothing empties the bitmap.
    pixels_.clear();
    // The pixel format and the transparency settings are left as they were.
    width_ = height_ = 0;
    surface_ = {};
    palette_.clear();
    fileBytes_.clear();
    Changed();
    return;
  }
  const auto* b = dynamic_cast<const TBitmap*>(source);
  if (!b) return TGraphic::Assign(source);
  pixels_ = b->pixels_;
  width_ = b->width_;
  height_ = b->height_;
  // The surface must point at this bitmap's own copy; taking over the source's surface would tie
  // it to the other object's buffer.
  surface_ = {pixels_.data(), width_, height_, width_};
  pixelFormat_ = b->pixelFormat_;
  palette_ = b->palette_;
  // The bytes read are kept only between graphics of one class: a PNG's file is no bitmap
  // file, and the other way round.
  if (typeid(*b) == typeid(*this))
    fileBytes_ = b->fileBytes_;
  else
    fileBytes_.clear();
  transparent_ = b->transparent_;
  transparentColor_ = b->transparentColor_;
  transparentMode_ = b->transparentMode_;
  Changed();
}

// Ends with Changed, because Modified would throw away the file bytes just stored. The span must
// not view this bitmap's own fileBytes_, since a vector cannot be assigned from its own elements.
void TBitmap::TakeImage(dib::Image&& image, std::span<const std::uint8_t> file) {
  pixels_.assign(image.Pixels.begin(), image.Pixels.end());
  width_ = image.Width;
  height_ = image.Height;
  surface_ = {pixels_.data(), width_, height_, width_};
  pixelFormat_ = FormatOfBitCount(image.BitCount);
  palette_ = std::move(image.Palette);
  fileBytes_.assign(file.begin(), file.end());
  Changed();
}

void TBitmap::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return Assign(nullptr);
  if (png::HasSignature(bytes))
    throw EInvalidGraphic(
        "This is a PNG image, not a bitmap file: read it with TPngImage or TPicture");
  TakeImage(dib::Read(bytes), bytes);  // a refused file throws before anything changes
}

void TBitmap::LoadFromStream(TMemoryStream& stream) {
  LoadFromBytes(stream.Remaining());
  // Reached only after a successful load; a refused file leaves the position to the caller.
  stream.SetPosition(stream.Size());
}

// An unmodified loaded bitmap returns its file byte for byte. After a change the image is encoded
// anew: an 8-bit one is written with bit count 8 and its palette. An empty bitmap gives no bytes,
// which LoadFromBytes reads back as empty.
std::vector<std::uint8_t> TBitmap::SaveToBytes() const {
  if (!fileBytes_.empty()) return fileBytes_;
  if (Empty()) return {};
  dib::Image image{
      width_, height_, BitCountOfFormat(pixelFormat_), palette_, {pixels_.begin(), pixels_.end()}};
  return dib::Write(image);
}

void TBitmap::SaveToStream(TMemoryStream& stream) const {
  const std::vector<std::uint8_t> bytes = SaveToBytes();
  stream.Write(bytes.data(), bytes.size());
}

void TBitmap::LoadFromResourceName(std::uintptr_t, std::string_view name) {
  const TResourceLookup found = FindResource(name);
  if (!found.Found) throw EResNotFound("Resource " + std::string(name) + " not found");
  LoadFromBytes(found.Bytes);
}

// ---------------------------------------------------------------------------------------------
TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::Assign(const TPersistent* source) {
  if (!source) return SetGraphic(nullptr);
  if (const auto* p = dynamic_cast<const TPicture*>(source)) return SetGraphic(p->Graphic());
  if (const auto* g = dynamic_cast<const TGraphic*>(source)) return SetGraphic(g);
  TPersistent::Assign(source);
}

void TPicture::SetGraphic(const TGraphic* g) {
  // Covers a picture assigned to itself, whose graphic would otherwise be copied for nothing.
  if (g == graphic_.get()) return;
  if (!g) {
    graphic_.reset();
    Changed();
    return;
  }
  if (!g->Is<TBitmap>())
    throw EInvalidGraphic("A picture cannot hold a graphic of class " +
                          std::string(g->ClassName()));
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(g);
  // Attached after Assign, so the copying itself does not notify; the single Changed below does.
  // The handler captures this picture's address, and the old graphic stays in place until the copy
  // has succeeded.
  copy->OnChange = [this](TObject*) { Changed(); };
  graphic_ = std::move(copy);
  Changed();
}

// Creates an empty bitmap when there is none, which counts as a change, so the result is not null.
// The picture owns it, and a later SetGraphic may destroy it.
TBitmap* TPicture::Bitmap() {
  if (!graphic_ || !graphic_->Is<TBitmap>()) {
    graphic_ = std::make_unique<TBitmap>();
    graphic_->OnChange = [this](TObject*) { Changed(); };
    Changed();
  }
  return static_cast<TBitmap*>(graphic_.get());
}

}  // namespace qv

namespace qv {

// ---------------------------------------------------------------------------------------------
// TScaledBitmaps

void TScaledBitmaps::SetBitmap(double scale, const TBitmap* bitmap) {
  // Written as a negated test so that a NaN scale is refused too.
  if (!(scale > 1 && scale <= 10))
    throw EInvalidOperation(
        "a picture for a larger scale needs a scale above 1 and at most 10, not " +
        std::to_string(scale));
  // The list stays in ascending order of scale, which ForScale relies on. The first entry not
  // below the new scale is either the one to replace or the place to insert: adding 2 to 1.5 and 3
  // finds 3 and goes in before it.
  auto at = std::find_if(bitmaps_.begin(), bitmaps_.end(),
                         [&](const auto& entry) { return entry.first >= scale; });
  const bool same = at != bitmaps_.end() && at->first == scale;
  // A null or empty bitmap removes the entry for that scale, if there is one.
  if (!bitmap || bitmap->Empty()) {
    if (same) bitmaps_.erase(at);
    return;
  }
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(bitmap);
  if (same)
    at->second = std::move(copy);
  else
    bitmaps_.emplace(at, scale, std::move(copy));
}

const TBitmap* TScaledBitmaps::Bitmap(double scale) const {
  for (const auto& [s, b] : bitmaps_)
    if (s == scale) return b.get();
  return nullptr;
}

// Picks the smallest stored scale that reaches the window's, otherwise the largest there is. With
// 1.5, 2 and 3 stored, a window scale of 1.75 gives 2 and one of 4 gives 3. A scale of 1 or less
// gives the empty choice.
TScaledBitmaps::TChoice TScaledBitmaps::ForScale(double windowScale) const {
  if (!(windowScale > 1) || bitmaps_.empty()) return {};
  for (const auto& [s, b] : bitmaps_)
    if (s >= windowScale) return {b.get(), s};
  return {bitmaps_.back().second.get(), bitmaps_.back().first};
}

void TScaledBitmaps::Assign(const TScaledBitmaps& other) {
  bitmaps_.clear();
  for (const auto& [s, b] : other.bitmaps_) SetBitmap(s, b.get());
}

}  // namespace qv
