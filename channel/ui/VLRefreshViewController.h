#ifndef CHANNEL_UI_VLREFRESHVIEWCONTROLLER_H_
#define CHANNEL_UI_VLREFRESHVIEWCONTROLLER_H_
// The base of the channel's paged lists: a table with an optional pull-down
// header and an optional auto-loading footer, the page counters and the
// rule that decides whether more pages exist.
//
// Subclasses keep their rows (the user centre's lists in a PagedList),
// load page 1 in tableViewDidTriggerHeaderRefresh (then set `page` and
// `totalPage`, switch the footer on and finish with (true, true); (true,
// false) on failure) and the next page in tableViewDidTriggerFooterRefresh
// (finishing with (false, true)).
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>

namespace channel {

// The footer's text once every page is loaded.
inline constexpr const char* kVLNoMoreDataTitle = "已全部加载完毕";

class VLRefreshViewController : public platform::ViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
 public:
  VLRefreshViewController();
  ~VLRefreshViewController() override;

  void viewDidLoad() override;

  const std::shared_ptr<platform::Label>& navTitleL() const { return navTitleL_; }
  // Created on first use.
  const std::shared_ptr<platform::TableView>& tableView();
  const std::shared_ptr<platform::View>& defaultFooterView();

  std::int32_t page = 0;
  std::int32_t totalPage = 0;

  bool showRefreshHeader() const { return showRefreshHeader_; }
  void setShowRefreshHeader(bool show);
  bool showRefreshFooter() const { return showRefreshFooter_; }
  void setShowRefreshFooter(bool show);
  bool isHeaderRefreshing() const;
  bool isFooterRefreshing() const;

  virtual void tableViewDidTriggerHeaderRefresh() {}
  virtual void tableViewDidTriggerFooterRefresh() {}
  // Loads as the header would, without the pull.
  void autoTriggerHeaderRefresh();
  // Ends the header's or the footer's refresh on a later main-queue turn
  // (callable from any queue), deciding there from `page` and `totalPage`
  // whether more pages exist.
  void tableViewDidFinishTriggerHeader(bool isHeader, bool reload);

  // Table defaults: one section, no rows, plain cells.
  long numberOfSectionsInTableView(platform::TableView&) override { return 1; }
  long numberOfRowsInSection(platform::TableView&, long) override { return 0; }
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;

 private:
  void finishOnMain(bool isHeader, bool reload);

  std::shared_ptr<platform::Label> navTitleL_;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::View> defaultFooterView_;
  bool showRefreshHeader_ = false;
  bool showRefreshFooter_ = false;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLREFRESHVIEWCONTROLLER_H_
