#pragma once
// The extended stock controls: panels, notebooks with their pages, and images.
#include "platform/Image.h"
#include "platform/Notebook.h"
#include "platform/Panel.h"
