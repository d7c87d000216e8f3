#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGERIGHTCELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGERIGHTCELL_H_
// The right column of the portrait privilege cell (menus "3", "4" and "5"):
// the shown entry's reward grid, two to a row, and its claim, recharge and
// price buttons. Bound by the right table (ZRPorPrivilegeRightVc) at each of
// its reloads; the same cell object is bound again across the menus and
// their entries. An index outside the entry list shows an empty grid and no
// button.
#include "gamesdk/activities/privilege/PrivilegeRewardBoard.h"
#include "gamesdk/activities/privilege/PrivilegeRightColumn.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"

namespace gamesdk {

class ZRPorPrivilegeRightCell : public PrivilegeRewardBoard<PrivilegeRightColumn> {
 public:
  using PrivilegeRewardBoard::PrivilegeRewardBoard;
  ~ZRPorPrivilegeRightCell() override;

  using ZRPorRightContentCell::bindViewWithPropsModel;
  void bindViewWithPropsModel(const ZRJHPropsModel& record, long index) override;

 protected:
  void drawIt() override;
};

extern template class PrivilegeRewardBoard<PrivilegeRightColumn>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRPORPRIVILEGERIGHTCELL_H_
