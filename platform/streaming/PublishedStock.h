#pragma once
// The published surfaces of the stock controls, in the class library's declaration order and
// with its defaults, so that descriptions written elsewhere read here and back unchanged.
#include "qvbuttons/platform/core/Classes.h"

namespace qv {

// Registers the stock controls with the class registry (called with the platform's classes).
void RegisterStockClasses();

void PublishPanel(TClassInfo& c);
void PublishNotebook(TClassInfo& c);
void PublishPage(TClassInfo& c);
void PublishImage(TClassInfo& c);
void PublishLabel(TClassInfo& c);
void PublishMemo(TClassInfo& c);
void PublishGroupBox(TClassInfo& c);
void PublishButton(TClassInfo& c);
void PublishSpeedButton(TClassInfo& c);

}  // namespace qv
