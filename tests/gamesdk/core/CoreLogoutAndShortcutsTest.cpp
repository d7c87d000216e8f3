// The logout road, the three shop shortcuts with their 2-second guards, the
// entry check and the service's request for the host's recharge view.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>

#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;

// Starts from a player who is logged in, has a role and has placed an order, so a logout has state
// to clear. Without that, the empty-state checks in expectLoggedOutOnce would also hold before the
// logout.
class CoreLogoutTest : public CoreEntityTest {
 protected:
  void SetUp() override {
    CoreEntityTest::SetUp();
    launchLogInAndReportRole();
    core().zrjh_superOrder(kOrderJson);
    // The order is answered later, so the timeline is cleared only once the pay model exists.
    // Events of the login and the role report then stay out of the comparison.
    ASSERT_TRUE(waitUntil([&] { return core().payModel().has_value(); }));
    timeline().clear();
  }

  // Compares the whole timeline, so an extra or repeated event fails just as a missing one does.
  // The order is fixed too: channel, host, operations service.
  void expectLoggedOutOnce() {
    EXPECT_EQ(timeline().events(),
              (std::vector<std::string>{"channel:LoginOut", "host:logOutCallBack",
                                        "props:props_logout"}));
    EXPECT_EQ(host().last("logOutCallBack"), "success");
    EXPECT_EQ(core().super_user_id(), "");
    EXPECT_EQ(core().roleModel(), nullptr);
    EXPECT_FALSE(core().payModel().has_value());
    EXPECT_EQ(core().roleLevel(), "");
  }
};

TEST_F(CoreLogoutTest, TheHostsLogoutTellsEveryoneOnceBeforeItReturns) {
  // No queue is pumped and no time passes before the checks, so the whole logout must happen
  // inside this call.
  core().zrjh_logout();
  expectLoggedOutOnce();

  // Gives queued work and timers their chance, to catch a second notice that comes late.
  platform::mainQueue()->runPending();
  clock().advance(5s);
  EXPECT_EQ(host().count("logOutCallBack"), 1u);
  EXPECT_EQ(props().callCount("props_logout"), 1u);
}

TEST_F(CoreLogoutTest, TheServicesLogoutIsTheSame) {
  core().props_logout();
  expectLoggedOutOnce();
}

TEST_F(CoreLogoutTest, AfterALogoutAnOrderNeedsARoleAgain) {
  core().zrjh_logout();
  // Steps past the one-second order guard started by the order in SetUp. Within that second the
  // new order would be dropped without an error text.
  clock().advance(1s);
  core().zrjh_superOrder(kOrderJson);
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"role_id为空"});
}

struct ShortcutCase {
  const char* name;
  void (JHLCoreEntity::*open)();
  const char* opens;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const ShortcutCase& c, std::ostream* os) {
  *os << c.name;
}

// A named table, because the test body also walks it to open the other two shortcuts.
const ShortcutCase kShortcutTable[] = {
    {"GmShop", &JHLCoreEntity::zrjh_openGmShop, "props_openPropsShop"},
    {"ResourceStore", &JHLCoreEntity::zrjh_openResourceStore, "props_openResourceStore"},
    {"SuperDiscount", &JHLCoreEntity::zrjh_openSuperDiscount, "props_openSuperDiscount"},
};

class CoreShortcutTest : public CoreEntityTest,
                         public ::testing::WithParamInterface<ShortcutCase> {};

// Follows one guard: opened at 0 ms, dropped at 1999 ms, opened again at 2000 ms. The dropped call
// must not restart the guard, or the call at 2000 ms would fall 1 ms into a new wait.
TEST_P(CoreShortcutTest, EachShortcutOpensAtMostOnceEveryTwoSeconds) {
  const ShortcutCase& c = GetParam();
  (core().*c.open)();
  EXPECT_EQ(props().callCount(c.opens), 1u);

  clock().advance(1999ms);
  (core().*c.open)();
  EXPECT_EQ(props().callCount(c.opens), 1u);

  // The other two are not held back.
  for (const auto* other : {&kShortcutTable[0], &kShortcutTable[1], &kShortcutTable[2]})
    if (other->opens != std::string(c.opens)) (core().*other->open)();
  EXPECT_EQ(props().calls().size(), 3u);

  clock().advance(1ms);
  (core().*c.open)();
  EXPECT_EQ(props().callCount(c.opens), 2u);
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, CoreShortcutTest, ::testing::ValuesIn(kShortcutTable),
                         [](const ::testing::TestParamInfo<ShortcutCase>& info) {
                           return info.param.name;
                         });

class CoreEntryCheckTest : public CoreEntityTest {};

TEST_F(CoreEntryCheckTest, BlankValuesAreNamedAndNothingIsAsked) {
  // Nothing is launched or logged in here. The third call has both values and so gets as far as
  // the login check.
  core().zrjh_canEnterGameWithServiceID("", "1服");
  core().zrjh_canEnterGameWithServiceID("1", " ");
  core().zrjh_canEnterGameWithServiceID("1", "1服");
  EXPECT_EQ(hud().errorTexts(),
            (std::vector<std::string>{"区服ID为空", "区服名为空", "未检测到您的登录信息"}));
  platform::mainQueue()->runPending();
  EXPECT_TRUE(requests("/login/enter").empty());
}

TEST_F(CoreEntryCheckTest, TheServersAnswerReachesTheHost) {
  scenario()
      .on("sdk", "POST", "/login/enter")
      .whenForm("service_id", "1")
      .replyJson({{"code", 200}, {"msg", "ok"}});
  scenario()
      .on("sdk", "POST", "/login/enter")
      .whenForm("service_id", "2")
      .replyJson({{"code", 300}, {"msg", "区服维护中"}});
  scenario().on("sdk", "POST", "/login/enter").whenForm("service_id", "3").reply(Reply::drop());
  launch();
  logIn();

  core().zrjh_canEnterGameWithServiceID("1", "1服");
  ASSERT_TRUE(waitUntil([&] { return host().count("canEnterListenCallBack") == 1; }));
  EXPECT_EQ(host().last("canEnterListenCallBack"), "1");
  EXPECT_EQ(requests("/login/enter").front().form, (devserver::FieldList{{"game_id", "101996"},
                                                                         {"super_user_id", "10001"},
                                                                         {"service_id", "1"},
                                                                         {"service_name", "1服"}}));

  core().zrjh_canEnterGameWithServiceID("2", "2服");
  ASSERT_TRUE(waitUntil([&] { return host().count("canEnterListenCallBack") == 2; }));
  EXPECT_EQ(host().last("canEnterListenCallBack"), "0");
  // The message of a refusal is shown, while the "ok" of the first answer was not.
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"区服维护中"});

  // A dropped connection counts as a refusal: the host still gets its answer, "0".
  core().zrjh_canEnterGameWithServiceID("3", "3服");
  ASSERT_TRUE(waitUntil([&] { return host().count("canEnterListenCallBack") == 3; }));
  EXPECT_EQ(host().last("canEnterListenCallBack"), "0");
  for (const auto& call : host().calls("canEnterListenCallBack")) EXPECT_TRUE(call.onMainThread);
}

TEST_F(CoreEntityTest, TheServicesRechargeRequestOpensTheHostsRechargeView) {
  // The host receives a fixed word, not the argument passed in here.
  core().props_rechargeCallBack("anything");
  platform::mainQueue()->runPending();
  EXPECT_EQ(host().last("rechargeCallBack"), "openChargeView");
}

}  // namespace
}  // namespace gamesdk::testing
