#include "qvbuttons/platform/controls/Notebook.h"

#include <algorithm>

#include "qvbuttons/platform/streaming/PublishedStock.h"

namespace qv {

QV_IMPLEMENT_CLASS(TPage, TCustomControl, PublishPage)
QV_IMPLEMENT_CLASS(TNotebook, TCustomControl, PublishNotebook)

// A page starts hidden: the notebook shows it when it becomes the current page.
TPage::TPage(TComponent* owner) : TCustomControl(owner) {
  using enum TControlStyleElem;
  SetControlStyle(
      {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csNoDesignVisible});
  SetVisible(false);
  SetAlign(TAlign::alClient);
}

// A notebook that is itself being destroyed no longer counts as one here (its part of the
// object is gone), so only a living notebook hears of the page going.
TPage::~TPage() {
  if (TNotebook* notebook = Notebook();
      notebook && !notebook->InState(TComponentStateElem::csDestroying))
    notebook->PageRemoved(this);
}

TNotebook* TPage::Notebook() const { return dynamic_cast<TNotebook*>(Parent()); }

void TPage::SetParent(TWinControl* parent) {
  TNotebook* before = Notebook();
  if (before == parent) {
    TCustomControl::SetParent(parent);
    return;
  }
  if (before) before->PageRemoved(this);
  TCustomControl::SetParent(parent);
  if (TNotebook* after = Notebook()) after->PageAdded(this);
}

// ---------------------------------------------------------------------------------------------

TNotebook::TNotebook(TComponent* owner) : TCustomControl(owner) {
  using enum TControlStyleElem;
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 150, 150);
}

int TNotebook::PageCount() const { return static_cast<int>(pages_.size()); }

TPage* TNotebook::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

std::vector<std::string> TNotebook::PageNames() const {
  std::vector<std::string> names;
  for (const TPage* p : pages_) names.push_back(p->Caption());
  return names;
}

int TNotebook::IndexOfPage(std::string_view name) const {
  for (int i = 0; i < PageCount(); ++i)
    if (Page(i)->Caption() == name) return i;
  return -1;
}

int TNotebook::IndexOf(const TPage* page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

TPage* TNotebook::AddPage(const std::string& name) {
  auto* page = new TPage(this);
  page->SetCaption(name);
  page->SetParent(this);
  return page;
}

void TNotebook::SetPageIndex(int index) {
  if (InState(TComponentStateElem::csLoading)) {
    pageIndex_ = index;  // checked in Loaded, once the pages have been read
    return;
  }
  if (index < 0 || index >= PageCount() || index == pageIndex_) return;
  pageIndex_ = index;
  ShowOnly(index);
  if (OnPageChanged) OnPageChanged(this);
}

std::string TNotebook::ActivePage() const {
  const TPage* page = Page(pageIndex_);
  return page ? page->Caption() : std::string();
}

void TNotebook::SetActivePage(const std::string& name) { SetPageIndex(IndexOfPage(name)); }

// The new page shows before the old one hides, so the notebook is never seen empty.
void TNotebook::ShowOnly(int index) {
  if (TPage* shown = Page(index)) shown->SetVisible(true);
  for (int i = 0; i < PageCount(); ++i)
    if (i != index) Page(i)->SetVisible(false);
}

void TNotebook::PageAdded(TPage* page) {
  pages_.push_back(page);
  FitPage(page);
  page->SetVisible(IndexOf(page) == pageIndex_);
}

void TNotebook::FitPage(TPage* page) {
  TRect r = ClientRect();
  AdjustClientRect(r);
  if (page->BoundsRect() != r) page->SetBoundsRect(r);
}

// The page that shows is aligned with the other children; the hidden ones are sized here.
void TNotebook::AlignControls(TControl* aControl, TRect& rect) {
  TCustomControl::AlignControls(aControl, rect);
  for (TPage* page : pages_)
    if (!page->Visible()) FitPage(page);
}

// Removing a page before the current one keeps the same page showing; removing the current
// page shows the one that takes its place (or the new last one).
void TNotebook::PageRemoved(TPage* page) {
  const int index = IndexOf(page);
  if (index < 0) return;
  pages_.erase(pages_.begin() + index);
  if (index < pageIndex_) {
    --pageIndex_;
  } else if (index == pageIndex_) {
    pageIndex_ = std::clamp(pageIndex_, 0, std::max(PageCount() - 1, 0));
    ShowOnly(pageIndex_);
  }
}

// A stored PageIndex outside the pages read falls back to the first page.
void TNotebook::Loaded() {
  TCustomControl::Loaded();
  if (pageIndex_ < 0 || pageIndex_ >= PageCount()) pageIndex_ = 0;
  ShowOnly(pageIndex_);
}

// Pages are written under the notebook whoever owns them: the notebook owns those it made
// itself, the form those read from its description.
void TNotebook::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) const {
  for (TPage* page : pages_) proc(page);
}

}  // namespace qv
