#ifndef GAMESDK_WINDOWS_CONTENT_ZRPORRIGHTCONTENTCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRPORRIGHTCONTENTCELL_H_
// The interface of the right cells of the portrait privilege tables
// (ZRPorPrivilegeRightVc): ZRPorPrivilegeRightCell for menus "3" to "5" and
// ZRPorTotalChargeRightCell for menu "6" derive from this class and are
// installed in the cell registry under those names; an uninstalled name
// yields this class, an empty cell.
//
// A right cell gets setUserInfo, then bindViewWithPropsModel with its record
// and the chosen entry's index (it stores both, takes the entry at that
// index of menu_info.list and shows it), then setEventHandlerBlock. A
// subclass overrides the bind of its record type and adds
// `using ZRPorRightContentCell::bindViewWithPropsModel;`. Frames are portrait
// design units.
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

class ZRPorRightContentCell : public ZRContentCell {
 public:
  // The canvas a twin over this base lays itself out on.
  static constexpr platform::DesignOrientation kDesignOrientation =
      platform::DesignOrientation::Portrait;

  using ZRContentCell::ZRContentCell;

  // Privilege record (types 3 to 5). Does nothing here.
  virtual void bindViewWithPropsModel(const ZRJHPropsModel& /*record*/, long /*index*/) {}
  // Cumulative-recharge record (any other type). Does nothing here.
  virtual void bindViewWithPropsModel(const ZRTotalChargeModel& /*record*/, long /*index*/) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRPORRIGHTCONTENTCELL_H_
