#pragma once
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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/activities/privilege/PrivilegeCell.h"

namespace platform {
class Button;
class CollectionView;
class ImageView;
class Label;
}  // namespace platform

namespace gamesdk {

namespace activities {
class PrivilegeGridSource;
}

class ZRJHPrivilegeCell : public PrivilegeCell<ZRRightViewCell> {
 public:
  using PrivilegeCell::PrivilegeCell;
  ~ZRJHPrivilegeCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // Claims the shown entry through the menu's claim path.
  void getBtnClick();
  // Asks the window to order the shown package (event 8).
  void buybtnClick();
  // Asks the window for the host's recharge page (event 9, "charge").
  void ChargebtnClick();

  const std::vector<Items>& dataArrM() const;
  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }
  const std::shared_ptr<platform::Button>& chargeBtn() const { return chargeBtn_; }
  const std::shared_ptr<platform::Button>& buyBtn() const { return buyBtn_; }

 protected:
  void drawIt() override;

 private:
  void VIPGiftLogic();
  void sponsorLogic();
  // Hides what only a shown entry has.
  void hideEntryControls();
  // A tick of the countdown of `package`.
  void sponsorTick(const List& package, double remaining);
  const List* entryAtCurrentIndex() const;

  std::shared_ptr<activities::PrivilegeGridSource> grid_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::shared_ptr<platform::Button> chargeBtn_;
  std::shared_ptr<platform::Button> buyBtn_;
};

}  // namespace gamesdk
