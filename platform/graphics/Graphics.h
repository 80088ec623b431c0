#pragma once
// Colours, fonts, pens, brushes, the canvas with GDI drawing semantics, bitmaps and pictures.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qvbuttons/platform/Types.h"
#include "qvbuttons/platform/core/Classes.h"
#include "qvbuttons/platform/graphics/DeviceScale.h"
#include "qvbuttons/platform/graphics/Palette.h"
#include "qvbuttons/platform/graphics/Surface.h"

namespace qv {

// ---------------------------------------------------------------------------------------------
// Colours.

// Resolves a system colour through the current palette (Palette.h); an explicit colour comes
// back as it is (its top byte cleared). clNone and clDefault resolve to black and the window
// colour.
TColor ResolveSpecialColor(TColor c);
inline TColor ColorToRGB(TColor c) {
  // Explicit colours, the common case on every drawing call, need no look-up.
  return (static_cast<std::uint32_t>(c) >> 24) == 0 ? c : ResolveSpecialColor(c);
}
// "clRed", "clBtnFace", ... for the named colours; empty for others.
std::string_view ColorToIdent(TColor c);
std::optional<TColor> IdentToColor(std::string_view ident);
// Every colour name IdentToColor knows, in a fixed order.
std::vector<std::string_view> ColorIdents();

// GetDeviceCaps with BITSPIXEL: the colour depth of the device behind a canvas (its
// BitsPerPixel); 0 for any other index.
inline constexpr int BITSPIXEL = 12;
class TCanvas;
namespace raster {
struct SampleAxis;
}
int GetDeviceCaps(const TCanvas* canvas, int index);

// The colour depth the screen reports through the canvases of controls: 32 unless a test sets
// another depth to exercise a rule that depends on it. Bitmaps always report 32.
int ScreenBitsPerPixel();
void SetScreenBitsPerPixel(int bits);

// ---------------------------------------------------------------------------------------------
enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
QV_ENUM_NAMES(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut");
using TFontStyles = TSet<TFontStyle>;

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
QV_ENUM_NAMES(TFontPitch, "fpDefault", "fpVariable", "fpFixed");

// How glyphs meet what is under them: fqDefault and fqNonAntialiased draw whole pixels of ink
// (so keyed faces never get fringes), fqAntialiased blends each pixel's coverage onto what is
// under it. Fonts of bitmap strikes (MS Sans Serif) draw their strikes whatever the quality.
enum class TFontQuality : std::uint8_t { fqDefault, fqNonAntialiased, fqAntialiased };
QV_ENUM_NAMES(TFontQuality, "fqDefault", "fqNonAntialiased", "fqAntialiased");

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;
inline constexpr TFontCharset SYMBOL_CHARSET = 2;
inline constexpr TFontCharset MAC_CHARSET = 77;
inline constexpr TFontCharset SHIFTJIS_CHARSET = 128;
inline constexpr TFontCharset HANGEUL_CHARSET = 129;
inline constexpr TFontCharset JOHAB_CHARSET = 130;
inline constexpr TFontCharset GB2312_CHARSET = 134;
inline constexpr TFontCharset CHINESEBIG5_CHARSET = 136;
inline constexpr TFontCharset GREEK_CHARSET = 161;
inline constexpr TFontCharset TURKISH_CHARSET = 162;
inline constexpr TFontCharset VIETNAMESE_CHARSET = 163;
inline constexpr TFontCharset HEBREW_CHARSET = 177;
inline constexpr TFontCharset ARABIC_CHARSET = 178;
inline constexpr TFontCharset BALTIC_CHARSET = 186;
inline constexpr TFontCharset RUSSIAN_CHARSET = 204;
inline constexpr TFontCharset THAI_CHARSET = 222;
inline constexpr TFontCharset EASTEUROPE_CHARSET = 238;
inline constexpr TFontCharset OEM_CHARSET = 255;

// Charset names as form descriptions write them ("DEFAULT_CHARSET"); empty for unnamed values.
std::string_view CharsetToIdent(TFontCharset c);
std::optional<TFontCharset> IdentToCharset(std::string_view ident);

// A logical font. Height < 0 is the character height in pixels (the em size), Height > 0 the
// cell height; Size is in points at 96 pixels per inch (Height = -Size * 96 / 72 and
// Size = -Height * 72 / 96, each rounded half away from zero, so Height -11 is Size 8 and back).
// The platform's default font is "MS Sans Serif", Height -11 (Size 8), clWindowText,
// DEFAULT_CHARSET, no style. OnChange runs only when a value really changes; Assign copies
// every attribute and runs it at most once.
class TFont : public TPersistent {
  QV_DECLARE_CLASS(TFont, TPersistent)

 public:
  TFont();
  void Assign(const TPersistent* source) override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& n);
  int Height() const { return height_; }
  void SetHeight(int h);
  int Size() const;
  void SetSize(int points);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles s);
  TColor Color() const { return color_; }
  void SetColor(TColor c);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset c);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch p);
  TFontQuality Quality() const { return quality_; }
  void SetQuality(TFontQuality q);

  bool SameAs(const TFont& o) const;
  TNotifyEvent OnChange;

 private:
  void Changed();
  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TFontStyles style_;
  TColor color_ = clWindowText;
  TFontCharset charset_ = DEFAULT_CHARSET;
  TFontQuality quality_ = TFontQuality::fqDefault;
  TFontPitch pitch_ = TFontPitch::fpDefault;
};

