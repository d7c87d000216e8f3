/*
 * Gives the tab roots their common look and back button, and registers the scenes and nibs that
 * the user centre's pages are created from. A root takes its title from its subclass through
 * rootTitle(), and its back button runs popAction, which closes the whole centre instead of
 * popping one page. Registration has to run before a page is asked for from the storyboard.
 */
#include "channel/usercentre/VLSuTabRoots.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/FloatingButton.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreListScenes.h"
#include "channel/usercentre/VLGiftVC.h"
#include "channel/usercentre/VLPingNibs.h"
#include "channel/usercentre/VLPostCells.h"
#include "channel/usercentre/VLServerVC.h"
#include "channel/usercentre/VLSuPhoneForms.h"
#include "channel/usercentre/VLSuPtbVC.h"
#include "channel/usercentre/VLSuSuNameCell.h"
#include "channel/usercentre/VLSuSubNameVC.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/VLWelfareVC.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

#include <algorithm>

namespace channel {

void VLSuTabRootVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  view()->setBackgroundColor(platform::Color::hex(0xF5F6F8));
  // rootTitle() is pure virtual, so it is read here, once the object is complete, and not in a
  // constructor.
  setTitle(rootTitle());
  auto back = std::make_shared<platform::Button>(platform::Rect(0, 0, 25, 25));
  back->setImage(VLImage::sdkImageNamed("VL_nav_back.png"), platform::ControlState::Normal);
  back->setAccessibilityIdentifier("su_root_back");
  // Bound weakly, since the page holds the button through its navigation item.
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuTabRootVC& self, platform::Control&) { self.popAction(); }));
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(back));
}

// Replaces the inherited pop: a tab root is the bottom of its navigation stack, so there is no
// earlier page to return to.
void VLSuTabRootVC::popAction() {
  closeUserCentreFrom(*this);
}

void installUserCenterScenes() {
  registerVLSuWebVCScene();
  auto& registry = platform::SceneRegistry::shared();
  // The lookup keeps a repeated call from registering the same scene a second time; the Mine and
  // sub-account pages are checked here, before the register functions below are called.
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
