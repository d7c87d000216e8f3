// The order road: the eleven checks, the signed form, the routing by
// extend_status to the cashier or the channel, the pay results, refusals,
// transport failures, the 1-second guard and orders from other queues.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "channel/order/ChannelOrder.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;

// Wraps the data in the envelope of an accepted order. Refusals are written out in their tests
// because their code and message vary.
Json orderReply(const Json& data) {
  return Json{{"code", 200}, {"msg", "success"}, {"data", data}};
}

// Brings the player to the point where an order is allowed, then empties the HUD and the timeline
// so that tests can compare their exact contents. Orders go out through placeOrder, which waits on
// the count from settled; tests of orders that are refused locally or dropped by the guard call
// the core directly.
class CoreOrderTest : public CoreEntityTest {
 protected:
  void SetUp() override {
    CoreEntityTest::SetUp();
    launchLogInAndReportRole();
    hud().clear();
    timeline().clear();
  }

  // Places an order and waits until its reply was handled (the cashier or
  // the channel took it, or the host was told).
  void placeOrder(const std::string& json = kOrderJson) {
    // Taken before sending, so the wait is for growth and not for a fixed total. That lets one
    // test place several orders. An order stopped by the local checks raises none of the counters,
    // and waiting for it here would fail.
    const std::size_t before = settled();
    core().zrjh_superOrder(json);
    ASSERT_TRUE(waitUntil([&] { return settled() > before; }));
  }

  // Sums the three ways a sent order can end its first stage: handed to the cashier, handed to the
  // channel, or reported to the host as failed. A pay failure reported later raises the sum as
  // well, so it must not be pending while placeOrder waits.
  std::size_t settled() {
    return popups().cashierRequests().size() + channel().payRequests().size() +
           host().count("getPayFailCallBack");
  }
};

TEST_F(CoreOrderTest, TheFormCarriesTheOrderTheRoleAndTheSign) {
  placeOrder();
  const auto sent = requests("/order/index");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> keys;
  // Collects the keys in the order they were sent, so the comparison fixes the sequence of the
  // fields as well as their presence.
  for (const auto& [key, value] : sent.front().form) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "good_id", "good_name", "game_order_sn", "money", "remark", "platform_id",
                      "game_id", "power_value", "service_id", "service_name", "role_id",
                      "role_name", "package", "super_user_id", "os_type", "random", "sign"}));
  const auto field = [&](const char* name) {
    return sent.front().formField(name).value_or("<absent>");
  };
  EXPECT_EQ(field("good_name"), "60元宝");
  EXPECT_EQ(field("game_order_sn"), "CP-1");
  EXPECT_EQ(field("money"), "6");
  EXPECT_EQ(field("remark"), "");
  // Player and role come from the core, not from the order text.
  EXPECT_EQ(field("super_user_id"), "10001");
  EXPECT_EQ(field("service_id"), "1");
  EXPECT_EQ(field("service_name"), "1服 仙界");
  // This is the game's own role id. The server's id for the same role, 50001, goes to the channel
  // instead, as the routing test shows.
  EXPECT_EQ(field("role_id"), "9001");
  EXPECT_EQ(field("role_name"), "张三");
  EXPECT_EQ(field("power_value"), "1200");
  EXPECT_EQ(field("platform_id"), "256");
  EXPECT_EQ(field("game_id"), "101996");
  EXPECT_EQ(field("package"), "com.example.webgame");
  EXPECT_EQ(field("os_type"), "2");
  // Six parts: player id, platform id, game order number, game id, random number, key.
  EXPECT_EQ(field("sign"), platform::md5Hex("10001"
                                            "256"
                                            "CP-1"
                                            "101996" +
                                            field("random") + sdkSigningKey()));
  // The dev server's own verdict on the sign, beside the digest computed above. Its note is
  // printed when the two sides disagree.
  EXPECT_EQ(sent.front().sign, devserver::SignCheck::Valid) << sent.front().signNote;
  EXPECT_EQ(sent.front().path, "/order/index");
}

// One order with a flaw and the single error text it must produce. The order is an owning string
// because orderJsonWith builds it at run time.
struct PayCheckCase {
  const char* name;
  std::string orderJson;
  const char* text;
};

