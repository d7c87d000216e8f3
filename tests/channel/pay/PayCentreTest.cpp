// The pay centre against the channel stand-in: the entry rules, loading
// the pay ways, the prices on screen, every payment outcome, the coupon
// picker and the WeChat result poll on the manual clock.
#include <gtest/gtest.h>
#include <memory>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "channel/VorlinSDK.h"
#include "channel/order/ChannelOrder.h"
#include "channel/pay/VLCouponsCell.h"
#include "channel/pay/VLCouponsModel.h"
#include "channel/pay/VLCouponsVC.h"
#include "channel/pay/VLPayCell.h"
#include "channel/pay/VLPayNoticeView.h"
#include "channel/pay/VLPayVC.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLWebPayVC.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "tests/channel/pay/PayCentreWorld.h"

namespace channel::testing {
namespace {

using platform::Json;
using platform::testing::ViewQuery;

// Adds nothing to the shared world. It gives the single-case tests a suite of their own, and
// WeChatPollTest builds on it.
class PayCentreTest : public PayCentreWorld {};

// The coupon picker the pay centre (or its navigation controller) shows.
std::shared_ptr<VLCouponsVC> presentedPicker(VLPayVC& pay) {
  // Asks the pay centre first and then its navigation controller, since either may be the one that
  // presents.
  auto shown = pay.presentedViewController();
  if (!shown) {
    if (auto nav = platform::navigationController(pay)) shown = nav->presentedViewController();
  }
  // A picker that is fading out counts as gone, so callers can check right after a pick or a
  // cancel. With nothing shown at all, the cast below gives null too.
  if (shown && shown->isBeingDismissed()) return nullptr;
  return std::dynamic_pointer_cast<VLCouponsVC>(shown);
}

// ---- Entry ---------------------------------------------------------------------------

TEST_F(PayCentreTest, AMalformedAmountOpensNothingAndCallsNoCallback) {
  EXPECT_EQ(open("12a"), nullptr);
  EXPECT_TRUE(hasText("金额格式异常"));
  // Lets anything already sent arrive first, so the check for no requests cannot pass just because
  // it looked too early.
  settleNetwork();
  EXPECT_TRUE(requests("PayBillion/getPayWayios").empty());
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
}

TEST_F(PayCentreTest, ASecondOrderIsRefusedAndTheOpenOneKeepsItsOrder) {
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  // The second order gets its own record, apart from the fixture's failures. That shows the
  // refusal goes to the caller who was refused, with that caller's amount of 30, and not to the
  // order already open.
  std::vector<std::vector<std::string>> second;
  VLPayVC::loadToPayVCWithroleid(
      {.roleId = "r2", .serverId = "s2", .money = "30", .productName = "金币"},
      [](const std::string&, const std::string&) {},
      [&](const std::string& m, const std::string& c, const std::string& a) {
        second.push_back({m, c, a});
      });
  EXPECT_EQ(second, (std::vector<std::vector<std::string>>{{"支付失败", "1", "30"}}));
  EXPECT_EQ(VLPayVC::current(), pay);
  EXPECT_EQ(pay->order().money, "10");
  EXPECT_TRUE(failures.empty());

  // The refusal must leave the first order fully working: it can still be paid, and it reports its
  // own amount of 10.
  ASSERT_TRUE(payAndWait(*pay, "TtbpayBillion/ttbnew"));
  EXPECT_EQ(successes, (std::vector<std::vector<std::string>>{{"支付成功", "10"}}));
  EXPECT_EQ(VLPayVC::current(), nullptr);
}

TEST_F(PayCentreTest, TheBackItemReportsOnceWhenNothingWasReported) {
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  pay->popAction();
  // The second call must add nothing: an order reports one outcome, and leaving counts as a
  // failure only if none was given before.
  pay->popAction();
  EXPECT_EQ(failures, (std::vector<std::vector<std::string>>{{"支付失败", "1", "10"}}));
  EXPECT_EQ(VLPayVC::current(), nullptr);

  // After a refusal was reported, leaving adds nothing.
  failures.clear();
  // The scripted refusal has to be in place before the order is paid. Its z and c come back as the
  // code "0" and the message, and popAction afterwards must not add a 支付失败 entry.
  replyWith("TtbpayBillion/ttbnew", Json{{"z", 0}, {"c", "余额不足"}});
  pay = open("10");
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(payAndWait(*pay, "TtbpayBillion/ttbnew"));
  pay->popAction();
  EXPECT_EQ(failures, (std::vector<std::vector<std::string>>{{"余额不足", "0", "10"}}));
}

TEST_F(PayCentreTest, TheFacadeOpensThePayCentreAndMapsItsCodes) {
  std::vector<std::pair<std::string, long>> seen;
  VorlinSDK::loadToPayVCWithroleid(
      {.roleId = "r1", .serverId = "s9", .money = "10", .productName = "钻石", .cpExtend = "cp"},
      [](const std::string&, const std::string&) {},
      [&](const std::string& message, long code, const std::string&) {
        seen.emplace_back(message, code);
      });
  auto pay = VLPayVC::current();
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->order(), (ChannelOrder{.roleId = "r1",
                                        .serverId = "s9",
                                        .money = "10",
                                        .productName = "钻石",
                                        .cpExtend = "cp"}));
  // This test goes past the open() helper, so it moves the clock itself before leaving.
  advanceSeconds(1);
  pay->popAction();
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, long>>{{"支付失败", 1}}));
}

