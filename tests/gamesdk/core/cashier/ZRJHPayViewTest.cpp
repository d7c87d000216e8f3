// The H5 cashier on screen, against the stand-in SDK server: the pay-way
// taps and their hand-offs, the question on return to the application, the
// order check and the single report to the core.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/cashier/CashierPresenterInstallation.h"
#include "gamesdk/core/cashier/CashierPresenterPayView.h"
#include "gamesdk/core/cashier/ZRJHPayView.h"
#include "gamesdk/core/images/ZRJHUpdateImageManager.h"
#include "gamesdk/core/testing/RecordingCorePopups.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLOpener.h"
#include "platform/net/Url.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RemoteImageLoader.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk {
namespace {

using platform::testing::ViewQuery;
using namespace std::chrono_literals;

constexpr const char* kOrderId = "SDK202405010001";

// Runs a real ZRJHPayView in an 812 x 375 landscape window against the local server. A test
// scripts the server through scenario(), shows the cashier, taps it, and then reads three records:
// the page loads of the web engine, the addresses given to the URL opener and the strings given to
// the pay block. Replies and animations take effect later, so an expectation about them needs
// waitUntil, settle or a similar step before it.
class ZRJHPayViewTest : public ::testing::Test {
 protected:
  ZRJHPayViewTest() : ui_(platform::testing::ScreenSetup::landscape({812, 375})) {}

  // The server has to run before the environment is built. When it does not start, the ASSERT
  // leaves SetUp, and googletest skips the test body but still calls TearDown, which copes with an
  // empty environment_ and cashier_.
  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    environment_.emplace(testing::defaultCoreTestOptions());
    platform::Application::shared().becomeActive();
  }

  // The order matters: the fixture lets go of the cashier first, then blocks already queued run
  // while the environment and the server still exist. The image loader is replaced by null so that
  // the next test does not find the one used here.
  void TearDown() override {
    cashier_.reset();
    platform::mainQueue()->runPending();
    platform::ApplicationContext::current().registerSingleton<platform::RemoteImageLoader>(nullptr);
    environment_.reset();
    devServer_.stop();
  }