void PrintTo(const PayCheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreOrderCheckTest : public CoreOrderTest,
                           public ::testing::WithParamInterface<PayCheckCase> {};

// The error text is expected straight after the call, with no queue pumped. The flawed order must
// also leave isPayData down, which is why the good order can follow without the clock moving. The
// final count of one request then covers both: the good order was sent and the flawed one was not.
TEST_P(CoreOrderCheckTest, TheFirstBlankFieldIsShownAndNothingIsSent) {
  core().zrjh_superOrder(GetParam().orderJson);
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{GetParam().text});
  EXPECT_EQ(host().count("getPayFailCallBack"), 0u);
  EXPECT_FALSE(core().isPayData());

  // A refused order does not hold the next one back.
  placeOrder();
  EXPECT_EQ(requests("/order/index").size(), 1u);
}

// Blank covers more than an empty string: spaces and the text "NULL" count too. In FirstOfSeveral
// the name wins over the money although the money is listed first, so the order of the checks
// decides and not the order of the changes. Text that is no JSON object ends with the missing-role
// message, even though the fixture has reported a role.
INSTANTIATE_TEST_SUITE_P(
    Fields, CoreOrderCheckTest,
    ::testing::Values(
        PayCheckCase{"NoGoodsId", orderJsonWith({{"good_id", nullptr}}), "商品ID为空"},
        PayCheckCase{"EmptyGoodsName", orderJsonWith({{"good_name", ""}}), "商品名称为空"},
        PayCheckCase{"NullOrderNumber", orderJsonWith({{"game_order_sn", "NULL"}}), "订单号为空"},
        PayCheckCase{"BlankMoney", orderJsonWith({{"money", "  "}}), "支付金额为空"},
        PayCheckCase{"FirstOfSeveral", orderJsonWith({{"money", ""}, {"good_name", ""}}),
                     "商品名称为空"},
        PayCheckCase{"NotAnObject", "\"order\"", "role_id为空"},
        PayCheckCase{"NotJson", "{good_id:1}", "role_id为空"}),
    [](const ::testing::TestParamInfo<PayCheckCase>& info) { return info.param.name; });

// Built on CoreEntityTest and not on CoreOrderTest, whose SetUp would already have reported a
// complete role.
class CoreOrderWithoutRoleTest : public CoreEntityTest {};

// The role report is accepted with code 200 but brings no server id for the role. That gives a
// different message from having no role at all, which the next test covers.
TEST_F(CoreOrderWithoutRoleTest, ARoleWithoutTheServersIdCannotOrder) {
  scenario()
      .on("sdk", "POST", "/role/index")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", {{"role_id", nullptr}}}});
  launch();
  logIn();
  reportRole();
  core().zrjh_superOrder(kOrderJson);
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"未检测到您的角色信息"});
}

TEST_F(CoreOrderWithoutRoleTest, AnOrderBeforeTheRoleReportNeedsARole) {
  launch();
  logIn();
  core().zrjh_superOrder(kOrderJson);
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"role_id为空"});
}

