#pragma once
// A list of strings (a memo's lines, a list's items), read and written by form descriptions
// as Lines.Strings = ('first' 'second').
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/core/Classes.h"

namespace qv {

class TStrings : public TPersistent {
  QV_DECLARE_CLASS(TStrings, TPersistent)

 public:
  TStrings() = default;
  void Assign(const TPersistent* source) override;

  int Count() const { return static_cast<int>(items_.size()); }
  // Raises EListError for an index outside 0..Count-1.
  const std::string& Strings(int index) const;
  void SetStrings(int index, std::string s);
  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);

  void Add(std::string s);
  void Insert(int index, std::string s);
  void Delete(int index);
  void Clear();
  int IndexOf(std::string_view s) const;

  // The lines joined by line breaks, each line ended by one; SetText splits at "\n" and "\r\n".
  std::string Text() const;
  void SetText(std::string_view text);

  // OnChanging runs before each change of the lines, OnChange after it.
  TNotifyEvent OnChanging;
  TNotifyEvent OnChange;

 private:
  void CheckIndex(int index, int limit) const;
  void Changing() {
    if (OnChanging) OnChanging(this);
  }
  void Changed() {
    if (OnChange) OnChange(this);
  }
  std::vector<std::string> items_;
};

}  // namespace qv
