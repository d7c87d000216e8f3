#ifndef PLATFORM_UI_LISTVIEW_H_
#define PLATFORM_UI_LISTVIEW_H_
// What the list views (TableView, CollectionView) share whatever their
// cells: a scroll view whose items can be selected (the selection kept by
// index path), the tap-to-select touches (TouchSelectionTracker), the
// pull-to-refresh components (RefreshAttachment), and a layout pass that
// cannot run inside itself. The list lays out its content in layoutContent
// and says through contentIsStale when a pending pass must run before it
// answers a question about its visible views.
#include "platform/ui/IndexPath.h"
#include "platform/ui/RefreshAttachment.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSelectionTracker.h"

#include <memory>
#include <optional>
#include <set>

namespace platform {

class RefreshFooter;
class RefreshHeader;

class ListView : public ScrollView, protected TouchSelectionTracker::Client {
 public:
  // ---- Selection --------------------------------------------------------------
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool on) { allowsSelection_ = on; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool on) { allowsMultipleSelection_ = on; }

  // ---- Pull to refresh ----------------------------------------------------------
  // Installing replaces (and removes) the one installed before; nullptr
  // removes it.
  void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
  const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refresh_.header(); }
  void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);
  const std::shared_ptr<RefreshFooter>& refreshFooter() const { return refresh_.footer(); }

  // ---- View ---------------------------------------------------------------------
  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;

 protected:
  explicit ListView(const Rect& frame);

  void didScroll() override;
  // Places the visible views for the current offset and data (inside
  // layoutSubviews, after the scroll view's own layout).
  virtual void layoutContent() = 0;
  // Whether the counts or geometry must be read again before answering.
  virtual bool contentIsStale() const = 0;
  // Runs a pending layout pass (by hand for a list outside any window), so
  // that the visible views answer for the current offset and data.
  void updateIfNeeded();

  const std::set<IndexPath>& selection() const { return selected_; }
  std::set<IndexPath>& selection() { return selected_; }
  // Selects or deselects by code, no delegate asked: `indexPath` (when it
  // exists, with the others deselected unless several may be) or, for
  // nullopt, none. Answers whether `indexPath` was selected.
  bool selectByCode(const std::optional<IndexPath>& indexPath, bool animated);
  void deselectByCode(const IndexPath& indexPath, bool animated);
  // Keeps the index path in the selection (or not) and shows it on its
  // cell, when one is visible.
  void setItemSelected(const IndexPath& indexPath, bool selected, bool animated);
  virtual void showCellSelected(const IndexPath& indexPath, bool selected, bool animated) = 0;
  // Whether the item exists, counts read first.
  virtual bool itemExists(const IndexPath& indexPath) = 0;

  TouchSelectionTracker& touchTracker() { return touch_; }

 private:
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  std::set<IndexPath> selected_;
  bool inLayout_ = false;

  TouchSelectionTracker touch_{*this, *this};
  RefreshAttachment refresh_{*this};
};

}  // namespace platform

#endif  // PLATFORM_UI_LISTVIEW_H_