// One value of extend_status and where it must lead: true for the cashier, false for the channel.
// The value is Json so that the text "1" and the number 1 can both be tried.
struct RoutingCase {
  const char* name;
  Json extendStatus;  // null: no member
  bool cashier;
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreOrderRoutingTest : public CoreOrderTest,
                             public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(CoreOrderRoutingTest, ExtendStatusOneGoesToTheCashierAnythingElseToTheChannel) {
  Json data{{"order_id", "SDK-1"}};
  // Leaves the member out altogether for a null, so the Missing case tests an absent field and not
  // a JSON null.
  if (!GetParam().extendStatus.is_null()) data["extend_status"] = GetParam().extendStatus;
  scenario().on("sdk", "POST", "/order/index").replyJson(orderReply(data));

  placeOrder();

  if (GetParam().cashier) {
    ASSERT_EQ(popups().cashierRequests().size(), 1u);
    const auto& order = popups().cashierRequests().front().order;
    EXPECT_EQ(order.good_name, "60元宝");
    EXPECT_EQ(order.money, "6");
    EXPECT_EQ(order.order_id, "SDK-1");
    EXPECT_TRUE(channel().payRequests().empty());
  } else {
    ASSERT_EQ(channel().payRequests().size(), 1u);
    const auto& pay = channel().payRequests().front();
    // The channel gets the server's role id, the goods name as both name and description, and the
    // server's order id in cpExtend.
    EXPECT_EQ(pay.order, (channel::ChannelOrder{.roleId = "50001",
                                                .serverId = "1",
                                                .money = "6",
                                                .productName = "60元宝",
                                                .productDesc = "60元宝",
                                                .cpExtend = "SDK-1"}));
    EXPECT_TRUE(popups().cashierRequests().empty());
  }
  // The pay model is kept on both routes and ties the server's order id to the game's order
  // number.
  ASSERT_TRUE(core().payModel().has_value());
  EXPECT_EQ(core().payModel()->superOrderID, "SDK-1");
  EXPECT_EQ(core().payModel()->game_order_sn, "CP-1");
  // Handing an order over is not yet a result, so the host has heard nothing at this point.
  EXPECT_EQ(host().count("getPaySuccessCallBack") + host().count("getPayFailCallBack"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    ExtendStatus, CoreOrderRoutingTest,
    ::testing::Values(RoutingCase{"One", "1", true}, RoutingCase{"NumberOne", 1, true},
                      RoutingCase{"Zero", "0", false}, RoutingCase{"Missing", nullptr, false},
                      RoutingCase{"Two", "2", false}),
    [](const ::testing::TestParamInfo<RoutingCase>& info) { return info.param.name; });

// What the host receives for a finished order, whether paid or not: the server's order id and the
// game's order number, here the CP-1 of kOrderJson.
const Json kPaidOrder{{"order_id", "SDK-1"}, {"cpOrder", "CP-1"}};

TEST_F(CoreOrderTest, TheCashiersPaymentReachesTheHostThenTheService) {
  scenario()
      .on("sdk", "POST", "/order/index")
      .replyJson(orderReply({{"order_id", "SDK-1"}, {"extend_status", "1"}}));
  placeOrder();
  timeline().clear();

  // The cashier answers through this callback, where "1" means paid. The events are checked
  // without pumping the queue, so the host and the service are told within the call; a channel
  // result waits for a later turn.
  popups().cashierRequests().front().result("1");

  EXPECT_EQ(timeline().events(), (std::vector<std::string>{"host:getPaySuccessCallBack",
                                                           "props:postOrderNotification"}));
  EXPECT_EQ(host().last("getPaySuccessCallBack"), kPaidOrder);
}

TEST_F(CoreOrderTest, AnUnpaidCashierOrderIsAFailure) {
  scenario()
      .on("sdk", "POST", "/order/index")
      .replyJson(orderReply({{"order_id", "SDK-1"}, {"extend_status", "1"}}));
  placeOrder();
  timeline().clear();

  // An answer of "0" ends at the host. Unlike a payment, it sends no notification to the
  // operations service.
  popups().cashierRequests().front().result("0");

  EXPECT_EQ(timeline().events(), std::vector<std::string>{"host:getPayFailCallBack"});
  EXPECT_EQ(host().last("getPayFailCallBack"), kPaidOrder);
}

TEST_F(CoreOrderTest, TheChannelsPaymentReachesTheHostThenTheService) {
  // No reply is scripted here, so the order takes the default road to the channel, under the
  // server order id SDK-1.
  placeOrder();
  timeline().clear();
  ASSERT_TRUE(channel().succeedPay(0));
  EXPECT_TRUE(timeline().events().empty());  // on a later turn
  platform::mainQueue()->runPending();

  EXPECT_EQ(timeline().events(), (std::vector<std::string>{"host:getPaySuccessCallBack",
                                                           "props:postOrderNotification"}));
  EXPECT_EQ(host().last("getPaySuccessCallBack"), kPaidOrder);
  EXPECT_TRUE(host().calls("getPaySuccessCallBack").front().onMainThread);
}

TEST_F(CoreOrderTest, AFailedChannelPaymentIsAFailure) {
  placeOrder();
  timeline().clear();
  ASSERT_TRUE(channel().failPay(0, -1, "取消支付"));
  platform::mainQueue()->runPending();
  EXPECT_EQ(timeline().events(), std::vector<std::string>{"host:getPayFailCallBack"});
  // The channel's code and message are not passed on. The host gets the same two ids as for a
  // payment.
  EXPECT_EQ(host().last("getPayFailCallBack"), kPaidOrder);
}

// Two orders are open at once. The pay model already holds SDK-B when the channel reports on its
// request 0, yet the host must hear of SDK-A and CP-A. A result therefore has to carry its own
// order along; reading the core's current pay model would name the wrong one.
TEST_F(CoreOrderTest, AChannelResultReportsItsOwnOrderAfterANewerOne) {
  scenario()
      .on("sdk", "POST", "/order/index")
      .whenForm("game_order_sn", "CP-A")
      .replyJson(orderReply({{"order_id", "SDK-A"}, {"extend_status", "0"}}));
  scenario()
      .on("sdk", "POST", "/order/index")
      .whenForm("game_order_sn", "CP-B")
      .replyJson(orderReply({{"order_id", "SDK-B"}, {"extend_status", "0"}}));

  placeOrder(orderJsonWith({{"game_order_sn", "CP-A"}}));
  // Passes the one-second guard, which would otherwise drop the second order.
  clock().advance(1s);
  placeOrder(orderJsonWith({{"game_order_sn", "CP-B"}}));
  ASSERT_EQ(core().payModel()->superOrderID, "SDK-B");

  ASSERT_TRUE(channel().succeedPay(0));
  platform::mainQueue()->runPending();
  EXPECT_EQ(host().last("getPaySuccessCallBack"),
            (Json{{"order_id", "SDK-A"}, {"cpOrder", "CP-A"}}));

  ASSERT_TRUE(channel().failPay(1));
  platform::mainQueue()->runPending();
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", "SDK-B"}, {"cpOrder", "CP-B"}}));
}

TEST_F(CoreOrderTest, JsonNullReadsAsAbsent) {
  Json order = Json::parse(kOrderJson);
  order["good_name"] = nullptr;
  core().zrjh_superOrder(order.dump());
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"商品名称为空"});

  // The refusal above did not start the guard, so the next order goes out at once. A remark may be
  // missing: its null is sent as an empty value, while a null goods name stops the order.
  order = Json::parse(kOrderJson);
  order["remark"] = nullptr;
  placeOrder(order.dump());
  ASSERT_EQ(requests("/order/index").size(), 1u);
  EXPECT_EQ(requests("/order/index").front().formField("remark"), "");
}

TEST_F(CoreOrderTest, NullsInARefusalReadAsBlank) {
  scenario()
      .on("sdk", "POST", "/order/index")
      .replyJson({{"code", 300}, {"msg", nullptr}, {"data", {{"order_id", nullptr}}}});
  placeOrder();
  // Gives a queued message its turn before the HUD is checked for being empty.
  platform::mainQueue()->runPending();
  EXPECT_TRUE(hud().errorTexts().empty());
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  EXPECT_EQ(core().payModel()->superOrderID, "");
}

TEST_F(CoreOrderTest, ARefusedOrderShowsTheServersMessageAndFails) {
  scenario()
      .on("sdk", "POST", "/order/index")
      .replyJson({{"code", 300}, {"msg", "商品已下架"}, {"data", nullptr}});
  placeOrder();
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"商品已下架"});
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  // After a refusal the pay model stays, with an empty server order id. After a transport failure
  // there is none, as AnUnreachableServerFailsTheOrderWithTheFailureText checks.
  ASSERT_TRUE(core().payModel().has_value());
  EXPECT_EQ(core().payModel()->superOrderID, "");
  EXPECT_TRUE(popups().cashierRequests().empty());
  EXPECT_TRUE(channel().payRequests().empty());
}