// ---- Loading --------------------------------------------------------------------------

struct LoadRow {
  const char* name;
  // With no value the demo list is served. A given reply replaces it for this row.
  std::optional<devserver::Reply> reply;
  // With no value the toast is simply not checked; it does not mean that none may appear.
  std::optional<std::string> toast;
  std::size_t rows;
  const char* discount;
  // Shown and switched on are separate: the subsidy row can be visible while its switch stays off,
  // as in the last case.
  bool billionShown;
  bool billionOn;
};

class PayWayLoadTest : public PayCentreWorld, public ::testing::WithParamInterface<LoadRow> {};

// Starts from a good reply with two ways and replaces whole top-level fields with those in extra.
// A discount alone keeps both ways and the balances, while a new "data" drops the base list
// entirely instead of adding to it.
Json wayList(Json extra) {
  Json reply = {{"code", 1},
                {"msg", "success"},
                {"ttb", "120"},
                {"djq", "30"},
                {"starcoin", "15"},
                {"discount", "1"},
                {"data", Json::array({{{"z", 1}, {"b", "平台币"}, {"c", 1}},
                                      {{"z", 4}, {"b", "代金券"}, {"c", 0}}})}};
  for (auto it = extra.begin(); it != extra.end(); ++it) reply[it.key()] = it.value();
  return reply;
}

TEST_P(PayWayLoadTest, ListTogglesAndMessages) {
  const auto& row = GetParam();
  // Must come before open(), because opening is what loads the pay ways.
  if (row.reply) replyWith("PayBillion/getPayWayios", *row.reply);
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  if (row.toast) {
    EXPECT_TRUE(hasText(*row.toast)) << *row.toast;
  }
  EXPECT_EQ(pay->tableView()->numberOfRowsInSection(0), static_cast<long>(row.rows));
  // The text is the rate times ten with one decimal: 0.95 reads 9.5折, the demo's 0.9 reads 9.0折,
  // and no reduction reads 10.0折.
  EXPECT_EQ(pay->discountL()->text(), row.discount);
  // The discount reads right after the struck price it applies to.
  pay->view()->layoutIfNeeded();
  const auto struck = pay->moneyL()->frame();
  const auto discount = pay->discountL()->frame();
  // Where the price text would end if nothing cut it: the label's left edge plus the width its
  // text needs. If that is 100, the label must reach at least 99.5, and the discount may start no
  // later than 112 and never inside the label.
  const double textEnd = struck.minX() + pay->moneyL()->intrinsicContentSize().width;
  EXPECT_GE(discount.minX(), struck.maxX());
  EXPECT_GE(struck.maxX(), textEnd - 0.5) << "the struck price is cut";
  EXPECT_LE(discount.minX(), textEnd + 12) << "the discount stands apart from its price";
  // Visibility is read from the height: 0 means the subsidy row takes no room.
  EXPECT_EQ(pay->billionViewH() > 0, row.billionShown);
  EXPECT_EQ(pay->billionBtn()->isSelected(), row.billionOn);
  if (row.rows == 0) {
    // No way chosen: paying does nothing.
    pay->payBtn()->sendActions(platform::ControlEvents::TouchUpInside);
    // Gives a request sent by mistake time to arrive before the list is checked for being empty.
    settleNetwork();
    EXPECT_TRUE(pay->payBtn()->isEnabled());
    EXPECT_TRUE(requests("TtbpayBillion/ttbnew").empty());
  }
}

