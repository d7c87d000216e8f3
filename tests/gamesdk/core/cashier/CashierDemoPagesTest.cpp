// The demo deployment's cashier pages and menu pictures: the signed pay page
// of each way leads, through the cashier's navigation filter, to a WeChat or
// Alipay hand-off, and the menu-image list stores real pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "gamesdk/core/cashier/CashierConfiguration.h"
#include "gamesdk/core/cashier/CashierNavigationFilter.h"
#include "gamesdk/core/cashier/CashierPayPage.h"
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Files.h"
#include "platform/net/HttpRequest.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/RemoteImageLoader.h"
#include "tests/devserver/StandInClient.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk {
namespace {

using namespace std::chrono_literals;
using Policy = platform::NavigationActionPolicy;

// Runs a real dev server with the demo scenario for each test, so the addresses passed to the
// navigation filter come from pages fetched over HTTP and not from literals.
class CashierDemoPagesTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override {
    // The server starts before the environment is built, and the configuration is read last, from
    // the settings in force by then. A failed start ends SetUp here, leaving environment_ empty,
    // which the reset in TearDown tolerates.
    auto started = devServer_.start({.loadDemoScenario = true});
    ASSERT_TRUE(started.has_value()) << started.error().message;
    environment_.emplace(testing::defaultCoreTestOptions());
    configuration_ = CashierConfiguration::fromSettings();
  }
  void TearDown() override {
    // Teardown runs against the order of SetUp: the loader is replaced first, then the environment
    // goes, and the server stops last.
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    environment_.reset();
    devServer_.stop();
  }

  // The page at `address`, and the address its script goes to.
  std::string nextAddressOf(const std::string& address) {
    auto page = devserver::client::fetch(platform::HttpRequest::get(address));
    // ASSERT macros return void and cannot be used in a function that returns a string, so
    // failures are recorded with EXPECT and followed by an explicit empty return.
    EXPECT_TRUE(page.has_value());
    if (!page.has_value()) return {};
    EXPECT_EQ(page->status, 200) << address;
    const std::string marker = "location.href = \"";
    const auto start = page->body.find(marker);
    EXPECT_NE(start, std::string::npos) << page->body;
    if (start == std::string::npos) return {};
    const auto end = page->body.find('"', start + marker.size());
    // The marker is 17 characters long. If it is found at 40 and the closing quote at 80, the
    // address starts at 57 and has 80 - 40 - 17 = 23 characters.
    return page->body.substr(start + marker.size(), end - start - marker.size());
  }

  devserver::DevServerFixture devServer_;
  // Optional so that its construction can wait until the server is running and its destruction can
  // come before the server stops.
  std::optional<testing::CoreTestEnvironment> environment_;
  CashierConfiguration configuration_;
};

TEST_F(CashierDemoPagesTest, WeChatPageGoesHomeThroughTheCheckPageThenToWeChat) {
  auto page =
      cashierPayPageAddress(configuration_.sdkBaseUrl, "SDK202405010001", CashierPayWay::WeChat);
  ASSERT_TRUE(page.has_value());
  const std::string checkPage = nextAddressOf(*page);

  // The check page does not yet return to the SDK host, so the filter cancels it and supplies a
  // replacement to load.
  const auto atCheckPage = decideCashierNavigation(platform::URLRequest(checkPage), configuration_);
  EXPECT_EQ(atCheckPage.policy, Policy::Cancel);
  ASSERT_TRUE(atCheckPage.load.has_value());
  // The host name is used alone, without the port of the base address.
  EXPECT_TRUE(atCheckPage.load->url.ends_with("redirect_url=127.0.0.1"));

  // Only the replacement address is fetched, as the cashier would do after the cancel; its script
  // leads to WeChat.
  const std::string weChat = nextAddressOf(atCheckPage.load->url);
  const auto handOff = decideCashierNavigation(platform::URLRequest(weChat), configuration_);
  EXPECT_EQ(handOff.policy, Policy::Allow);
  ASSERT_TRUE(handOff.open.has_value());
  EXPECT_TRUE(handOff.open->starts_with("weixin://wap/pay?")) << *handOff.open;
}

TEST_F(CashierDemoPagesTest, AlipayPageHandsOffReturningToTheSdkHost) {
  auto page =
      cashierPayPageAddress(configuration_.sdkBaseUrl, "SDK202405010001", CashierPayWay::Alipay);
  ASSERT_TRUE(page.has_value());
  // Alipay needs no check page: the pay page's script already leads to the wallet address, so one
  // filter decision is enough.
  const auto handOff =
      decideCashierNavigation(platform::URLRequest(nextAddressOf(*page)), configuration_);
  EXPECT_EQ(handOff.policy, Policy::Cancel);
  ASSERT_TRUE(handOff.open.has_value());
  EXPECT_TRUE(handOff.open->starts_with("alipay://alipayclient/?127.0.0.1%3A%2F%2F"))
      << *handOff.open;
  EXPECT_NE(handOff.open->find("fromAppUrlScheme%3D127.0.0.1"), std::string::npos) << *handOff.open;
}

TEST_F(CashierDemoPagesTest, AnOrderIdHoldingDelimitersReachesTheServerWholeAndSigned) {
  // Unescaped, the & would begin a second pay_type field and the # would cut off the rest as a
  // fragment, the signature included.
  const std::string orderId = "SDK1&pay_type=1#x =订单";
  auto page = cashierPayPageAddress(configuration_.sdkBaseUrl, orderId, CashierPayWay::WeChat);
  ASSERT_TRUE(page.has_value());
  // The WeChat way's page: the id added no pay_type of its own.
  EXPECT_NE(nextAddressOf(*page).find("/checkmweb?"), std::string::npos);

  // The journal has the request only because nextAddressOf fetched the page above, and exactly
  // once.
  const auto requests = devServer_.journal().withPath("sdk", "/pay/index");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].sign, devserver::SignCheck::Valid) << requests[0].signNote;
  const auto& query = requests[0].query;
  // The count is asserted before indexing. It also shows that the id did not split into further
  // fields.
  ASSERT_EQ(query.size(), 4u) << requests[0].target;
  EXPECT_EQ(query[0].first, "order_id");
  EXPECT_EQ(query[0].second, orderId);
  EXPECT_EQ(query[1].first, "pay_type");
  // WeChat is sent as 2, while the id contains pay_type=1, so the two cannot be confused.
  EXPECT_EQ(query[1].second, "2");
}

TEST_F(CashierDemoPagesTest, MenuImageListStoresItsPictures) {
  platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
  auto updater = std::make_shared<ZRJHUpdateImageManager>();
  updater->updateSourceImages("1");
  // The update finishes asynchronously, so the main queue is run here until it ends, for ten
  // seconds at most. The assertion stops the test before it looks for files of an unfinished
  // update.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return !updater->isUpdating(); }, 10s));
  const auto documents = platform::documentsDirectory();
  EXPECT_TRUE(platform::fileExists(documents / "x9k2__img_luck.png"));
  EXPECT_TRUE(platform::fileExists(documents / "b3q8__img_btn.png"));
}

}  // namespace
}  // namespace gamesdk
