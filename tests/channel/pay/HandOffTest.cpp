// The pay hand-offs: the wallet library stand-in and VLPayPlug through the
// facade's return address, and the WeChat H5 page on the scripted web view.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "channel/VorlinSDK.h"
#include "channel/alipay/AlipaySDK.h"
#include "channel/api/VLPayPlug.h"
#include "channel/models/PayResponses.h"
#include "channel/pay/VLPayNoticeView.h"
#include "channel/pay/VLPayVC.h"
#include "channel/ui/VLWebPayVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/URLOpener.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "tests/channel/pay/PayCentreWorld.h"

namespace channel::testing {
namespace {

using platform::Json;

// The application hands return addresses to the channel SDK, as the app
// delegate does.
class ReturnAddressDelegate : public platform::ApplicationDelegate {
 public:
  // Answers true for whatever address comes in and drops what the SDK made of it, so the tests
  // judge a return by the pending state, the notice and the callbacks, not by this result.
  bool openURL(platform::Application& app, const std::string& url,
               const platform::OpenURLOptions&) override {
    VorlinSDK::handleOpenURL(app, url);
    return true;
  }
};

// Takes an order as far as the wallet and feeds return addresses back through the application. The
// delegate is set after the base set-up and removed before the base tears down, so no test leaves
// its delegate behind.
class WalletHandOffTest : public PayCentreWorld {
 protected:
  void SetUp() override {
    PayCentreWorld::SetUp();
    platform::Application::shared().setDelegate(delegate_);
  }
  void TearDown() override {
    platform::Application::shared().setDelegate(nullptr);
    PayCentreWorld::TearDown();
  }
  static std::string returnAddress(const std::string& status, const std::string& memo) {
    // Both values go into the query as they are, so a memo outside plain ASCII must arrive
    // percent-encoded. Status 6001 with memo x ends in "?resultStatus=6001&memo=x".
    return "VorlinAliPayScheme101996://safepay/?resultStatus=" + status + "&memo=" + memo;
  }
  // The wallet's order through the pay centre; answers whether it was handed off.
  std::shared_ptr<VLPayVC> payByWallet() {
    auto pay = open("10");
    if (!pay) return nullptr;
    // Rows count from 0 in the demo list, and row 3 is the wallet. Choosing it must come before
    // paying, since the pay centre starts on the coins in row 0.
    choose(*pay, 3);
    EXPECT_TRUE(payAndWait(*pay, "AlipayappBillion/apppay"));
    return pay;
  }

  std::shared_ptr<ReturnAddressDelegate> delegate_ = std::make_shared<ReturnAddressDelegate>();
};

TEST_F(WalletHandOffTest, TheOrderIsHandedOffWithTheReturnScheme) {
  auto pay = payByWallet();
  ASSERT_NE(pay, nullptr);
  const auto opened = platform::URLOpener::shared().records();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].opened);
  // With position 0, rfind can match only at the very start, so a result of 0 means the address
  // begins with the wallet's own address.
  EXPECT_EQ(opened[0].url.rfind(alipay::AlipaySDK::kWalletAddress, 0), 0u);
  EXPECT_NE(opened[0].url.find("fromAppUrlScheme=VorlinAliPayScheme101996"), std::string::npos);
  // The order string is percent-encoded inside the outer query: its own "=" shows as %3D, so the
  // order's fields cannot be read as fields of the hand-off address.
  EXPECT_NE(opened[0].url.find("orderStr=app_id%3D2021000000000001"), std::string::npos);
  EXPECT_TRUE(VLPayPlug::sharedInstance().isPending());
  // The button stays off while the wallet holds the order, which keeps a second tap from placing
  // another one.
  EXPECT_FALSE(pay->payBtn()->isEnabled());
  // Nothing is reported until the wallet answers.
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(driver().findOfType<VLPayNoticeView>(), nullptr);
}

struct WalletRow {
  const char* name;
  const char* status;
  // Expected twice over: as the text on the notice and as the payStatus it carries to the
  // callbacks.
  const char* notice;
  std::vector<std::vector<std::string>> successes;
  // A failure is message, code and amount, a success only message and amount. The game gets code 1
  // for both 6001 and 4000; the wallet's own number stays in payError.
  std::vector<std::vector<std::string>> failures;
};

class WalletResultTest : public WalletHandOffTest,
                         public ::testing::WithParamInterface<WalletRow> {};

TEST_P(WalletResultTest, TheReturnedResultShowsTheNoticeAndItsButtonReports) {
  const auto& row = GetParam();
  auto pay = payByWallet();
  ASSERT_NE(pay, nullptr);
  // The memo is percent-encoded UTF-8 here and must come back decoded as 备注 in the error's user
  // info below.
  platform::Application::shared().handleOpenURL(returnAddress(row.status, "%E5%A4%87%E6%B3%A8"));
  driver().settle();
  auto notice = driver().findOfType<VLPayNoticeView>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->statusL()->text(), row.notice);
  EXPECT_EQ(notice->payStatus, row.notice);
  if (std::string(row.status) == "9000") {
    EXPECT_FALSE(notice->payError.has_value());
  } else {
    ASSERT_TRUE(notice->payError.has_value());
    EXPECT_EQ(notice->payError->code, std::stol(row.status));
    // Only 6001 is worded as a cancellation by the user. The other failing status, 4000, gets the
    // general text.
    EXPECT_EQ(notice->payError->domain,
              std::string(row.status) == "6001" ? "支付失败,用户取消支付" : "支付失败");
    EXPECT_EQ((*notice->payError->userInfo)["ErrorInfo"], "备注");
  }
  // The returned result alone only shows the notice. Its button is what passes the outcome to the
  // game and closes the pay centre, so the callbacks are compared after this call.
  notice->doCancel();
  EXPECT_EQ(successes, row.successes);
  EXPECT_EQ(failures, row.failures);
  EXPECT_EQ(VLPayVC::current(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, WalletResultTest,
    ::testing::Values(WalletRow{"paid", "9000", "充值成功", {{"充值成功", "10"}}, {}},
                      WalletRow{"cancelled", "6001", "取消充值", {}, {{"取消充值", "1", "10"}}},
                      WalletRow{"failed", "4000", "充值失败", {}, {{"充值失败", "1", "10"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalletHandOffTest, AResultWithNothingPendingOrASecondOneIsDropped) {
  std::vector<std::string> statuses;
  auto& plug = VLPayPlug::sharedInstance();
  // Nothing pending: a forged address reports nothing.
  platform::Application::shared().handleOpenURL(returnAddress("9000", "x"));
  EXPECT_EQ(driver().findOfType<VLPayNoticeView>(), nullptr);

  // Way 0 is the wallet for the plug; AnotherPayWayStartsNoHandOff shows way 1 starting nothing.
  // Way and order are both set before doPay reads them.
  plug.setPayWay(0);
  plug.setAlipayInfo(AlipayInfo::responseWithDic(Json{{"c", "order"}}));
  plug.doPay([&](unsigned, const std::string& status, const std::optional<PayError>&) {
    statuses.push_back(status);
  });
  platform::Application::shared().handleOpenURL(returnAddress("6001", "x"));
  // The first answer, 6001, used up the pending order, so this 9000 finds nothing to report.
  // Otherwise a cancelled order could turn into a paid one.
  platform::Application::shared().handleOpenURL(returnAddress("9000", "x"));
  EXPECT_EQ(statuses, std::vector<std::string>{"取消充值"});
  // An address without a result is no result.
  plug.doPay([&](unsigned, const std::string& status, const std::optional<PayError>&) {
    statuses.push_back(status);
  });
  platform::Application::shared().handleOpenURL("VorlinAliPayScheme101996://safepay/?memo=x");
  // Without a resultStatus the order stays open for a real answer, and the count stays at the one
  // status reported earlier.
  EXPECT_TRUE(plug.isPending());
  EXPECT_EQ(statuses.size(), 1u);
}

TEST_F(WalletHandOffTest, AnotherPayWayStartsNoHandOff) {
  auto& plug = VLPayPlug::sharedInstance();
  plug.setPayWay(1);
  plug.setAlipayInfo(AlipayInfo::responseWithDic(Json{{"c", "order"}}));
  plug.doPay([](unsigned, const std::string&, const std::optional<PayError>&) {});
  EXPECT_FALSE(plug.isPending());
  EXPECT_TRUE(platform::URLOpener::shared().records().empty());
}

// ---- The WeChat H5 page -----------------------------------------------------------------

class WeChatPageTest : public PayCentreWorld {
 protected:
  // Hands back two things: the page as the result and the pay centre through the parameter, which
  // is set even when no page is found. The page must be on top of the navigation stack; another
  // controller there gives null.
  std::shared_ptr<VLWebPayVC> payByWeChat(std::shared_ptr<VLPayVC>& pay) {
    pay = open("10");
    if (!pay) return nullptr;
    choose(*pay, 4);
    EXPECT_TRUE(payAndWait(*pay, "Wxh5Billion/h5pay"));
    auto nav = platform::navigationController(*pay);
    if (!nav) return nullptr;
    return std::dynamic_pointer_cast<VLWebPayVC>(nav->topViewController());
  }
};

TEST_F(WeChatPageTest, ThePageAsksForTheAddressWithTheChannelHostAsReferer) {
  std::shared_ptr<VLPayVC> pay;
  auto page = payByWeChat(pay);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isGFWXH5);
  auto* engine = platform::ScriptedWebEngine::of(*page->webView());
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->loads().size(), 1u);
  const auto& request = engine->loads()[0].request;
  EXPECT_NE(
      request.url.find("/cgi-bin/mmpayweb-bin/checkmweb?prepay_id=wx01100000200240501000000002"),
      std::string::npos);
  EXPECT_EQ(request.httpMethod, "GET");
  EXPECT_EQ(request.timeoutInterval, 60);
  EXPECT_EQ(request.valueForHTTPHeaderField("Referer"), addresses::refererAddress());
  EXPECT_EQ(request.valueForHTTPHeaderField("Referer")->substr(0, 9), "127.0.0.1");
  picture("wechat-page-landscape", *page->view());
  // A failed load is only logged.
  engine->failProvisionalNavigation(platform::WebError::timedOut(""));
  EXPECT_EQ(driver().findOfType<VLPayNoticeView>(), nullptr);
}

TEST_F(WeChatPageTest, EveryReturnToTheAppCallsBack) {
  std::shared_ptr<VLPayVC> pay;
  auto page = payByWeChat(pay);
  ASSERT_NE(page, nullptr);
  int calls = 0;
  // Puts a counter in place of the page's callback, so the test sees the calls themselves rather
  // than what the pay centre does with them.
  page->webViewCallBack = [&calls](VLWebPayVC&) { ++calls; };
  auto& app = platform::Application::shared();
  for (int i = 0; i < 2; ++i) {
    app.resignActive();
    app.becomeActive();
  }
  EXPECT_EQ(calls, 2);
  // Leaving by the back item goes through the same callback as returning to the app: two returns
  // plus this one make 3.
  page->popAction();
  EXPECT_EQ(calls, 3);
}

TEST_F(WeChatPageTest, ComingBackShowsThePendingNotice) {
  std::shared_ptr<VLPayVC> pay;
  auto page = payByWeChat(pay);
  ASSERT_NE(page, nullptr);
  platform::Application::shared().resignActive();
  platform::Application::shared().becomeActive();
  advanceSeconds(1);
  auto notice = driver().findOfType<VLPayNoticeView>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->statusL()->text(), "支付中...");
  // The label says pending, but the notice already carries a failure with code 1. Pressing its
  // button before a paid reply arrives therefore reports a failure.
  EXPECT_EQ(notice->payStatus, "支付失败");
  ASSERT_TRUE(notice->payError.has_value());
  EXPECT_EQ(notice->payError->code, 1);
  // Unlike the wallet hand-off, the button is usable again here, while the poll is still running.
  EXPECT_TRUE(pay->payBtn()->isEnabled());
  EXPECT_TRUE(pay->isPolling());
  picture("pay-notice-pending-landscape", *notice, {"支付中..."});
}

}  // namespace
}  // namespace channel::testing
