#pragma once
// The standard stock controls: labels, memos, group boxes and push buttons.
#include "qvbuttons/platform/controls/Button.h"
#include "qvbuttons/platform/controls/GroupBox.h"
#include "qvbuttons/platform/controls/Label.h"
#include "qvbuttons/platform/controls/Memo.h"

namespace qv {


}  // namespace qv