// The failing rows cover a refusal that shows the server's own text, a "data" that is not an array
// and a dropped connection; each leaves no ways and the plain 10.0折. In the last row vouchers come
// first and cannot take the subsidy, so its 0.8 is not applied: the switch is shown but off, a
// toast says why, and the discount stays at 10.0折.
INSTANTIATE_TEST_SUITE_P(
    Replies, PayWayLoadTest,
    ::testing::Values(
        LoadRow{"demo_list", std::nullopt, std::nullopt, 7, "（9.0折）", true, true},
        LoadRow{"code_0", devserver::Reply::json(Json{{"code", 0}, {"msg", "暂无支付方式"}}),
                "暂无支付方式", 0, "（10.0折）", false, false},
        LoadRow{"no_list", devserver::Reply::json(Json{{"code", 1}, {"data", "x"}}), "数据格式错误",
                0, "（10.0折）", false, false},
        LoadRow{"dropped", devserver::Reply::drop(), "服务器错误", 0, "（10.0折）", false, false},
        LoadRow{"channel_discount", devserver::Reply::json(wayList({{"discount", "0.95"}})),
                std::nullopt, 2, "（9.5折）", false, false},
        LoadRow{"subsidy_on_an_unsupported_first_way",
                devserver::Reply::json(
                    wayList({{"billion", 1},
                             {"b_discount", "0.8"},
                             {"data", Json::array({{{"z", 4}, {"b", "代金券"}, {"c", 0}},
                                                   {{"z", 1}, {"b", "平台币"}, {"c", 1}}})}})),
                "当前支付不支持百亿补贴", 2, "（10.0折）", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayCentreTest, CellsShowBalancesAndIconsPerWay) {
  // One way for each kind of balance, then the wallet, then z 7, which the pay centre does not
  // know. The balances come from wayList: 120 coins, 30 in vouchers and 15 in star coins.
  replyWith("PayBillion/getPayWayios",
            wayList({{"data", Json::array({{{"z", 1}, {"b", "平台币"}},
                                           {{"z", 4}, {"b", "代金券"}},
                                           {{"z", 10}, {"b", "星币"}},
                                           {{"z", 5}, {"b", "支付宝"}},
                                           {{"z", 7}, {"b", "其他"}}})}}));
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  EXPECT_TRUE(hasText("（余额:120平台币）"));
  EXPECT_TRUE(hasText("（余额:30元）"));
  EXPECT_TRUE(hasText("（余额:15元）"));
  // An unknown way gets an empty icon name rather than a borrowed one, and 32 shares the WeChat
  // icon.
  EXPECT_EQ(VLPayCell::iconNameFor(7), "");
  EXPECT_EQ(VLPayCell::iconNameFor(32), "vor_pay_wxIcon");
  // A way outside the table pays nothing.
  choose(*pay, 4);
  pay->payBtn()->sendActions(platform::ControlEvents::TouchUpInside);
  settleNetwork();
  // The button is still on after the tap, so an unknown way does not leave the pay centre locked.
  EXPECT_TRUE(pay->payBtn()->isEnabled());
}

// ---- Outcomes -------------------------------------------------------------------------

struct OutcomeRow {
  const char* name;
  // Index in the demo list. Row 0 is already chosen once the list has loaded, so the test does not
  // choose it again.
  long row;
  const char* path;
  // With no value the channel's usual answer is used, which pays the balance ways in full.
  std::optional<devserver::Reply> reply;
  std::vector<std::vector<std::string>> successes;
  // For coins and star coins a refusal passes on the reply's own message and code, and a dropped
  // call gives 501. For the wallet and WeChat ways either failure reports 无法通知服务器 with code 3,
  // while the toast shows the more exact text.
  std::vector<std::vector<std::string>> failures;
  std::optional<std::string> toast;
  // Unlike the toast, an empty value here is a check: no notice may be on screen.
  std::optional<std::string> notice;
  bool payEnabled;
  // Whether the pay centre is still the current one. A paid balance order closes it at once. A
  // refusal leaves it open for another try, and an order shown in a notice waits for the notice's
  // button.
  bool open;
  // Keys left out are not checked, while a key with no value must be missing from the request.
  // Coins count ten to the yuan: an order of 10 sends p 100 and, with the 0.90 subsidy, b 90. The
  // wallet pays in yuan and sends p 10 and b 9. Vouchers take no subsidy: b 10, sb 0, xx 1.00.
  std::map<std::string, std::optional<std::string>> fields;
};

class PayOutcomeTest : public PayCentreWorld, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(PayOutcomeTest, CallbacksToastsNoticeAndRequest) {
  const auto& row = GetParam();
  // Scripted before the pay centre opens, so the answer is ready when the order is placed.
  if (row.reply) replyWith(row.path, *row.reply);
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  if (row.row != 0) choose(*pay, row.row);
  ASSERT_TRUE(payAndWait(*pay, row.path));
  EXPECT_EQ(successes, row.successes);
  EXPECT_EQ(failures, row.failures);
  if (row.toast) {
    EXPECT_TRUE(hasText(*row.toast)) << *row.toast;
  }
  auto notice = driver().findOfType<VLPayNoticeView>();
  if (row.notice) {
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->statusL()->text(), *row.notice);
  } else {
    EXPECT_EQ(notice, nullptr);
  }
  EXPECT_EQ(pay->payBtn()->isEnabled(), row.payEnabled);
  EXPECT_EQ(VLPayVC::current() != nullptr, row.open);
  const auto sent = requests(row.path);
  // One tap sends exactly one order; a repeat could charge the player twice. It also makes sent[0]
  // below valid to read.
  ASSERT_EQ(sent.size(), 1u);
  for (const auto& [key, value] : row.fields) EXPECT_EQ(sent[0].bodyField(key), value) << key;
  // No hand-off to the wallet unless it placed an order.
  for (const auto& record : platform::URLOpener::shared().records())
    EXPECT_EQ(record.url.rfind("alipay://", 0), std::string::npos);
}

using Calls = std::vector<std::vector<std::string>>;
using Fields = std::map<std::string, std::optional<std::string>>;

// The demo list: coins (subsidy 0.9 switched on after loading), vouchers,
// star coins, wallet, WeChat, second wallet, second WeChat.
INSTANTIATE_TEST_SUITE_P(
    WaysAndReplies, PayOutcomeTest,
    ::testing::Values(
        OutcomeRow{"coins_paid", 0, "TtbpayBillion/ttbnew", std::nullopt, Calls{{"支付成功", "10"}},
                   Calls{}, std::nullopt, std::nullopt, false, false,
                   Fields{{"p", "100"},
                          {"b", "90"},
                          {"sb", "1"},
                          {"xx", "0.90"},
                          {"x", "r1"},
                          {"h", "s9"},
                          {"cid", std::nullopt}}},
        OutcomeRow{"coins_refused", 0, "TtbpayBillion/ttbnew",
                   devserver::Reply::json(Json{{"z", 0}, {"c", "余额不足"}}), Calls{},
                   Calls{{"余额不足", "0", "10"}}, "余额不足", std::nullopt, true, true, Fields{}},
        OutcomeRow{"coins_dropped", 0, "TtbpayBillion/ttbnew", devserver::Reply::drop(), Calls{},
                   Calls{{"服务器错误", "501", "10"}}, "服务器错误", std::nullopt, true, true,
                   Fields{}},
        OutcomeRow{"vouchers_paid", 1, "TtbpayBillion/djqpay", std::nullopt,
                   Calls{{"支付成功", "10"}}, Calls{}, std::nullopt, std::nullopt, false, false,
                   Fields{{"p", "10"}, {"b", "10"}, {"sb", "0"}, {"xx", "1.00"}}},
        OutcomeRow{"star_coins_refused", 2, "TtbpayBillion/starcoinpay",
                   devserver::Reply::json(Json{{"z", "2"}, {"c", "星币不足"}}), Calls{},
                   Calls{{"星币不足", "2", "10"}}, "星币不足", std::nullopt, true, true,
                   Fields{{"p", "10"}, {"b", "10"}}},
        OutcomeRow{"wallet_nothing_to_pay", 3, "AlipayappBillion/apppay",
                   devserver::Reply::json(Json{{"z", 11}, {"b", "无需支付"}}), Calls{}, Calls{},
                   std::nullopt, "支付成功", true, true,
                   Fields{{"p", "10"}, {"b", "9"}, {"sb", "1"}}},
        OutcomeRow{"wallet_refused", 5, "AlipayappotherBillion/apppay",
                   devserver::Reply::json(Json{{"z", 0}, {"b", "下单失败"}}), Calls{},
                   Calls{{"无法通知服务器", "3", "10"}}, "下单失败", std::nullopt, true, true,
                   Fields{}},
        OutcomeRow{"wechat_nothing_to_pay", 4, "Wxh5Billion/h5pay",
                   devserver::Reply::json(Json{{"code", 11}, {"msg", "无需支付"}}), Calls{},
                   Calls{}, std::nullopt, "支付成功", true, true, Fields{{"b", "9"}}},
        OutcomeRow{"wechat_dropped", 6, "Wxh5otherBillion/h5pay", devserver::Reply::drop(), Calls{},
                   Calls{{"无法通知服务器", "3", "10"}}, "服务器错误", std::nullopt, true, true,
                   Fields{}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayCentreTest, OrderNumbersGoWithWalletOrdersOnly) {
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  ASSERT_TRUE(payAndWait(*pay, "TtbpayBillion/ttbnew"));
  EXPECT_EQ(requests("TtbpayBillion/ttbnew")[0].bodyField("tr"), std::nullopt);
  // Opening again works only because the paid coin order closed the first pay centre; a second
  // order beside an open one is refused.
  pay = open("10");
  ASSERT_NE(pay, nullptr);
  choose(*pay, 3);
  ASSERT_TRUE(payAndWait(*pay, "AlipayappBillion/apppay"));
  // The same key means different things by way: x is the order number here, but the role id in a
  // coin order, as r1 in coins_paid shows.
  const auto number = requests("AlipayappBillion/apppay")[0].bodyField("x");
  ASSERT_TRUE(number.has_value());
  EXPECT_GE(number->size(), 13u);
}

TEST_F(PayCentreTest, NoticeButtonsReportAndTheSecondOpensTheBoxPage) {
  // Each row starts from an order with nothing left to pay, so the notice appears without a wallet
  // hand-off and the only address that can be opened is the box's.
  struct Row {
    const char* name;
    bool boxInstalled;
    // True presses the notice's second button, which opens the box. False presses the one that
    // goes back to the game.
    bool apply;
    const char* opened;  // prefix of the address opened, "" for none
  };
  for (const Row& row :
       {Row{"back_to_game", false, false, ""}, Row{"box_app", true, true, "SorvyBox://fanliURL"},
        Row{"box_page", false, true, "http"}}) {
    SCOPED_TRACE(row.name);
    // The world keeps adding to this list, so it is emptied for each row to let the check below
    // expect a single entry.
    successes.clear();
    // A new opener for each row drops the earlier records and installed schemes. The scheme must
    // be added after this, or it would go to the opener being replaced.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    if (row.boxInstalled) platform::URLOpener::shared().addInstalledScheme("SorvyBox");
    replyWith("AlipayappBillion/apppay", Json{{"z", 11}, {"b", "无需支付"}});
    auto pay = open("10");
    ASSERT_NE(pay, nullptr);
    choose(*pay, 3);
    ASSERT_TRUE(payAndWait(*pay, "AlipayappBillion/apppay"));
    auto notice = driver().findOfType<VLPayNoticeView>();
    ASSERT_NE(notice, nullptr);
    if (row.apply) {
      notice->doGo();
    } else {
      notice->doCancel();
    }
    driver().settle();
    // Both buttons report the same single success; opening the box is extra and does not change
    // the outcome.
    EXPECT_EQ(successes, (Calls{{"支付成功", "10"}}));
    EXPECT_EQ(driver().findOfType<VLPayNoticeView>(), nullptr);
    EXPECT_EQ(VLPayVC::current(), nullptr);
    const auto opened = platform::URLOpener::shared().records();
    if (std::string(row.opened).empty()) {
      EXPECT_TRUE(opened.empty());
    } else {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0].url.rfind(row.opened, 0), 0u) << opened[0].url;
      // Only the web page gets the ag parameter checked. With the box installed, its own scheme is
      // opened instead.
      if (!row.boxInstalled) {
        EXPECT_NE(opened[0].url.find("?ag="), std::string::npos);
      }
    }
  }
}

// ---- The WeChat result poll ------------------------------------------------------------

class WeChatPollTest : public PayCentreTest {
 protected:
  // Pays by WeChat and comes back from the page at once.
  std::shared_ptr<VLPayVC> payAndReturn() {
    auto pay = open("10");
    if (!pay) return nullptr;
    choose(*pay, 4);
    EXPECT_TRUE(payAndWait(*pay, "Wxh5Billion/h5pay"));
    auto web = findPage();
    EXPECT_NE(web, nullptr);
    // Leaving by the back item runs the page's callback, which is what starts the poll. If no page
    // was found the failure is already recorded, and the test goes on without a crash.
    if (web) web->popAction();
    // The poll's first request goes at once.
    advanceSeconds(0);
    return pay;
  }
  std::shared_ptr<VLWebPayVC> findPage() {
    auto pay = VLPayVC::current();
    if (!pay) return nullptr;
    auto nav = platform::navigationController(*pay);
    if (!nav) return nullptr;
    // Searches the whole stack rather than only its top, so the page is found wherever it stands.
    // Null means no pay centre is open, it has no navigation controller, or the page is not there.
    for (const auto& controller : nav->viewControllers())
      if (auto page = std::dynamic_pointer_cast<VLWebPayVC>(controller)) return page;
    return nullptr;
  }
};

TEST_F(WeChatPollTest, ThirtyOneRequestsTwoSecondsApartThenSilence) {
  auto pay = payAndReturn();
  ASSERT_NE(pay, nullptr);
  auto notice = driver().findOfType<VLPayNoticeView>();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->statusL()->text(), "支付中...");
  ASSERT_TRUE(waitForRequests("Pay/getUserSuccess", 1));
  // The first request goes at 0 s and number n at 2 x (n - 1) s, so number 31 goes at 60 s. Each
  // round stops at 1.9 s to show that nothing is sent early, then adds the last 0.1 s.
  for (int n = 2; n <= 31; ++n) {
    advanceSeconds(1.9);
    settleNetwork();
    EXPECT_EQ(requests("Pay/getUserSuccess").size(), static_cast<std::size_t>(n - 1));
    advanceSeconds(0.1);
    ASSERT_TRUE(waitForRequests("Pay/getUserSuccess", n)) << n;
  }
  EXPECT_EQ(requests("Pay/getUserSuccess")[0].bodyField("z"), "demo_player");
  // One more interval has to pass after the last request before the poll counts as finished. The
  // ten seconds that follow show it does not start again.
  advanceSeconds(2);
  settleNetwork();
  EXPECT_FALSE(pay->isPolling());
  advanceSeconds(10);
  settleNetwork();
  EXPECT_EQ(requests("Pay/getUserSuccess").size(), 31u);
  // Still pending: the buttons report a failure.
  notice->doCancel();
  // The poll running out reports nothing by itself. The game learns of the failure only when the
  // notice is closed.
  EXPECT_EQ(failures, (Calls{{"支付失败", "1", "10"}}));
}