// No reply is scripted, so the dev server judges the sign itself. The login and the role report in
// SetUp ran before the key was swapped, so the order is the one request here signed with the other
// key. This also shows that the key is read when the order is signed and not kept from launch.
TEST_F(CoreOrderTest, AnOrderSignedWithAnotherKeyIsRefusedByTheServer) {
  auto values = platform::readPropertyList(devServer().settingsPath());
  ASSERT_TRUE(values.has_value());
  (*values)["SDKSigningKey"] = std::string(32, 'f');
  platform::Settings::install(platform::Settings(*values));

  placeOrder();
  ASSERT_EQ(requests("/order/index").size(), 1u);
  EXPECT_EQ(requests("/order/index").front().sign, devserver::SignCheck::Invalid);
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"签名错误"});
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  EXPECT_TRUE(channel().payRequests().empty());
}

TEST_F(CoreOrderTest, ARefusalWithCode400IsShownTwice) {
  scenario().on("sdk", "POST", "/order/index").replyJson({{"code", "400"}, {"msg", "金额错误"}});
  placeOrder();
  // placeOrder returns once the host is told, and the second showing may come after that, so it is
  // waited for. The code here is the text "400", not a number.
  ASSERT_TRUE(waitUntil([&] { return hud().errorTexts().size() == 2; }));
  EXPECT_EQ(hud().errorTexts(), (std::vector<std::string>{"金额错误", "金额错误"}));
}

