#pragma once
// The standard stock controls: labels, memos, group boxes and push buttons.
#include "platform/Button.h"
#include "platform/GroupBox.h"
#include "platform/Label.h"
#include "platform/Memo.h"
