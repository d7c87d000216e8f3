#ifndef PLATFORM_UI_TABLEVIEWDELEGATE_H_
#define PLATFORM_UI_TABLEVIEWDELEGATE_H_
// Listener and layout adviser of a table view; also its scroll view's
// delegate. Held weakly by the table; every method has a default. The
// height defaults answer the table's own settings, so overriding one is how
// rows get heights of their own.
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <memory>
#include <optional>

namespace platform {

class TableView;
class TableViewCell;
class View;

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // ---- Heights (TableView::automaticDimension: measured) ------------------
  // The table's rowHeight().
  virtual double heightForRowAtIndexPath(TableView&, const IndexPath&);
  // The table's estimatedRowHeight(); used for rows of automatic height
  // until they are measured.
  virtual double estimatedHeightForRowAtIndexPath(TableView&, const IndexPath&);
  // The table's sectionHeaderHeight() / sectionFooterHeight().
  virtual double heightForHeaderInSection(TableView&, long section);
  virtual double heightForFooterInSection(TableView&, long section);
  virtual std::shared_ptr<View> viewForHeaderInSection(TableView&, long /*section*/) {
    return nullptr;
  }
  virtual std::shared_ptr<View> viewForFooterInSection(TableView&, long /*section*/) {
    return nullptr;
  }

  // ---- Display ------------------------------------------------------------
  virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
  virtual void didEndDisplayingCell(TableView&, TableViewCell&, const IndexPath&) {}

  // ---- Selection by touch (selection by code calls none of these) ---------
  virtual bool shouldHighlightRowAtIndexPath(TableView&, const IndexPath&) { return true; }
  virtual void didHighlightRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void didUnhighlightRowAtIndexPath(TableView&, const IndexPath&) {}
  // The row to select instead, or nullopt to select none.
  virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView&,
                                                            const IndexPath& indexPath) {
    return indexPath;
  }
  virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView&,
                                                              const IndexPath& indexPath) {
    return indexPath;
  }
  virtual void didSelectRowAtIndexPath(TableView&, const IndexPath&) {}
  virtual void didDeselectRowAtIndexPath(TableView&, const IndexPath&) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_TABLEVIEWDELEGATE_H_
