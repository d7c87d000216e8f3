// The application delegate in the core's test world: launch order, the
// window it builds and the events it forwards.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppLaunch.h"
#include "app/LaunchHold.h"
#include "app/ViewController.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ProgressHudPresenter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;

class AppDelegateTest : public gamesdk::testing::CoreEntityTest {
 protected:
  platform::Application& application() { return platform::Application::shared(); }
};

// Launches with no hold set, so the delegate spends the two seconds sleeping on the test clock.
// The pause is measured as a difference in the clock's slept total, which leaves out whatever was
// slept before launch.
TEST_F(AppDelegateTest, LaunchRunsTheCoreHoldsTwoSecondsThenShowsTheGameScreen) {
  auto delegate = std::make_shared<AppDelegate>();
  application().setDelegate(delegate);
  const auto sleptBefore = clock().totalSlept();
  EXPECT_TRUE(application().launch());

  EXPECT_EQ(channel().callCount("didFinishLaunching"), 1u);
  EXPECT_EQ(clock().totalSlept() - sleptBefore, platform::Duration(2s));
  ASSERT_NE(delegate->window(), nullptr);
  EXPECT_EQ(application().keyWindow(), delegate->window());
  EXPECT_TRUE(delegate->window()->isVisible());
  // The cast gives null for a root controller of another type, and the assertion after it stops
  // the test before the pointer is used.
  auto screen = std::dynamic_pointer_cast<ViewController>(delegate->window()->rootViewController());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen, delegate->viewController());
  ASSERT_TRUE(screen->isViewLoaded());
  EXPECT_EQ(core().delegate(), screen) << "the screen registered after the core's launch";

  auto* engine = platform::ScriptedWebEngine::of(*screen->wkWebView());
  ASSERT_NE(engine, nullptr);
  // The whole list is compared, so a second load of the page would fail here as well as a wrong
  // address.
  EXPECT_EQ(engine->loadedURLs(),
            std::vector<std::string>{
                platform::Settings::shared().string(platform::settings_keys::GamePageURL).value()});
  EXPECT_TRUE(waitForRequest("/init").has_value());
}

// The desktop opens its window in the hold: it comes after the core's
// launch and before the game screen, and takes the whole time itself.
TEST_F(AppDelegateTest, AHostsHoldTakesTheTimeBetweenTheCoreAndTheGameScreen) {
  auto delegate = std::make_shared<AppDelegate>();
  application().setDelegate(delegate);
  std::vector<double> held;
  bool coreLaunched = false, screenMade = false;
  // The flags are sampled inside the hold, because after launch both the core and the screen exist
  // and their order could no longer be told. The call count must be exactly 1 at that moment, and
  // the view controller still null.
  setLaunchHold([&](double seconds) {
    held.push_back(seconds);
    coreLaunched = channel().callCount("didFinishLaunching") == 1;
    screenMade = delegate->viewController() != nullptr;
  });
  const auto sleptBefore = clock().totalSlept();
  EXPECT_TRUE(application().launch());

  // Comparing the vector checks two things at once: the hold ran a single time, and it was given
  // the delegate's own length.
  EXPECT_EQ(held, std::vector<double>{AppDelegate::kLaunchHoldSeconds});
  EXPECT_TRUE(coreLaunched);
  EXPECT_FALSE(screenMade);
  EXPECT_NE(delegate->viewController(), nullptr);
  // A hold that is set replaces the sleep: the clock must not move at all, where the test above
  // sees two seconds.
  EXPECT_EQ(clock().totalSlept() - sleptBefore, platform::Duration(0s));
}

// The delegate is made inside startApplication, so the test has to fetch it back from the
// application and cast it to reach the view controller.
TEST_F(AppDelegateTest, StartApplicationLaunchesWithANewDelegate) {
  EXPECT_TRUE(startApplication());
  auto delegate = std::dynamic_pointer_cast<AppDelegate>(application().delegate());
  ASSERT_NE(delegate, nullptr);
  EXPECT_NE(delegate->viewController(), nullptr);
  EXPECT_EQ(application().applicationState(), platform::ApplicationState::Active);
}

// Sends one address through four entry points, three on the delegate and one on the application,
// and checks what the channel recorded for them.
TEST_F(AppDelegateTest, UrlsAndOrientationAreTheCoresAnswers) {
  auto delegate = std::make_shared<AppDelegate>();
  application().setDelegate(delegate);
  const std::string url = "VorlinAliPaySchemex://safepay?result=1";
  // The adapter answers YES to each.
  EXPECT_TRUE(delegate->openURL(application(), url, platform::OpenURLOptions{"com.alipay"}));
  EXPECT_TRUE(delegate->openURL(application(), url, std::string("com.alipay")));
  EXPECT_TRUE(delegate->handleOpenURL(application(), url));
  EXPECT_TRUE(application().handleOpenURL(url, "com.alipay"));
  // Four calls leave four copies of the address, in whichever form each arrived. Just one of them
  // reaches the channel as handleOpenURL, so the other three must have come in by another of its
  // methods.
  EXPECT_EQ(channel().openedURLs(), std::vector<std::string>(4, url));
  EXPECT_EQ(channel().callCount("handleOpenURL"), 1u);

  EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(application(), nullptr),
            core().supportedInterfaceOrientationsForWindow(application(), nullptr));
  // Two, because the comparison above asks twice: once through the delegate and once directly on
  // the core for the expected value.
  EXPECT_EQ(channel().callCount("supportedInterfaceOrientationsForWindow"), 2u);
}

// Goes through three states of the bundle in order, each building on the last: no settings file, a
// file lacking one required key, and a complete file. The first two must fail with a message that
// names what is missing.
TEST_F(AppDelegateTest, PrepareApplicationNeedsEverySetting) {
  // The test bundle has no Settings.plist.
  const auto missing = prepareApplication();
  ASSERT_FALSE(missing.has_value());
  EXPECT_NE(missing.error().message.find("Settings.plist"), std::string::npos)
      << missing.error().message;

  ASSERT_TRUE(platform::Settings::shared()
                  .value(platform::settings_keys::GamePageURL)
                  .is_string());  // the stand-in servers' settings stay
  platform::Json values = platform::Json::object();
  // Each required key gets a placeholder and then a single one is erased, so the error can only be
  // about that key.
  for (auto key : platform::settings_keys::required) values[std::string(key)] = "x";
  values.erase(std::string(platform::settings_keys::CryptIV));
  const auto bundle = platform::Bundle::mainBundle().bundlePath();
  ASSERT_TRUE(platform::Settings::writePlist(bundle / "Settings.plist", values).has_value());
  const auto incomplete = prepareApplication();
  ASSERT_FALSE(incomplete.has_value());
  EXPECT_NE(incomplete.error().message.find("CryptIV"), std::string::npos)
      << incomplete.error().message;

  values[std::string(platform::settings_keys::CryptIV)] = "12345678";
  ASSERT_TRUE(platform::Settings::writePlist(bundle / "Settings.plist", values).has_value());
  EXPECT_TRUE(prepareApplication().has_value());
  // Reading the value back through the shared settings shows that the successful call put the
  // file's values in use, not merely that it checked them.
  EXPECT_EQ(platform::Settings::shared().string(platform::settings_keys::CryptIV), "12345678");
  // The SDK's texts go to the progress HUD, not to a recording.
  EXPECT_NE(std::dynamic_pointer_cast<gamesdk::ProgressHudPresenter>(gamesdk::hudPresenter()),
            nullptr);
}

}  // namespace
}  // namespace app
