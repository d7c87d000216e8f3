/*
 * Builds the user centre's five tabs and controls how the centre may be closed. On load it
 * registers the scenes, styles the bar and wraps the tab screens in navigation controllers, with
 * the two web pages given addresses put together from the session. The Mine page's logout comes
 * back through a block into logout(), which raises isShouldDismiss, runs the opener's block and
 * then dismisses through the guarded override.
 */
#include "channel/usercentre/VLSuTabBarVC.h"

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLNavigationController.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/UserCentreScenes.h"
#include "channel/usercentre/VLSuStrategyVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/VLSuWelfareVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/Color.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextAttributes.h"

namespace channel {

namespace {

// The tab bar's selected title colour.
constexpr platform::Color kSuTabSelectedColor = platform::Color::hex(0x4988FD);

// A missing value becomes empty text, so the parameter stays in the address with nothing after its
// equals sign.
std::string suQueryValue(const std::optional<std::string>& text) {
  return platform::encodeQueryValue(text.value_or(""));
}

}  // namespace

std::string userCentreTasksAddress(const std::string& logintime) {
  auto& share = ShareVale::sharedInstance();
  const std::string user = share.userName().value_or("");
  const std::string key =
      platform::Settings::shared().string(platform::settings_keys::ChannelWebAppKey).value_or("");
  // The same logintime must go into the sign and the query. The user name is hashed raw and
  // encoded just for the address: "a&b" is signed as it stands but sent as "a%26b".
  const std::string sign =
      URLEncode::md5String("username=" + user + "&appkey=" + key + "&logintime=" + logintime);
  return addresses::baseAddress() + "Agreement/rw?username=" + suQueryValue(user) +
         "&device=ios&imel=" +
         suQueryValue(platform::DeviceInfo::current().advertisingIdentifier()) +
         "&gameid=" + suQueryValue(share.gameID()) + "&logintime=" + suQueryValue(logintime) +
         "&sign=" + sign;
}

std::string userCentreServiceAddress() {
  auto& share = ShareVale::sharedInstance();
  return addresses::baseAddress() +
         "sdkservicesdk/sdk_kefu_index?username=" + suQueryValue(share.userName()) +
         "&type=ios&cpsId=" + suQueryValue(share.chanelid()) +
         "&appid=" + suQueryValue(share.appID());
}

void VLSuTabBarVC::viewDidLoad() {
  TabBarController::viewDidLoad();
  // Must come before addChildVcs, which creates pages from the storyboard's scenes.
  registerUserCentreScenes();
  auto bar = tabBar();
  bar->setBarTintColor(platform::Color::white());
  bar->setBackgroundImage(VLImage::imageWithColor(platform::Color::white()));
  bar->setShadowImage(VLImage::imageWithColor(platform::Color::rgb255(250, 250, 250)));
  platform::TextAttributes selected;
  selected.foregroundColor = kSuTabSelectedColor;
  bar->setTitleTextAttributes(selected, platform::ControlState::Selected);
  bar->setTintColor(kSuTabSelectedColor);
  view()->setBackgroundColor(platform::Color::white());
  view()->setAccessibilityIdentifier("VLSuTabBarVC");
  addChildVcs();
  setSelectedIndex(0);
}

void VLSuTabBarVC::addChildVcs() {
  auto mine = VLSuUserVC::fromStoryboard();
  // Held weakly because the tab bar owns the Mine page through its navigation controller; a strong
  // capture would form a cycle. The locked pointer also keeps the tab bar alive while logout()
  // runs.
  mine->logoutBlock = [weak = platform::weakSelf(this)] {
    if (auto self = weak.lock()) self->logout();
  };
  addChildViewController(mine, "我的", "vl_tabbar_one0", "vl_tabbar_one1");

  addChildViewController(std::make_shared<VLSuWelfareVC>(), "福利", "vl_tabbar_two0",
                         "vl_tabbar_two1");

  auto tasks = VLSuWebVC::fromStoryboard();
  tasks->name = "任务";
  tasks->url = userCentreTasksAddress(URLEncode::getNowTimeTimestamp());
  addChildViewController(tasks, "任务", "vl_tabbar_three0", "vl_tabbar_three1");

  addChildViewController(std::make_shared<VLSuStrategyVC>(), "攻略", "vl_tabbar_four0",
                         "vl_tabbar_four1");

  auto service = VLSuWebVC::fromStoryboard();
  service->name = "客服";
  service->url = userCentreServiceAddress();
  addChildViewController(service, "客服", "vl_tabbar_five0", "vl_tabbar_five1");
}

void VLSuTabBarVC::addChildViewController(std::shared_ptr<platform::ViewController> child,
                                          const std::string& title, const std::string& image,
                                          const std::string& selectedImage) {
  // Keeps the icons' own colours, which the bar's tint would otherwise replace.
  const auto own = platform::ImageRenderingMode::AlwaysOriginal;
  auto& item = platform::tabBarItem(*child);
  // An icon that can't be found is skipped; the tab still gets its title.
  if (auto normal = VLImage::sdkImageNamed(image)) item.setImage(normal->withRenderingMode(own));
  if (auto chosen = VLImage::sdkImageNamed(selectedImage))
    item.setSelectedImage(chosen->withRenderingMode(own));
  item.setTitle(title);
  // The item has to be filled in before this line, as the move leaves `child` empty.
  auto nav = std::make_shared<VLNavigationController>(std::move(child));
  TabBarController::addChildViewController(nav);
}

void VLSuTabBarVC::logout() {
  isShouldDismiss = true;
  if (logoutBlock) {
    // Runs a copy, so the callable survives even if the block replaces or clears logoutBlock.
    const auto block = logoutBlock;
    block();
  }
  dismissViewControllerAnimated(true);
}

// A refused request returns without running `completion`, so callers can't count on it being
// called.
void VLSuTabBarVC::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  if (!presentedViewController() && !isShouldDismiss) return;
  TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
}

}  // namespace channel
