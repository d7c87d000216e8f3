#ifndef TESTS_CHANNEL_USERCENTRE_USERCENTREWORLD_H_
#define TESTS_CHANNEL_USERCENTRE_USERCENTREWORLD_H_
// The user centre opened from the floating button against the channel
// stand-in with the user centre's own rows loaded, on the manual clock.
#include <memory>
#include <string>

#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/session/ShareVale.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "devserver/lib/DevServerPaths.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonBox.h"
#include "tests/channel/facade/ChannelWorld.h"

namespace channel::testing {

class UserCentreWorld : public ChannelWorldTest {
 protected:
  explicit UserCentreWorld(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ChannelWorldTest(screen) {}
  void SetUp() override {
    ChannelWorldTest::SetUp();
    ASSERT_TRUE(
        scenario().loadFile(devserver::demoScenarioFile().parent_path() / "uc30.json").has_value());
    auto& session = ShareVale::sharedInstance();
    session.setUserName(std::string("demo_player"));
    session.isHideSuspend = false;
    session.xiaohao_id = platform::JsonBox();
    session.xiaohao_nickName.reset();
  }
  void TearDown() override {
    if (auto bar = centre()) {
      bar->isShouldDismiss = true;
      bar->dismissViewControllerAnimated(false);
      advanceSeconds(1);
    }
    ShareVale::sharedInstance().isHideSuspend = false;
    ChannelWorldTest::TearDown();
  }

  std::shared_ptr<VLSuTabBarVC> centre() {
    auto window = platform::Application::shared().keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    return root ? std::dynamic_pointer_cast<VLSuTabBarVC>(root->presentedViewController())
                : nullptr;
  }
  std::shared_ptr<VLSuTabBarVC> open() {
    KVDHelperBtn::shared()->doShowHelperVC();
    advanceSeconds(1);
    return centre();
  }
  std::shared_ptr<platform::NavigationController> navOfTab(std::size_t index) {
    auto bar = centre();
    return bar ? std::dynamic_pointer_cast<platform::NavigationController>(
                     bar->viewControllers().at(index))
               : nullptr;
  }
  // Runs the main queue until a visible label reads `text`.
  bool waitForText(const std::string& text) {
    return waitUntil([&] { return shows(text); });
  }
  // A label in a window reads `text` (a toast fading in counts).
  bool shows(const std::string& text) {
    for (const auto& view : driver().findAll(platform::testing::ViewQuery::text(text)))
      if (view->window() && !view->isHidden()) return true;
    return false;
  }
  // The last screen presented over the key window's root, as an alert.
  std::shared_ptr<platform::AlertController> alert() {
    auto window = platform::Application::shared().keyWindow();
    auto vc = window ? window->rootViewController() : nullptr;
    while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
    return std::dynamic_pointer_cast<platform::AlertController>(vc);
  }
  // Lets every toast fade.
  void clearToasts() { advanceSeconds(4); }
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_USERCENTRE_USERCENTREWORLD_H_