TEST_F(WeChatPollTest, APaidReplyAtRequestNStopsThePoll) {
  for (int n : {1, 4}) {
    SCOPED_TRACE(n);
    // Scripts n - 1 unpaid replies and then a paid one: for n = 4 that is z 0 three times, then z
    // 1. For n = 1 the very first reply is the paid one.
    std::vector<devserver::Reply> replies(static_cast<std::size_t>(n - 1),
                                          devserver::Reply::json(Json{{"z", 0}}));
    replies.push_back(devserver::Reply::json(Json{{"z", 1}}));
    auto route = scenario().on("channel", "POST", "/sdkapicoupon2/Pay/getUserSuccess");
    for (auto& reply : replies) route.reply(reply);
    // Requests are counted over the whole test, so the second pass must measure from what the
    // first one left.
    const auto before = requests("Pay/getUserSuccess").size();
    auto pay = payAndReturn();
    ASSERT_NE(pay, nullptr);
    ASSERT_TRUE(waitForRequests("Pay/getUserSuccess", before + 1));
    // The first request went out on return, so only n - 1 intervals are left to step through. For
    // n = 4 this waits for before + 2, + 3 and + 4.
    for (int i = 1; i < n; ++i) {
      advanceSeconds(2);
      ASSERT_TRUE(waitForRequests("Pay/getUserSuccess", before + i + 1));
    }
    // The request having gone out is not enough: its reply must be handled before the notice
    // changes and the poll stops.
    settleNetwork();
    auto notice = driver().findOfType<VLPayNoticeView>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->statusL()->text(), "支付成功");
    EXPECT_FALSE(pay->isPolling());
    advanceSeconds(10);
    settleNetwork();
    EXPECT_EQ(requests("Pay/getUserSuccess").size(), before + static_cast<std::size_t>(n));
    successes.clear();
    // Reports the success and closes the pay centre, which the next pass needs in order to open
    // its own.
    notice->doCancel();
    EXPECT_EQ(successes, (Calls{{"支付成功", "10"}}));
  }
}

