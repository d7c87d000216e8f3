#include "channel/usercentre/UserCentreScenes.h"

#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreListScenes.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/account/VLSuPhoneForms.h"
#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/usercentre/posts/VLPingNibs.h"
#include "channel/usercentre/posts/VLPostListVC.h"
#include "channel/usercentre/wallet/VLSuPtbVC.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"
#include "platform/ui/SceneRegistry.h"

#include <algorithm>

namespace channel {

void installUserCenterScenes() {
  registerVLSuWebVCScene();
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuUserVC::kScene))
    registry.registerScene<VLSuUserVC>(VLSuTabBarVC::kStoryboard, VLSuUserVC::kScene);
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuSubNameVC::kScene))
    registry.registerScene<VLSuSubNameVC>(VLSuTabBarVC::kStoryboard, VLSuSubNameVC::kScene);
  registerUserCentrePhoneNibs();
  registerSubNameCellNib();
  registerUserCentreListScenes();
  registerUserCentreCouponScenes();
  registerUserCentrePtbScene();
  registerWelfareScenes();
  registerGiftScenes();
  registerServerScenes();
  registerPostCellNibs();
  registerPingNibs();
}

}  // namespace channel
