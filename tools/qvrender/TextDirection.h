#pragma once
// Which captions the face painter cannot draw as their script asks. It lays text out in one
// direction, left to right, character by character: right-to-left scripts come out
// reversed and, for Arabic and its relatives, with unjoined letters.
#include <string_view>

namespace qvrender {

// True when the UTF-8 text holds a letter of a right-to-left script (Hebrew, Arabic, Syriac,
// Thaana, N'Ko and the others of the right-to-left blocks) or a mark that asks for
// right-to-left order.
bool HoldsRightToLeft(std::string_view utf8);

}  // namespace qvrender
