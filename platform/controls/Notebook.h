#pragma once
// TNotebook: a stack of pages of which exactly one shows, filling the notebook.
//
// A page (TPage) is an unnamed windowed control whose caption is the page's name; the pages
// are the notebook's TPage children, in the order they were added. Every page, shown or not,
// has the notebook's client size, so the controls on a hidden page keep their places. PageIndex
// chooses the page that shows; an index outside the pages is ignored and the current page stays.
// While a form description is read, the stored PageIndex waits until the pages exist (Loaded).
#include <string>
#include <string_view>
#include <vector>

#include "qvbuttons/platform/windows/Controls.h"

namespace qv {

class TNotebook;

class TPage : public TCustomControl {
  QV_DECLARE_CLASS(TPage, TCustomControl)

 public:
  explicit TPage(TComponent* owner);
  ~TPage() override;
  TAccRole AccessibleRole() const override { return TAccRole::Page; }
  std::string AccessibleText() const override { return AccessibleCaption(Caption()); }

  void SetParent(TWinControl* parent) override;

 private:
  TNotebook* Notebook() const;
};

class TNotebook : public TCustomControl {
  QV_DECLARE_CLASS(TNotebook, TCustomControl)

 public:
  explicit TNotebook(TComponent* owner);

  int PageCount() const;
  // The page at index, or null outside 0..PageCount-1.
  TPage* Page(int index) const;
  std::vector<std::string> PageNames() const;
  // The index of the first page of that name, or -1.
  int IndexOfPage(std::string_view name) const;
  // Adds a page of that name at the end, owned by the notebook.
  TPage* AddPage(const std::string& name);

  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int index);
  // The name of the page that shows (empty without pages); an unknown name is ignored.
  std::string ActivePage() const;
  void SetActivePage(const std::string& name);

  // Runs after another page has come to show.
  TNotifyEvent OnPageChanged;

  void Loaded() override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;

 protected:
  void AlignControls(TControl* aControl, TRect& rect) override;

 private:
  friend class TPage;
  void PageAdded(TPage* page);
  void PageRemoved(TPage* page);
  int IndexOf(const TPage* page) const;
  void ShowOnly(int index);
  void FitPage(TPage* page);

  std::vector<TPage*> pages_;
  int pageIndex_ = 0;
};

}  // namespace qv
