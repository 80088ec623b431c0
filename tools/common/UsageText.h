#pragma once
// Pieces of the tools' --help texts.
#include <string>
#include <string_view>
#include <vector>

namespace qvtools {

// The names as an indented block, as many to a line as fit in 90 columns, each line ended.
std::string NameBlock(const std::vector<std::string_view>& names);

}  // namespace qvtools