// ---- Coupons --------------------------------------------------------------------------

struct CouponRow {
  const char* name;
  Json coupon;
  bool enabled;
  const char* kind;
  const char* value;
  const char* threshold;
};

class CouponCellTest : public PayCentreWorld, public ::testing::WithParamInterface<CouponRow> {};

// Works on a model and a cell alone, with no pay centre or request, so each row tests only how a
// coupon's fields turn into text and a usable button.
TEST_P(CouponCellTest, ModelAndCell) {
  const auto& row = GetParam();
  auto model = VLCouponsModel::initWithDictionary(row.coupon);
  VLCouponsCell cell;
  cell.setModel(model);
  EXPECT_EQ(cell.btn()->isEnabled(), row.enabled);
  EXPECT_EQ(cell.showL()->text(), row.kind);
  EXPECT_EQ(cell.couponsL()->text(), row.value);
  EXPECT_EQ(cell.moneyL()->text(), row.threshold);
}

// The fields may come as text or as numbers: av "1" and 1 both make the coupon usable, "0" does
// not. A gid that is 0 or missing gives 通用券, while 1001 or "7" gives 专用券. Whole amounts show no
// decimals, but 5.5 keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Coupons, CouponCellTest,
    ::testing::Values(
        CouponRow{"usable_general",
                  {{"cid", 1}, {"av", "1"}, {"gid", 0}, {"pay_money", 6}, {"coupon_money", 1}},
                  true,
                  "通用券",
                  "1元",
                  "满6元可用"},
        CouponRow{
            "unusable_bound",
            {{"cid", "2"}, {"av", "0"}, {"gid", 1001}, {"pay_money", "30"}, {"coupon_money", 5.5}},
            false,
            "专用券",
            "5.5元",
            "满30元可用"},
        CouponRow{"no_gid_number_av",
                  {{"av", 1}, {"pay_money", 0}, {"coupon_money", 2}},
                  true,
                  "通用券",
                  "2元",
                  "满0元可用"},
        CouponRow{"gid_text",
                  {{"av", "1"}, {"gid", "7"}, {"pay_money", 1}, {"coupon_money", 1}},
                  true,
                  "专用券",
                  "1元",
                  "满1元可用"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayCentreTest, PickingACouponChangesTheTitleAndTheAmounts) {
  auto pay = open("10");
  ASSERT_NE(pay, nullptr);
  pay->goToCoupons();
  ASSERT_TRUE(waitForRequests("payxiao/getcoupons", 1));
  settleNetwork();
  const auto sent = requests("payxiao/getcoupons")[0];
  // The picker sends the order's amount of 10 with the player's name, so the channel can tell
  // which coupons this order can use.
  EXPECT_EQ(sent.bodyField("mm"), "10");
  EXPECT_EQ(sent.bodyField("z"), "demo_player");
  auto picker = presentedPicker(*pay);
  ASSERT_NE(picker, nullptr);
  // The demo's three coupons: 满6减1, 满30减5 and 满98减10.
  ASSERT_EQ(picker->dataSource().size(), 3u);
  EXPECT_EQ(picker->dataSource()[0]->cid, "301");
  std::shared_ptr<VLCouponsCell> usable, bound;
  // Cells are matched by coupon id rather than by position, and a cell without a model is passed
  // over. The ids tell the usable 满6减1 from the coupon that asks for 30, which an order of 10 does
  // not reach.
  for (const auto& cell : driver().findAllOfType<VLCouponsCell>()) {
    if (cell->model() && cell->model()->cid == "301") usable = cell;
    if (cell->model() && cell->model()->cid == "302") bound = cell;
  }
  ASSERT_NE(usable, nullptr);
  ASSERT_NE(bound, nullptr);
  // The unusable one cannot be picked.
  EXPECT_FALSE(bound->btn()->isEnabled());
  (void)driver().tap(*bound->btn());
  // The tap on the disabled button must leave the picker open; a pick would have closed it.
  EXPECT_NE(presentedPicker(*pay), nullptr);
  auto tapped = driver().tap(*usable->btn());
  ASSERT_TRUE(tapped.has_value());
  // Proves the tap landed on the button itself and was not caught by a view lying over it.
  EXPECT_TRUE(tapped->reachedTarget);
  advanceSeconds(1);
  EXPECT_EQ(presentedPicker(*pay), nullptr);
  EXPECT_EQ(pay->couponBtn()->currentTitle(), "满6减1");
  // Coins with the subsidy: (10 - 1) x 0.9 = 8.1.
  EXPECT_EQ(pay->price().finalAmount(), "8.1");
  // Ten coins to the yuan: 8.1 yuan is 81 coins. The coupon comes off before the subsidy; the
  // other way round, 10 x 0.9 - 1 would give 8 yuan and 80 coins.
  EXPECT_EQ(pay->realMoneyL()->text(), "81平台币");
  ASSERT_TRUE(payAndWait(*pay, "TtbpayBillion/ttbnew"));
  const auto paid = requests("TtbpayBillion/ttbnew")[0];
  EXPECT_EQ(paid.bodyField("cid"), "301");
  EXPECT_EQ(paid.bodyField("b"), "81");
  // The full price is sent unchanged beside the reduced one: p stays at 100 while b drops to 81,
  // and cid says which coupon made part of the difference.
  EXPECT_EQ(paid.bodyField("p"), "100");
}

TEST_F(PayCentreTest, ACouponReplyThatFailsLeavesTheListEmptyWithoutAMessage) {
  for (auto reply :
       {devserver::Reply::json(Json{{"code", 0}, {"msg", "无券"}}), devserver::Reply::drop()}) {
    replyWith("payxiao/getcoupons", reply);
    auto pay = open("10");
    ASSERT_NE(pay, nullptr);
    // The count goes on from the first pass, so the wait must ask for one request more than there
    // were, or it would be over at once in the second pass.
    const auto before = requests("payxiao/getcoupons").size();
    pay->goToCoupons();
    ASSERT_TRUE(waitForRequests("payxiao/getcoupons", before + 1));
    settleNetwork();
    auto picker = presentedPicker(*pay);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->dataSource().empty());
    // The server's text stays off the screen: a player without coupons sees an empty list, not an
    // error.
    EXPECT_FALSE(hasText("无券"));
    // The picker is closed before the pay centre, each with a second to finish, so the next pass
    // can open a new pay centre with nothing left over.
    picker->doCancel();
    advanceSeconds(1);
    pay->popAction();
    advanceSeconds(1);
  }
}