enum class TPenStyle : std::uint8_t {
  psSolid,
  psDash,
  psDot,
  psDashDot,
  psDashDotDot,
  psClear,
  psInsideFrame
};
QV_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
              "psInsideFrame");
// pmCopy draws the pen colour; pmNot inverts the pixels under the pen; pmXor xors the pen colour.
enum class TPenMode : std::uint8_t { pmCopy, pmNot, pmXor };
QV_ENUM_NAMES(TPenMode, "pmCopy", "pmNot", "pmXor");

class TPen : public TPersistent {
  QV_DECLARE_CLASS(TPen, TPersistent)

 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle s) { style_ = s; }
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode m) { mode_ = m; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w < 1 ? 1 : w; }

 private:
  TColor color_ = clBlack;
  TPenStyle style_ = TPenStyle::psSolid;
  TPenMode mode_ = TPenMode::pmCopy;
  int width_ = 1;
};

enum class TBrushStyle : std::uint8_t {
  bsSolid,
  bsClear,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross
};
QV_ENUM_NAMES(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
              "bsBDiagonal", "bsCross", "bsDiagCross");

class TBrush : public TPersistent {
  QV_DECLARE_CLASS(TBrush, TPersistent)

 public:
  void Assign(const TPersistent* source) override;
  TColor Color() const { return color_; }
  // Setting the colour makes a clear brush solid, as the class library does.
  void SetColor(TColor c) {
    color_ = c;
    if (style_ == TBrushStyle::bsClear) style_ = TBrushStyle::bsSolid;
  }
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle s) { style_ = s; }

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = TBrushStyle::bsSolid;
};

// ---------------------------------------------------------------------------------------------
// DrawText formats.
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_WORDBREAK = 0x0010;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_EXPANDTABS = 0x0040;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;
// The paragraph's direction. Without either, a text takes the direction of its first strong
// character (left to right when it has none). Both reorder right-to-left runs inside; neither
// mirrors the alignment. DT_LTRREADING is this library's own, for controls whose BiDiMode
// says left to right.
inline constexpr unsigned DT_RTLREADING = 0x20000;
inline constexpr unsigned DT_LTRREADING = 0x40000000;

