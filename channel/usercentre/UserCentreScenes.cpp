#include "channel/usercentre/UserCentreScenes.h"

#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreListScenes.h"
#include "channel/usercentre/VLGiftVC.h"
#include "channel/usercentre/VLPingNibs.h"
#include "channel/usercentre/VLPostListVC.h"
#include "channel/usercentre/VLServerVC.h"
#include "channel/usercentre/VLSuPhoneForms.h"
#include "channel/usercentre/VLSuPtbVC.h"
#include "channel/usercentre/VLSuSuNameCell.h"
#include "channel/usercentre/VLSuSubNameVC.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/VLWelfareVC.h"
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