TEST_F(PayCentreTest, TheBoxLinkOpensOnlyAWebAddress) {
  for (const char* address : {"https://box.example.com/wap", "javascript:alert(1)"}) {
    // A new opener for each address, so the https one opened in the first pass cannot show up in
    // the check for the second.
    platform::ApplicationContext::current().registerSingleton(
        std::make_shared<platform::URLOpener>());
    // The address is replaced before the pay centre opens, so the box link finds it in the shared
    // values when it is tapped.
    ShareVale::sharedInstance().iosWapBoxUrl = std::string(address);
    auto pay = open("10");
    ASSERT_NE(pay, nullptr);
    pay->goToCoupons();
    auto picker = presentedPicker(*pay);
    ASSERT_NE(picker, nullptr);
    picker->goToGameBox();
    driver().settle();
    // The picker closes for both addresses; only the opening of the link depends on the scheme.
    EXPECT_EQ(presentedPicker(*pay), nullptr);
    const auto opened = platform::URLOpener::shared().openedURLs();
    if (std::string(address).rfind("https", 0) == 0) {
      EXPECT_EQ(opened, std::vector<std::string>{address});
    } else {
      EXPECT_TRUE(opened.empty());
    }
    pay->popAction();
    // This test never waits for the coupon request that goToCoupons sends, so it is finished here
    // rather than running into the next pass.
    settleNetwork();
  }
}

