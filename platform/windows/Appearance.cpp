#include "qvbuttons/platform/windows/Appearance.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "qvbuttons/platform/windows/WindowSystem.h"

namespace qv {

namespace {

struct TAppearanceState {
  TDesktopAppearance Desktop;
  std::optional<bool> HighContrastOverride;
  std::optional<bool> DarkOverride;
  std::optional<TPaletteKind> Fixed;
  bool FollowScheme = false;
  bool Settled = false;
  TPaletteKind Chosen = TPaletteKind::Classic;  // what the settings chose last
  TAppearanceSource Source = nullptr;
};

TAppearanceState& State() {
  static TAppearanceState state;
  return state;
}

// "1"/"0" or the two words given; anything else leaves the desktop's word.
std::optional<bool> EnvSwitch(const char* name, const char* on, const char* off) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  if (std::strcmp(v, on) == 0 || std::strcmp(v, "1") == 0) return true;
  if (std::strcmp(v, off) == 0 || std::strcmp(v, "0") == 0) return false;
  return std::nullopt;
}

TPaletteKind ChosenPalette(const TAppearanceState& s) {
  if (s.Fixed) return *s.Fixed;
  const bool high = s.HighContrastOverride.value_or(s.Desktop.HighContrast);
  const bool dark = s.DarkOverride.value_or(s.Desktop.PreferDark);
  if (high) return TPaletteKind::HighContrast;
  if (dark && s.FollowScheme) return TPaletteKind::Dark;
  return TPaletteKind::Classic;
}

void InvalidateTree(TWinControl* w) {
  w->InvalidateFrame();
  for (TControl* c : w->WindowedChildren()) InvalidateTree(static_cast<TWinControl*>(c));
}

// A change of the settings' choice becomes the current palette, and every window is drawn anew
// in it. A palette the program set itself (SetCurrentPalette) stays until the choice changes.
void ApplyPalette() {
  TAppearanceState& s = State();
  const TPaletteKind kind = ChosenPalette(s);
  if (kind == s.Chosen) return;
  s.Chosen = kind;
  if (kind == CurrentPalette()) return;
  SetCurrentPalette(kind);
  for (TWinControl* top : TWindowSystem::Instance().TopLevels()) InvalidateTree(top);
}

}  // namespace

void SetDesktopAppearance(const TDesktopAppearance& desktop) {
  State().Desktop = desktop;
  ApplyPalette();
}

TDesktopAppearance DesktopAppearance() { return State().Desktop; }

void FollowDesktopColorScheme(bool follow) {
  State().FollowScheme = follow;
  ApplyPalette();
}

bool FollowsDesktopColorScheme() { return State().FollowScheme; }

void FixPalette(TPaletteKind kind) {
  State().Fixed = kind;
  ApplyPalette();
}

bool RegisterAppearanceSource(TAppearanceSource source) {
  State().Source = source;
  return true;
}

void SettleDesktopAppearance() {
  TAppearanceState& s = State();
  if (s.Settled) return;
  s.Settled = true;
  s.HighContrastOverride = EnvSwitch("QV_HIGH_CONTRAST", "on", "off");
  s.DarkOverride = EnvSwitch("QV_COLOR_SCHEME", "dark", "light");
  // With both settings given by the environment there is nothing to ask the desktop.
  const bool asks = !s.Fixed && !(s.HighContrastOverride && s.DarkOverride);
  if (asks && s.Source) s.Source();
  ApplyPalette();
}

}  // namespace qv
