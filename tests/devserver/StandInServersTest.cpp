#include "devserver/lib/StandInServers.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/ChannelServer.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/OperationsServer.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SdkServer.h"
#include "devserver/lib/SignRules.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/net/HttpRequest.h"
#include "tests/devserver/StandInClient.h"

namespace devserver {
namespace {

namespace keys = platform::settings_keys;
using client::fetch;
using client::fetchJson;
using platform::HttpRequest;
using platform::Json;

TEST(StandInServers, WritesSettingsThatPointAtThem) {
  auto started = StandInServers::start();
  ASSERT_TRUE(started.has_value()) << started.error().message;
  // A successful start holds a pointer to the group, hence the double dereference. The reference
  // is good only as long as started lives.
  auto& servers = **started;
  const auto folder = std::filesystem::path(::testing::TempDir()) / "stand-in-settings";
  const auto plist = folder / "Settings.plist";
  ASSERT_TRUE(servers.writeSettings(plist).has_value());

  // Read back from the file, so the checks cover what was written and not the values in memory.
  const auto settings = platform::Settings::load(plist);
  ASSERT_TRUE(settings.has_value()) << settings.error().message;
  EXPECT_TRUE(settings->requireKeys(keys::required).has_value());
  EXPECT_EQ(settings->string(keys::SDKServerBaseURL), servers.sdk().baseUrl());
  // The push server is reached through the operations server but listens on its own port.
  EXPECT_EQ(settings->string(keys::OperationsWebSocketURL),
            "ws://127.0.0.1:" + std::to_string(servers.operations().push().port()) + "/webSocket");
  EXPECT_TRUE(settings->string(keys::ChannelServerBaseURL)->ends_with("/sdkapicoupon2/"));
  const auto gamePage = settings->string(keys::GamePageURL);
  EXPECT_EQ(gamePage, servers.web().baseUrl() + "/v1/channel/index/748/101996/");

  // The secrets read back are the ones the servers check against.
  const auto secrets = DeploymentSecrets::fromSettings(*settings);
  ASSERT_TRUE(secrets.has_value()) << secrets.error().message;
  EXPECT_EQ(secrets->sdkSigningKey, servers.secrets().sdkSigningKey);
  EXPECT_EQ(secrets->scrambleTable, servers.secrets().scrambleTable);
  EXPECT_EQ(secrets->sdkSigningKey.size(), 32u);
  EXPECT_EQ(secrets->cryptIV.size(), 8u);

  // Every address answers; the game page is served by the web site.
  const auto page = fetch(HttpRequest::get(*gamePage));
  // Must hold before page is dereferenced below; an ASSERT ends the test where an EXPECT would go
  // on.
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<html"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST(StandInServers, SecretsComeFromTheGivenSettings) {
  auto secrets = DeploymentSecrets::demo();
  // Only this key differs from the demo set, so a server still using the demo key would refuse the
  // form signed below.
  secrets.sdkSigningKey = "ffffffffffffffffffffffffffffffff";
  auto started = StandInServers::start(StandInOptions{.secrets = secrets});
  ASSERT_TRUE(started.has_value());
  auto& servers = **started;
  EXPECT_EQ(servers.settings().string(keys::SDKSigningKey), secrets.sdkSigningKey);
  // The 200 expected at the end comes from this route, which is reached only when the sign is
  // accepted.
  servers.scenario().on("sdk", "POST", "/role/index").replyJson({{"code", 200}});
  SignTable table(secrets.sdkSigningKey);
  table.add(sdkServerSignRules());
  // The table adds the random and the sign to these three fields.
  const auto form = table.signedFields(
      "/role/index", {{"super_user_id", "1"}, {"game_id", "2"}, {"service_id", "3"}});
  EXPECT_EQ(fetchJson(HttpRequest::postForm(servers.sdk().baseUrl() + "/role/index", form))["code"],
            200);
}

// Each case takes the working demo secrets or the defaults and spoils one thing: a scramble table
// one entry short, a five-character cipher key, and a port base too near the end. Ports stop at
// 65535, so 65533 leaves only three numbers for the group. start must report an error for each.
TEST(StandInServers, RefusesUnusableConfiguration) {
  auto table = DeploymentSecrets::demo();
  table.scrambleTable.pop_back();
  EXPECT_FALSE(StandInServers::start(StandInOptions{.secrets = table}).has_value());
  auto cipher = DeploymentSecrets::demo();
  cipher.cryptKey = "short";
  EXPECT_FALSE(StandInServers::start(StandInOptions{.secrets = cipher}).has_value());
  EXPECT_FALSE(StandInServers::start(StandInOptions{.portBase = 65533}).has_value());
}

TEST(StandInServers, ExpandsAddressesInScenarioFiles) {
  auto started = StandInServers::start();
  ASSERT_TRUE(started.has_value());
  auto& servers = **started;
  // Known server names are replaced by their base address. An unknown name and a lone dollar sign
  // stay exactly as written.
  EXPECT_EQ(servers.expandAddresses("${web}/a.png ${sdk}${nothing} $"),
            servers.web().baseUrl() + "/a.png " + servers.sdk().baseUrl() + "${nothing} $");
  const auto file = std::filesystem::path(::testing::TempDir()) / "stand-in-scenario.json";
  {
    // The stream lives in its own block, so the file is flushed and closed before it is loaded.
    std::ofstream out(file);
    out << R"({"routes": [{"server": "operations", "path": "/api/v1/menu/imgUrl/findMenuImg/*",
              "reply": {"json": {"code": 200, "data": [{"resourcePath": "${web}/images/a.png"}]}}}]})";
  }
  ASSERT_TRUE(servers.loadScenarioFile(file).has_value());
  // The trailing star in the route has to match "748/1", which is two path segments.
  const Json reply = fetchJson(
      HttpRequest::get(servers.operations().baseUrl() + "/api/v1/menu/imgUrl/findMenuImg/748/1"));
  EXPECT_EQ(reply["data"][0]["resourcePath"], servers.web().baseUrl() + "/images/a.png");
  // A missing file is an error, not an empty scenario.
  EXPECT_FALSE(servers.loadScenarioFile(file.string() + ".missing").has_value());
  std::filesystem::remove(file);
}

TEST(DevServerFixture, StartsInstallsAndCleansUp) {
  // Taken before the fixture exists, for comparison once it is gone.
  const auto dataBefore = platform::dataDirectory();
  const auto settingsBefore = platform::Settings::shared().value(keys::SDKServerBaseURL);
  // Declared outside the block, so the path is still known after the fixture has been destroyed.
  std::filesystem::path folder;
  {
    DevServerFixture fixture;
    auto started = fixture.start({.loadDemoScenario = true});
    ASSERT_TRUE(started.has_value()) << started.error().message;
    // A second start while running is refused; the checks below show the first one still in place.
    EXPECT_FALSE(fixture.start().has_value());
    folder = fixture.dataFolder();
    EXPECT_TRUE(std::filesystem::exists(fixture.settingsPath()));
    EXPECT_EQ(platform::dataDirectory(), folder);
    EXPECT_EQ(platform::Settings::shared().string(keys::SDKServerBaseURL),
              fixture.servers().sdk().baseUrl());

    // The demo scenario answers a launch.
    const Json init = fetchJson(HttpRequest::postForm(
        fixture.servers().sdk().baseUrl() + "/init", {{"platform_id", "256"}, {"game_id", "748"}}));
    EXPECT_EQ(init["code"], 200);
    // Starting the fixture leaves no entries of its own, so the journal holds just the request
    // above.
    EXPECT_EQ(fixture.journal().size(), 1u);

    // Read while the servers are still up, to try the same port after stop.
    const auto port = fixture.servers().sdk().port();
    fixture.stop();
    // Stopping twice must be harmless, as the destructor also runs after an explicit stop.
    fixture.stop();
    EXPECT_FALSE(fixture.isRunning());
    const auto after =
        fetch(HttpRequest::get("http://127.0.0.1:" + std::to_string(port) + "/init").setTimeout(3));
    EXPECT_FALSE(after.has_value());
  }
  // The folder is gone and the process-wide values are back only if the fixture cleaned up after
  // itself.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(platform::dataDirectory(), dataBefore);
  EXPECT_EQ(platform::Settings::shared().value(keys::SDKServerBaseURL), settingsBefore);
}

class FixtureWithoutInstall : public ::testing::Test {
 protected:
  DevServerFixture fixture_;
};

// With installSettings off, the process keeps its data directory, yet the settings file is still
// written and can be loaded by path.
TEST_F(FixtureWithoutInstall, LeavesProcessSettingsAlone) {
  const auto dataBefore = platform::dataDirectory();
  ASSERT_TRUE(fixture_.start({.installSettings = false}).has_value());
  EXPECT_EQ(platform::dataDirectory(), dataBefore);
  EXPECT_TRUE(platform::Settings::load(fixture_.settingsPath()).has_value());
}

}  // namespace
}  // namespace devserver
