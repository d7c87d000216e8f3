#pragma once
// The right-column row of the portrait cumulative recharge: the tier table
// of the chosen activity, claiming through its own activity API client.
#include <memory>
#include <optional>
#include <vector>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/ZRPorRightContentCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace platform {
class TableView;
}

namespace gamesdk {

class ZRPorTotalChargeRightCell : public ZRPorRightContentCell,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
 public:
  using ZRPorRightContentCell::bindViewWithPropsModel;
  using ZRPorRightContentCell::ZRPorRightContentCell;
  ~ZRPorTotalChargeRightCell() override;

  // Shows activity `index` of the record (none past the list).
  void bindViewWithPropsModel(const ZRTotalChargeModel& record, long index) override;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

  const std::optional<ZRTotalChargeModel>& tcmodel() const { return tcmodel_; }
  const std::optional<TCList>& listobj() const { return listobj_; }
  const std::vector<TCSBList>& listArray() const { return listArray_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

 protected:
  void drawIt() override;

 private:
  void claim(const TCSBList& tier);

  std::optional<ZRTotalChargeModel> tcmodel_;
  std::optional<TCList> listobj_;
  std::vector<TCSBList> listArray_;
  std::shared_ptr<platform::TableView> tableView_;
};

}  // namespace gamesdk
