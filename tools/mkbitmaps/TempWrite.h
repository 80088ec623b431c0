#pragma once
// Stand-in for dib::Write until the platform's writer lands; removed then.
#include <cstdint>
#include <vector>

#include "platform/Dib.h"

std::vector<std::uint8_t> TempWrite(const dib::Image& image);
