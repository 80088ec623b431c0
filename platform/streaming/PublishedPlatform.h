#pragma once
// The published surfaces of the platform's own classes. Each class names its publisher in its
// QV_IMPLEMENT_CLASS line; the definitions live together in PublishedPlatform.cpp, next to the
// list of platform classes a form description may create.
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

// Registers the platform's creatable classes with the class registry; the registry calls it
// once, on its first lookup.
void RegisterPlatformClasses();

void PublishComponent(TClassInfo& c);
void PublishStrings(TClassInfo& c);
void PublishFont(TClassInfo& c);
void PublishBitmap(TClassInfo& c);
void PublishPicture(TClassInfo& c);
void PublishControl(TClassInfo& c);
void PublishWinControl(TClassInfo& c);
void PublishForm(TClassInfo& c);

}  // namespace qv