class TGraphic;
class TBitmap;
namespace dib {
struct Image;
}

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// A drawing surface with GDI semantics, pixel for pixel:
// - Rectangle(X1, Y1, X2, Y2) outlines columns X1 and X2-1 and rows Y1 and Y2-1 with the pen and
//   fills the inside with the brush unless the brush is bsClear (a clear pen draws no outline);
// - FillRect excludes the right and bottom edges and uses the brush only;
// - LineTo does not paint its end point;
// - RoundRect leaves the pixels outside its rounded corners untouched;
// - DrawFocusRect inverts every other pixel of the frame, so drawing it twice restores;
// - everything clips to the canvas's clip region.
// Rectangle, RoundRect and Ellipse take their corners in either order. With a psClear pen they
// draw no outline and their fill covers one pixel less on the right and at the bottom (X1 to
// X2-2, Y1 to Y2-2), as GDI does for a null pen. The pen mode applies to outline and fill of
// those shapes; FillRect, FrameRect and text always copy. Hatched brushes paint their lines and
// leave the pixels between them untouched. Dashed pens leave their gaps untouched; shapes with
// round edges draw their outline solid and one pixel wide. Pen widths above 1 stamp a square of
// that size at every point of a line and draw a Rectangle's outline that thick, inwards.
//
// The ellipse of Ellipse and of RoundRect's corners is rasterised from the ellipse inscribed in
// its box: a pixel belongs to it when its centre lies inside the ellipse whose radii are a
// quarter pixel less than half the box, and the outline is the pixels of that shape with a
// neighbour (above, below, left or right) outside it. Each row of the box has at least one pixel.
// RoundRect(0, 0, W, H, 6, 6) thus starts its top row at column 2, its second row at column 1
// and its third at column 0, so each corner leaves three pixels untouched:
//     . . X X     (row 0)
//     . X         (row 1)
//     X           (row 2)
// Coordinates beyond 2^29 pixels from the surface's origin are clamped to that distance.
// Coordinates are logical: the canvas adds its origin (a control's position on the surface it
// draws on) before clipping.
class TCanvas : public TPersistent {
  QV_DECLARE_CLASS(TCanvas, TPersistent)

 public:
  TCanvas();
  ~TCanvas() override;

  TPen* Pen() { return &pen_; }
  TBrush* Brush() { return &brush_; }
  TFont* Font() { return &font_; }
  // Copies the font's attributes; later changes to either object do not reach the other.
  void SetFont(const TFont* f) { font_.Assign(f); }
  TPoint PenPos() const { return penPos_; }
  void SetPenPos(TPoint p) { penPos_ = p; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);
  // A one-pixel frame in the brush colour (right and bottom edges exclusive).
  void FrameRect(const TRect& r);
  void RoundRect(int x1, int y1, int x2, int y2, int ellipseWidth, int ellipseHeight);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Polygon(std::span<const TPoint> points);
  void Polyline(std::span<const TPoint> points);
  void DrawFocusRect(const TRect& r);

  // Draws the graphic with its top-left corner at (x, y); a transparent bitmap leaves out every
  // pixel of exactly its transparent colour.
  void Draw(int x, int y, const TGraphic* graphic);
  void StretchDraw(const TRect& dest, const TGraphic* graphic);
  void CopyRect(const TRect& dest, TCanvas* source, const TRect& sourceRect);
  // Draws the sourceRect part of the bitmap with its top-left corner at (x, y). With a key,
  // every source pixel of exactly that colour is left out, whatever the bitmap's own
  // transparency says; parts of sourceRect outside the bitmap leave the canvas as it is.
  void DrawPart(int x, int y, const TBitmap* source, const TRect& sourceRect,
                std::optional<TColor> key);
  // The same for a bitmap drawn for a larger scale (sourceScale of its pixels to a logical
  // pixel: 2 for a picture with twice the pixels each way): sourceRect is in its own pixels
  // and lands on the logical rectangle dest. Where the canvas's scale is a whole multiple of
  // sourceScale (the same, or twice) each source pixel becomes a block; otherwise the colours
  // are filtered while the key keeps its hard edges.
  void DrawPart(const TRect& dest, const TBitmap* source, const TRect& sourceRect,
                std::optional<TColor> key, double sourceScale);

