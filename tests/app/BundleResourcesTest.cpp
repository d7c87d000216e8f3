// What the app reads at launch from its bundle folder (resources/), and the
// sample game page the stand-in web site serves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/StandInServers.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/ui/WebNavigation.h"
#include "platform/values/TextOf.h"

namespace app {
namespace {

namespace keys = platform::settings_keys;

// Both folders lie in the source tree, so these tests read the resource files as they are kept
// there, not as a build copies them, and the tree has to be present when they run.
const std::filesystem::path kResourcesSource = GAMEHOST_SOURCE_DIR;
const std::filesystem::path kResourcesBundle = kResourcesSource / "resources";

TEST(BundleResources, SettingsHoldTheDemoDeployment) {
  auto settings = platform::Settings::load(kResourcesBundle / "Settings.plist");
  ASSERT_TRUE(settings.has_value()) << settings.error().message;
  EXPECT_TRUE(settings->requireKeys(keys::required).has_value());

  const std::string page = settings->string(keys::GamePageURL).value_or("");
  EXPECT_TRUE(page.ends_with(devserver::StandInServers::kGamePagePath)) << page;
  // Only the host is compared, so the port may change in the settings without touching this test.
  EXPECT_EQ(platform::SecurityOrigin::of(page).host, "127.0.0.1");

  // The secrets the stand-in servers check against.
  EXPECT_EQ(settings->string(keys::SDKSigningKey), devserver::demo::kSdkSigningKey);
  EXPECT_EQ(settings->string(keys::OperationsSigningKey), devserver::demo::kOperationsSigningKey);
  EXPECT_EQ(settings->string(keys::CryptKey), devserver::demo::kCryptKey);
  EXPECT_EQ(settings->string(keys::CryptIV), devserver::demo::kCryptIV);
  EXPECT_EQ(settings->stringArray(keys::ChannelScrambleTable), devserver::demo::scrambleTable());
}

TEST(BundleResources, TheGameListNamesTheGame) {
  auto list = platform::readPropertyList(kResourcesBundle / "ZRJHPLIST.plist");
  ASSERT_TRUE(list.has_value()) << list.error().message;
  EXPECT_EQ(platform::textOfKey(*list, "game_id"), "101996");
  // Presence alone is checked for these four; their values may change freely.
  for (const char* key : {"privacy", "time_delay_sp", "age", "position"})
    EXPECT_TRUE(list->contains(key)) << key;

  auto info = platform::readPropertyList(kResourcesBundle / "Info.plist");
  ASSERT_TRUE(info.has_value()) << info.error().message;
  EXPECT_FALSE(platform::textOfKey(*info, "CFBundleIdentifier").empty());
}

// The page is searched as plain text and not run, so quotes and spacing must match exactly:
// "login" is looked for with its double quotes.
TEST(BundleResources, TheSampleGamePageUsesTheWholeBridge) {
  std::ifstream file(kResourcesSource / "devserver/site/v1/channel/index/748/101996/index.html");
  // Without this stop a missing file would read as an empty text and fail once for each needle.
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  const std::string page = text.str();
  for (const char* needle :
       {"window.webkit.messageHandlers.eventComplete.postMessage",
        "window.CallbackFromIOS = function", "\"login\"", "\"logout\"", "\"pay\"",
        "\"uploadGameRoleInfo\"", "\"openStore\"", "\"openResourseStore\"",
        "\"onOpenSuperDiscount\"", "loginNotify", "payNotify", "clientlogout", "goPay"})
    EXPECT_NE(page.find(needle), std::string::npos) << needle;
}

}  // namespace
}  // namespace app
