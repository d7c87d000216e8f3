#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRPORTOTALCHARGERIGHTCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRPORTOTALCHARGERIGHTCELL_H_
// The right-column row of the portrait cumulative recharge: the tier table
// of the chosen activity, claiming through its own activity API client.
#include <optional>

#include "gamesdk/activities/welfare/TotalChargeTierCell.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/ZRPorRightContentCell.h"

namespace gamesdk {

class ZRPorTotalChargeRightCell : public TotalChargeTierCell<ZRPorRightContentCell> {
 public:
  using TotalChargeTierCell::TotalChargeTierCell;
  using ZRPorRightContentCell::bindViewWithPropsModel;
  ~ZRPorTotalChargeRightCell() override;

  // Shows activity `index` of the record (none past the list).
  void bindViewWithPropsModel(const ZRTotalChargeModel& record, long index) override;

  const std::optional<TCList>& listobj() const { return shownActivity(); }

 protected:
  void drawIt() override;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRPORTOTALCHARGERIGHTCELL_H_