  TColor Pixel(int x, int y);  // clNone outside the clip region
  void SetPixel(int x, int y, TColor c);

  // Text in the canvas font. TextWidth measures the string as one line, prefix marks included.
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  TSize TextExtent(std::string_view text);
  void TextOut(int x, int y, std::string_view text);
  void TextRect(const TRect& r, int x, int y, std::string_view text);
  // Win32 DrawText: DT_CALCRECT measures into r (bottom = height of the laid-out text, right =
  // left + width of the widest line) and draws nothing; otherwise draws aligned by the format
  // and clipped to r unless DT_NOCLIP. "&x" underlines x and "&&" is one "&" unless DT_NOPREFIX.
  // Returns the height of the text.
  int DrawText(std::string_view text, TRect& r, unsigned format);

  // The clip rectangle in logical coordinates (the bounds of the clip region).
  TRect ClipRect();
  // Narrows the clip region to r (logical coordinates) until ResetClip.
  void IntersectClipRect(const TRect& r);
  void ResetClip();

  // Colour depth of the device (32 for bitmaps and the screen unless a test changes it).
  virtual int BitsPerPixel() const;

  // The surface and clip this canvas draws through; valid after RequiredState.
  const TSurface& Surface() {
    RequiredState();
    return surface_;
  }
  TPoint Origin() const { return origin_; }
  // Device pixels per logical pixel of the surface this canvas draws on (see DeviceScale.h).
  // Coordinates given to the canvas stay logical; the surface, Surface() and its pixels are in
  // device pixels.
  const TDeviceScale& DeviceScale() const { return scale_; }
  // The scale text is measured and pictures are chosen at: the one the canvas draws at, which
  // a control's canvas knows before it is bound.
  virtual TDeviceScale MeasureScale() const;

 protected:
  // Binds the surface, origin and clip region before each drawing operation. A bitmap's canvas
  // binds its pixels; a control's canvas its window's frame.
  virtual void RequiredState() {}
  // Called after every operation that may have changed pixels (a bitmap's canvas marks its
  // bitmap modified).
  virtual void Changed() {}
  // Binding the same surface, origin and clip again costs a comparison. With a scale other than
  // 1 the surface is in device pixels while origin and clip stay logical (frame coordinates),
  // and extent is the logical rectangle the canvas belongs to (a control's bounds, in canvas
  // coordinates): one-pixel lines lean to its nearer side, so a bevel keeps to its edge.
  // deviceShift is where the surface's (0, 0) lies in the device pixels of the whole frame (an
  // off-screen image of part of a window, which must map its pixels as the window does).
  void Bind(const TSurface& surface, TPoint origin, const TClipRegion& clip,
            const TDeviceScale& scale = {}, const TRect& extent = {}, TPoint deviceShift = {});
  void Unbind();

