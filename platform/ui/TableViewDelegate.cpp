/*
 * Answers each height query from the table passed in, ignoring the row or section, so by default
 * rows share one height and a changed table setting counts from the next query.
 */
#include "platform/ui/TableViewDelegate.h"

#include "platform/ui/TableView.h"

namespace platform {

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  return tableView.rowHeight();
}

double TableViewDelegate::estimatedHeightForRowAtIndexPath(TableView& tableView, const IndexPath&) {
  return tableView.estimatedRowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView& tableView, long) {
  return tableView.sectionHeaderHeight();
}

double TableViewDelegate::heightForFooterInSection(TableView& tableView, long) {
  return tableView.sectionFooterHeight();
}

}  // namespace platform
