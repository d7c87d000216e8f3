/*
 * Holds what list views share on top of scrolling: guarded layout, the set of selected items,
 * touch routing and pull to refresh. Layout runs the scroll view's part, then the content, then
 * the refresh views. Touches are offered to touch_ first and reach the scroll view only when it
 * declines them.
 */
#include "platform/ui/ListView.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <vector>

namespace platform {

ListView::ListView(const Rect& frame) : ScrollView(frame) {
  setBackgroundColor(Color::white());
}

// ---- Layout ---------------------------------------------------------------------------

void ListView::updateIfNeeded() {
  // A call made from inside a layout pass returns here, so it cannot start a nested one.
  if (inLayout_) return;
  if (needsLayout() || contentIsStale()) layoutIfNeeded();
  if (contentIsStale()) layoutSubviews();  // a view outside any tree: lay it out by hand
}

void ListView::layoutSubviews() {
  if (inLayout_) return;
  inLayout_ = true;
  // Keeps a shared view alive to the end of the pass, so clearing inLayout_ below is still valid
  // if its owner lets go of it meanwhile.
  const auto keep = weak_from_this().lock();
  ScrollView::layoutSubviews();
  layoutContent();
  // Comes last so that the refresh views see the content already laid out.
  refresh_.listDidLayout();
  inLayout_ = false;
}

// ---- Selection ------------------------------------------------------------------------

void ListView::setItemSelected(const IndexPath& indexPath, bool selected, bool animated) {
  if (selected)
    selected_.insert(indexPath);
  else
    selected_.erase(indexPath);
  // The set is updated first, so it already holds the new state when the cell is told to show it.
  showCellSelected(indexPath, selected, animated);
}

bool ListView::selectByCode(const std::optional<IndexPath>& indexPath, bool animated) {
  if (!indexPath) {
    // Loops over a copy because setItemSelected erases from selected_, which would invalidate the
    // iterator in use.
    for (const auto& item : std::vector<IndexPath>(selected_.begin(), selected_.end()))
      setItemSelected(item, false, animated);
    // No index path clears the selection and returns false, the same answer as for an item that
    // does not exist.
    return false;
  }
  if (!itemExists(*indexPath)) return false;
  if (!allowsMultipleSelection_) {
    for (const auto& item : std::vector<IndexPath>(selected_.begin(), selected_.end())) {
      // The target is skipped, so an item already selected is not switched off and on again.
      if (item != *indexPath) setItemSelected(item, false, animated);
    }
  }
  setItemSelected(*indexPath, true, animated);
  return true;
}

void ListView::deselectByCode(const IndexPath& indexPath, bool animated) {
  if (selected_.count(indexPath)) setItemSelected(indexPath, false, animated);
}

// ---- Touches ---------------------------------------------------------------------------

void ListView::touchesBegan(const TouchSet& touches) {
  if (!touch_.touchesBegan(touches, allowsSelection_)) ScrollView::touchesBegan(touches);
}

void ListView::touchesMoved(const TouchSet& touches) {
  if (!touch_.touchesMoved(touches)) ScrollView::touchesMoved(touches);
}

void ListView::touchesEnded(const TouchSet& touches) {
  if (!touch_.touchesEnded(touches)) ScrollView::touchesEnded(touches);
}

void ListView::touchesCancelled(const TouchSet& touches) {
  if (!touch_.touchesCancelled()) ScrollView::touchesCancelled(touches);
}

// ---- Pull to refresh ---------------------------------------------------------------------

void ListView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  refresh_.setHeader(std::move(header));
}

void ListView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  refresh_.setFooter(std::move(footer));
}

void ListView::didScroll() {
  // The scroll view handles the movement before the refresh views are told of it.
  ScrollView::didScroll();
  refresh_.listDidScroll();
}

}  // namespace platform