 private:
  friend class TBitmap;
  friend class TDeviceImage;
  struct Paint;
  void RecomputeClip();
  TRect ToSurface(int x1, int y1, int x2, int y2) const;
  // The device span [first, second) of the one logical pixel row or column at v (canvas
  // coordinates), LineWidth wide; vertical says v is an x.
  std::pair<int, int> DeviceBand(int v, bool isX) const;
  // The band of a line on the first pixels inside the extent's edges or just outside them,
  // stacked from the edge; none elsewhere.
  std::optional<std::pair<int, int>> EdgeBand(int v, bool isX) const;
  void FillScaled(const TRect& logical);
  void DrawScaledLine(TPoint from, TPoint to);
  void DrawFrameBands(const TRect& s, int width, const Paint& paint);
  Paint PenPaint() const;
  Paint BrushPaint() const;
  void FillWithBrush(const TRect& r, const Paint& brush);
  void DrawRectOutline(const TRect& r, const Paint& pen);
  void DrawScaledOutline(const TRect& logical);
  void DrawScaledFocusRect(const TRect& logical, const TRect& device);
  void DrawLineSurface(TPoint from, TPoint to);
  template <class RowSpan>
  void DrawSpanShape(int top, int bottom, const RowSpan& span);
  template <class RowSpan>
  void DrawWideSpanShape(int top, int bottom, const RowSpan& span);
  TRect ShapeBox(int x1, int y1, int x2, int y2) const;
  void FillPolygon(std::span<const TPoint> points);
  void DrawSurface(const TSurface& source, const TRect& sourceRect, const TRect& dest,
                   const TPixel* key, double sourceScale = 1);
  int DrawTextScaled(std::string_view s, TRect& r, unsigned format, const TDeviceScale& scale);
  raster::SampleAxis SampleAxisOf(bool isX, int logicalStart, int logicalLength, int deviceStart,
                                  int deviceLength, int sourceStart, int sourceLength) const;
  // Frame coordinates (logical) to surface pixels at the scale, and back.
  int DevX(int v) const { return scale_.ToDevice(v) - shift_.X; }
  int DevY(int v) const { return scale_.ToDevice(v) - shift_.Y; }
  TRect Dev(const TRect& r) const { return scale_.ToDevice(r).Offset(-shift_.X, -shift_.Y); }
  int LogX(int d) const { return scale_.ToLogical(d + shift_.X); }
  int LogY(int d) const { return scale_.ToLogical(d + shift_.Y); }
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
  TSurface surface_;
  TPoint origin_;
  TClipRegion baseClip_;           // the clip the binding gives, surface coordinates
  std::optional<TRect> userClip_;  // IntersectClipRect, logical coordinates
  TClipRegion clip_;  // what drawing uses: the above and the surface, surface coordinates
  TDeviceScale scale_;
  TRect extent_;   // logical, canvas coordinates; only with a scale
  TPoint shift_;   // device pixels of the frame left of and above the surface
};

// A canvas that draws nowhere and measures text at a scale: a window laid out before it has a
// frame to draw on (a menu, a hint) measures its text in the face it will be drawn with.
class TMeasuringCanvas : public TCanvas {
 public:
  explicit TMeasuringCanvas(const TDeviceScale& scale) : measureScale_(scale) {}
  TDeviceScale MeasureScale() const override { return measureScale_; }

 private:
  TDeviceScale measureScale_;
};

// While colours are forced (Palette.h) the canvas's font takes role, the system colour of the
// text being drawn; otherwise it keeps the font's own colour.
void ForceFontColor(TCanvas* c, TColor role);

// ---------------------------------------------------------------------------------------------
class TGraphic : public TPersistent {
  QV_DECLARE_CLASS(TGraphic, TPersistent)

 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int w) = 0;
  virtual void SetHeight(int h) = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool t) {
    transparent_ = t;
    Changed();
  }
  virtual void LoadFromStream(TMemoryStream& stream) = 0;
  virtual void SaveToStream(TMemoryStream& stream) const = 0;
  // Reads the whole file at path as LoadFromStream reads a stream, and writes SaveToStream's
  // bytes to path. The file must be a regular file of at most kMaxGraphicFileBytes; EReadError
  // or EWriteError name the file and what went wrong, EInvalidGraphic a file of the wrong
  // kind or a damaged one (the graphic stays as it was).
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;
  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  virtual void DrawOn(TCanvas& canvas, const TRect& dest) const = 0;
  void Changed() {
    if (OnChange) OnChange(this);
  }
  bool transparent_ = false;
};

enum class TPixelFormat : std::uint8_t {
  pfDevice,
  pf1bit,
  pf4bit,
  pf8bit,
  pf15bit,
  pf16bit,
  pf24bit,
  pf32bit,
  pfCustom
};
QV_ENUM_NAMES(TPixelFormat, "pfDevice", "pf1bit", "pf4bit", "pf8bit", "pf15bit", "pf16bit",
              "pf24bit", "pf32bit", "pfCustom");
