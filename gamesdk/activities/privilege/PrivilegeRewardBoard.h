#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEREWARDBOARD_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEREWARDBOARD_H_
// The reward board of a privilege entry (menus "3", "4" and "5"), one
// behaviour for the landscape cell (ZRJHPrivilegeCell) and the portrait
// cell's right column (ZRPorPrivilegeRightCell): the shown entry's reward
// grid, its claim, recharge and price buttons, and what a tap on each asks
// the window for. The twins differ only in the layout table of their
// base's canvas.
//
// Base keeps the bound record, the shown entry, its index and the claim
// button (`propsmodel_`, `listModel_`, `currentindex_`, `getBtn_`). No
// button acts without an entry at the bound index.
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {

namespace activities {
class PrivilegeGridSource;
struct SponsorLook;
}  // namespace activities

template <class Base>
class PrivilegeRewardBoard : public Base {
 public:
  using Base::Base;
  ~PrivilegeRewardBoard() override;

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
  // The reward grid at `frame` (points) in `parent`.
  void addGrid(platform::View& parent, const platform::Rect& frame);
  // The claim, recharge and price buttons, hidden, on the content view;
  // their accessibility identifiers start with `owner`.
  void addButtons(const std::string& owner);

  // Shows the items of `entry`; none without one.
  void showItems(const List* entry);
  void hideButtons();
  // A VIP tier: the claim button, beside the recharge button while menu "3"
  // offers recharge and the tier is not claimed, else alone.
  void showVipButtons();
  // A sponsor package: the price button, or the claim button, or both where
  // the canvas has room for the disabled free claim beside the price.
  void showSponsorButtons(const activities::SponsorLook& look);

 private:
  const List* entryAtCurrentIndex() const;

  std::shared_ptr<activities::PrivilegeGridSource> grid_;
  std::shared_ptr<platform::CollectionView> collectionView_;
  std::shared_ptr<platform::Button> chargeBtn_;
  std::shared_ptr<platform::Button> buyBtn_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEREWARDBOARD_H_
