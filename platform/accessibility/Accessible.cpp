/*
 * Passes accessibility events to the one attached listener and turns captions into what a reader
 * speaks and the key it announces. Both caption functions scan for '&' and treat "&&" as a literal
 * ampersand, so they must agree on that rule.
 */
#include "qvbuttons/platform/accessibility/Accessible.h"

#include "qvbuttons/platform/text/Utf8.h"

namespace qv {

namespace accessibility_detail {

void Deliver(const TAccEvent& event) {
  // Set before the listener runs, so the flag is already up inside its callback.
  if (event.Kind == TAccEventKind::StateChanged && event.State == TAccState::Checked)
    gCheckedChanged = true;
  if (gListener) gListener->AccessibleEvent(event);
}

}  // namespace accessibility_detail

TAccListener* SetAccessibleListener(TAccListener* listener) {
  TAccListener* before = accessibility_detail::gListener;
  accessibility_detail::gListener = listener;
  return before;
}

std::string AccessibleCaption(std::string_view caption) {
  std::string out;
  out.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // "&x" is x underlined, "&&" one ampersand, a final '&' nothing.
    if (caption[i] == '&' && ++i == caption.size()) break;
    out += caption[i];
  }
  // Trimmed after the markers are gone, since "& Open" only then shows its leading blank.
  const auto first = out.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = out.find_last_not_of(" \t\r\n");
  return out.substr(first, last - first + 1);
}

std::string AccessibleKeyBinding(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    // NextChar moves end past the whole code point, so a non-ASCII accelerator is copied with all
    // its bytes.
    std::size_t end = i + 1;
    const char32_t key = text::NextChar(caption, end);
    if (key == U' ' || key == text::kReplacementChar) return {};
    std::string binding = "<Alt>";
    if (key >= U'A' && key <= U'Z')
      binding += static_cast<char>(key - U'A' + U'a');
    else
      binding.append(caption.substr(i + 1, end - i - 1));
    return binding;
  }
  return {};
}

}  // namespace qv
