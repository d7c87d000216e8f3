#ifndef GAMESDK_ACTIVITIES_WELFARE_TOTALCHARGETIERCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_TOTALCHARGETIERCELL_H_
// The tier table of cumulative recharge, shared by the landscape cell
// (ZRTotalChargeCell) and the portrait right-column row
// (ZRPorTotalChargeRightCell): the tiers of the shown activity, one
// ZRTCChildCell each, and the claim of a tier.
#include <memory>
#include <optional>
#include <vector>

#include "gamesdk/service/records/WelfareRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace gamesdk {

template <class Base>
class TotalChargeTierCell : public Base,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
 public:
  using Base::Base;
  ~TotalChargeTierCell() override;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

  const std::optional<ZRTotalChargeModel>& tcmodel() const { return tcmodel_; }
  const std::vector<TCSBList>& listArray() const { return listArray_; }
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

 protected:
  // Builds the tier table at `frame` (points) as the content view's top
  // subview.
  void addTierTable(const platform::Rect& frame);
  // Shows the tiers of `activity` (none without one), each titled with it.
  void showTiers(const std::optional<TCList>& activity);
  const std::optional<TCList>& shownActivity() const { return shownActivity_; }

  std::optional<ZRTotalChargeModel> tcmodel_;

 private:
  void claim(const TCSBList& tier);

  std::optional<TCList> shownActivity_;
  std::vector<TCSBList> listArray_;
  std::shared_ptr<platform::TableView> tableView_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_TOTALCHARGETIERCELL_H_
