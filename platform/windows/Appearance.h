#pragma once
// The desktop's wishes for how programs look, and the palette they choose.
//
// High contrast applies to every program: its palette forces colours (Palette.h). A dark
// colour scheme applies only to programs that ask for it with FollowDesktopColorScheme(): it
// changes the system colours and leaves explicit ones, so a form that mixes explicit light
// colours with system text colours would lose its text, and only its program can know.
//
// The desktop's settings come from a source that a library registers (the portal reader that
// QvButtons::pack brings); the platform itself knows no bus. The environment overrides the
// source: QV_HIGH_CONTRAST=1 or 0, QV_COLOR_SCHEME=dark or light.
#include "qvbuttons/platform/graphics/Palette.h"

namespace qv {

struct TDesktopAppearance {
  bool HighContrast = false;
  bool PreferDark = false;
  bool operator==(const TDesktopAppearance&) const = default;
};

// What the desktop asks for now. Main thread: the palette follows at once, and every window
// repaints when it changes.
void SetDesktopAppearance(const TDesktopAppearance& desktop);
TDesktopAppearance DesktopAppearance();

// The one call by which a program takes the desktop's dark scheme for its system colours.
void FollowDesktopColorScheme(bool follow = true);
bool FollowsDesktopColorScheme();

// A palette chosen by the program (a tool's --palette): the desktop no longer changes it.
void FixPalette(TPaletteKind kind);

// A source of the desktop's settings: called once on the main thread before the first window
// is shown, it reports what it finds through SetDesktopAppearance before it returns (waiting
// briefly at most), and its later changes the same way on the main thread. Returns true so that
// a library can register itself in the initialiser of a variable.
using TAppearanceSource = void (*)();
bool RegisterAppearanceSource(TAppearanceSource source);

// Reads the environment and asks the source, once; forms call it before they first show.
void SettleDesktopAppearance();

}  // namespace qv
