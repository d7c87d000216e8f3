/*
 * Builds the table and its refresh controls on demand and brings them back to rest after a load. A
 * pull or a scroll to the end calls a subclass hook; the subclass loads its rows, updates `page`
 * and `totalPage`, and calls tableViewDidFinishTriggerHeader. That posts finishOnMain to the main
 * queue, where the table reloads and the footer's state is worked out from the two counters.
 * Callbacks and table links are weak, since the controller owns the table.
 */
#include "channel/ui/VLRefreshViewController.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

namespace {

constexpr const char* kVLPlainCellIdentifier = "UITableViewCell";

}  // namespace

VLRefreshViewController::VLRefreshViewController() = default;
VLRefreshViewController::~VLRefreshViewController() = default;

void VLRefreshViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navTitleL_ = std::make_shared<platform::Label>(platform::Rect());
  navTitleL_->setFont(platform::Font::systemFont(18, platform::FontWeight::Medium));
  navTitleL_->setTextColor(platform::Color::black());
  platform::navigationItem(*this).setTitleView(navTitleL_);
  // Resets the page and switches both controls off, so a subclass has to switch them on after
  // calling this base method, not before.
  page = 0;
  setShowRefreshHeader(false);
  setShowRefreshFooter(false);
  view()->setBackgroundColor(platform::Color::white());
  view()->addSubview(tableView());
}

const std::shared_ptr<platform::TableView>& VLRefreshViewController::tableView() {
  if (!tableView_) {
    // Loading the view may make the table first (viewDidLoad adds it).
    const auto bounds = view()->bounds();
    // The nested call made by viewDidLoad has already created the table and added it to the view.
    // Without this second check the outer call would replace it with another table that is not on
    // screen.
    if (tableView_) return tableView_;
    tableView_ = std::make_shared<platform::TableView>(bounds);
    tableView_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                    platform::AutoresizingMask::FlexibleHeight);
    // The links are set only here, when the table is created. If the lock yields null, the table
    // stays without a data source and delegate, and later calls do not try again.
    if (auto self = platform::weakSelf(this).lock()) {
      tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
      tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
    }
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(defaultFooterView());
    tableView_->setShowsVerticalScrollIndicator(false);
    // Must use the same identifier as cellForRowAtIndexPath, which dequeues without creating a
    // cell itself.
    tableView_->registerClass<platform::TableViewCell>(kVLPlainCellIdentifier);
  }
  return tableView_;
}

const std::shared_ptr<platform::View>& VLRefreshViewController::defaultFooterView() {
  if (!defaultFooterView_) defaultFooterView_ = std::make_shared<platform::View>(platform::Rect());
  return defaultFooterView_;
}

void VLRefreshViewController::setShowRefreshHeader(bool show) {
  if (show == showRefreshHeader_) return;
  showRefreshHeader_ = show;
  if (!show) {
    tableView()->setRefreshHeader(nullptr);
    return;
  }
  auto header = platform::RefreshHeader::headerWithRefreshingBlock(platform::bindWeak(
      this, [](VLRefreshViewController& self) { self.tableViewDidTriggerHeaderRefresh(); }));
  header->stateLabel()->setHidden(true);
  header->setAccessibilityIdentifier("refresh_header");
  tableView()->setRefreshHeader(header);
}

void VLRefreshViewController::setShowRefreshFooter(bool show) {
  // Subclasses may call this after every first page: a repeated value returns here and keeps the
  // installed footer instead of building a new one.
  if (show == showRefreshFooter_) return;
  showRefreshFooter_ = show;
  if (!show) {
    tableView()->setRefreshFooter(nullptr);
    return;
  }
  auto footer = platform::RefreshFooter::footerWithRefreshingBlock(platform::bindWeak(
      this, [](VLRefreshViewController& self) { self.tableViewDidTriggerFooterRefresh(); }));
  footer->setTitle(kVLNoMoreDataTitle, platform::RefreshState::NoMoreData);
  footer->setAccessibilityIdentifier("refresh_footer");
  tableView()->setRefreshFooter(footer);
}

// Reads tableView_ rather than tableView(), so asking about the state neither creates the table
// nor loads the view.
bool VLRefreshViewController::isHeaderRefreshing() const {
  return tableView_ && tableView_->refreshHeader() && tableView_->refreshHeader()->isRefreshing();
}

bool VLRefreshViewController::isFooterRefreshing() const {
  return tableView_ && tableView_->refreshFooter() && tableView_->refreshFooter()->isRefreshing();
}

// Calls the hook directly and does not put the header into its refreshing state; does nothing
// while the header is switched off.
void VLRefreshViewController::autoTriggerHeaderRefresh() {
  if (showRefreshHeader_) tableViewDidTriggerHeaderRefresh();
}

void VLRefreshViewController::tableViewDidFinishTriggerHeader(bool isHeader, bool reload) {
  platform::postWeak(
      platform::mainQueue(), this,
      [isHeader, reload](VLRefreshViewController& self) { self.finishOnMain(isHeader, reload); });
}

void VLRefreshViewController::finishOnMain(bool isHeader, bool reload) {
  auto& table = tableView();
  if (reload) table->reloadData();
  // With `totalPage` 3, page 1 or 2 leaves more to load and page 3 does not. Counters still at 0
  // and 0 also mean no more pages.
  const bool morePages = totalPage > page;
  const auto& footer = table->refreshFooter();
  if (isHeader) {
    if (const auto& header = table->refreshHeader()) header->endRefreshing();
    // A header refresh settles the footer too: after a return to page 1, a footer that had reached
    // its end must be able to load again, while a single-page list goes straight to the end state.
    if (showRefreshFooter_ && footer) {
      if (morePages) {
        footer->resetNoMoreData();
      } else {
        footer->endRefreshingWithNoMoreData();
      }
    }
    return;
  }
  // The footer may have been switched off between the load and this turn.
  if (!footer) return;
  if (morePages) {
    footer->endRefreshing();
  } else {
    footer->endRefreshingWithNoMoreData();
  }
}

std::shared_ptr<platform::TableViewCell> VLRefreshViewController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  return table.dequeueReusableCellWithIdentifier(kVLPlainCellIdentifier, indexPath);
}

}  // namespace channel
