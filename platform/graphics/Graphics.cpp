/*
 * Implements the font's attributes and change notification, and the copying of pens and brushes.
 * Font setters compare before they store and call OnChange only after a difference; pens and
 * brushes have no such callback. Size is not stored but computed from the height.
 */
#include "qvbuttons/platform/graphics/Graphics.h"

#include <cstdlib>

#include "qvbuttons/platform/streaming/PublishedPlatform.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TFont, TPersistent, PublishFont)
QV_IMPLEMENT_ABSTRACT(TPen, TPersistent, nullptr)
QV_IMPLEMENT_ABSTRACT(TBrush, TPersistent, nullptr)

namespace {

constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;

// a * b / c rounded half away from zero, as the system's MulDiv does.
int MulDiv(int a, int b, int c) {
  // The product is widened to 64 bits so it cannot overflow. Rounding works on the magnitude and
  // needs a positive c: height -11 gives (1584 + 96) / 192 = 8, then -8, which Size negates to 8.
  const long long p = static_cast<long long>(a) * b;
  const long long q = (std::llabs(p) * 2 + c) / (2 * c);
  return static_cast<int>(p < 0 ? -q : q);
}

}  // namespace

TFont::TFont() = default;

void TFont::Changed() {
  if (OnChange) OnChange(this);
}

// Each setter runs OnChange only when the value differs, so listeners (a control repainting
// on a font change) do no work for a write that changes nothing.
template <class T>
static bool Update(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

void TFont::SetName(const std::string& n) {
  if (Update(name_, n)) Changed();
}
void TFont::SetHeight(int h) {
  if (Update(height_, h)) Changed();
}
int TFont::Size() const { return -MulDiv(height_, kPointsPerInch, kPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kPixelsPerInch, kPointsPerInch)); }
void TFont::SetStyle(TFontStyles s) {
  if (Update(style_, s)) Changed();
}
void TFont::SetColor(TColor c) {
  if (Update(color_, c)) Changed();
}
void TFont::SetCharset(TFontCharset c) {
  if (Update(charset_, c)) Changed();
}
void TFont::SetPitch(TFontPitch p) {
  if (Update(pitch_, p)) Changed();
}

void TFont::SetQuality(TFontQuality q) {
  if (Update(quality_, q)) Changed();
}

void TFont::Assign(const TPersistent* source) {
  const auto* f = dynamic_cast<const TFont*>(source);
  // A null source also ends up here, since the cast yields null for it.
  if (!f) return TPersistent::Assign(source);
  if (f == this) return;
  bool changed = Update(name_, f->name_);
  // The |= form evaluates Update even when changed is already true; a short-circuiting || would
  // leave later attributes uncopied.
  changed |= Update(height_, f->height_);
  changed |= Update(style_, f->style_);
  changed |= Update(color_, f->color_);
  changed |= Update(charset_, f->charset_);
  changed |= Update(pitch_, f->pitch_);
  changed |= Update(quality_, f->quality_);
  if (changed) Changed();
}

// Compares the same seven attributes that Assign copies, so a new one belongs in both. OnChange is
// not compared.
bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
         charset_ == o.charset_ && pitch_ == o.pitch_ && quality_ == o.quality_;
}

void TPen::Assign(const TPersistent* source) {
  const auto* p = dynamic_cast<const TPen*>(source);
  if (!p) return TPersistent::Assign(source);
  color_ = p->color_;
  style_ = p->style_;
  mode_ = p->mode_;
  width_ = p->width_;
}

void TBrush::Assign(const TPersistent* source) {
  const auto* b = dynamic_cast<const TBrush*>(source);
  if (!b) return TPersistent::Assign(source);
  // Copied directly with the style, so a clear brush arrives clear and keeps its colour.
  color_ = b->color_;
  style_ = b->style_;
}

}  // namespace qv
