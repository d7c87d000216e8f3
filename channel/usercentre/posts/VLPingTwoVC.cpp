/*
 * Shows one opened comment as a table header with its replies below and the input bar at the
 * bottom. The head record must be set before the view loads, because the first layout builds the
 * header from it. Its id ties the screen's requests together: it goes out as "comments_id" to list
 * the replies and as "pid" to send one.
 */
#include "channel/usercentre/posts/VLPingTwoVC.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "channel/ui/UIViewExtension.h"
#include "channel/usercentre/posts/VLPingTwoCell.h"
#include "channel/usercentre/posts/VLPingTwoHead.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

void VLPingTwoVC::viewDidLoad() {
  VLPingListVC::viewDidLoad();
  view()->setAccessibilityIdentifier("VLPingTwoVC");
  view()->setBackgroundColor(platform::Color::white());
  if (auto title = navTitleL()) {
    title->setText("评论");
    title->sizeToFit();
  }
  auto& table = tableView();
  table->setAccessibilityIdentifier("ping_reply_list");
  table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  registerPingCellFactory(*table, VLPingTwoCell::kReuseIdentifier);
  table->setRowHeight(platform::TableView::automaticDimension);
  table->setAllowsSelection(false);
  table->setDataSource(platform::weakSelf(this));
  table->setDelegate(platform::weakSelf(this));
  if (!table->superview()) view()->addSubview(table);
  tableViewDidTriggerHeaderRefresh();
  layoutPage();
}

// Lays out again because the bounds and the window's inset can differ from those at load time.
void VLPingTwoVC::viewDidAppear(bool animated) {
  VLPingListVC::viewDidAppear(animated);
  layoutPage();
}

void VLPingTwoVC::layoutPage() {
  const auto b = view()->bounds();
  const double inset = pingKeyWindowBottomInset();
  // Any bottom inset lifts the bar by a fixed 34, not by the inset itself: in a view 812 high the
  // bar ends at 778 with an inset, at 812 without one.
  const double barTop = placeInputView(b.height() - (inset > 0 ? 34 : 0));
  // The view starts under the navigation bar, so the table starts at its top.
  const double top = 0;
  tableView()->setFrame(platform::Rect(0, top, b.width(), std::max(0.0, barTop - top)));
  tableView()->setTableHeaderView(headView());
}

// Width, height and record are taken once, on the first call; a head record set later does not
// reach a header already built.
const std::shared_ptr<VLPingTwoHead>& VLPingTwoVC::headView() {
  if (!headView_) {
    headView_ = std::dynamic_pointer_cast<VLPingTwoHead>(
        UIViewExtension::ViewFromXib(VLPingTwoHead::kNibName));
    if (!headView_) headView_ = std::make_shared<VLPingTwoHead>();
    // Without a record there is no text to measure, so the fixed part of 147.5 remains.
    const double height = headModel_ ? headModel_->headH() : VLPingModel::kHeadExtraHeight;
    headView_->setFrame(platform::Rect(0, 0, view()->bounds().width(), height));
    headView_->myVC = weak_from_this();
    headView_->setModel(headModel_);
  }
  return headView_;
}

const char* VLPingTwoVC::listPath() const {
  return paths::kSdkcommentsListscomments.data();
}

void VLPingTwoVC::addListParameters(platform::Json& body) const {
  // The id is 0 when no comment was set.
  body["comments_id"] = headModel_ ? headModel_->Id : 0;
}

void VLPingTwoVC::addCommitParameters(platform::Json& body) const {
  body["pid"] = headModel_ ? headModel_->Id : 0;
}

std::shared_ptr<platform::TableViewCell> VLPingTwoVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCellWithIdentifier(VLPingTwoCell::kReuseIdentifier, indexPath);
  if (auto* row = dynamic_cast<VLPingTwoCell*>(cell.get())) {
    // A weak reference, as the screen holds the table and its cells; a strong one would form a
    // cycle.
    row->myVC = weak_from_this();
    row->setModel(record(indexPath.row));
  }
  return cell;
}

}  // namespace channel