// ---- Pictures -------------------------------------------------------------------------

TEST_F(PayCentreTest, PicturesInLandscape) {
  // An amount with decimals puts longer prices in the pictures, and 6.48 is still enough for the
  // 满6减1 coupon picked below.
  auto pay = open("6.48");
  ASSERT_NE(pay, nullptr);
  picture("pay-centre-landscape", *pay->view(), {"充值中心", "抵扣券", "立即支付"});
  pay->goToCoupons();
  ASSERT_TRUE(waitForRequests("payxiao/getcoupons", 1));
  settleNetwork();
  // The reply fills the list, and the extra second lets the picker finish fading in, so the
  // picture shows it complete.
  advanceSeconds(1);
  ASSERT_NE(presentedPicker(*pay), nullptr);
  picture("coupon-picker-landscape", *presentedPicker(*pay)->view(), {"选择抵扣券"});
  std::shared_ptr<VLCouponsCell> usable;
  for (const auto& cell : driver().findAllOfType<VLCouponsCell>())
    if (cell->btn()->isEnabled()) usable = cell;
  ASSERT_NE(usable, nullptr);
  ASSERT_TRUE(driver().tap(*usable->btn()).has_value());
  advanceSeconds(1);
  EXPECT_EQ(pay->couponBtn()->currentTitle(), "满6减1");
  picture("pay-centre-coupon-landscape", *pay->view(), {"满6减1"});
  // "Nothing to pay" brings up the result notice at once, with no trip to the wallet. It must be
  // scripted before the order is placed.
  replyWith("AlipayappBillion/apppay", Json{{"z", 11}, {"b", "无需支付"}});
  choose(*pay, 3);
  ASSERT_TRUE(payAndWait(*pay, "AlipayappBillion/apppay"));
  ASSERT_NE(driver().findOfType<VLPayNoticeView>(), nullptr);
  picture("pay-notice-landscape", *driver().findOfType<VLPayNoticeView>(),
          {"支付结果", "返回游戏"});
}