TEST_F(CoreOrderTest, AnUnreachableServerFailsTheOrderWithTheFailureText) {
  scenario().on("sdk", "POST", "/order/index").reply(Reply::drop());
  placeOrder();
  ASSERT_EQ(hud().errorTexts().size(), 1u);
  // The wording is left open; it just must not be empty.
  EXPECT_FALSE(hud().errorTexts().front().empty());
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  EXPECT_FALSE(core().payModel().has_value());
}

// Follows the guard: CP-1 is accepted at 0 ms, CP-2 is dropped at 999 ms without a message, and
// CP-3 is accepted at 1000 ms. The dropped order does not lengthen the wait.
TEST_F(CoreOrderTest, OneOrderPerSecond) {
  core().zrjh_superOrder(kOrderJson);
  EXPECT_TRUE(core().isPayData());
  clock().advance(999ms);
  core().zrjh_superOrder(orderJsonWith({{"game_order_sn", "CP-2"}}));
  // Once the first order has reached the channel, a count of one request shows that CP-2 was not
  // sent along with it.
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() == 1; }));
  platform::mainQueue()->runPending();
  EXPECT_EQ(requests("/order/index").size(), 1u);
  EXPECT_TRUE(hud().errorTexts().empty());

  clock().advance(1ms);
  placeOrder(orderJsonWith({{"game_order_sn", "CP-3"}}));
  ASSERT_EQ(requests("/order/index").size(), 2u);
  EXPECT_EQ(requests("/order/index").back().formField("game_order_sn"), "CP-3");
}

// Both entry points may be called from another thread. The threads are joined at once, before the
// wait, because the error text and the request come from the main queue and not from the calling
// thread. The flawed first order does not start the guard, so the second follows without a clock
// step.
TEST_F(CoreOrderTest, AnActivityWindowsOrderRunsOnTheMainQueue) {
  std::thread window([&] { core().props_order(orderJsonWith({{"good_id", ""}})); });
  window.join();
  ASSERT_TRUE(waitUntil([&] { return !hud().events().empty(); }));
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"商品ID为空"});
  EXPECT_TRUE(hud().events().front().onMainThread);

  std::thread another([&] { core().zrjh_superOrder(kOrderJson); });
  another.join();
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() == 1; }));
}

TEST_F(CoreOrderTest, AnOrderHandedInByTheServiceWaitsForItsTurn) {
  core().props_order(kOrderJson);
  // props_order defers its work even when called on the main thread, so the flag rises only after
  // the queue has run. zrjh_superOrder raises it before returning, as OneOrderPerSecond shows.
  EXPECT_FALSE(core().isPayData());
  platform::mainQueue()->runPending();
  EXPECT_TRUE(core().isPayData());
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() == 1; }));
}

// Reached only with platform id "1"; this build's is "256", so it is driven directly.
TEST_F(CoreOrderTest, TheTestPayWindowReportsTheChosenResult) {
  // The alert is presented in a window of its own, so it is looked up through the key window. The
  // result is null while the game's window is key, or when something other than an alert is
  // presented.
  const auto alertOnTop = [&]() -> std::shared_ptr<platform::AlertController> {
    auto window = platform::Application::shared().keyWindow();
    if (!window || window == ui().window() || !window->rootViewController()) return nullptr;
    return std::dynamic_pointer_cast<platform::AlertController>(
        window->rootViewController()->presentedViewController());
  };

  core().testLogic(kOrderJson);
  auto alert = alertOnTop();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "选择客户端支付回调");
  std::vector<std::string> titles;
  for (const auto& action : alert->actions()) titles.push_back(action->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"pay Success", "pay Fail", "取消"}));
  clock().advance(1s);
  EXPECT_TRUE(alert->chooseAction("pay Fail"));
  clock().advance(1s);
  // The order id is empty because this road reports a failure without asking the server for an
  // order.
  EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  // The alert's window must give the key status back, or the game would be left behind it.
  EXPECT_EQ(platform::Application::shared().keyWindow(), ui().window());

  core().testLogic(kOrderJson);
  alert = alertOnTop();
  ASSERT_NE(alert, nullptr);
  clock().advance(1s);
  EXPECT_TRUE(alert->chooseAction("pay Success"));
  clock().advance(1s);
  // Choosing success does not report a payment by itself. It lets the order go on to the channel,
  // and the flag for the choice is down again afterwards.
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() == 1; }));
  EXPECT_FALSE(core().isTestSuccess());
}

}  // namespace
}  // namespace gamesdk::testing
