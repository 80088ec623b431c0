/*
 * Packs names into indented lines in the order given, starting a new line when the next name would
 * pass the width; no names give an empty text.
 */
#include "tools/common/UsageText.h"

namespace qvtools {

std::string NameBlock(const std::vector<std::string_view>& names) {
  constexpr std::size_t kIndent = 4, kWidth = 90;
  std::string text, line;
  for (std::string_view name : names) {
    if (!line.empty() && kIndent + line.size() + 1 + name.size() > kWidth) {
      text += std::string(kIndent, ' ') + line + "\n";
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += name;
  }
  if (!line.empty()) text += std::string(kIndent, ' ') + line + "\n";
  return text;
}

}  // namespace qvtools
