#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRJHPRIVILEGECELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRJHPRIVILEGECELL_H_
// The privilege offers of the gifts and discount windows (menus "3", "4" and
// "5"), landscape: the entry chosen in the window's sub-menu with its reward
// grid. Menus 3 and 5 are VIP tiers (the player's recharged total, the
// tier's need, one claim button and, on menu 3, a recharge button); menu 4
// is sponsor packages (a price button, a free claim once its countdown ran
// out, a claim after buying).
//
// One cell object is bound again for every reload and every change between
// these menus or their entries, so each binding sets every control that
// depends on the data. An index outside the entry list shows no entry: the
// record's title and rules, an empty grid and no buttons, money banner,
// subtitle or countdown; no button acts without a shown entry.
#include <string>

#include "gamesdk/activities/privilege/PrivilegeCell.h"
#include "gamesdk/activities/privilege/PrivilegeRewardBoard.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"

namespace gamesdk {

class ZRJHPrivilegeCell : public PrivilegeRewardBoard<PrivilegeCell<ZRRightViewCell>> {
 public:
  using PrivilegeRewardBoard::PrivilegeRewardBoard;
  ~ZRJHPrivilegeCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;

 protected:
  void drawIt() override;

 private:
  void VIPGiftLogic();
  void sponsorLogic();
  // Hides what only a shown entry has.
  void hideEntryControls();
  // A tick of the countdown of `package`.
  void sponsorTick(const List& package, double remaining);
};

extern template class PrivilegeRewardBoard<PrivilegeCell<ZRRightViewCell>>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRJHPRIVILEGECELL_H_
