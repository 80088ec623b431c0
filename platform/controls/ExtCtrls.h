#pragma once
// The extended stock controls: panels, notebooks with their pages, and images.
#include "qvbuttons/platform/controls/Image.h"
#include "qvbuttons/platform/controls/Notebook.h"
#include "qvbuttons/platform/controls/Panel.h"

namespace qv {


}  // namespace qv
