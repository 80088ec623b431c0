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
// A file name is only of use whole, so it may be longer; a name longer than this is a
// mistake or an attack, and its start is enough to find it.
inline constexpr std::size_t kEchoPathLimit = 256;

// 'word', or 'the first limit characters'... (N bytes) for a longer word. A backslash and a
// single quote inside are written \\ and \'; control bytes (C0, DEL, C1), bytes that are not
// UTF-8 and the parts of a broken sequence become \xHH.
std::string Echo(std::string_view word, std::size_t limit = kEchoLimit);
// The same for a file name.
inline std::string EchoPath(std::string_view path) { return Echo(path, kEchoPathLimit); }

}  // namespace qvtools
