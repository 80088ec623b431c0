#pragma once
// How a word that came from outside (an argument, a word of an input file, a path) is shown
// in a message: in single quotes, at most kEchoLimit characters of it, and every byte that is
// not printable text written as \xHH. A message so stays one short line, and the terminal
// receives text only, whatever the word held.
#include <cstddef>
#include <string>
#include <string_view>

namespace qvtools {

inline constexpr std::size_t kEchoLimit = 64;

// 'word', or 'the first kEchoLimit characters'... (N bytes) for a longer word. A backslash
// and a single quote inside are written \\ and \'; control bytes (C0, DEL, C1), bytes that
// are not UTF-8 and the parts of a broken sequence become \xHH.
std::string Echo(std::string_view word);

}  // namespace qvtools