  // False means that the limit passed first, so callers wrap the call in ASSERT_TRUE to stop there
  // instead of reading a result that never came.
  bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    return platform::mainQueue()->runUntil(done, limit);
  }

  // A cashier for the demo order, shown on the key window, whose reports
  // are kept in results().
  std::shared_ptr<ZRJHPayView> showCashier() {
    cashier_ = ZRJHPayView::create();
    cashier_->binGoodname("60元宝", "6", kOrderId);
    // The block holds its own reference to the results vector and none to the fixture or the
    // cashier, so a report that arrives after the cashier has closed still has somewhere to go,
    // and no ownership cycle arises.
    cashier_->setPayBlock(
        [results = results_](const std::string& result) { results->push_back(result); });
    cashier_->show();
    ui_.driver().settle();
    return cashier_;
  }

  const std::vector<std::string>& results() const { return *results_; }
  // The journal is kept on the server's side, so the size of this list is the number of requests
  // that arrived, whatever the cashier meant to send.
  std::vector<devserver::JournalEntry> requests(const std::string& path,
                                                const std::string& server = "sdk") {
    return devServer_.journal().withPath(server, path);
  }
  bool isOnScreen(const std::shared_ptr<ZRJHPayView>& cashier) const {
    return cashier->window() != nullptr;
  }

  // Needs showCashier() first, since it reads the web view of cashier_. The scripted engine
  // records the loads and lets a test play the page's part by clicking a link.
  platform::ScriptedWebEngine& engine() {
    return *platform::ScriptedWebEngine::of(*cashier_->wkWebView());
  }
  devserver::Scenario& scenario() { return devServer_.scenario(); }
  RecordingHudPresenter& hud() { return environment_->hud(); }
  platform::testing::UIDriver& driver() { return ui_.driver(); }

  // Leaves and re-enters the application, then waits for the question.
  void comeBack() {
    // googletest allows ASSERT only in functions that return void, which is why the helpers that
    // check something return nothing. A failure ends the helper and marks the test as failed, but
    // the caller goes on.
    platform::Application::shared().enterBackground();
    platform::Application::shared().enterForeground();
    ASSERT_TRUE(waitUntil([&] {
      return driver().find(ViewQuery::text(ZRJHPayView::kQuestionMessage).onlyVisible()) != nullptr;
    }));
  }
  // Taps one answer of the question; its handler runs after the alert fades.
  void answer(const char* title) {
    auto tapped = driver().tap(ViewQuery::text(title).onlyVisible());
    ASSERT_TRUE(tapped.has_value() && tapped->reachedTarget);
    ui_.advance(500ms);
  }
  void tapLeft() { ASSERT_TRUE(driver().tap(*cashier_->leftImage()).value().reachedTarget); }
  void tapRight() { ASSERT_TRUE(driver().tap(*cashier_->rightImage()).value().reachedTarget); }

  // Expected signatures are computed from the key in the settings and not from a copy in the test,
  // so they follow whatever key is configured.
  std::string sdkSigningKey() const {
    return platform::Settings::shared().string("SDKSigningKey").value_or("");
  }

  // Declared first and therefore destroyed last, so the harness outlives the cashier and the
  // environment.
  platform::testing::UIHarness ui_;
  devserver::DevServerFixture devServer_;
  std::optional<testing::CoreTestEnvironment> environment_;
  std::shared_ptr<ZRJHPayView> cashier_;
  std::shared_ptr<std::vector<std::string>> results_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(ZRJHPayViewTest, ShowsTheOrderOverACoverWithBothPayWayMarksFromTheServer) {
  auto cashier = showCashier();
  EXPECT_EQ(cashier->titleLabel()->text(), "充值中心");
  EXPECT_EQ(cashier->name()->text(), "60元宝");
  // The price goes in as "6" and the label adds the unit, while the goods name and the order
  // number are shown and kept unchanged.
  EXPECT_EQ(cashier->payMoney()->text(), "6元");
  EXPECT_EQ(cashier->leftLabel()->text(), "微信");
  EXPECT_EQ(cashier->rightLabel()->text(), "支付宝");
  EXPECT_EQ(cashier->order_id(), kOrderId);

  auto window = platform::Application::shared().keyWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(cashier->superview(), window.get());
  ASSERT_NE(cashier->coverView(), nullptr);
  EXPECT_EQ(cashier->coverView()->frame(), window->bounds());
  EXPECT_NEAR(cashier->center().x, window->bounds().center().x, 1e-6);
  EXPECT_NEAR(cashier->center().y, window->bounds().center().y, 1e-6);

  // The marks arrive later, on the main queue, from the SDK server's storage.
  ASSERT_TRUE(
      waitUntil([&] { return cashier->leftImage()->image() && cashier->rightImage()->image(); }));
  EXPECT_EQ(cashier->leftImage()->image()->size(), (platform::Size{72, 72}));
  EXPECT_EQ(requests("/images/cashier/wechat.png").size(), 1u);
  EXPECT_EQ(requests("/images/cashier/alipay.png").size(), 1u);
  // Showing the cashier is not yet an outcome: the pay block must stay silent until the order is
  // checked or the cashier is closed.
  EXPECT_TRUE(results().empty());
}

TEST_F(ZRJHPayViewTest, WeChatMissingShowsTheHudTextAndLoadsNothing) {
  auto cashier = showCashier();
  // No "weixin" scheme is registered in this test, which stands for a device without WeChat. The
  // tap ends at the HUD text: unlike the Alipay way, it does not fall back to the browser, so both
  // the engine and the opener stay unused.
  tapLeft();
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"您暂未安装微信"});
  EXPECT_TRUE(engine().loads().empty());
  EXPECT_TRUE(platform::URLOpener::shared().records().empty());
}

TEST_F(ZRJHPayViewTest, WeChatLoadsTheSignedPageHiddenAndHandsThePaymentToWeChat) {
  // Must come before the tap, because the cashier has to find the scheme installed when the pay
  // way is chosen.
  platform::URLOpener::shared().addInstalledScheme("weixin");
  auto cashier = showCashier();
  tapLeft();

  ASSERT_EQ(engine().loads().size(), 1u);
  const std::string address = engine().loads()[0].request.url;
  auto url = platform::Url::parse(address);
  ASSERT_TRUE(url.has_value());
  const std::string sdk = platform::Settings::shared().string("SDKServerBaseURL").value_or("");
  // With a start position of 0, rfind can match only at the very beginning, so a result of 0 means
  // that the address starts with this prefix.
  EXPECT_EQ(address.rfind(sdk + "/pay/index?order_id=" + kOrderId + "&pay_type=2&random=", 0), 0u)
      << address;
  // The 7 is the length of "random=", and the next five characters are the random part. It differs
  // from run to run, so it is read back from the address and used in the expected signature below.
  const std::string random = address.substr(address.find("random=") + 7, 5);
  // The signature is the MD5 hex of order number, pay type, random part and signing key, joined
  // without separators: "SDK202405010001", then "2", then the five characters, then the key.
  // Changing the order or the type breaks it.
  EXPECT_EQ(address.substr(address.find("&sign=") + 6),
            platform::md5Hex(std::string(kOrderId) + "2" + random + sdkSigningKey()));
  EXPECT_FALSE(engine().loads()[0].request.valueForHTTPHeaderField("devicesInfo").has_value());
  EXPECT_EQ(cashier->wkWebView()->frame(), platform::Rect::zero());

  // The page goes to WeChat Pay's check page, which is sent back home first.
  const std::string payPages = platform::Settings::shared().string("PayPageBaseURL").value_or("");
  const std::string checkPage = payPages + "/cgi-bin/mmpayweb-bin/checkmweb?prepay_id=wx01";
  // Cancel stops the page's own navigation, and the cashier loads the same address again itself,
  // since only its own request can carry the extended address and the Referer header checked
  // below.
  EXPECT_EQ(engine().clickLink(checkPage), platform::NavigationActionPolicy::Cancel);
  const auto& reload = engine().loads().back();
  EXPECT_EQ(reload.request.url, checkPage + "redirect_url=127.0.0.1");
  EXPECT_EQ(reload.request.valueForHTTPHeaderField("Referer"), "https://127.0.0.1");

  // The weixin link is handed to the URL opener and also allowed in the web view, unlike the check
  // page above and the Alipay link in the next test, which are cancelled.
  EXPECT_EQ(engine().clickLink("weixin://wap/pay?prepayid%3Dwx01"),
            platform::NavigationActionPolicy::Allow);
  EXPECT_EQ(platform::URLOpener::shared().openedURLs(),
            std::vector<std::string>{"weixin://wap/pay?prepayid%3Dwx01"});
  // Handing the payment over says nothing about its result, so no report may be made here.
  EXPECT_TRUE(results().empty());
}

TEST_F(ZRJHPayViewTest, AlipayInstalledLoadsInAOnePointPageAndRewritesTheReturnScheme) {
  platform::URLOpener::shared().addInstalledScheme("alipay");
  auto cashier = showCashier();
  tapRight();

  ASSERT_EQ(engine().loads().size(), 1u);
  // Pay type 1 is Alipay and 2 is WeChat. The type is part of the address as well as of the
  // signature.
  EXPECT_NE(engine().loads()[0].request.url.find("&pay_type=1&"), std::string::npos);
  EXPECT_EQ(cashier->wkWebView()->frame(), (platform::Rect{0, 0, 1, 1}));
  // With the app installed, the first step stays inside the web view; the opener is used only once
  // the page follows its own alipays link.
  EXPECT_TRUE(platform::URLOpener::shared().records().empty());

  EXPECT_EQ(
      engine().clickLink("alipays://platformapi/startapp?appId=20000125&fromAppUrlScheme=alipays"),
      platform::NavigationActionPolicy::Cancel);
  EXPECT_EQ(platform::URLOpener::shared().openedURLs(),
            std::vector<std::string>{
                "alipay://alipayclient/?127.0.0.1%3A%2F%2Fplatformapi%2Fstartapp%3FappId%3D"
                "20000125%26fromAppUrlScheme%3D127.0.0.1"});
}

// No "alipay" scheme is registered, so the signed address goes to the URL opener and the web view
// loads nothing.
TEST_F(ZRJHPayViewTest, AlipayMissingOpensTheSignedPageInTheBrowser) {
  auto cashier = showCashier();
  tapRight();
  EXPECT_TRUE(engine().loads().empty());
  const auto records = platform::URLOpener::shared().records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].url.find("/pay/index?order_id=SDK202405010001&pay_type=1&random="),
            std::string::npos);
  EXPECT_TRUE(records[0].opened);
}

// ---- Return to the application and the order check -----------------------------

struct CheckCase {
  const char* name;
  nlohmann::json reply;
  std::string reported;
};

// googletest finds this function through the namespace of CheckCase and prints the short name when
// a case fails, instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.name;
}

class ZRJHPayViewCheckTest : public ZRJHPayViewTest,
                             public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ZRJHPayViewCheckTest, PaidAnswerChecksTheOrderAndReportsOnce) {
  // The reply must be in place before the question is answered, because the paid answer sends the
  // check at once.
  scenario().on("sdk", "GET", "/checkorder/index").replyJson(GetParam().reply);
  auto cashier = showCashier();
  // No way was tapped: the question comes all the same.
  comeBack();
  answer(ZRJHPayView::kPaidAnswer);

  ASSERT_TRUE(waitUntil([&] { return !results().empty(); }));
  EXPECT_EQ(results(), std::vector<std::string>{GetParam().reported});
  const auto checks = requests("/checkorder/index");
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0].queryField("order_id"), kOrderId);
  driver().settle();
  EXPECT_FALSE(isOnScreen(cashier));
  EXPECT_EQ(cashier->coverView()->superview(), nullptr);
  EXPECT_EQ(driver().find(ViewQuery::text(ZRJHPayView::kQuestionMessage).onlyVisible()), nullptr);

  // Closing again, or coming back again, reports nothing more.
  cashier->dissmiss();
  platform::Application::shared().enterBackground();
  platform::Application::shared().enterForeground();
  driver().settle();
  // Searched without onlyVisible, so that even a hidden or fading question would be found: after
  // the report the cashier must no longer react to a return.
  EXPECT_EQ(driver().find(ViewQuery::text(ZRJHPayView::kQuestionMessage)), nullptr);
  EXPECT_EQ(results().size(), 1u);
}

// The code counts as paid both as the number 200 and as the text "200". Another code and a reply
// with no code at all are both reported as "0", so a reply that cannot be read as paid never
// passes as paid.
INSTANTIATE_TEST_SUITE_P(
    Replies, ZRJHPayViewCheckTest,
    ::testing::Values(CheckCase{"Code200IsPaid", {{"code", 200}, {"msg", "支付成功"}}, "1"},
                      CheckCase{"Code200AsTextIsPaid", {{"code", "200"}, {"msg", "支付成功"}}, "1"},
                      CheckCase{"OtherCodeIsNotPaid", {{"code", 400}, {"msg", "订单未支付"}}, "0"},
                      CheckCase{"NoCodeIsNotPaid", {{"msg", "?"}}, "0"}));

TEST_F(ZRJHPayViewTest, NotPaidAnswerKeepsTheCashierAndReportsNothing) {
  auto cashier = showCashier();
  comeBack();
  answer(ZRJHPayView::kNotPaidAnswer);
  driver().settle();
  EXPECT_EQ(driver().find(ViewQuery::text(ZRJHPayView::kQuestionMessage).onlyVisible()), nullptr);
  EXPECT_TRUE(isOnScreen(cashier));
  // The player's "not paid" is taken at its word: no check is sent, and the order stays open for
  // another try.
  EXPECT_TRUE(requests("/checkorder/index").empty());
  EXPECT_TRUE(results().empty());

  // The close button still reports the order as not paid, once.
  ASSERT_TRUE(driver().tap(*cashier->closeBtn()).value().reachedTarget);
  driver().settle();
  EXPECT_EQ(results(), std::vector<std::string>{"0"});
  EXPECT_FALSE(isOnScreen(cashier));
}

TEST_F(ZRJHPayViewTest, CheckWithoutReplyShowsTheFailureTextAndKeepsTheCashierOpen) {
  // The connection ends without an answer. That is different from an answer that says "not paid":
  // it shows a text and leaves the order undecided, with no report.
  scenario().on("sdk", "GET", "/checkorder/index").reply(devserver::Reply::drop());
  auto cashier = showCashier();
  comeBack();
  answer(ZRJHPayView::kPaidAnswer);

  ASSERT_TRUE(waitUntil([&] { return !hud().errorTexts().empty(); }));
  EXPECT_EQ(requests("/checkorder/index").size(), 1u);
  EXPECT_TRUE(results().empty());
  driver().settle();
  EXPECT_TRUE(isOnScreen(cashier));

  // The player may ask again: this time the server answers.
  scenario().on("sdk", "GET", "/checkorder/index").replyJson({{"code", 200}});
  comeBack();
  answer(ZRJHPayView::kPaidAnswer);
  ASSERT_TRUE(waitUntil([&] { return !results().empty(); }));
  EXPECT_EQ(results(), std::vector<std::string>{"1"});
}

TEST_F(ZRJHPayViewTest, ClosingWhileACheckIsOnItsWayReportsThatChecksAnswer) {
  auto gate = std::make_shared<devserver::ReplyGate>();
  scenario()
      .on("sdk", "GET", "/checkorder/index")
      .reply(devserver::Reply::json({{"code", 200}}).heldBy(gate));
  auto cashier = showCashier();
  comeBack();
  answer(ZRJHPayView::kPaidAnswer);
  // The check's reply is held until the cashier has closed.
  ASSERT_TRUE(devServer_.journal().waitForPath("/checkorder/index", 10s).has_value());

  cashier->dissmiss();
  driver().settle();
  EXPECT_FALSE(isOnScreen(cashier));
  // A close would normally report "0" at once. With a check under way the report waits for its
  // answer, or a paid order would reach the core as unpaid.
  EXPECT_TRUE(results().empty());
  // Waits until the reply has really arrived at the gate, so that open() releases this very reply.
  ASSERT_TRUE(platform::mainQueue()->runUntil([&] { return gate->holding() == 1; }, 10s));
  gate->open();
  ASSERT_TRUE(waitUntil([&] { return !results().empty(); }));
  EXPECT_EQ(results(), std::vector<std::string>{"1"});
}

TEST_F(ZRJHPayViewTest, ClosingWhileACheckTricklesReportsNotPaidAtTheRequestDeadline) {
  // A paid answer sent a byte every 100 ms would take 40 s: the request's
  // deadline (3 s) ends the check as a failure first.
  std::string paid = R"({"code":200})";
  paid.resize(400, ' ');
  scenario().on("sdk", "GET", "/checkorder/index").reply(devserver::Reply::trickle(paid, 0.1));
  auto cashier = showCashier();
  comeBack();
  answer(ZRJHPayView::kPaidAnswer);
  ASSERT_TRUE(devServer_.journal().waitForPath("/checkorder/index", 10s).has_value());

  cashier->dissmiss();
  driver().settle();
  EXPECT_TRUE(results().empty());
  // The limit of 10 s lies between the 3 s deadline and the 40 s of the full reply, so a cashier
  // that waited for the whole body would fail here.
  ASSERT_TRUE(waitUntil([&] { return !results().empty(); }, 10s));
  EXPECT_EQ(results(), std::vector<std::string>{"0"});
}

TEST_F(ZRJHPayViewTest, ClosingReportsNotPaidOnceAndStopsAskingOnReturn) {
  auto cashier = showCashier();
  ASSERT_TRUE(driver().tap(*cashier->closeBtn()).value().reachedTarget);
  driver().settle();
  // With no check under way, the close reports at once and without asking the server.
  EXPECT_EQ(results(), std::vector<std::string>{"0"});
  EXPECT_FALSE(isOnScreen(cashier));
  EXPECT_EQ(cashier->coverView()->superview(), nullptr);

  cashier->dissmiss();
  platform::Application::shared().enterBackground();
  platform::Application::shared().enterForeground();
  // The question would come through a background queue: wait until nothing
  // is queued or in flight anywhere.
  ASSERT_TRUE(platform::mainQueue()->runUntilQuiet(10s));
  driver().settle();
  EXPECT_EQ(driver().find(ViewQuery::text(ZRJHPayView::kQuestionMessage)), nullptr);
  EXPECT_EQ(results(), std::vector<std::string>{"0"});
}

// ---- Installation --------------------------------------------------------------

TEST_F(ZRJHPayViewTest, InstallerReplacesOnlyTheCashierAndTheMenuImages) {
  // One recording object fills all five places, so a place that still holds it afterwards was left
  // alone by the installer.
  auto recording = std::make_shared<RecordingCorePopups>();
  setCorePopups({recording, recording, recording, recording, recording});
  installCashierAndMenuImages();

  const CorePopups popups = corePopups();
  EXPECT_EQ(popups.consent, recording);
  EXPECT_EQ(popups.notices, recording);
  EXPECT_EQ(popups.ageBadge, recording);
  EXPECT_NE(std::dynamic_pointer_cast<CashierPresenterPayView>(popups.cashier), nullptr);
  EXPECT_EQ(popups.menuImages, ZRJHUpdateImageManager::shareInstance());

  // The core's seam shows a cashier whose close reaches the core's callback.
  std::vector<std::string> outcomes;
  // Goes through the interface the core uses, not through ZRJHPayView itself. The callback refers
  // to the local vector outcomes, so the cashier has to be closed before this test ends.
  popups.cashier->payOrder(
      CashierOrder{"60元宝", "6", kOrderId},
      [&outcomes](const std::string& outcome) { outcomes.push_back(outcome); });
  driver().settle();
  auto shown = driver().findOfType<ZRJHPayView>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->payMoney()->text(), "6元");
  ASSERT_TRUE(driver().tap(*shown->closeBtn()).value().reachedTarget);
  driver().settle();
  EXPECT_EQ(outcomes, std::vector<std::string>{"0"});
  // Clears the popups, which were set through a free function and are not a member of the fixture.
  setCorePopups({});
}

}  // namespace
}  // namespace gamesdk