// tmAuto: the transparent colour is the lower-left pixel's; tmFixed: the colour set.
enum class TTransparentMode : std::uint8_t { tmAuto, tmFixed };
QV_ENUM_NAMES(TTransparentMode, "tmAuto", "tmFixed");

// A canvas on a bitmap's pixels whose logical (0, 0) lies at origin on the bitmap and which
// draws only inside clip (bitmap coordinates; the whole bitmap when none is given): a face
// painted into its place inside a larger image, or a control's view of its window's surface.
// A bitmap's own canvas is one at (0, 0). Each drawing marks the bitmap modified; the canvas
// binds again only when the pixels moved (a size change), so the check before each drawing is
// a few comparisons.
class TOffsetCanvas : public TCanvas {
 public:
  TOffsetCanvas(TBitmap& bitmap, TPoint origin);
  TOffsetCanvas(TBitmap& bitmap, TPoint origin, TClipRegion clip);
  // A canvas drawing logical pixels onto a bitmap of device pixels, scale of them to a logical
  // pixel: a face or a window rendered at a screen's resolution. extent is the logical
  // rectangle drawn into (the face's bounds); origin and deviceShift place the bitmap in a
  // larger frame whose mapping it follows (see TDeviceImage).
  TOffsetCanvas(TBitmap& bitmap, const TDeviceScale& scale, const TRect& extent,
                TPoint origin = {}, TPoint deviceShift = {});

 protected:
  void RequiredState() override;
  void Changed() override;  // marks the bitmap modified

 private:
  TBitmap& bitmap_;
  TPoint origin_;
  std::optional<TClipRegion> clip_;  // none: the whole bitmap
  TDeviceScale scale_;
  TRect extent_;
  TPoint shift_;
  TSurface bound_;
};

// A bitmap in the one pixel format. It reads and writes uncompressed DIBs of 1, 4, 8, 24 and 32
// bits; it keeps the file bytes it was read from, and writes them back unchanged while the
// image has not been modified. New pixels (a new bitmap, a larger size) are white; a size
// change keeps the top-left part of the image.
class TBitmap : public TGraphic {
  QV_DECLARE_CLASS(TBitmap, TGraphic)

 public:
  TBitmap();
  TBitmap(int width, int height);
  // Every pixel in fill instead of white, in one pass: for an off-screen surface whose ground
  // is a colour of its own (a key colour that drops out when drawn, say).
  TBitmap(int width, int height, TColor fill);
  // Pixels left undefined, for a surface the caller covers entirely before anything reads it
  // (a button face whose painter fills it edge to edge): spares the pass that makes them white.
  struct ForOverwrite {};
  TBitmap(int width, int height, ForOverwrite);
  ~TBitmap() override;

