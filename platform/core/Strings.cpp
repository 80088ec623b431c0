/*
 * Each edit follows one sequence: check the index if there is one, fire OnChanging, alter items_,
 * fire OnChange. Assign and SetText hand SetItems a complete list, so handlers hear of one change
 * rather than one per line.
 */
#include "qvbuttons/platform/core/Strings.h"

#include "qvbuttons/platform/streaming/PublishedPlatform.h"

namespace qv {

QV_IMPLEMENT_ABSTRACT(TStrings, TPersistent, PublishStrings)

void TStrings::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TStrings*>(source)) {
    // The argument is a full copy made before OnChanging runs, so assigning a list to itself keeps
    // its lines.
    SetItems(other->items_);
    return;
  }
  TPersistent::Assign(source);
}

// The limit is inclusive; for an empty list Count() - 1 is -1, which rejects every index.
void TStrings::CheckIndex(int index, int limit) const {
  if (index < 0 || index > limit)
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStrings::Strings(int index) const {
  CheckIndex(index, Count() - 1);
  return items_[static_cast<std::size_t>(index)];
}

void TStrings::SetStrings(int index, std::string s) {
  CheckIndex(index, Count() - 1);
  Changing();
  items_[static_cast<std::size_t>(index)] = std::move(s);
  Changed();
}

void TStrings::SetItems(std::vector<std::string> items) {
  Changing();
  items_ = std::move(items);
  Changed();
}

void TStrings::Add(std::string s) {
  Changing();
  items_.push_back(std::move(s));
  Changed();
}

void TStrings::Insert(int index, std::string s) {
  // Count() itself is allowed here and appends.
  CheckIndex(index, Count());
  Changing();
  items_.insert(items_.begin() + index, std::move(s));
  Changed();
}

void TStrings::Delete(int index) {
  CheckIndex(index, Count() - 1);
  Changing();
  items_.erase(items_.begin() + index);
  Changed();
}

void TStrings::Clear() {
  Changing();
  items_.clear();
  Changed();
}

int TStrings::IndexOf(std::string_view s) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == s) return static_cast<int>(i);
  return -1;
}

std::string TStrings::Text() const {
  std::string text;
  for (const std::string& line : items_) text += line + "\n";
  return text;
}

void TStrings::SetText(std::string_view text) {
  std::vector<std::string> lines;
  // "a\r\n\nb\n" gives "a", "" and "b": the final break leaves nothing to split, so it adds no
  // empty line.
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  SetItems(std::move(lines));
}

}  // namespace qv
