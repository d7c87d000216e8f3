#include "gamesdk/activities/welfare/ZRPorTotalChargeRightCell.h"

#include "platform/ui/DesignScale.h"

namespace gamesdk {

ZRPorTotalChargeRightCell::~ZRPorTotalChargeRightCell() = default;

void ZRPorTotalChargeRightCell::drawIt() {
  ZRPorRightContentCell::drawIt();
  addTierTable(platform::designRect(kDesignOrientation, {0, 12, 290, 360}));
}

void ZRPorTotalChargeRightCell::bindViewWithPropsModel(const ZRTotalChargeModel& record,
                                                       long index) {
  tcmodel_ = record;
  std::optional<TCList> activity;
  if (record.menu_info && index >= 0 && static_cast<size_t>(index) < record.menu_info->list.size())
    activity = record.menu_info->list[static_cast<size_t>(index)];
  showTiers(activity);
}

}  // namespace gamesdk
