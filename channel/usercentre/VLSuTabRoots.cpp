#include "channel/usercentre/VLSuTabRoots.h"

#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLImage.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "channel/usercentre/VLSuWebVC.h"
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

void closeUserCentreFrom(platform::ViewController& root) {
  auto nav = platform::navigationController(root);
  auto done = [] {
    if (!ShareVale::sharedInstance().isHideSuspend) KVDHelperBtn::show();
  };
  if (nav)
    nav->dismissViewControllerAnimated(true, done);
  else
    root.dismissViewControllerAnimated(true, done);
}

void VLSuTabRootVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  view()->setBackgroundColor(platform::Color::hex(0xF5F6F8));
  setTitle(rootTitle());
  auto back = std::make_shared<platform::Button>(platform::Rect(0, 0, 25, 25));
  back->setImage(VLImage::sdkImageNamed("VL_nav_back.png"), platform::ControlState::Normal);
  back->setAccessibilityIdentifier("su_root_back");
  back->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuTabRootVC& self, platform::Control&) { self.popAction(); }));
  platform::navigationItem(*this).setLeftBarButtonItem(
      platform::BarButtonItem::withCustomView(back));
}

void VLSuTabRootVC::popAction() {
  closeUserCentreFrom(*this);
}

void installUserCenterScenes() {
  registerVLSuWebVCScene();
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLSuTabBarVC::kStoryboard, VLSuUserVC::kScene))
    registry.registerScene<VLSuUserVC>(VLSuTabBarVC::kStoryboard, VLSuUserVC::kScene);
}

std::shared_ptr<VLSuUserVC> VLSuUserVC::fromStoryboard() {
  installUserCenterScenes();
  return platform::Storyboard::named(VLSuTabBarVC::kStoryboard, URLEncode::getSdkBundle())
      .instantiateViewController<VLSuUserVC>(kScene);
}

void VLSuUserVC::loadView() {
  setView(std::make_shared<platform::SceneView>(platform::Screen::main().bounds()));
}

void VLSuUserVC::viewDidLoad() {
  using namespace platform;
  VLSuTabRootVC::viewDidLoad();
  auto root = view();
  root->setAccessibilityIdentifier("VLSuUserVC");

  auto account = std::make_shared<Label>();
  account->setText("账号：" + ShareVale::sharedInstance().userName().value_or(""));
  account->setFont(Font::systemFont(16));
  account->setTextColor(Color::hex(0x333333));
  account->setTextAlignment(TextAlignment::Center);
  root->addSubview(account);

  auto out = std::make_shared<Button>();
  out->setTitle("退出登录", ControlState::Normal);
  out->setTitleColor(Color::white(), ControlState::Normal);
  out->setBackgroundColor(Color::hex(0x4988FD));
  out->setCornerRadius(4);
  out->setAccessibilityIdentifier("logoutBtn");
  out->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuUserVC& self, Control&) { self.logoutBtnClick(); }));
  root->addSubview(out);

  auto layout = [account, out](SceneView& v) {
    const double w = v.bounds().width();
    const double h = v.bounds().height();
    account->setFrame(Rect(20, 100, w - 40, 30));
    const double bw = std::min(w - 60, 280.0);
    out->setFrame(Rect((w - bw) / 2, std::max(150.0, h / 2), bw, 44));
  };
  if (auto scene = std::dynamic_pointer_cast<SceneView>(root)) scene->setLayout(layout);
}

void VLSuUserVC::logoutBtnClick() {
  if (logoutBlock) {
    const auto block = logoutBlock;
    block();
  }
}

}  // namespace channel