class PayCentrePortraitTest : public PayCentreWorld {
 protected:
  // The screen is chosen when the world is built, so portrait has to go through the constructor
  // and cannot be set later in a test.
  PayCentrePortraitTest() : PayCentreWorld(platform::testing::ScreenSetup::portrait()) {}
};

TEST_F(PayCentrePortraitTest, PicturesInPortrait) {
  // A list without a subsidy, which is why the height checked below is 0. It also moves the wallet
  // to row 2, where the demo list has it in row 3.
  replyWith("PayBillion/getPayWayios",
            wayList({{"data", Json::array({{{"z", 1}, {"b", "平台币"}, {"c", 1}},
                                           {{"z", 4}, {"b", "代金券"}, {"c", 0}},
                                           {{"z", 5}, {"b", "支付宝"}, {"c", 1}},
                                           {{"z", 6}, {"b", "微信支付"}, {"c", 1}}})}}));
  auto pay = open("6.48");
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->billionViewH(), 0);
  picture("pay-centre-portrait", *pay->view(), {"充值中心", "立即支付"});
  replyWith("AlipayappBillion/apppay", Json{{"z", 11}, {"b", "无需支付"}});
  choose(*pay, 2);
  ASSERT_TRUE(payAndWait(*pay, "AlipayappBillion/apppay"));
  ASSERT_NE(driver().findOfType<VLPayNoticeView>(), nullptr);
  picture("pay-notice-portrait", *driver().findOfType<VLPayNoticeView>(), {"支付结果", "返回游戏"});
  // The notice's button closes the first pay centre. While that one was still open, the second
  // order of 6.48 would be refused.
  driver().findOfType<VLPayNoticeView>()->doCancel();
  advanceSeconds(1);
  pay = open("6.48");
  ASSERT_NE(pay, nullptr);
  pay->goToCoupons();
  ASSERT_TRUE(waitForRequests("payxiao/getcoupons", 1));
  settleNetwork();
  advanceSeconds(1);
  ASSERT_NE(presentedPicker(*pay), nullptr);
  picture("coupon-picker-portrait", *presentedPicker(*pay)->view(), {"选择抵扣券"});
}

}  // namespace
}  // namespace channel::testing