  void Assign(const TPersistent* source) override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int w) override { SetSize(w, height_); }
  void SetHeight(int h) override { SetSize(width_, h); }
  void SetSize(int w, int h);

  TCanvas* Canvas();
  const TSurface& Surface() const { return surface_; }
  // Row y, top row 0; EInvalidGraphic for a row outside the image.
  TPixel* ScanLine(int y);
  const TPixel* ScanLine(int y) const;

  // The format the image is written in once modified (pfDevice, pf24bit and the others that
  // are not listed: 24 bits; pf32bit: 32; pf1bit, pf4bit, pf8bit: indexed into Palette when
  // every colour is in it, else 24). Reading a file sets it from the file's bit count. Setting
  // it keeps the pixels as they are.
  TPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TPixelFormat f);
  // The palette of a 1-, 4- or 8-bit image as read (explicit colours); empty otherwise.
  const std::vector<TColor>& Palette() const { return palette_; }

  // The colour left out when drawn transparently: the lower-left pixel's (tmAuto) or the one
  // set (tmFixed; setting TransparentColor switches to tmFixed, clDefault back to tmAuto).
  TColor TransparentColor() const;
  void SetTransparentColor(TColor c);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode m);

  // Reads a bitmap file from the stream's position to its end (no bytes: an empty bitmap) and
  // raises EInvalidGraphic with a clear message for a malformed or truncated file, leaving the
  // bitmap as it was. Saving writes the bytes read while the image is unmodified; an empty
  // bitmap writes nothing.
  void LoadFromStream(TMemoryStream& stream) override;
  void SaveToStream(TMemoryStream& stream) const override;
  // A PNG file is refused here with a message that says so: TPngImage and TPicture read it.
  virtual void LoadFromBytes(std::span<const std::uint8_t> bytes);
  virtual std::vector<std::uint8_t> SaveToBytes() const;
  // Loads a bitmap resource of the program by name (EResNotFound when there is none). The
  // instance handle of the class library is accepted and ignored: there is one module.
  void LoadFromResourceName(std::uintptr_t instance, std::string_view name);
  void LoadFromResourceName(std::string_view name) { LoadFromResourceName(0, name); }

  // Marks the image changed by drawing: the stored file bytes no longer describe it. Runs
  // OnChange.
  void Modified();

 protected:
  void DrawOn(TCanvas& canvas, const TRect& dest) const override;
  // Replaces the image by a decoded one and keeps the file bytes it was decoded from.
  void TakeImage(dib::Image&& image, std::span<const std::uint8_t> file);
  const std::vector<std::uint8_t>& FileBytes() const { return fileBytes_; }

 private:
  TPixelBuffer pixels_;
  TSurface surface_;
  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixelFormat_ = TPixelFormat::pfDevice;
  std::vector<TColor> palette_;
  std::vector<std::uint8_t> fileBytes_;  // as read; empty once modified
  TColor transparentColor_ = clDefault;
  TTransparentMode transparentMode_ = TTransparentMode::tmAuto;
  // Its canvas, made on first use. It lives inside the bitmap: a bitmap made for one paint
  // costs no second allocation for its canvas.
  std::optional<TOffsetCanvas> canvas_;
};

// A bitmap read from and written to PNG files. Decoding gives every pixel an alpha, which a
// bitmap of our one pixel format does not keep; it is resolved once, while the file is read:
//   - a fully opaque pixel keeps its colour;
//   - a fully transparent pixel takes the key colour, and the image becomes Transparent with
//     that TransparentColor (tmFixed), so that drawing leaves those pixels out. The key is
//     clFuchsia unless a visible pixel of the image has that colour; then it is the first
//     colour after it that none has;
//   - a partly transparent pixel is blended with BackgroundColor (straight alpha, rounded):
//     set it to the colour the image will be drawn on before loading.
//
// An image without fully transparent pixels reads as opaque (Transparent false).
// Files of more than 16384 pixels on a side or 16M pixels in all are refused before anything
// is allocated, as is every malformed, truncated or damaged file (EInvalidGraphic, the image
// left as it was). Saving writes the bytes read while the image is unmodified; otherwise 8-bit
// RGB, or RGBA when Transparent, with the transparent colour's pixels at alpha 0.
// Assigned to a TBitmap (a glyph, a picture) it copies as a bitmap, transparency included.
class TPngImage : public TBitmap {
  QV_DECLARE_CLASS(TPngImage, TBitmap)

 public:
  TPngImage();
  ~TPngImage() override;

  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor c) { backgroundColor_ = c; }

  void LoadFromBytes(std::span<const std::uint8_t> bytes) override;
  std::vector<std::uint8_t> SaveToBytes() const override;

 private:
  TColor backgroundColor_ = clBtnFace;
};

// The longest file LoadFromFile reads.
inline constexpr std::size_t kMaxGraphicFileBytes = 256U << 20;

