/*
 * Fills the shared scene registry with the user centre's list pages, their rows and the coupon
 * picker's views. Scenes are stored under the storyboard name of VLSuTabBarVC plus their own scene
 * name, nibs under a single name. The two functions cover separate sets and do not depend on each
 * other's order. They must run before one of these names is looked up.
 */
#include "channel/usercentre/UserCentreListScenes.h"

#include <memory>

#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/bookings/VLSuOrderCell.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgCell.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/wallet/VLSuBillCell.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuCouponCell.h"
#include "channel/usercentre/wallet/VLSuCouponSubView.h"
#include "channel/usercentre/wallet/VLSuCouponSubViewCol.h"
#include "channel/usercentre/wallet/VLSuCouponVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponCell.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {

void registerUserCentreListScenes() {
  auto& registry = platform::SceneRegistry::shared();
  // Each scene is tested on its own, so a set that is already partly registered gets just the
  // missing ones, and an earlier registration is kept.
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuBillVC::kScene))
    registry.registerScene<VLSuBillVC>(VLSuTabBarVC::kStoryboard, VLSuBillVC::kScene);
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuOrderVC::kScene))
    registry.registerScene<VLSuOrderVC>(VLSuTabBarVC::kStoryboard, VLSuOrderVC::kScene);
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLUserMsgVC::kScene))
    registry.registerScene<VLUserMsgVC>(VLSuTabBarVC::kStoryboard, VLUserMsgVC::kScene);
  registerCellNib<VLSuBillCell>(VLSuBillCell::kReuseIdentifier);
  registerCellNib<VLSuOrderCell>(VLSuOrderCell::kReuseIdentifier);
  registerCellNib<VLUserMsgCell>(VLUserMsgCell::kReuseIdentifier);
}

void registerUserCentreCouponScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuCouponVC::kScene))
    registry.registerScene<VLSuCouponVC>(VLSuTabBarVC::kStoryboard, VLSuCouponVC::kScene);
  registerCellNib<VLSuCouponCell>(VLSuCouponCell::kReuseIdentifier);
  registerCellNib<VLSuMyCouponCell>(VLSuMyCouponCell::kReuseIdentifier);
  // The reuse identifier doubles as the nib name, so the test and the registration must use the
  // same constant.
  if (!registry.nib(VLSuCouponSubViewCol::kReuseIdentifier))
    registry.registerNib(VLSuCouponSubViewCol::kReuseIdentifier, [](platform::Scene& scene) {
      // The builder makes a new cell on each run and wakes it before handing it over, so the scene
      // receives it with its awakeFromNib work done.
      auto cell = std::make_shared<VLSuCouponSubViewCol>();
      cell->awakeFromNib();
      scene.addTopLevelObject(cell);
    });
  if (!registry.nib(VLSuCouponSubView::kNib))
    registry.registerNib(VLSuCouponSubView::kNib, [](platform::Scene& scene) {
      auto view = std::make_shared<VLSuCouponSubView>();
      view->awakeFromNib();
      scene.addTopLevelObject(view);
    });
}

}  // namespace channel
