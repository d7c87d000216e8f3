#ifndef CHANNEL_USERCENTRE_SHARED_PAGEDLISTVC_H_
#define CHANNEL_USERCENTRE_SHARED_PAGEDLISTVC_H_
// A user-centre screen showing one PagedList: the pull-down (or a tab, a
// sort change) asks page 1, the footer the next page, and the table has a
// row per record. Subclasses give the request and the row reader, and make
// the cells.
#include <utility>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/PagedList.h"
#include "platform/ui/Forward.h"

namespace channel {

template <class Row>
class PagedListVC : public VLRefreshViewController {
 public:
  const PagedList<Row>& list() const { return list_; }
  const UserCentrePager& pager() const { return list_.pager(); }

  void tableViewDidTriggerHeaderRefresh() override { list_.loadFirstPage(); }
  void tableViewDidTriggerFooterRefresh() override { list_.loadNextPage(); }
  long numberOfRowsInSection(platform::TableView&, long) override { return list_.count(); }

 protected:
  PagedListVC(PagedListCore::Setup setup, typename PagedList<Row>::RowReader readRow)
      : list_(*this, std::move(setup), std::move(readRow)) {}

  PagedList<Row>& mutableList() { return list_; }

 private:
  PagedList<Row> list_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_PAGEDLISTVC_H_