// An off-screen image of a logical rectangle of a canvas, at that canvas's resolution: a face
// composed apart and then drawn in one copy. Its canvas takes logical coordinates with (0, 0)
// at the rectangle's top-left, and maps them exactly as the target canvas maps that place, so
// the image drawn back lands pixel for pixel where the target would have drawn. At scale 1 it
// is a plain bitmap of the rectangle's size, drawn with Draw.
class TDeviceImage {
 public:
  // Pixels white, as a new bitmap's.
  TDeviceImage(TCanvas& target, const TRect& area);
  // Pixels in fill.
  TDeviceImage(TCanvas& target, const TRect& area, TColor fill);
  // Pixels undefined, for an image the caller covers entirely.
  TDeviceImage(TCanvas& target, const TRect& area, TBitmap::ForOverwrite);
  TDeviceImage(const TDeviceImage&) = delete;
  TDeviceImage& operator=(const TDeviceImage&) = delete;

  TBitmap& Bitmap() { return bitmap_; }
  TCanvas* Canvas();
  // A canvas on the image whose (0, 0) lies at offset (logical) from the image's.
  TOffsetCanvas MovedCanvas(TPoint offset);
  // Draws the image onto the target at its rectangle, leaving out the bitmap's transparent
  // colour when it is transparent.
  void DrawOnto(TCanvas& target) const;

 private:
  struct Placement {
    TDeviceScale Scale;
    TRect Device;        // where the image lies in the target's surface
    TPoint FrameOrigin;  // the area's top-left in the target's frame coordinates (logical)
    TSize Size;          // of the bitmap
  };
  static Placement PlaceOn(TCanvas& target, const TRect& area);
  TRect area_;
  Placement place_;
  TBitmap bitmap_;
  std::optional<TOffsetCanvas> scaled_;
};

// One picture drawn for several scales: a program gives, beside the picture at 1 it keeps
// elsewhere, the same picture drawn for larger scales (2 for twice the pixels each way), and a
// window drawn at a scale takes the one that suits it. Bitmaps are copied in.
class TScaledBitmaps {
 public:
  TScaledBitmaps() = default;
  TScaledBitmaps(const TScaledBitmaps& other) { Assign(other); }
  TScaledBitmaps& operator=(const TScaledBitmaps& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  // Keeps a copy of the bitmap for the scale, replacing one given before; null or an empty
  // bitmap removes it. Throws EInvalidOperation for a scale not above 1 or above 10.
  void SetBitmap(double scale, const TBitmap* bitmap);
  // The bitmap given for exactly that scale, or null.
  const TBitmap* Bitmap(double scale) const;
  struct TChoice {
    const TBitmap* Bitmap = nullptr;  // null: the picture at 1
    double Scale = 1;
  };
  // The bitmap to draw at a window's scale: the one for the smallest scale at or above it,
  // scaled down, else the one for the largest, scaled up; the picture at 1 at a scale of 1
  // or less, or when none is given.
  TChoice ForScale(double windowScale) const;
  bool Empty() const { return bitmaps_.empty(); }
  void Clear() { bitmaps_.clear(); }
  void Assign(const TScaledBitmaps& other);

 private:
  std::vector<std::pair<double, std::unique_ptr<TBitmap>>> bitmaps_;  // by scale, ascending
};

// Holds one graphic (a bitmap here). Picture.Data in a form description names the graphic
// class first, then holds the graphic's own stream.
class TPicture : public TPersistent {
  QV_DECLARE_CLASS(TPicture, TPersistent)

 public:
  TPicture();
  ~TPicture() override;
  void Assign(const TPersistent* source) override;

  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(const TGraphic* g);
  // The bitmap, created empty when the picture holds none.
  TBitmap* Bitmap();
  // Reads a bitmap file or a PNG file (told apart by their first bytes, not by the name; a
  // PNG is read as TPngImage reads it, against clBtnFace) into the picture's bitmap, and
  // writes the bitmap as a bitmap file. Errors as TGraphic::LoadFromFile and SaveToFile.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path);
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  TNotifyEvent OnChange;

 private:
  void Changed() {
    if (OnChange) OnChange(this);
  }
  std::unique_ptr<TGraphic> graphic_;
};

}  // namespace qv
