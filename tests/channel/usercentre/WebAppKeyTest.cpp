// The two app keys of the channel's web pages, as the shipped Settings.plist
// holds them: the user centre's web-page key (twelve ASCII characters, the
// key the channel stand-in checks the tasks page against) and the web-view
// query helper's own key (nine), each checked by the stand-in.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLSuWebVC.h"
#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/DeploymentSecrets.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/Journal.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"
#include "platform/ui/NavigationController.h"
#include "tests/channel/usercentre/UserCentreWorld.h"

namespace channel::testing {
namespace {

namespace keys = platform::settings_keys;

// resources/Settings.plist of this checkout (beside devserver/scenarios/).
std::filesystem::path shippedSettingsFile() {
  return devserver::demoScenarioFile().parent_path().parent_path().parent_path() / "resources" /
         "Settings.plist";
}

bool isPrintableAscii(const std::string& text) {
  for (const char c : text)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

class WebAppKeyTest : public UserCentreWorld {};

TEST_F(WebAppKeyTest, TheShippedKeyIsTwelveCharactersAndTheStandInTakesItsTasksSign) {
  const auto shipped = platform::Settings::load(shippedSettingsFile());
  ASSERT_TRUE(shipped.has_value()) << shipped.error().message;
  const std::string key = shipped->string(keys::ChannelWebAppKey).value_or("");
  EXPECT_EQ(key.size(), 12u) << key.size();
  EXPECT_TRUE(isPrintableAscii(key));
  EXPECT_EQ(key, devserver::demo::kChannelWebAppKey);
  // A stand-in started with the keys of the shipped settings checks that key.
  const auto secrets = devserver::DeploymentSecrets::fromSettings(*shipped);
  ASSERT_TRUE(secrets.has_value()) << secrets.error().message;
  EXPECT_EQ(secrets->channelWebAppKey, key);

  // The tasks page signed with the shipped key is taken by the stand-in.
  addSettings({{std::string(keys::ChannelWebAppKey), key}});
  auto bar = open();
  ASSERT_TRUE(bar);
  auto nav =
      std::dynamic_pointer_cast<platform::NavigationController>(bar->viewControllers().at(2));
  ASSERT_TRUE(nav);
  auto tasks = std::dynamic_pointer_cast<VLSuWebVC>(nav->viewControllers().front());
  ASSERT_TRUE(tasks);
  std::optional<int> status;
  platform::HttpClient client;
  client.send(
      platform::HttpRequest::get(tasks->url), platform::DeliverOn::MainQueue,
      [&](platform::HttpResult result) { status = result.has_value() ? result->status : -1; });
  ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 200);
  const auto journalled = journal().withPath("channel", "/sdkapicoupon2/Agreement/rw");
  ASSERT_FALSE(journalled.empty());
  EXPECT_EQ(journalled.back().sign, devserver::SignCheck::Valid);
}

TEST_F(WebAppKeyTest, TheHelpersOwnKeyIsNineCharactersAndTheStandInTakesItsPages) {
  const auto shipped = platform::Settings::load(shippedSettingsFile());
  ASSERT_TRUE(shipped.has_value()) << shipped.error().message;
  const std::string key = shipped->string(keys::ChannelWebViewArgumentKey).value_or("");
  EXPECT_EQ(key.size(), 9u) << key.size();
  EXPECT_TRUE(isPrintableAscii(key));
  EXPECT_EQ(key, devserver::demo::kChannelWebViewArgumentKey);
  const auto secrets = devserver::DeploymentSecrets::fromSettings(*shipped);
  ASSERT_TRUE(secrets.has_value()) << secrets.error().message;
  EXPECT_EQ(secrets->channelWebViewArgumentKey, key);

  // A page opened with the helper's arguments is taken; signed with the
  // web-page key instead, it is refused.
  ShareVale::sharedInstance().setUserName(std::string("demo_player"));
  ShareVale::sharedInstance().setSid(std::string("7"));
  const std::string page =
      platform::Settings::shared().string(keys::ChannelServerBaseURL).value_or("") + "Sdkhome/box";
  const struct {
    const char* name;
    const char* key;
    devserver::SignCheck verdict;
    bool refused;
  } rows[] = {{"helper key", devserver::demo::kChannelWebViewArgumentKey.data(),
               devserver::SignCheck::Valid, false},
              {"web-page key", devserver::demo::kChannelWebAppKey.data(),
               devserver::SignCheck::Invalid, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    addSettings({{std::string(keys::ChannelWebViewArgumentKey), row.key}});
    std::optional<int> status;
    platform::HttpClient client;
    client.send(platform::HttpRequest::get(page + URLEncode::getWebViewURLArgument()),
                platform::DeliverOn::MainQueue, [&](platform::HttpResult result) {
                  status = result.has_value() ? result->status : -1;
                });
    ASSERT_TRUE(waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status == 403, row.refused) << *status;
    const auto journalled = journal().withPath("channel", "/sdkapicoupon2/Sdkhome/box");
    ASSERT_FALSE(journalled.empty());
    EXPECT_EQ(journalled.back().sign, row.verdict);
  }
}

}  // namespace
}  // namespace channel::testing
